#include "game/minigame/drag.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "game/minigame/shop.h"
#include "platform/world.h"

namespace sip {

namespace {
// Sorting orders: a held object goes above everything in the scene, its inner layers
// just above it and its front on top; a bowl put back rests with its inner layers at 3
// and its front at 4, as the scene lays them out.
constexpr int kHeldOrder = 50;
constexpr int kHeldInnerOrder = 51;
constexpr int kHeldFrontOrder = 52;
constexpr int kRestingOrder = 2;  // a bowl put down once its machine is done with it
constexpr int kRestingInnerOrder = 3;
constexpr int kRestingFrontOrder = 4;

struct CarriedLayers {
    std::string_view object;
    std::vector<std::string_view> inner;
    std::string_view front;
    bool goesBackOnRelease;
};

// The blender lifts the second bowl's front with it, not a front of its own, and lets it
// down where it puts the blender down, so that no bowl's front covers the blender.
const std::array<CarriedLayers, 3>& carriedLayers() {
    static const std::array<CarriedLayers, 3> layers = {{
        {"Bowl", {"Ice1", "Ice2", "Ice3", "Ice4"}, "BowlFront", true},
        {"Bowl2", {"IceLayer"}, "BowlFront2", true},
        {"Blender", {"BlenderJuice"}, "BowlFront2", false},
    }};
    return layers;
}

const CarriedLayers* carriedLayersOf(std::string_view name) {
    for (const CarriedLayers& c : carriedLayers())
        if (c.object == name) return &c;
    return nullptr;
}

void setLayerOrders(World& world, const CarriedLayers& layers, int inner, int front) {
    for (std::string_view name : layers.inner) world.object(name).sprite().order = inner;
    world.object(layers.front).sprite().order = front;
}

// Where each bowl is dropped: an open rectangle of local positions, the spot it snaps
// to, the scale it takes (none: unchanged) and what Shop does next.
struct DropZone {
    std::string_view object;
    float minX, maxX, minY, maxY;
    Vec3 spot;
    std::optional<Vec3> scale;
    void (Shop::*then)();
};

constexpr float kBowlDropScale = 0.8f;

const std::array<DropZone, 2>& dropZones() {
    static const std::array<DropZone, 2> zones = {{
        {"Bowl", 1.53f, 3.75f, -0.26f, 2.17f, {3.31f, 1.74f, 0}, Vec3{kBowlDropScale, kBowlDropScale, 0},
         &Shop::BowlRot},
        {"Bowl2", -3.58f, -0.99f, -0.03f, 2.41f, {-0.8f, 1.72f, 0}, std::nullopt, &Shop::Bowl2Rot},
    }};
    return zones;
}

bool inside(const DropZone& zone, Vec3 p) {
    return zone.minX < p.x && p.x < zone.maxX && zone.minY < p.y && p.y < zone.maxY;
}

bool within(const GameObject& o, const GameObject& ancestor) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}
}  // namespace

std::optional<Rect> dropRectangle(std::string_view bowl) {
    for (const DropZone& zone : dropZones())
        if (zone.object == bowl) return Rect{{zone.minX, zone.minY}, {zone.maxX, zone.maxY}};
    return std::nullopt;
}

void putBowlDown(GameObject& bowl) {
    const CarriedLayers* layers = carriedLayersOf(bowl.name());
    if (!layers) return;
    World& w = bowl.world();
    bowl.sprite().order = kRestingOrder;
    // The cubes have left the first bowl for the hopper: they keep the orders they fell with.
    for (std::string_view name : layers->inner)
        if (GameObject& layer = w.object(name); within(layer, bowl)) layer.sprite().order = kRestingInnerOrder;
    w.object(layers->front).sprite().order = kRestingFrontOrder;
}

const ComponentType& Drag::Type() {
    static const ComponentType type =
        ComponentType::of<Drag>("Drag").state("pos", &Drag::pos).state("sort", &Drag::sort);
    return type;
}

void Drag::start() { takeStartValues(); }

void Drag::takeStartValues() {
    if (startValuesTaken_) return;
    startValuesTaken_ = true;
    sort = gameObject().sprite().order;
    pos = gameObject().localPosition();
}

Vec3 Drag::pointerInWorld() const {
    const Vec2 p = world().input().pointerPosition();
    return world().camera().screenToWorld({p.x, p.y, screenPoint.z});
}

void Drag::onPointerDown() {
    takeStartValues();
    offset = gameObject().position() - pointerInWorld();
    if (const CarriedLayers* layers = carriedLayersOf(gameObject().name())) {
        gameObject().sprite().order = kHeldOrder;
        setLayerOrders(world(), *layers, kHeldInnerOrder, kHeldFrontOrder);
    }
    ActionDownEvent.raise();
}

void Drag::onPointerDrag() {
    const Vec3 p = pointerInWorld();
    gameObject().setPosition({p.x + offset.x, p.y + offset.y, 0});
    dropIfOnMachine();
    ActionMoveEvent.raise();
}

// Dropped, the bowl never answers the pointer again: this component goes (it hears
// nothing more from now on, so no release follows) and so does the hit area.
void Drag::dropIfOnMachine() {
    GameObject& self = gameObject();
    for (const DropZone& zone : dropZones()) {
        if (zone.object != self.name() || !inside(zone, self.localPosition())) continue;
        self.remove(*this);
        self.removeCollider();
        if (zone.scale) self.setLocalScale(*zone.scale);
        self.setLocalPosition(zone.spot);
        (world().object("ShopScene").require<Shop>().*zone.then)();
        return;
    }
}

void Drag::onPointerUp() {
    world().input().setCursorVisible(true);
    const CarriedLayers* layers = carriedLayersOf(gameObject().name());
    if (layers && layers->goesBackOnRelease) {
        gameObject().sprite().order = sort;
        setLayerOrders(world(), *layers, kRestingInnerOrder, kRestingFrontOrder);
        gameObject().setLocalPosition(pos);
    } else if (layers) {
        world().object(layers->front).sprite().order = kRestingFrontOrder;
    }
    ActionUpEvent.raise();
}

}  // namespace sip
