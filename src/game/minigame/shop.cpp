#include "game/minigame/shop.h"

#include <array>

#include "game/minigame/buttons.h"
#include "game/minigame/drag.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr const char* kIce[] = {"Ice1", "Ice2", "Ice3", "Ice4"};

// Where the cubes land in the crusher's hopper, and where the blades pull them down to.
constexpr std::array<Vec3, 4> kIceInHopper = {{
    {2.722f, 0.698f, 0}, {3.08f, 0.695f, 0}, {2.38f, 0.769f, 0}, {2.622f, 0.875f, 0}}};
constexpr std::array<Vec3, 4> kIceCrushed = {{
    {2.702f, 0.12f, 0}, {3.059999f, 0.1169999f, 0}, {2.36f, 0.191f, 0}, {2.602f, 0.2969999f, 0}}};

constexpr Vec3 kUpright{0, 0, 0};
constexpr Vec3 kBowlTipped{0, 0, 109.36f};
constexpr Vec3 kBowlPutAway{5.330002f, -1.440001f, 0};
constexpr Vec3 kBowl2Tipped{0, 0, 66.64f};
constexpr Vec3 kBowl2PutAway{0.44f, -1.71f, 0};
constexpr Vec3 kBlenderLayerFull{0.6793229f, 0.8964518f, 0};
constexpr Vec3 kBlenderLayerPlace{-0.08491353f, -0.593276f, 0};
// Negative on purpose: the layer passes through zero height and ends mirrored.
constexpr Vec3 kIceLayerPoured{0.79f, -0.24f, 0};
constexpr Vec3 kIceLayerPlace{0.1f, -0.24f, 0};
constexpr Vec3 kCrushedIceFull{1, 1, 1};

constexpr float kJuiceWidth = 1.92f;
constexpr float kJuiceFullHeight = 1.965364f;
constexpr float kJuiceStep = 0.01f;

// A completion action finds the controller again when it runs: a tween may outlive the
// component that started it.
template <class Step>
auto onShop(const Shop& shop, Step step) {
    const ObjectRef root(&shop.gameObject());
    return [root, step] {
        if (GameObject* o = root.get())
            if (Shop* s = o->get<Shop>()) (s->*step)();
    };
}
}  // namespace

const ComponentType& Shop::Type() {
    static const ComponentType type = ComponentType::of<Shop>("Shop")
                                          .op("BowlRot", &Shop::BowlRot)
                                          .op("CrushingStart", &Shop::CrushingStart)
                                          .op("Bowl2Rot", &Shop::Bowl2Rot)
                                          .op("BlenderJuiceFilling", &Shop::BlenderJuiceFilling);
    return type;
}

void Shop::start() { startRoutine(BowlD()); }

Routine Shop::BowlD() {
    co_await wait(0.5);
    world().object("Bowl").add<Drag>();
}

// Every turn of a bowl takes a second, linearly; `then` is the controller's next step.
void Shop::Turn(const char* bowl, Vec3 angles, void (Shop::*then)()) {
    world().tweens().rotateLocal(world().object(bowl), angles, 1).setEase(Ease::Linear).onComplete(onShop(*this, then));
}

// Drag has already put the bowl on its spot over the crusher at 0.8 of its size.
void Shop::BowlRot() { Turn("Bowl", kBowlTipped, &Shop::PourIceIntoCrusher); }

// The cubes leave the tipped bowl for the hopper; the last one to land arms the crusher
// and sets the bowl upright again, and then it bounces away.
void Shop::PourIceIntoCrusher() {
    World& w = world();
    GameObject& root = w.object("ShopScene");
    for (const char* name : kIce) w.object(name).setParent(&root, true);
    for (std::size_t i = 0; i < kIceInHopper.size(); ++i) {
        Tween& move = w.tweens().moveLocal(w.object(kIce[i]), kIceInHopper[i], 0.5f).setEase(Ease::Linear);
        if (i + 1 == kIceInHopper.size()) move.onComplete(onShop(*this, &Shop::IceInCrusher));
    }
}

// Only now is there anything to crush: a tap on the switch before this gets a hint.
void Shop::IceInCrusher() {
    world().object("CrushBachineBtn").add<Buttons>();
    SetBowlUpright();
}

void Shop::SetBowlUpright() { Turn("Bowl", kUpright, &Shop::BowlBM); }

void Shop::BowlBM() {
    GameObject& bowl = world().object("Bowl");
    world().tweens().moveLocal(bowl, kBowlPutAway, 1).setEase(Ease::OutBounce).onComplete([&bowl] {
        putBowlDown(bowl);
    });
}

// The cubes go down into the blades and are gone, while the crushed ice grows in the
// second bowl.
void Shop::CrushingStart() {
    World& w = world();
    for (std::size_t i = 0; i < kIceCrushed.size(); ++i) {
        GameObject& cube = w.object(kIce[i]);
        w.tweens().moveLocal(cube, kIceCrushed[i], 2).setEase(Ease::Linear).onComplete([&cube] {
            cube.sprite().color = Color::white(0);
        });
    }
    w.tweens().scale(w.object("CrushIce1"), kCrushedIceFull, 2).setEase(Ease::Linear).onComplete([&w] {
        w.object("Bowl2").add<Drag>();
    });
}

// Drag has already put the second bowl on its spot over the blender.
void Shop::Bowl2Rot() { Turn("Bowl2", kBowl2Tipped, &Shop::PourIceIntoBlender); }

// The crushed ice slides out of the bowl while it piles up in the blender; the bowl's
// layer finishing carries the next step.
void Shop::PourIceIntoBlender() {
    World& w = world();
    GameObject& blenderLayer = w.object("BlenderLayer");
    GameObject& iceLayer = w.object("IceLayer");
    w.tweens().scale(blenderLayer, kBlenderLayerFull, 2).setEase(Ease::Linear);
    w.tweens().moveLocal(blenderLayer, kBlenderLayerPlace, 2).setEase(Ease::Linear);
    w.tweens().scale(iceLayer, kIceLayerPoured, 2).setEase(Ease::Linear);
    w.tweens().moveLocal(iceLayer, kIceLayerPlace, 2).setEase(Ease::Linear).onComplete(onShop(*this, &Shop::IceInBlender));
}

// The heap of crushed ice has gone from the bowl into the blender.
void Shop::IceInBlender() {
    world().object("CrushIce1").sprite().color = Color::white(0);
    Bowl2BM();
}

// The bowl sets itself upright and bounces away, and only then the blender's switch works.
void Shop::Bowl2BM() { Turn("Bowl2", kUpright, &Shop::BounceBowl2Away); }

void Shop::BounceBowl2Away() {
    World& w = world();
    GameObject& bowl = w.object("Bowl2");
    w.tweens().moveLocal(bowl, kBowl2PutAway, 1).setEase(Ease::OutBounce).onComplete([&w, &bowl] {
        putBowlDown(bowl);
        w.object("OnBtn").add<Buttons>();
    });
}

void Shop::BlenderJuiceFilling() { startRoutine(JuiceFilling()); }

// The juice rises a step at a time at a fixed width; each wait lasts at least a frame.
Routine Shop::JuiceFilling() {
    co_await wait(0.5);
    World& w = world();
    while (true) {
        SpriteRenderer& juice = w.object("BlenderJuice").sprite();
        const Vec2 size = w.drawnSize(juice);
        if (!(size.y < kJuiceFullHeight)) break;
        juice.size = Vec2{kJuiceWidth, size.y + kJuiceStep};
        co_await wait(kJuiceStep);
    }
    w.object("BlenderLayer").sprite().color = Color::white(0);
    w.object("Blender").add<Drag>();
}

}  // namespace sip
