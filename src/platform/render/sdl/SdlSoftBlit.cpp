#include "platform/render/sdl/SdlSoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

Uint32* Row(SDL_Surface& s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) +
                                     static_cast<std::ptrdiff_t>(y) * s.pitch);
}

const Uint32* Row(const SDL_Surface& s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                           static_cast<std::ptrdiff_t>(y) * s.pitch);
}

constexpr int kRowsAhead = 4;

bool Inside(const SDL_Rect& r, int w, int h) {
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h;
}

// SDL's copy at the source's size: a transparent pixel leaves the target, an opaque one replaces it, and
// between, each colour channel becomes (s * a >> 8) + (d * (255 - a) >> 8) and alpha
// (a * 255 >> 8) + (d * (255 - a) >> 8).
Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) {
        return d;
    }
    if (a == 255) {
        return s;
    }
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 weight = shift == 24 ? 255 : a;
        const Uint32 channel =
            ((((s >> shift) & 0xFF) * weight) >> 8) + ((((d >> shift) & 0xFF) * (255 - a)) >> 8);
        out |= channel << shift;
    }
    return out;
}

// SDL's scaled copy: the source's colour is first multiplied by its alpha, then each channel (alpha too)
// becomes s + d * (255 - a) / 255, divisions rounding down.
Uint32 BlendScaledPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 weight = shift == 24 ? 255 : a;
        const Uint32 channel =
            (((s >> shift) & 0xFF) * weight) / 255 + (((d >> shift) & 0xFF) * (255 - a)) / 255;
        out |= channel << shift;
    }
    return out;
}

// SDL's colour and alpha modulation: each channel times its modulation, over 255, rounded down.
Uint32 ModulatePixel(Uint32 s, SDL_Color mod) {
    const Uint32 m[4] = {mod.b, mod.g, mod.r, mod.a};
    Uint32 out = 0;
    for (int i = 0; i < 4; ++i) {
        out |= ((((s >> (8 * i)) & 0xFF) * m[i]) / 255) << (8 * i);
    }
    return out;
}

#if defined(__SSE2__)

// Per 16-bit lane: x / 255 rounded down, exactly (x * 0x8081 >> 23 holds for every 16-bit x).
__m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// For four pixels' alphas (one per 32-bit lane), the weights of pixels 0-1 and 2-3 in 16-bit lanes
// (B, G, R, A of each): `a` for the colour channels and 255 for alpha.
void Weights(__m128i alpha, __m128i& low, __m128i& high) {
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i alphaLane = _mm_set1_epi64x(static_cast<long long>(0x00FF000000000000ull));
    low = _mm_or_si128(_mm_unpacklo_epi32(pairs, pairs), alphaLane);
    high = _mm_or_si128(_mm_unpackhi_epi32(pairs, pairs), alphaLane);
}

// Pixels 0-1 and 2-3 of (255 - a), in 16-bit lanes.
void Inverses(__m128i alpha, __m128i& low, __m128i& high) {
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i ff = _mm_set1_epi16(0xFF);
    low = _mm_xor_si128(_mm_unpacklo_epi32(pairs, pairs), ff);
    high = _mm_xor_si128(_mm_unpackhi_epi32(pairs, pairs), ff);
}

// Per 16-bit lane: x >> 8.
__m128i Shift8(__m128i x) {
    return _mm_srli_epi16(x, 8);
}

// s * weight scaled down plus d * (255 - a) scaled down, per channel of four pixels, `down` scaling
// (Shift8 or Div255).
template <__m128i (*Down)(__m128i)>
__m128i Sum(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(s, 24);
    __m128i wLow, wHigh, iLow, iHigh;
    Weights(alpha, wLow, wHigh);
    Inverses(alpha, iLow, iHigh);
    const __m128i low = _mm_add_epi16(Down(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), wLow)),
                                      Down(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), iLow)));
    const __m128i high = _mm_add_epi16(Down(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), wHigh)),
                                       Down(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), iHigh)));
    return _mm_packus_epi16(low, high);
}

__m128i BlendFour(__m128i s, __m128i d) {
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    const __m128i out = _mm_or_si128(_mm_andnot_si128(opaque, Sum<Shift8>(s, d)), _mm_and_si128(opaque, s));
    return _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
}

__m128i BlendScaledFour(__m128i s, __m128i d) {
    return Sum<Div255>(s, d);
}

__m128i ModulateFour(__m128i s, SDL_Color mod) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i m = _mm_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
    return _mm_packus_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m)),
                            Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m)));
}

#endif

// Asks for the target pixels a few rows down early: a sprite's rows are far apart in a frame larger than
// the core's cache, and the blend would otherwise wait on each one.
void Prefetch([[maybe_unused]] const SDL_Surface& s, [[maybe_unused]] const Uint32* row,
              [[maybe_unused]] int n, [[maybe_unused]] int rowsAhead) {
#if defined(__SSE2__)
    const char* first = reinterpret_cast<const char*>(row) + static_cast<std::ptrdiff_t>(rowsAhead) * s.pitch;
    const char* end = static_cast<const char*>(s.pixels) + static_cast<std::ptrdiff_t>(s.h) * s.pitch;
    for (const char* p = first; p < first + n * 4 && p < end; p += 64) {
        _mm_prefetch(p, _MM_HINT_T0);
    }
#endif
}

void PrefetchFirstRows(const SDL_Surface& s, const Uint32* row, int n) {
    for (int ahead = 0; ahead < kRowsAhead; ++ahead) {
        Prefetch(s, row, n, ahead);
    }
}

#if defined(__SSE2__)

enum class Cover { Clear, Opaque, Mixed };

// Whether four pixels are all transparent, all opaque, or neither: the sums leave the target as it is for
// the first and give the source's pixels for the second.
Cover CoverOf(__m128i s) {
    const __m128i alpha = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) {
        return Cover::Clear;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
        return Cover::Opaque;
    }
    return Cover::Mixed;
}

// Four source pixels onto `target` with `blend`; both of SDL's sums leave the target as it is under
// transparent pixels and give the source's own where they are opaque, so those skip the sum.
template <__m128i (*blend)(__m128i, __m128i)>
void StoreFour(__m128i s, Uint32* target) {
    const Cover cover = CoverOf(s);
    if (cover == Cover::Clear) {
        return;
    }
    __m128i* at = reinterpret_cast<__m128i*>(target);
    _mm_storeu_si128(at, cover == Cover::Opaque ? s : blend(s, _mm_loadu_si128(at)));
}

#endif

void BlendRowSse(const Uint32* src, Uint32* dst, int n) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4) {
        StoreFour<BlendFour>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), dst + x);
    }
#endif
    for (; x < n; ++x) {
        dst[x] = BlendPixel(src[x], dst[x]);
    }
}

#if defined(__SSE2__)

// Four source pixels modulated by `mod` onto `target` with SDL's scaled sum. Under an opaque source and an
// opaque modulation the sum gives the modulated pixel itself (its alpha is 255, the target's weight 0).
void StoreModulatedFour(__m128i s, Uint32* target, SDL_Color mod) {
    const Cover cover = CoverOf(s);
    if (cover == Cover::Clear) {
        return;
    }
    __m128i* at = reinterpret_cast<__m128i*>(target);
    const __m128i m = ModulateFour(s, mod);
    _mm_storeu_si128(at,
                     cover == Cover::Opaque && mod.a == 255 ? m : BlendScaledFour(m, _mm_loadu_si128(at)));
}

#endif

// A modulated copy: SDL's scaled sum (its generic blitter) on the modulated source.
void ModulatedRowSse(const Uint32* src, Uint32* dst, int n, SDL_Color mod) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4) {
        StoreModulatedFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), dst + x, mod);
    }
#endif
    for (; x < n; ++x) {
        dst[x] = BlendScaledPixel(ModulatePixel(src[x], mod), dst[x]);
    }
}

// A row of a scaled copy: `n` target pixels from the source pixels under 16.16 fixed-point steps of
// `incX` from `posX`, modulated by `mod` unless `plain`.
void ScaledRowSse(const Uint32* source, Uint32* target, int n, Uint32 posX, Uint32 incX, SDL_Color mod,
                  bool plain) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4) {
        const Uint32 p0 = source[posX >> 16];
        const Uint32 p1 = source[(posX + incX) >> 16];
        const Uint32 p2 = source[(posX + 2 * incX) >> 16];
        const Uint32 p3 = source[(posX + 3 * incX) >> 16];
        posX += 4 * incX;
        const __m128i s = _mm_set_epi32(static_cast<int>(p3), static_cast<int>(p2), static_cast<int>(p1),
                                        static_cast<int>(p0));
        if (plain) {
            StoreFour<BlendScaledFour>(s, target + x);
        } else {
            StoreModulatedFour(s, target + x, mod);
        }
    }
#endif
    for (; x < n; ++x, posX += incX) {
        const Uint32 p = source[posX >> 16];
        target[x] = BlendScaledPixel(plain ? p : ModulatePixel(p, mod), target[x]);
    }
}

#if defined(__x86_64__) && defined(__GNUC__) && defined(__SSE2__)
#define RR_HAS_AVX2_KERNELS 1
// The same sums eight pixels at a time where the processor has AVX2 (chosen when the program starts):
// each 128-bit half of a register holds four pixels laid out as the SSE2 kernels lay them out.
namespace avx2 {

#define RR_AVX2 __attribute__((target("avx2")))

RR_AVX2 inline __m256i Div255(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

RR_AVX2 inline __m256i Shift8(__m256i x) {
    return _mm256_srli_epi16(x, 8);
}

template <__m256i (*Down)(__m256i)>
RR_AVX2 inline __m256i Sum(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i pairs = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i alphaLane = _mm256_set1_epi64x(static_cast<long long>(0x00FF000000000000ull));
    const __m256i ff = _mm256_set1_epi16(0xFF);
    const __m256i pairsLow = _mm256_unpacklo_epi32(pairs, pairs);
    const __m256i pairsHigh = _mm256_unpackhi_epi32(pairs, pairs);
    const __m256i wLow = _mm256_or_si256(pairsLow, alphaLane);
    const __m256i wHigh = _mm256_or_si256(pairsHigh, alphaLane);
    const __m256i iLow = _mm256_xor_si256(pairsLow, ff);
    const __m256i iHigh = _mm256_xor_si256(pairsHigh, ff);
    const __m256i low = _mm256_add_epi16(Down(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), wLow)),
                                         Down(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), iLow)));
    const __m256i high = _mm256_add_epi16(Down(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), wHigh)),
                                          Down(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), iHigh)));
    return _mm256_packus_epi16(low, high);
}

RR_AVX2 inline __m256i Modulate(__m256i s, __m256i m) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), m)),
                               Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), m)));
}

RR_AVX2 inline __m256i ModulationOf(SDL_Color mod) {
    return _mm256_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r,
                             mod.a, mod.b, mod.g, mod.r, mod.a);
}

// Whether eight pixels are all transparent, all opaque, or neither.
RR_AVX2 inline Cover CoverOf(__m256i s) {
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256())) == -1) {
        return Cover::Clear;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1) {
        return Cover::Opaque;
    }
    return Cover::Mixed;
}

RR_AVX2 inline void StorePlain(__m256i s, Uint32* target) {
    const Cover cover = CoverOf(s);
    if (cover == Cover::Clear) {
        return;
    }
    auto* at = reinterpret_cast<__m256i*>(target);
    _mm256_storeu_si256(at, cover == Cover::Opaque ? s : Sum<Div255>(s, _mm256_loadu_si256(at)));
}

RR_AVX2 inline void StoreModulated(__m256i s, Uint32* target, __m256i m, bool opaqueMod) {
    const Cover cover = CoverOf(s);
    if (cover == Cover::Clear) {
        return;
    }
    auto* at = reinterpret_cast<__m256i*>(target);
    const __m256i modulated = Modulate(s, m);
    _mm256_storeu_si256(
        at, cover == Cover::Opaque && opaqueMod ? modulated : Sum<Div255>(modulated, _mm256_loadu_si256(at)));
}

RR_AVX2 int BlendRow(const Uint32* src, Uint32* dst, int n) {
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const Cover cover = CoverOf(s);
        if (cover == Cover::Clear) {
            continue;
        }
        auto* at = reinterpret_cast<__m256i*>(dst + x);
        if (cover == Cover::Opaque) {
            _mm256_storeu_si256(at, s);
            continue;
        }
        // Per pixel, as BlendFour: transparent ones keep the target, opaque ones take the source.
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
        const __m256i clear = _mm256_cmpeq_epi32(alpha, _mm256_setzero_si256());
        const __m256i out = _mm256_blendv_epi8(Sum<Shift8>(s, d), s, opaque);
        _mm256_storeu_si256(at, _mm256_blendv_epi8(out, d, clear));
    }
    return x;
}

RR_AVX2 int ModulatedRow(const Uint32* src, Uint32* dst, int n, SDL_Color mod) {
    const __m256i m = ModulationOf(mod);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        StoreModulated(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x)), dst + x, m,
                       mod.a == 255);
    }
    return x;
}

RR_AVX2 int ScaledRow(const Uint32* source, Uint32* target, int n, Uint32& posX, Uint32 incX, SDL_Color mod,
                      bool plain) {
    const __m256i m = ModulationOf(mod);
    const __m256i steps = _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                                             _mm256_set1_epi32(static_cast<int>(incX)));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i positions = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(posX)), steps);
        const __m256i columns = _mm256_srli_epi32(positions, 16);
        const __m256i s = _mm256_i32gather_epi32(reinterpret_cast<const int*>(source), columns, 4);
        posX += 8 * incX;
        if (plain) {
            StorePlain(s, target + x);
        } else {
            StoreModulated(s, target + x, m, mod.a == 255);
        }
    }
    return x;
}

#undef RR_AVX2

}  // namespace avx2

const bool kAvx2 = __builtin_cpu_supports("avx2");
#endif

void ScaledRow(const Uint32* source, Uint32* target, int n, Uint32 posX, Uint32 incX, SDL_Color mod,
               bool plain) {
#if defined(RR_HAS_AVX2_KERNELS)
    if (kAvx2) {
        const int done = avx2::ScaledRow(source, target, n, posX, incX, mod, plain);
        ScaledRowSse(source, target + done, n - done, posX, incX, mod, plain);
        return;
    }
#endif
    ScaledRowSse(source, target, n, posX, incX, mod, plain);
}

void BlendRow(const Uint32* src, Uint32* dst, int n) {
#if defined(RR_HAS_AVX2_KERNELS)
    if (kAvx2) {
        const int done = avx2::BlendRow(src, dst, n);
        BlendRowSse(src + done, dst + done, n - done);
        return;
    }
#endif
    BlendRowSse(src, dst, n);
}

void ModulatedRow(const Uint32* src, Uint32* dst, int n, SDL_Color mod) {
#if defined(RR_HAS_AVX2_KERNELS)
    if (kAvx2) {
        const int done = avx2::ModulatedRow(src, dst, n, mod);
        ModulatedRowSse(src + done, dst + done, n - done, mod);
        return;
    }
#endif
    ModulatedRowSse(src, dst, n, mod);
}

// Cuts a span of `size` pixels at `dst` (and the source's at `src`) to the clip's span.
void ClipAxis(int clipStart, int clipSize, int& dst, int& src, int& size) {
    if (const int cut = clipStart - dst; cut > 0) {
        size -= cut;
        dst += cut;
        src += cut;
    }
    if (const int cut = dst + size - clipStart - clipSize; cut > 0) {
        size -= cut;
    }
}

// Blends `srcRect` of `src` onto `dstRect` of `dst` row by row with `row(source, target, count)`, clipped
// as SDL_BlitSurface clips to the target's clip rectangle: the source moves with the target. A mirrored
// copy reads the source's rows or columns from the other end.
template <class RowBlend>
bool BlendClipped(const SDL_Surface& src, SDL_Rect srcRect, SDL_Surface& dst, SDL_Rect dstRect,
                  const SDL_Rect& clip, SDL_RendererFlip mirror, RowBlend row) {
    if (!Inside(srcRect, src.w, src.h)) {
        return false;
    }
    const SDL_Rect whole = srcRect;
    const SDL_Point origin{dstRect.x, dstRect.y};
    int w = srcRect.w;
    int h = srcRect.h;
    ClipAxis(clip.x, clip.w, dstRect.x, srcRect.x, w);
    ClipAxis(clip.y, clip.h, dstRect.y, srcRect.y, h);
    if (w <= 0 || h <= 0) {
        return true;
    }
    const bool mirrorX = (mirror & SDL_FLIP_HORIZONTAL) != 0;
    const bool mirrorY = (mirror & SDL_FLIP_VERTICAL) != 0;
    // The source column of the first target pixel shown, read leftwards when mirrored.
    const int lastColumn = whole.x + whole.w - 1 - (dstRect.x - origin.x);
    constexpr int kChunk = 256;
    Uint32 reversed[kChunk];
    PrefetchFirstRows(dst, Row(dst, dstRect.y) + dstRect.x, w);
    for (int y = 0; y < h; ++y) {
        Uint32* target = Row(dst, dstRect.y + y) + dstRect.x;
        Prefetch(dst, target, w, kRowsAhead);
        const int sourceRow = mirrorY ? whole.y + whole.h - 1 - (dstRect.y - origin.y) - y : srcRect.y + y;
        const Uint32* source = Row(src, sourceRow);
        if (!mirrorX) {
            row(source + srcRect.x, target, w);
            continue;
        }
        for (int start = 0; start < w; start += kChunk) {
            const int n = std::min(kChunk, w - start);
            for (int i = 0; i < n; ++i) {
                reversed[i] = source[lastColumn - start - i];
            }
            row(reversed, target + start, n);
        }
    }
    return true;
}

// A scaled copy read right to left (and bottom up with `mirrorY`), pixel by pixel: mirrored scaled copies
// are the rare ones (a turned sprite on its back while its size moves).
bool BlendScaledMirrored(const SDL_Surface& src, const SDL_Rect& srcRect, SDL_Surface& dst,
                         const SDL_Rect& dstRect, const SDL_Rect& shown, Uint32 incX, Uint32 incY,
                         SDL_Color mod, bool mirrorY) {
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    Uint32 posY = incY / 2 + static_cast<Uint32>(shown.y - dstRect.y) * incY;
    for (int y = 0; y < shown.h; ++y, posY += incY) {
        const int step = static_cast<int>(posY >> 16);
        const Uint32* source = Row(src, srcRect.y + (mirrorY ? srcRect.h - 1 - step : step)) + srcRect.x;
        Uint32* target = Row(dst, shown.y + y) + shown.x;
        Uint32 posX = incX / 2 + static_cast<Uint32>(shown.x - dstRect.x) * incX;
        for (int x = 0; x < shown.w; ++x, posX += incX) {
            const Uint32 p = source[srcRect.w - 1 - static_cast<int>(posX >> 16)];
            if ((p >> 24) != 0) {
                target[x] = BlendScaledPixel(plain ? p : ModulatePixel(p, mod), target[x]);
            }
        }
    }
    return true;
}

}  // namespace

bool SdlSoftBlit::Blend(const SDL_Surface& src, SDL_Rect srcRect, SDL_Surface& dst, SDL_Rect dstRect,
                        const SDL_Rect& clip, SDL_RendererFlip mirror) {
    return BlendClipped(src, srcRect, dst, dstRect, clip, mirror, BlendRow);
}

bool SdlSoftBlit::BlendModulated(const SDL_Surface& src, SDL_Rect srcRect, SDL_Surface& dst, SDL_Rect dstRect,
                                 const SDL_Rect& clip, SDL_Color mod, SDL_RendererFlip mirror) {
    return BlendClipped(
        src, srcRect, dst, dstRect, clip, mirror,
        [mod](const Uint32* source, Uint32* target, int n) { ModulatedRow(source, target, n, mod); });
}

bool SdlSoftBlit::BlendScaled(const SDL_Surface& src, const SDL_Rect& srcRect, SDL_Surface& dst,
                              const SDL_Rect& dstRect, const SDL_Rect& clip, SDL_Color mod,
                              SDL_RendererFlip mirror) {
    if (!Inside(srcRect, src.w, src.h) || dstRect.w <= 0 || dstRect.h <= 0) {
        return false;
    }
    // SDL's nearest pixel: 16.16 fixed-point steps, starting half a step in, over the whole copy; the clip
    // only drops the target pixels outside it.
    const auto incX = static_cast<Uint32>((srcRect.w << 16) / dstRect.w);
    const auto incY = static_cast<Uint32>((srcRect.h << 16) / dstRect.h);
    const SDL_Rect surface{0, 0, dst.w, dst.h};
    SDL_Rect bounds{};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&clip, &surface, &bounds) || !SDL_IntersectRect(&dstRect, &bounds, &shown)) {
        return true;
    }
    const int skipX = shown.x - dstRect.x;
    const int skipY = shown.y - dstRect.y;
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    if ((mirror & SDL_FLIP_HORIZONTAL) != 0) {
        return BlendScaledMirrored(src, srcRect, dst, dstRect, shown, incX, incY, mod,
                                   (mirror & SDL_FLIP_VERTICAL) != 0);
    }
    const bool mirrorY = (mirror & SDL_FLIP_VERTICAL) != 0;
    Uint32 posY = incY / 2 + static_cast<Uint32>(skipY) * incY;
    PrefetchFirstRows(dst, Row(dst, shown.y) + shown.x, shown.w);
    for (int y = 0; y < shown.h; ++y, posY += incY) {
        const int step = static_cast<int>(posY >> 16);
        const Uint32* source = Row(src, srcRect.y + (mirrorY ? srcRect.h - 1 - step : step)) + srcRect.x;
        Uint32* target = Row(dst, shown.y + y) + shown.x;
        Prefetch(dst, target, shown.w, kRowsAhead);
        const Uint32 posX = incX / 2 + static_cast<Uint32>(skipX) * incX;
        ScaledRow(source, target, shown.w, posX, incX, mod, plain);
    }
    return true;
}

void SdlSoftBlit::BlendTriangle(SDL_Surface& dst, const SDL_Rect& clip, const SDL_FPoint (&points)[3],
                                const SDL_Color (&colors)[3]) {
    // Edge functions, the triangle turned so that the inside is positive.
    const auto edge = [](SDL_FPoint a, SDL_FPoint b, float x, float y) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    int order[3] = {0, 1, 2};
    float area = edge(points[0], points[1], points[2].x, points[2].y);
    if (area == 0.0f || !std::isfinite(area)) {
        return;
    }
    if (area < 0.0f) {
        std::swap(order[1], order[2]);
        area = -area;
    }
    const SDL_FPoint p[3] = {points[order[0]], points[order[1]], points[order[2]]};
    const SDL_Color c[3] = {colors[order[0]], colors[order[1]], colors[order[2]]};
    const SDL_Rect surface{0, 0, dst.w, dst.h};
    SDL_Rect bounds{};
    if (!SDL_IntersectRect(&clip, &surface, &bounds)) {
        return;
    }
    const float minX = std::min({p[0].x, p[1].x, p[2].x});
    const float maxX = std::max({p[0].x, p[1].x, p[2].x});
    const float minY = std::min({p[0].y, p[1].y, p[2].y});
    const float maxY = std::max({p[0].y, p[1].y, p[2].y});
    const int x0 = std::max(bounds.x, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(bounds.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(maxY)));
    // A centre on an edge belongs to the triangle on one side of it only: the side this edge's direction
    // picks.
    bool owns[3];
    for (int e = 0; e < 3; ++e) {
        const SDL_FPoint a = p[(e + 1) % 3];
        const SDL_FPoint b = p[(e + 2) % 3];
        owns[e] = b.y - a.y > 0.0f || (b.y == a.y && b.x < a.x);
    }
    // Along a row each edge function grows by a constant step: w(x) = w(x0) + step * (x - x0).
    float stepX[3];
    for (int e = 0; e < 3; ++e) {
        const SDL_FPoint a = p[(e + 1) % 3];
        const SDL_FPoint b = p[(e + 2) % 3];
        stepX[e] = -(b.y - a.y);
    }
    const float perArea = 1.0f / area;
    float perStep[3];
    for (int e = 0; e < 3; ++e) {
        perStep[e] = stepX[e] != 0.0f ? 1.0f / stepX[e] : 0.0f;
    }
    // Each corner's B, G, R, A, and how much each grows a pixel to the right.
    float colour[3][4];
    for (int v = 0; v < 3; ++v) {
        colour[v][0] = c[v].b;
        colour[v][1] = c[v].g;
        colour[v][2] = c[v].r;
        colour[v][3] = c[v].a;
    }
    float valueStep[4];
    for (int k = 0; k < 4; ++k) {
        valueStep[k] =
            (stepX[0] * colour[0][k] + stepX[1] * colour[1][k] + stepX[2] * colour[2][k]) * perArea;
    }
    for (int y = y0; y < y1; ++y) {
        Uint32* row = Row(dst, y);
        const float cy = static_cast<float>(y) + 0.5f;
        // The span of centres inside, from where each edge crosses the row, a pixel wider each way and
        // then tested exactly.
        float lo = static_cast<float>(x0);
        float hi = static_cast<float>(x1);
        for (int e = 0; e < 3; ++e) {
            const float at = edge(p[(e + 1) % 3], p[(e + 2) % 3], 0.0f, cy);
            if (stepX[e] > 0.0f) {
                lo = std::max(lo, -at * perStep[e] - 1.0f);
            } else if (stepX[e] < 0.0f) {
                hi = std::min(hi, -at * perStep[e] + 1.0f);
            } else if (at < 0.0f) {
                hi = lo;
            }
        }
        const int first = std::max(x0, static_cast<int>(std::floor(lo)));
        const int last = std::min(x1, static_cast<int>(std::ceil(hi)));
        if (first >= last) {
            continue;
        }
        // The edge functions and the colours at the span's first centre, then stepped along it.
        const float cx = static_cast<float>(first) + 0.5f;
        float w[3];
        for (int e = 0; e < 3; ++e) {
            w[e] = edge(p[(e + 1) % 3], p[(e + 2) % 3], cx, cy);
        }
        float value[4];
        for (int k = 0; k < 4; ++k) {
            value[k] = (w[0] * colour[0][k] + w[1] * colour[1][k] + w[2] * colour[2][k]) * perArea;
        }
#if defined(__SSE2__)
        // The four channels side by side: the same sums, one instruction each.
        __m128 mixed = _mm_loadu_ps(value);
        const __m128 mixedStep = _mm_loadu_ps(valueStep);
        const __m128 half = _mm_set1_ps(0.5f);
        const __m128 zero = _mm_setzero_ps();
        const __m128 full = _mm_set1_ps(255.0f);
#endif
        for (int x = first; x < last; ++x) {
            if ((w[0] > 0.0f || (w[0] == 0.0f && owns[0])) && (w[1] > 0.0f || (w[1] == 0.0f && owns[1])) &&
                (w[2] > 0.0f || (w[2] == 0.0f && owns[2]))) {
#if defined(__SSE2__)
                __m128i bytes = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(_mm_add_ps(mixed, half), zero), full));
                bytes = _mm_packus_epi16(_mm_packs_epi32(bytes, bytes), bytes);
                const auto pixel = static_cast<Uint32>(_mm_cvtsi128_si32(bytes));
                if ((pixel >> 24) != 0) {
                    row[x] = static_cast<Uint32>(
                        _mm_cvtsi128_si32(BlendScaledFour(_mm_cvtsi32_si128(static_cast<int>(pixel)),
                                                          _mm_cvtsi32_si128(static_cast<int>(row[x])))));
                }
#else
                Uint32 pixel = 0;
                for (int k = 0; k < 4; ++k) {
                    pixel |= static_cast<Uint32>(std::clamp(value[k] + 0.5f, 0.0f, 255.0f)) << (8 * k);
                }
                if ((pixel >> 24) != 0) {
                    row[x] = BlendScaledPixel(pixel, row[x]);
                }
#endif
            }
            for (int e = 0; e < 3; ++e) {
                w[e] += stepX[e];
            }
#if defined(__SSE2__)
            mixed = _mm_add_ps(mixed, mixedStep);
#else
            for (int k = 0; k < 4; ++k) {
                value[k] += valueStep[k];
            }
#endif
        }
    }
}

void SdlSoftBlit::Fill(SDL_Surface& dst, const SDL_Rect& rect, Uint32 pixel) {
    const SDL_Rect whole{0, 0, dst.w, dst.h};
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&rect, &whole, &cut)) {
        return;
    }
    for (int y = cut.y; y < cut.y + cut.h; ++y) {
        std::fill_n(Row(dst, y) + cut.x, cut.w, pixel);
    }
}

}  // namespace platform
