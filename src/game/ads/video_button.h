#pragma once

// VideoButton: the button that shows the stand-alone rewarded video (RewardedVideo),
// saying what it does. The video pays nothing, so its label promises nothing: it offers
// a video while one is loaded, thanks the player for a while after one was watched, and
// otherwise reads, closed, that there is no video now (the run loads only one).

#include <memory>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class RewardedAd;

class VideoButton : public ComponentOf<VideoButton> {
public:
    static const ComponentType& Type();

    ObjectRef label;  // text

    ~VideoButton() override;
    void start() override { update(); }  // so the first frame drawn is right
    void update() override;
    double changesIn() const override { return thanksLeft_ > 0 ? thanksLeft_ : kNothingDue; }
    void onTap() override;

private:
    std::weak_ptr<RewardedAd> watched_;  // the advert shown from this button
    double thanksLeft_ = 0;              // seconds the thanks stay up
};

}  // namespace sip
