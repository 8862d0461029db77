/*
 * Builds the simulated adverts out of ordinary world objects and keeps them laid out on the
 * screen. Banner and full-screen advert hang under one canvas that sits at the camera's position,
 * so their own positions are offsets from it. The show calls create the objects and store
 * references to them, then fit() gives them their places and sizes. Since fit() works from the
 * camera as it is at that moment, it has to run again whenever the camera or the screen's shape
 * changes.
 */
#include "adsim/ad_screen.h"

#include "adsim/ad_tap.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr Color kInk{0.231f, 0.137f, 0.251f, 1};
constexpr Color kCream{1.0f, 0.969f, 0.918f, 1};

// Above anything the game draws in its own canvases.
constexpr int kBannerOrder = 4000;
// Leaves room above the banner's 4000 and 4001: the backdrop takes 5000, the close button 5001 and
// the texts 5002, so the words on the button are drawn over it.
constexpr int kFullScreenOrder = 5000;
constexpr float kBannerHeight = 0.9f;
constexpr float kBannerInset = 0.6f;  // the strip's words keep clear of the screen's edges
// Wide enough for the longest label, "Continue to app", and tall enough for a thumb.
constexpr Vec2 kCloseSize{3.6f, 1.2f};

void addTap(GameObject& object, std::function<void()> action) {
    object.add<AdTap>().action = std::move(action);
}

void destroy(World& world, ObjectRef& ref) {
    if (GameObject* o = ref.get()) world.destroyNow(*o);
    ref = {};
}
}  // namespace

// Finds the shared root or makes it again if it is gone, and recentres it on each call because the
// camera may have moved since the last one.
GameObject& AdScreen::canvas() {
    GameObject* root = canvas_.get();
    if (!root) {
        root = &world_.create("AdsCanvas");
        root->makeCanvas();
        world_.keepAcrossScenes(*root);
        canvas_ = root;
    }
    const Vec2 centre = world_.camera().position;
    root->setLocalPosition({centre.x, centre.y, 0});
    return *root;
}

GameObject& AdScreen::label(GameObject& parent, std::string name, std::string text, float size,
                            float y, int order, bool bold) {
    GameObject& o = world_.create(std::move(name), &parent);
    o.setLocalPosition({0, y, 0});
    TextLabel& t = o.addText();
    t.text = std::move(text);
    t.size = size;
    t.order = order;
    t.bold = bold;
    t.color = kInk;
    return o;
}

void AdScreen::showBanner(const std::string& unit, std::function<void()> onTap) {
    // A strip that exists, hidden or not, is only switched back on: it keeps the unit text and tap
    // action it was made with until removeBanner() takes it down.
    if (GameObject* strip = banner_.get()) {
        strip->setActive(true);
        return;
    }
    GameObject& root = canvas();
    GameObject& strip = world_.create("AdBanner", &root);
    SpriteRenderer& sprite = strip.addSprite();
    sprite.sprite = {"Ads/banner"};
    sprite.order = kBannerOrder;
    strip.addCollider();
    addTap(strip, std::move(onTap));

    GameObject& title = label(strip, "AdBannerLabel", "Advert", 0.4f, 0, kBannerOrder + 1, true);
    // Title and unit share one line of the strip, so they are aligned to opposite sides; fit()
    // moves them to its two ends.
    title.text().align = TextAlign::Left;
    GameObject& unitLine = label(strip, "AdBannerUnit", unit, 0.22f, 0, kBannerOrder + 1, false);
    unitLine.text().align = TextAlign::Right;
    banner_ = &strip;
    bannerTitle_ = &title;
    bannerUnit_ = &unitLine;
    // Comes after the references are stored, because fit() places only what they lead to.
    fit();
}

// The banner runs across the top of the screen's safe part; a full-screen advert covers
// the whole screen, its close button in the safe part's top right corner. Both follow
// the screen as it changes shape.
void AdScreen::fit() {
    const Camera& camera = world_.camera();
    const Vec2 centre = camera.position;
    const Rect safe = camera.safeArea(), all = camera.visibleArea();
    if (GameObject* root = canvas_.get()) root->setLocalPosition({centre.x, centre.y, 0});
    if (GameObject* strip = banner_.get()) {
        const float width = safe.width();
        // The camera's position is subtracted because the canvas already stands there. With the
        // camera at 0,0 and a safe part from -8,-4.5 to 8,4.5, the strip is 16 wide and centred at
        // y 4.05, its top edge on the safe part's.
        strip->setLocalPosition({(safe.min.x + safe.max.x) / 2 - centre.x, safe.max.y - centre.y - kBannerHeight / 2, 0});
        strip->sprite().size = Vec2{width, kBannerHeight};
        strip->collider().size = {width, kBannerHeight};
        if (GameObject* title = bannerTitle_.get()) title->setLocalPosition({-width / 2 + kBannerInset, 0, 0});
        if (GameObject* unit = bannerUnit_.get()) unit->setLocalPosition({width / 2 - kBannerInset, 0, 0});
    }
    if (GameObject* screen = fullScreen_.get()) {
        const Vec2 size{all.width(), all.height()};
        screen->setLocalPosition({(all.min.x + all.max.x) / 2 - centre.x, (all.min.y + all.max.y) / 2 - centre.y, 0});
        screen->sprite().size = size;
        screen->collider().size = size;
        if (GameObject* close = close_.get()) {
            // The button is a child of the full-screen object, so the corner is measured from the
            // middle of the visible area, not from the camera. With that middle at 0,0 and a safe
            // corner at 8,4, the button's centre lands at 6,3.2: half its size plus a 0.2 margin
            // inwards.
            const Vec2 corner{safe.max.x - (all.min.x + all.max.x) / 2, safe.max.y - (all.min.y + all.max.y) / 2};
            close->setLocalPosition({corner.x - kCloseSize.x / 2 - 0.2f, corner.y - kCloseSize.y / 2 - 0.2f, 0});
        }
    }
}

void AdScreen::hideBanner() {
    if (GameObject* strip = banner_.get()) strip->setActive(false);
}

void AdScreen::removeBanner() { destroy(world_, banner_); }

// Reads the strip's own switch, so a full-screen advert drawn over the banner does not change the
// answer.
bool AdScreen::bannerShown() const {
    const GameObject* strip = banner_.get();
    return strip && strip->activeSelf();
}

// Any full-screen advert still up is removed first, so there is one at a time. The close button
// only carries `onClose`; the advert stays up until removeFullScreen() is called.
void AdScreen::showFullScreen(const FullScreenLook& look, std::function<void()> onClose) {
    removeFullScreen();
    GameObject& root = canvas();

    // The backdrop covers the screen, so every tap lands on the advert.
    GameObject& screen = world_.create("AdFullScreen", &root);
    SpriteRenderer& backdrop = screen.addSprite();
    backdrop.sprite = {"Ads/fullscreen"};
    backdrop.order = kFullScreenOrder;
    screen.addCollider();

    const int text = kFullScreenOrder + 2;
    label(screen, "AdFullScreenTitle", "Advert", 1.0f, 1.3f, text, true);
    label(screen, "AdFullScreenKind", look.kind, 0.45f, 0.25f, text, false);
    label(screen, "AdFullScreenUnit", look.unit, 0.25f, -0.45f, text, false);
    if (!look.countdown.empty())
        countdown_ = &label(screen, "AdCountdown", look.countdown, 0.5f, -1.4f, text, true);

    GameObject& close = world_.create("AdCloseBtn", &screen);
    SpriteRenderer& button = close.addSprite();
    button.sprite = {"Ads/close"};
    button.size = kCloseSize;
    button.order = kFullScreenOrder + 1;
    close.addButton();
    addTap(close, std::move(onClose));
    GameObject& closeLabel = label(close, "AdCloseLabel", look.closeLabel, 0.34f, 0, text, true);
    closeLabel.text().color = kCream;
    closeLabel_ = &closeLabel;
    close_ = &close;
    fullScreen_ = &screen;
    fit();
}

// Changes the text in place, and does nothing when there is no countdown line.
void AdScreen::setCountdown(const std::string& text) {
    if (GameObject* line = countdown_.get()) line->text().text = text;
}

void AdScreen::setCloseLabel(const std::string& text) {
    if (GameObject* line = closeLabel_.get()) line->text().text = text;
}

void AdScreen::removeFullScreen() { destroy(world_, fullScreen_); }

}  // namespace sip
