#pragma once

// How the simulated network answers loads: for each advert kind or unit identifier,
// fill or fail with a text, and after how long. A rule for a unit beats a rule for its
// kind, which beats the default: everything fills after half a second.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sip {

enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial, Native, AppOpen };

// "banner", "interstitial", "rewarded", "rewarded-interstitial", "native", "app-open".
std::string_view kindName(AdKind kind);
std::optional<AdKind> kindNamed(std::string_view name);

// The network's own test units, one per kind ("test/banner", ...).
std::string testUnit(AdKind kind);

class AdRules {
public:
    // `target` is a kind name or a unit identifier.
    void fill(const std::string& target);
    void fail(const std::string& target, std::string text);
    void setLatency(double seconds) { latency_ = seconds; }
    void setLatency(const std::string& target, double seconds) { latencies_[target] = seconds; }

    // The error text a load of this unit fails with, or none when it fills.
    std::optional<std::string> failureFor(AdKind kind, const std::string& unit) const;
    double latencyFor(AdKind kind, const std::string& unit) const;

private:
    template <class V>
    static const V* ruleFor(const std::map<std::string, V>& rules, AdKind kind, const std::string& unit);

    std::map<std::string, std::optional<std::string>> outcomes_;  // none: fills
    std::map<std::string, double> latencies_;
    double latency_ = 0.5;
};

}  // namespace sip
