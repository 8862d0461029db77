/*
 * Each update turns the badge opaque or fully clear through its alpha, and nothing here
 * deactivates the object. For a layer's mark, followLayer() matches the layer's colour to a juice,
 * works out which stretch of the layer is in sight, and only then changes picture and place.
 * Coordinates are compared without conversion, so mark, layer and cover must share one parent.
 */
#include "game/play/juice_mark.h"

#include <algorithm>

#include "game/menus/player_settings.h"
#include "game/orders/order_generate.h"
#include "game/play/juice_containers.h"
#include "game/scene_lists.h"
#include "platform/world.h"

namespace sip {

namespace {
struct Span {
    float min = 0, max = 0;
    float length() const { return max - min; }
};

// Where a sprite drawn at a set size lies in its parent's space, across and up.
std::pair<Span, Span> placeOf(const World& w, const GameObject& o) {
    const SpriteRenderer& s = o.sprite();
    const Vec2 size = w.drawnSize(s);
    const Vec3 at = o.localPosition(), scale = o.localScale();
    // The pivot is a fraction of the length: origin 1, pivot 0.5 and length 2 span 0 to 2. A
    // negative scale gives a negative length, so the ends are put back in order.
    const auto span = [](float origin, float pivot, float length) {
        const float a = origin - pivot * length, b = a + length;
        return Span{std::min(a, b), std::max(a, b)};
    };
    return {span(at.x, s.pivot.x, size.x * scale.x), span(at.y, s.pivot.y, size.y * scale.y)};
}

// The juice whose colour the layer shows, or -1.
int juiceShown(World& w, const GameObject& layer) {
    const Color c = layer.sprite().color;
    if (c.a < 0.5f) return -1;
    const std::vector<Color>& colours = w.object("OrderGenerate").require<OrderGenerate>().OrderFlavourColorDefault;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Color& j = colours[i];
        const float d = (c.r - j.r) * (c.r - j.r) + (c.g - j.g) * (c.g - j.g) + (c.b - j.b) * (c.b - j.b);
        // Squared distance, so a single channel may be off by about 0.03; the first colour that
        // close wins.
        if (d < 1e-3f) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

const ComponentType& JuiceMark::Type() {
    using M = JuiceMark;
    static const ComponentType type = ComponentType::of<M>("JuiceMark")
                                          .setting("layer", &M::layer)
                                          .setting("cover", &M::cover)
                                          .setting("marks", &M::marks)
                                          .setting("fit", &M::fit);
    return type;
}

void JuiceMark::awake() {
    // followLayer() indexes `marks` by juice number unchecked; a button's mark never uses the
    // list.
    if (layer) requireEntries(marks, kJuiceContainers.size(), "JuiceMark", "marks");
}

void JuiceMark::update() {
    const bool shown = settingOn(world().store(), PlayerSetting::ColourAid) && (!layer.isSet() || followLayer());
    gameObject().sprite().color = Color::white(shown ? 1.0f : 0.0f);
}

// Takes the picture and the place of the juice in sight; false when none is to be marked.
bool JuiceMark::followLayer() {
    World& w = world();
    const int juice = juiceShown(w, *layer);
    if (juice < 0) return false;
    const auto [across, up] = placeOf(w, *layer);
    Span seen = up;
    if (cover && cover->sprite().color.a > 0) {
        const Span over = placeOf(w, *cover).second;
        // With the layer at 0 to 0.7 and the cover at 0 to 0.5, below has length 0 and above 0.2,
        // so above is taken. A layer wholly covered can give negative lengths.
        const Span below{up.min, std::min(up.max, over.min)}, above{std::max(up.min, over.max), up.max};
        seen = below.length() >= above.length() ? below : above;
    }
    const float height = w.drawnSize(gameObject().sprite()).y;
    // Leaving before any change keeps the last picture and place.
    if (seen.length() < fit * height) return false;
    gameObject().sprite().sprite = marks[static_cast<std::size_t>(juice)];
    const Vec3 at = gameObject().localPosition();
    gameObject().setLocalPosition({(across.min + across.max) / 2, (seen.min + seen.max) / 2, at.z});
    return true;
}

}  // namespace sip
