/*
 * Declares the classes behind the platform's advert interfaces. Those that act on the network hold
 * a reference to the AdSimulator, which therefore has to outlive their use. Classes deriving from
 * enable_shared_from_this must already be owned by a shared_ptr when load() or show() runs, as the
 * simulator's create calls arrange. The app-open service has the simulator as its owner, and a
 * native advert is plain content with a record of what the game registered.
 */
#pragma once

// The advert objects the simulated network hands out. Each keeps its own state
// (loading, loaded, shown, destroyed) and leaves the timing, the screen and the
// delivery of its events to the AdSimulator.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads.h"
#include "platform/object_ref.h"

namespace sip {

// A declaration is enough, as this header stores references and calls nothing on them.
class AdSimulator;

class SimBanner final : public BannerView, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(AdSimulator& sim, std::string unit) : sim_(sim), unit_(std::move(unit)) {}
    void load(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;

    bool destroyed() const { return destroyed_; }
    // Called by loadInto() when the wait ends, ahead of the loaded event.
    void filled();  // its load has answered with an advert

private:
    void place();  // the strip up while loaded and not hidden
    void tapped();

    AdSimulator& sim_;
    std::string unit_;
    // visible_ starts true, so a banner appears as soon as it fills, without a call to show().
    // destroyed_ never returns to false.
    bool loaded_ = false, visible_ = true, destroyed_ = false;
};

// Can be used again: after a show, another load() fills the same object, until destroy() ends it.
class SimInterstitial final : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
public:
    SimInterstitial(AdSimulator& sim, std::string unit) : sim_(sim), unit_(std::move(unit)) {}
    void load(const AdRequest& request) override;
    bool isLoaded() const override { return loaded_ && !destroyed_; }
    void show() override;
    void destroy() override;

    bool destroyed() const { return destroyed_; }
    void filled() { loaded_ = true; }

private:
    AdSimulator& sim_;
    std::string unit_;
    bool loaded_ = false, destroyed_ = false;
};

class SimRewarded final : public RewardedAd, public std::enable_shared_from_this<SimRewarded> {
public:
    SimRewarded(AdSimulator& sim, std::string unit) : sim_(sim), unit_(std::move(unit)) {}
    void load(const AdRequest& request) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

    // Lets loadInto() treat this class like the banner and the interstitial.
    bool destroyed() const { return false; }  // a rewarded advert cannot be destroyed
    void filled() { loaded_ = true; }

private:
    void failToShow(AdError error);

    AdSimulator& sim_;
    std::string unit_;
    bool loaded_ = false;  // and not shown yet
};

// Created once its load has succeeded, so it needs no loaded flag and goes from unshown to shown a
// single time.
class SimRewardedInterstitial final : public RewardedInterstitialAd,
                                      public std::enable_shared_from_this<SimRewardedInterstitial> {
public:
    SimRewardedInterstitial(AdSimulator& sim, std::string unit) : sim_(sim), unit_(std::move(unit)) {}
    void show(std::function<void(const Reward&)> onReward) override;

private:
    void failToPresent(AdError error);

    AdSimulator& sim_;
    std::string unit_;
    bool shown_ = false;
};

// Has no link to the simulator. Its content is fixed apart from the unit, which appears after a
// middle dot: "test/native" gives "Test advertiser · test/native".
class SimNativeAd final : public NativeAd {
public:
    explicit SimNativeAd(std::string unit) : unit_(std::move(unit)) {}
    Sprite iconTexture() const override { return {"Ads/native_icon"}; }
    Sprite adChoicesLogoTexture() const override { return {"Ads/adchoices"}; }
    std::string headlineText() const override { return "Advert"; }
    std::string callToActionText() const override { return "Open"; }
    std::string advertiserText() const override { return "Test advertiser \u00b7 " + unit_; }

    // Registering adds an entry and replaces none, so registering the same part twice leaves two
    // entries in the list.
    void registerIconImage(GameObject& object) override { registered_.emplace_back("icon", &object); }
    void registerAdChoicesLogo(GameObject& object) override { registered_.emplace_back("ad-choices", &object); }
    void registerHeadlineText(GameObject& object) override { registered_.emplace_back("headline", &object); }
    void registerCallToActionText(GameObject& object) override {
        registered_.emplace_back("call-to-action", &object);
    }
    void registerAdvertiserText(GameObject& object) override { registered_.emplace_back("advertiser", &object); }

    // What the game registered, in order: ("icon", object), ...
    const std::vector<std::pair<std::string, ObjectRef>>& registered() const { return registered_; }

private:
    std::string unit_;
    std::vector<std::pair<std::string, ObjectRef>> registered_;
};

// Keeps no loaded state of its own, so several loads may be under way at once, each giving a
// separate advert.
class SimNativeAdLoader final : public NativeAdLoader, public std::enable_shared_from_this<SimNativeAdLoader> {
public:
    SimNativeAdLoader(AdSimulator& sim, std::string unit) : sim_(sim), unit_(std::move(unit)) {}
    void load(const AdRequest& request) override;

private:
    AdSimulator& sim_;
    std::string unit_;
};

// Holds one advert at most. Closing it starts the next load, but the first loadAd() has to come
// from outside.
class SimAppOpenService final : public AppOpenAdService {
public:
    explicit SimAppOpenService(AdSimulator& sim) : sim_(sim) {}
    void loadAd() override;
    void showAdIfAvailable() override;

private:
    void shown();  // dismissed or failed: the next one loads

    AdSimulator& sim_;
    // Serves as both the loaded flag and the advert's age. It is emptied when a show begins, so
    // the same advert cannot go up twice.
    std::optional<double> loadedAt_;  // advert clock; none: nothing loaded
    // True from the start of a show until shown(), which keeps a second call from starting
    // another.
    bool showing_ = false;
};

}  // namespace sip
