// The first level's drink through the real program: taps in a headless script.

#include <gtest/gtest.h>

#include <algorithm>

#include "support.h"

namespace sip::test {
namespace {

TEST(StationScript, ANewPlayerTapsTheFirstDrinkTogether) {
    TempDir data;
    const RunResult r = runScript(R"(set ActiveLevel 1
open DemoScene
wait 2.55
print obj Arrow
tap Glass1Btn
tap MangoJuiceBtn
wait 2.5
tap MangoJuiceBtn
wait 2.5
print obj Arrow
tap OrangeToppingBtn
wait 1
tap StrawBtn
print drink
wait 2
print value GamePlay.CollectedCoinsCount
print obj LevelPopup
)",
                                  data.path(), {"--seed", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = r.outLines();
    const auto at = [&out](const std::string& line) { return std::find(out.begin(), out.end(), line) - out.begin(); };
    // The hint line, the served drink and its pay come in this order.
    EXPECT_LT(at("1234"), at("All is done"));
    EXPECT_LT(at("All is done"), at("My Coins is 250"));
    EXPECT_LT(at("My Coins is 250"), static_cast<long>(out.size()));
    const std::vector<std::string> a = answers(out);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].rfind("> obj Arrow active=1 alpha=1 pos=(2.7,", 0), 0u) << a[0];  // the glass button
    EXPECT_EQ(a[1].rfind("> obj Arrow active=1 alpha=1 pos=(-5.34,", 0), 0u) << a[1];  // the orange slice
    EXPECT_EQ(a[2], "> drink = [, , , , , , , ]");  // served at once
    EXPECT_EQ(a[3], "> value GamePlay.CollectedCoinsCount = 250");
    EXPECT_EQ(a[4].rfind("> obj LevelPopup active=1", 0), 0u) << a[4];
}

}  // namespace
}  // namespace sip::test
