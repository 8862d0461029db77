// Number text must read and print exactly as the standard library's charconv does, on
// every build: scripted runs print floats, and the browser build has no charconv for them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/float_text.h"

namespace {

// Without a precision, to_chars writes the shortest text that reads back as the same float. It
// adds no terminating zero, so the string is built from the two pointers.
std::string standardText(float v) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

// Copying the bytes is the defined way to reinterpret them; a pointer cast would break the
// aliasing rules.
float fromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint32_t bitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST(FloatText, MatchesCharconvOnChosenValues) {
    // Includes both zeros, the extremes of the range and the change of notation: 1e-3f prints as
    // 0.001, while 1e-4f is shorter as 1e-04. 16777217 has no float of its own and rounds to
    // 16777216.
    const float values[] = {0.0f, -0.0f, 1, -1, 0.1f, 0.5f, 179.5f, -0.1550264f, 500, 1e-5f, 1e-4f, 1e-3f,
                            123456.0f, 1234567.0f, 12345678.0f, 123456789.0f, 1e10f, 1e20f, 3.4028235e38f,
                            1.17549435e-38f, 1.4e-45f, 16777216.0f, 16777217.0f, 0.3f, 2.5f, 1.7708334f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float v : values) EXPECT_EQ(sip::floatText(v), standardText(v)) << "bits " << bitsOf(v);
}

TEST(FloatText, MatchesCharconvOnEveryPowerOfTwoAndItsNeighbours) {
    // Exponent 255 is left out because it holds only infinities and NaNs; exponent 0 covers zero
    // and the subnormals. Mantissa 0 is the power of two itself, and 0x7fffff is the last float
    // before the next one: with exponent 126 it lies just below 1.
    for (std::uint32_t exp = 0; exp < 255; ++exp)
        for (std::uint32_t mantissa : {0u, 1u, 2u, 0x7ffffeu, 0x7fffffu}) {
            const float v = fromBits(exp << 23 | mantissa);
            ASSERT_EQ(sip::floatText(v), standardText(v)) << "bits " << (exp << 23 | mantissa);
            ASSERT_EQ(sip::floatText(-v), standardText(-v));
        }
}

TEST(FloatText, MatchesCharconvOnRandomFloats) {
    // The fixed seed lets a failure be repeated.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 300000; ++i) {
        const std::uint32_t b = bits(random);
        const float v = fromBits(b);
        if (std::isnan(v)) continue;
        ASSERT_EQ(sip::floatText(v), standardText(v)) << "bits " << b;
    }
    // Short decimals, the values game code and scenes mostly hold.
    std::uniform_int_distribution<int> whole(-100000, 100000), places(0, 4);
    for (int i = 0; i < 100000; ++i) {
        // For example, 12345 with two places gives the float nearest to 123.45.
        const float v = static_cast<float>(whole(random) / std::pow(10.0, places(random)));
        ASSERT_EQ(sip::floatText(v), standardText(v)) << v;
    }
}

TEST(ReadNumber, AcceptsWhatCharconvAcceptsWhole) {
    const char* texts[] = {"2.5", "-2.5", "0", "-0", ".5", "5.", "1e3", "1E-3", "1e+3", "007", "inf", "-INF", "Infinity",
                           "nan", "", "-", ".", "+1", " 1", "1 ", "1e", "1e+", "0x10", "1.2.3", "e5", "--1", "1,5",
                           "1e999", "3.4028236e38", "12abc", "6.743553e-39", "1e-40", "1e-50", "1e-400"};
    for (const char* t : texts) {
        const std::string_view s(t);
        double want = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), want);
        // Success alone is not enough: from_chars reads the 12 of "12abc" and stops, so the end
        // pointer must also reach the end of the text.
        const bool standardOk = r.ec == std::errc{} && r.ptr == s.data() + s.size();
        double got = 0;
        EXPECT_EQ(sip::readNumber(s, got), standardOk) << '"' << t << '"';
        // A NaN never equals itself, so for "nan" only the acceptance is compared.
        if (standardOk && !std::isnan(want)) {
            EXPECT_EQ(got, want) << t;
        }

        // Read again as a float because the range is narrower: 3.4028236e38 and 1e-50 fit a double
        // but not a float.
        float wantF = 0, gotF = 0;
        const auto rf = std::from_chars(s.data(), s.data() + s.size(), wantF);
        const bool standardOkF = rf.ec == std::errc{} && rf.ptr == s.data() + s.size();
        EXPECT_EQ(sip::readNumber(s, gotF), standardOkF) << '"' << t << "\" as float";
        if (standardOkF && !std::isnan(wantF)) {
            EXPECT_EQ(gotF, wantF) << t;
        }
    }
}

TEST(ReadNumber, ReadsBackEveryPrintedFloat) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const float v = fromBits(bits(random));
        if (!std::isfinite(v)) continue;
        float back = 0;
        ASSERT_TRUE(sip::readNumber(sip::floatText(v), back)) << sip::floatText(v);
        // Compared without tolerance, since the printed digits must be enough to single out the
        // float.
        ASSERT_EQ(back, v);
    }
}

}  // namespace
