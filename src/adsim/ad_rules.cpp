/*
 * Decides whether a simulated load fills or fails, and after how long. Unit identifiers and kind
 * names share the same maps as plain text keys, and a later rule for the same key replaces the
 * earlier one.
 */
#include "adsim/ad_rules.h"

#include <array>
#include <utility>

namespace sip {

namespace {
// Read in both directions, so a new kind needs a row here: without one kindName returns an empty
// text.
constexpr std::array<std::pair<AdKind, std::string_view>, 6> kKinds{{
    {AdKind::Banner, "banner"},
    {AdKind::Interstitial, "interstitial"},
    {AdKind::Rewarded, "rewarded"},
    {AdKind::RewardedInterstitial, "rewarded-interstitial"},
    {AdKind::Native, "native"},
    {AdKind::AppOpen, "app-open"},
}};
}  // namespace

std::string_view kindName(AdKind kind) {
    for (const auto& [k, name] : kKinds)
        if (k == kind) return name;
    return {};
}

std::optional<AdKind> kindNamed(std::string_view name) {
    for (const auto& [k, kName] : kKinds)
        if (kName == name) return k;
    return std::nullopt;
}

std::string testUnit(AdKind kind) { return "test/" + std::string(kindName(kind)); }

// Stored rather than erased, so one unit can fill while a rule fails the rest of its kind.
void AdRules::fill(const std::string& target) { outcomes_[target] = std::nullopt; }

void AdRules::fail(const std::string& target, std::string text) { outcomes_[target] = std::move(text); }

template <class V>
const V* AdRules::ruleFor(const std::map<std::string, V>& rules, AdKind kind, const std::string& unit) {
    if (auto it = rules.find(unit); it != rules.end()) return &it->second;
    if (auto it = rules.find(std::string(kindName(kind))); it != rules.end()) return &it->second;
    return nullptr;
}

std::optional<std::string> AdRules::failureFor(AdKind kind, const std::string& unit) const {
    const auto* rule = ruleFor(outcomes_, kind, unit);
    // No rule and a rule holding no text both mean the load fills.
    return rule ? *rule : std::nullopt;
}

double AdRules::latencyFor(AdKind kind, const std::string& unit) const {
    const double* rule = ruleFor(latencies_, kind, unit);
    return rule ? *rule : latency_;
}

}  // namespace sip
