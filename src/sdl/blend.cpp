/*
 * Fills, copies and blends rectangles of 32-bit pixels straight in memory, row by row. The drawing
 * functions clip nothing, so a rectangle must already lie inside the picture; overlap gives the
 * shared part of two. With SSE2 the blends take four pixels at a time and leave the rest of each
 * row to plain loops, so both paths must round alike or the last pixels of a row would differ. No
 * state is kept between calls.
 */
#include "sdl/blend.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace sip {

namespace {
std::uint32_t* row(PixelRows out, int x, int y) {
    return out.pixels + static_cast<std::ptrdiff_t>(y) * out.pitch + x;
}

// SDL's blend of one pixel by its alpha: none at 0, a copy at 255, and between them each
// channel (the alpha taken as 255) as s * a / 256 + d * (255 - a) / 256, each rounded down.
std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d) {
    // Half-covered red 0x80ff0000 over blue 0xff0000ff gives 0xfd7f007e: even two full alphas end
    // at 127 + 126 = 253. The sum never passes 254, so no channel carries into the next.
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 0xff) return s;
    s |= 0xff000000u;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}
}  // namespace

SDL_Rect overlap(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only touch share nothing. {0,0,4,4} and {2,1,4,4} give {2,1,2,3}.
    return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{x0, y0, 0, 0};
}

void fill(PixelRows out, SDL_Rect at, std::uint32_t colour) {
    if (at.w <= 0) return;
    for (int y = at.y; y < at.y + at.h; ++y) std::fill_n(row(out, at.x, y), at.w, colour);
}

// The width must not be negative, since the cast would turn it into a huge byte count, and memcpy
// needs source and target not to overlap.
void copy(PixelRows out, SDL_Rect at, const std::uint32_t* source, int sourcePitch) {
    for (int y = 0; y < at.h; ++y)
        std::memcpy(row(out, at.x, at.y + y), source + static_cast<std::ptrdiff_t>(y) * sourcePitch,
                    static_cast<std::size_t>(at.w) * 4);
}

void blendByAlpha(PixelRows out, SDL_Rect at, const std::uint32_t* source, int sourcePitch) {
    for (int y = 0; y < at.h; ++y) {
        std::uint32_t* d = row(out, at.x, at.y + y);
        const std::uint32_t* s = source + static_cast<std::ptrdiff_t>(y) * sourcePitch;
        int x = 0;
#ifdef __SSE2__
        // Four pixels at a time, a channel to each 16-bit lane; four clear ones are left
        // and four covered ones copied as they come.
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(0xff), most = _mm_set1_epi16(255);
        const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
        // Stops while fewer than four pixels remain; x carries on into the plain loop below. Loads
        // and stores are the unaligned kind because a row may start at any pixel.
        for (; x + 4 <= at.w; x += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i a = _mm_srli_epi32(sp, 24);
            const __m128i clear = _mm_cmpeq_epi32(a, zero), covered = _mm_cmpeq_epi32(a, full);
            if (_mm_movemask_epi8(clear) == 0xffff) continue;
            if (_mm_movemask_epi8(covered) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
                continue;
            }
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            const __m128i so = _mm_or_si128(sp, alphaBits);  // its alpha blended as 255
            const auto half = [&](__m128i src, __m128i dst, __m128i alphas) {
                // Copies each pixel's alpha, the top of its four lanes, over all four. It comes
                // from sp, as the alpha in so has been forced to 255.
                const __m128i al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(alphas, 0xff), 0xff);
                return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(src, al), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(dst, _mm_sub_epi16(most, al)), 8));
            };
            __m128i blended = _mm_packus_epi16(
                half(_mm_unpacklo_epi8(so, zero), _mm_unpacklo_epi8(dp, zero), _mm_unpacklo_epi8(sp, zero)),
                half(_mm_unpackhi_epi8(so, zero), _mm_unpackhi_epi8(dp, zero), _mm_unpackhi_epi8(sp, zero)));
            // In a mixed group the formula is wrong for clear and covered pixels: at alpha 0 a
            // channel of 200 would become 200 * 255 / 256 = 199. The masks put the untouched
            // target or source back, as blendPixel does.
            blended = _mm_or_si128(_mm_and_si128(covered, sp), _mm_andnot_si128(covered, blended));
            blended = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, blended));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), blended);
        }
#endif
        for (; x < at.w; ++x) d[x] = blendPixel(s[x], d[x]);
    }
}

void blendColour(PixelRows out, SDL_Rect at, std::uint32_t rgb, std::uint8_t alpha) {
    // The weights add up to 256, so alpha 0 leaves the colour channels as they are, while at 255
    // the old pixel still counts for 1/256. With alpha 128, 200 over 100 gives 150.
    const std::uint32_t a = alpha, keep = 256 - a;
    const std::uint32_t r = ((rgb >> 16) & 0xff) * a, g = ((rgb >> 8) & 0xff) * a, b = (rgb & 0xff) * a;
    for (int y = at.y; y < at.y + at.h; ++y) {
        std::uint32_t* d = row(out, at.x, y);
        int x = 0;
#ifdef __SSE2__
        // Four pixels at a time, a channel to each 16-bit lane: d * keep + c * a stays
        // below 65536.
        const __m128i zero = _mm_setzero_si128();
        const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
        // Arguments run from the highest lane down, which puts blue lowest as in the pixels.
        // Products above 32767 keep their bits through the cast to short.
        const __m128i c = _mm_set_epi16(0, static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0,
                                        static_cast<short>(r), static_cast<short>(g), static_cast<short>(b));
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
        for (; x + 4 <= at.w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), k), c), 8);
            const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), k), c), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
        }
#endif
        for (; x < at.w; ++x) {
            const std::uint32_t p = d[x];
            // Shifting down by 8 before moving up drops the fraction, which would otherwise spill
            // into the channel below.
            d[x] = 0xff000000u | ((((p >> 16) & 0xff) * keep + r) >> 8 << 16) | ((((p >> 8) & 0xff) * keep + g) >> 8 << 8) |
                   (((p & 0xff) * keep + b) >> 8);
        }
    }
}

}  // namespace sip
