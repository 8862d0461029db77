// The colour aid as a player who sees no colour meets it: an order drawn as the window
// draws it, turned to grey. Every juice's mark reads (dark ink on a light badge), the
// six marks on the juice buttons read apart from each other, and the mark on each layer
// of the customer's glass reads as the mark of its own juice's button and of no other.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/orders/order_generate.h"
#include "scratch_assets.h"

namespace sip::test {
namespace {

constexpr std::array<const char*, 6> kJarMarks = {"MangoJuiceMark",      "CarrotJuiceMark", "OrangeJuiceMark",
                                                  "StrawberryJuiceMark", "CoffeeMark",      "MilkMark"};
constexpr int kGrid = 14;  // samples across a mark

// A mark as grey values on a grid over the disc inside its rim, row by row.
using Greys = std::vector<float>;

float meanDifference(const Greys& a, const Greys& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
}

struct Drawn {
    std::array<Greys, 6> buttons;
    std::array<Greys, 2> layers;
    std::array<int, 2> layerJuices;
};

// The level-20 counter with the aid on, the first customer in, drawn at 1275 x 720.
Drawn drawOrder(std::uint64_t seed) {
    GameOnCanvas game(seed);
    game.store().setInt("level", 20);
    game.store().setInt("ActiveLevel", 20);
    game.store().setInt("ColourAid", 1);
    World& w = game.world();
    w.openSceneNow("DemoScene");
    for (int i = 0; i < 160; ++i) w.tick(1.0 / 60);
    game.draw();

    const auto greys = [&](const std::string& name) {
        const GameObject& o = w.object(name);
        EXPECT_EQ(o.sprite().color.a, 1) << name << " shows";
        const Rect r = spriteArea(w, o);
        Greys g;
        for (int row = 0; row < kGrid; ++row)
            for (int col = 0; col < kGrid; ++col) {
                // Within 80% of the radius: the badge's rim and what lies around it stay out.
                const float u = (col + 0.5f) / kGrid * 2 - 1, v = (row + 0.5f) / kGrid * 2 - 1;
                const Vec2 local{(r.min.x + r.max.x) / 2 + u * 0.8f * (r.max.x - r.min.x) / 2,
                                 (r.min.y + r.max.y) / 2 + v * 0.8f * (r.max.y - r.min.y) / 2};
                const std::uint32_t c = game.at(o.worldMatrix().apply(local));
                const bool inDisc = u * u + v * v <= 1;
                g.push_back(inDisc ? grey(c) : 0);
            }
        return g;
    };
    Drawn d;
    for (std::size_t j = 0; j < kJarMarks.size(); ++j) d.buttons[j] = greys(kJarMarks[j]);
    const DrinkRecord& order = w.object("OrderGenerate").require<OrderGenerate>().orders;
    for (int layer = 0; layer < 2; ++layer) {
        d.layers[static_cast<std::size_t>(layer)] = greys("GlassMark" + std::to_string(layer));
        d.layerJuices[static_cast<std::size_t>(layer)] = std::stoi(order[static_cast<std::size_t>(layer)].substr(5));
    }
    return d;
}

TEST(ColourAidInGrey, EveryMarkReadsAndTheSixReadApart) {
    const Drawn d = drawOrder(1);
    for (std::size_t j = 0; j < d.buttons.size(); ++j) {
        SCOPED_TRACE(kJarMarks[j]);
        float dark = 255, light = 0;
        for (std::size_t i = 0; i < d.buttons[j].size(); ++i) {
            const int row = static_cast<int>(i) / kGrid, col = static_cast<int>(i) % kGrid;
            const float u = (col + 0.5f) / kGrid * 2 - 1, v = (row + 0.5f) / kGrid * 2 - 1;
            if (u * u + v * v > 1) continue;
            dark = std::min(dark, d.buttons[j][i]);
            light = std::max(light, d.buttons[j][i]);
        }
        EXPECT_LT(dark, 90) << "ink in the picture";
        EXPECT_GT(light, 200) << "a light badge around it";
        for (std::size_t k = 0; k < j; ++k)
            EXPECT_GT(meanDifference(d.buttons[j], d.buttons[k]), 25) << "reads apart from " << kJarMarks[k];
    }
}

// Over orders on every glass kind: the nearest button mark, in grey, is the right one.
TEST(ColourAidInGrey, EachLayersMarkReadsAsItsOwnButtonsMark) {
    int layers = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const Drawn d = drawOrder(seed);
        for (std::size_t layer = 0; layer < 2; ++layer) {
            std::size_t nearest = 0;
            for (std::size_t j = 1; j < d.buttons.size(); ++j)
                if (meanDifference(d.layers[layer], d.buttons[j]) < meanDifference(d.layers[layer], d.buttons[nearest]))
                    nearest = j;
            EXPECT_EQ(static_cast<int>(nearest), d.layerJuices[layer]) << "layer " << layer;
            ++layers;
        }
    }
    EXPECT_EQ(layers, 16);
}

}  // namespace
}  // namespace sip::test
