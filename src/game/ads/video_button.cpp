/*
 * Keeps a button and its label in step with the advert shared through RewardedVideo, and starts
 * the thanks when that advert closes.
 */
#include "game/ads/video_button.h"

#include "game/ads/rewarded_video.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr double kThanksSeconds = 3;

bool videoReady() { return RewardedVideo::rewardedAd && RewardedVideo::rewardedAd->isLoaded(); }
}  // namespace

const ComponentType& VideoButton::Type() {
    static const ComponentType type = ComponentType::of<VideoButton>("VideoButton").setting("label", &VideoButton::label);
    return type;
}

VideoButton::~VideoButton() {
    // The closed handler captures this button, so it must be gone before the button is; an advert
    // that no longer exists needs no unsubscribing.
    if (const std::shared_ptr<RewardedAd> ad = watched_.lock()) ad->closed.unsubscribe(this);
}

void VideoButton::update() {
    thanksLeft_ = std::max(0.0, thanksLeft_ - world().time().unscaledDeltaTime);
    const bool ready = videoReady();
    gameObject().button().interactable = ready;
    label->text().text = ready ? "Watch a video" : thanksLeft_ > 0 ? "Thanks for watching!" : "No video now";
}

// The tap comes before the button shows the advert, so the advert is still loaded here.
void VideoButton::onTap() {
    // While the advert tapped before still exists, another tap adds no second subscription. The
    // weak pointer does not itself keep it alive.
    if (!videoReady() || !watched_.expired()) return;
    watched_ = RewardedVideo::rewardedAd;
    RewardedVideo::rewardedAd->closed.subscribe(this, [this] { thanksLeft_ = kThanksSeconds; });
}

}  // namespace sip
