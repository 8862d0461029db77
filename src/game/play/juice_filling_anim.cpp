#include "game/play/juice_filling_anim.h"

#include <array>

#include "game/assembly/ui_contoller.h"
#include "game/orders/order_generate.h"
#include "game/play/game_play.h"
#include "game/play/juice_containers.h"
#include "game/play/stored_keys.h"
#include "platform/errors.h"
#include "platform/world.h"

namespace sip {

namespace {
// One liquid layer of one glass kind: its width when empty and while filling, the
// height it rises to, and its sorting order (the first layer in front of the second).
struct LayerFill {
    float startWidth;
    float xSize;
    float FillAmount;
    int order;
};

constexpr std::array<std::array<LayerFill, 3>, 2> kLayerFill = {{
    {{{0.71f, 0.71f, 0.6910563f, 33}, {0.8664756f, 0.8549035f, 0.4878f, 33}, {0.9313006f, 0.9313006f, 0.6f, 33}}},
    {{{0.71f, 0.71f, 1.12341f, 32}, {0.8664756f, 0.8549035f, 0.72f, 32}, {0.93130064f, 0.9313006f, 1.021122f, 32}}},
}};

// Where the pour stream falls from, by container; it has the colour of the juice.
constexpr std::array<float, 6> kStreamX = {0.46f, 1.64f, 2.73f, 3.84f, -5.94f, -4.82f};
constexpr float kStreamY = 1.95f;

constexpr float kPourDrain = 0.294f;  // a little under 30 steps of 0.01: five pours a container
constexpr float kDrainStep = 0.01f;
constexpr float kRiseStep = 0.1f;
constexpr double kStepSeconds = 0.01;
constexpr int kCarrot = 1;  // its drain steps are logged

std::size_t containerIndex(int container) {
    if (container < 0 || static_cast<std::size_t>(container) >= kJuiceContainers.size())
        throw SetupError("no juice container " + std::to_string(container) + "; containers are 0 to 5");
    return static_cast<std::size_t>(container);
}

// The drawn height of a sprite drawn at a set size.
float heightOf(const GameObject& o) {
    const SpriteRenderer& s = o.sprite();
    if (!s.size) throw SetupError("object \"" + o.name() + "\" is not drawn at a set size");
    return s.size->y;
}
}  // namespace

const ComponentType& JuiceFillingAnim::Type() {
    static const ComponentType type = ComponentType::of<JuiceFillingAnim>("JuiceFillingAnim");
    return type;
}

void JuiceFillingAnim::awake() {
    World& w = world();
    const int layer = UiContoller::JuiceBtnCounter;
    w.log().info(std::to_string(layer));
    if (layer != 0 && layer != 1) return;  // a glass holds two layers
    const int kind = UiContoller::MainGlassNumber;
    if (kind < 0 || kind > 2)
        throw SetupError("glass kind " + std::to_string(kind) + " has no liquid layers; glass kinds are 0 to 2");
    const LayerFill& fill = kLayerFill[static_cast<std::size_t>(layer)][static_cast<std::size_t>(kind)];
    const std::string name = "MainGlassLiquid" + std::to_string(layer);
    // The routine's first step runs now, before the layer is emptied below.
    startRoutine(Filling(name, fill.xSize, fill.FillAmount));
    SpriteRenderer& liquid = w.object(name).sprite();
    liquid.size = Vec2{fill.startWidth, 0};
    liquid.order = fill.order;
}

Routine JuiceFillingAnim::Filling(std::string name, float xSize, float FillAmount) {
    World& w = world();
    // Objects are found by name after every wait: a step never holds on to one.
    {
        GameObject& stream = w.object("PS");
        stream.particles().play();
        stream.audio().play();
        const std::size_t index = containerIndex(UiContoller::NumberOfButton);
        const std::vector<Color>& colours = w.object("OrderGenerate").require<OrderGenerate>().OrderFlavourColorDefault;
        stream.setLocalPosition({kStreamX[index], kStreamY, 0});
        stream.particles().setStartColor(colours.at(index));
    }
    co_await wait(0.5);

    const std::size_t index = containerIndex(UiContoller::NumberOfButton);
    const char* container = kJuiceContainers[index];
    const float DecreaseAmount = kPourDrain;
    if (heightOf(w.object(container)) > 0) {
        const float y1Scale = heightOf(w.object(container)) - DecreaseAmount;
        float drainedTo = heightOf(w.object(container));
        // A jar that rose between two steps was refilled (its offer shows once the level
        // falls to 0): the refill is the player's, so the pour stops taking from it.
        while (heightOf(w.object(container)) >= y1Scale && heightOf(w.object(container)) <= drainedTo) {
            GameObject& jar = w.object(container);
            drainedTo = heightOf(jar) - kDrainStep;
            jar.sprite().size = Vec2{kFullContainer.x, drainedTo};
            if (index == kCarrot) w.log().info(std::to_string(kCarrot));
            co_await wait(kStepSeconds);
        }
        w.store().setFloat(keys::kJuiceStock[index], heightOf(w.object(container)));
    } else {
        // An empty container still pours: it offers its refill at once.
        w.object(container).sprite().size = Vec2{kFullContainer.x, 0};
        w.object("DemoScene").require<GamePlay>().offerRefill(static_cast<int>(index));
    }

    while (heightOf(w.object(name)) <= FillAmount) {
        GameObject& layer = w.object(name);
        layer.sprite().size = Vec2{xSize, heightOf(layer) + kRiseStep};
        co_await wait(kStepSeconds);
    }
    w.object(name).sprite().size = Vec2{xSize, FillAmount};

    w.object("PS").particles().stop();
    w.object("PS").audio().stop();
    co_await wait(0.3);

    GameObject& poses = w.object("Poses");
    GameObject& glass = w.object("MainGlass");
    poses.sprite().sprite = Sprite{"GamePlay/chr/standing"};
    glass.setLocalPosition({-0.33f, -1.61f, 0});
    poses.setLocalPosition({-0.579f, -0.17f, 0});
    poses.setLocalScale({0.9f, 0.9f, 0.9f});
    glass.setLocalScale({1, 1, 1});
}

}  // namespace sip
