#pragma once

#include <SDL2/SDL.h>

namespace platform {

// The software renderer's blend of a texture copy, done four pixels at a time. SDL blends one pixel at a
// time, and most of a busy frame is spent there. These give the very bytes SDL's own blitters give for the
// cases the sprite path uses: an ARGB8888 picture with its own alpha blended, with or without colour and
// alpha modulation, onto an ARGB8888 surface. SDL uses two different sums for it: one for a copy at the size
// of the source, another (exact division by 255, nearest pixel) for a scaled copy; each has its kernel here.
// Both surfaces must be ARGB8888; the caller makes sure of it. The frame's clear is here too.
class SdlSoftBlit {
public:
    // Whether these give SDL's bytes on this machine: the sums copied are those SDL uses on x86-64 (its
    // other builds blend with other sums), so elsewhere the renderer leaves blending to SDL.
    static constexpr bool kMatchesSdl =
#if defined(__SSE2__)
        true;
#else
        false;
#endif

    // `srcRect` of `src` blended onto `dstRect` of `dst` (its own clip rectangle ignored), clipped to
    // `clip` as SDL_BlitSurface clips to the surface's clip rectangle; `srcRect` and `dstRect` have the
    // same size. False (nothing drawn) when `srcRect` is not wholly inside `src`.
    // `mirror` reads the source right to left, bottom up or both, as a flipped copy shows it.
    static bool Blend(const SDL_Surface& src, SDL_Rect srcRect, SDL_Surface& dst, SDL_Rect dstRect,
                      const SDL_Rect& clip, SDL_RendererFlip mirror = SDL_FLIP_NONE);
    // As Blend, with the source's colour and alpha multiplied by `mod` first, as SDL does for a surface
    // with a colour or alpha modulation (glyphs drawn in a colour). `mod` white and opaque is Blend's
    // business: SDL uses its other sum then.
    static bool BlendModulated(const SDL_Surface& src, SDL_Rect srcRect, SDL_Surface& dst, SDL_Rect dstRect,
                               const SDL_Rect& clip, SDL_Color mod, SDL_RendererFlip mirror = SDL_FLIP_NONE);
    // `srcRect` stretched to `dstRect` with the nearest source pixel and SDL_BlitScaled's sum, the source's
    // colour and alpha multiplied by `mod` first. Where `clip` cuts the copy, the pixels inside it are those
    // of the whole copy (SDL instead rounds a cut source rectangle, which shifts the picture by up to a
    // pixel); wholly inside `clip`, these are SDL's bytes. False (nothing drawn) unless `srcRect` lies
    // inside `src`.
    static bool BlendScaled(const SDL_Surface& src, const SDL_Rect& srcRect, SDL_Surface& dst,
                            const SDL_Rect& dstRect, const SDL_Rect& clip,
                            SDL_Color mod = SDL_Color{255, 255, 255, 255},
                            SDL_RendererFlip mirror = SDL_FLIP_NONE);
    // A triangle of colours (`points` in the target's pixels, y down, each with its colour) blended onto
    // `dst` within `clip`: each pixel whose centre it covers takes the colours mixed by where the centre
    // lies, blended with the scaled copy's sum. Of two triangles sharing an edge, a centre on it is
    // drawn by one only.
    static void BlendTriangle(SDL_Surface& dst, const SDL_Rect& clip, const SDL_FPoint (&points)[3],
                              const SDL_Color (&colors)[3]);
    // Sets `rect` of `dst` (cut to the surface) to `pixel`, as SDL_FillRect does, but with stores that
    // keep the pixels in the cache: SDL's skip it, and the frame's blends then wait on memory for each row.
    static void Fill(SDL_Surface& dst, const SDL_Rect& rect, Uint32 pixel);
};

}  // namespace platform
