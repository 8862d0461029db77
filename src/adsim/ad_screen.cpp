#include "adsim/ad_screen.h"

#include "adsim/ad_tap.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr Color kInk{0.231f, 0.137f, 0.251f, 1};
constexpr Color kCream{1.0f, 0.969f, 0.918f, 1};

// Above anything the game draws in its own canvases.
constexpr int kBannerOrder = 4000;
constexpr int kFullScreenOrder = 5000;
constexpr float kBannerHeight = 0.9f;
constexpr float kBannerInset = 0.6f;  // the strip's words keep clear of the screen's edges
// Wide enough for the longest label, "Continue to app".
constexpr Vec2 kCloseSize{3.4f, 0.8f};

void addTap(GameObject& object, std::function<void()> action) {
    object.add<AdTap>().action = std::move(action);
}

void destroy(World& world, ObjectRef& ref) {
    if (GameObject* o = ref.get()) world.destroyNow(*o);
    ref = {};
}
}  // namespace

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
    if (GameObject* strip = banner_.get()) {
        strip->setActive(true);
        return;
    }
    GameObject& root = canvas();
    const Camera& camera = world_.camera();
    const float width = camera.worldWidth();
    GameObject& strip = world_.create("AdBanner", &root);
    strip.setLocalPosition({0, camera.worldHeight() / 2 - kBannerHeight / 2, 0});
    SpriteRenderer& sprite = strip.addSprite();
    sprite.sprite = {"Ads/banner"};
    sprite.size = Vec2{width, kBannerHeight};
    sprite.order = kBannerOrder;
    strip.addCollider().size = {width, kBannerHeight};
    addTap(strip, std::move(onTap));

    GameObject& title = label(strip, "AdBannerLabel", "Advert", 0.4f, 0, kBannerOrder + 1, true);
    title.setLocalPosition({-width / 2 + kBannerInset, 0, 0});
    title.text().align = TextAlign::Left;
    GameObject& unitLine = label(strip, "AdBannerUnit", unit, 0.22f, 0, kBannerOrder + 1, false);
    unitLine.setLocalPosition({width / 2 - kBannerInset, 0, 0});
    unitLine.text().align = TextAlign::Right;
    banner_ = &strip;
}

void AdScreen::hideBanner() {
    if (GameObject* strip = banner_.get()) strip->setActive(false);
}

void AdScreen::removeBanner() { destroy(world_, banner_); }

bool AdScreen::bannerShown() const {
    const GameObject* strip = banner_.get();
    return strip && strip->activeSelf();
}

void AdScreen::showFullScreen(const FullScreenLook& look, std::function<void()> onClose) {
    removeFullScreen();
    GameObject& root = canvas();
    const Camera& camera = world_.camera();
    const float width = camera.worldWidth(), height = camera.worldHeight();

    // The backdrop covers the screen, so every tap lands on the advert.
    GameObject& screen = world_.create("AdFullScreen", &root);
    SpriteRenderer& backdrop = screen.addSprite();
    backdrop.sprite = {"Ads/fullscreen"};
    backdrop.size = Vec2{width, height};
    backdrop.order = kFullScreenOrder;
    screen.addCollider().size = {width, height};

    const int text = kFullScreenOrder + 2;
    label(screen, "AdFullScreenTitle", "Advert", 1.0f, 1.3f, text, true);
    label(screen, "AdFullScreenKind", look.kind, 0.45f, 0.25f, text, false);
    label(screen, "AdFullScreenUnit", look.unit, 0.25f, -0.45f, text, false);
    if (!look.countdown.empty())
        countdown_ = &label(screen, "AdCountdown", look.countdown, 0.5f, -1.4f, text, true);

    GameObject& close = world_.create("AdCloseBtn", &screen);
    close.setLocalPosition({width / 2 - kCloseSize.x / 2 - 0.2f, height / 2 - 0.7f, 0});
    SpriteRenderer& button = close.addSprite();
    button.sprite = {"Ads/close"};
    button.size = kCloseSize;
    button.order = kFullScreenOrder + 1;
    close.addButton();
    addTap(close, std::move(onClose));
    GameObject& closeLabel = label(close, "AdCloseLabel", look.closeLabel, 0.3f, 0, text, true);
    closeLabel.text().color = kCream;
    closeLabel_ = &closeLabel;
    fullScreen_ = &screen;
}

void AdScreen::setCountdown(const std::string& text) {
    if (GameObject* line = countdown_.get()) line->text().text = text;
}

void AdScreen::setCloseLabel(const std::string& text) {
    if (GameObject* line = closeLabel_.get()) line->text().text = text;
}

void AdScreen::removeFullScreen() { destroy(world_, fullScreen_); }

}  // namespace sip
