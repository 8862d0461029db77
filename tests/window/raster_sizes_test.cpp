// The raster size steps: never smaller than asked (a raster is only ever scaled down),
// close above it, and few; exact sizes for pictures at rest.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "view/raster_sizes.h"

namespace sip {
namespace {

TEST(RasterSizes, StepsCoverEverySizeClosely) {
    std::set<int> steps;
    for (int n = 1; n <= 4096; ++n) {
        const int s = RasterSizes::step(n);
        ASSERT_GE(s, n);
        ASSERT_LE(s, n <= 16 ? n : static_cast<int>(n * 1.065) + 1) << n;
        ASSERT_EQ(RasterSizes::step(s), s) << "a step is its own step: " << n;
        steps.insert(s);
    }
    EXPECT_LT(steps.size(), 16u + 12 * 8 + 1);  // twelve steps an octave above 16 px
}

TEST(RasterSizes, ExactWhenFirstSeenOrStillSteppedWhileMoving) {
    RasterSizes sizes;
    EXPECT_EQ(sizes.choose(1, 71.3f, 40), (PixelSize{72, 40}));
    sizes.endFrame();
    EXPECT_EQ(sizes.choose(1, 71.3f, 40), (PixelSize{72, 40}));
    sizes.endFrame();
    const PixelSize moving = sizes.choose(1, 75.2f, 40);
    EXPECT_EQ(moving, (PixelSize{RasterSizes::step(76), RasterSizes::step(40)}));
    sizes.endFrame();
    EXPECT_EQ(sizes.choose(1, 75.2f, 40), (PixelSize{76, 40}));  // held still: exact again
    sizes.endFrame();
    sizes.endFrame();  // unseen for a frame: forgotten, so its next showing is a first one
    EXPECT_EQ(sizes.choose(1, 90.5f, 40), (PixelSize{91, 40}));
}

// A size no screen shows (a runaway scale, an infinity, not a number) still gets a
// raster of a size that can be made.
TEST(RasterSizes, SizesBeyondAnyScreenAreBounded) {
    const float cases[] = {1e12f, INFINITY, -INFINITY, NAN, -5, 0};
    for (float size : cases) {
        RasterSizes sizes;
        const PixelSize chosen = sizes.choose(1, size, size);
        EXPECT_GE(chosen.w, 1) << size;
        EXPECT_LE(chosen.w, 16384) << size;
        EXPECT_EQ(chosen.w, chosen.h) << size;
        sizes.endFrame();
        const PixelSize moving = sizes.choose(1, size == 0 ? 1e12f : 0, 1e12f);
        EXPECT_LE(moving.w, 16384) << size;
        EXPECT_LE(moving.h, 16384) << size;
    }
}

}  // namespace
}  // namespace sip
