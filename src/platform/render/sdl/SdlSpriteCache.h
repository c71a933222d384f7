#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/render/RectInt.h"
#include "platform/render/sdl/SdlHandles.h"
#include "platform/services/Threads.h"

namespace platform {

class Sprite;

// Textures made from sprites, their pixels in ARGB8888 (the format the software renderer's direct blend
// reads). A PNG becomes one texture; an SVG is rasterised at the whole-pixel size it is drawn, so it is
// sharp and, drawn at that size, copied without scaling (the fast path of the software renderer). A size
// asked for in kSteadyFrames frames running is steady and gets its own raster; a size met briefly (the
// camera zooming, an effect growing) is drawn from a raster of the sprite already made within 15 % of it,
// scaled, so a sprite whose size animates costs a raster per 15 % of change, not one per frame. A large
// raster that has a stand-in within 2x (a background while the camera zooms or once it holds) is made on a
// worker thread and drawn from kRasterFrames frames later, always at that frame (the same pictures on
// every run), so the frames in between draw the stand-in instead of waiting on the rasteriser. Textures
// unused for a while are let go, and the oldest go early once the textures kept pass a budget of pixels.
class SdlSpriteCache {
    struct Entry;

public:
    struct Texture {
        // Null until TextureOf makes it where textures are made on demand (SetLazyTextures).
        SDL_Texture* texture = nullptr;
        Vec2Int size;           // pixels
        std::uint64_t key = 0;  // names this raster for as long as the process runs
        bool tinted = false;    // the tint is already in its pixels
        // The texture's very pixels in ARGB8888, for blending them straight onto an offscreen target
        // (software renderer only; null where the texture holds another format).
        const SDL_Surface* pixels = nullptr;
        Entry* entry = nullptr;  // where it is kept
    };

    explicit SdlSpriteCache(SDL_Renderer* renderer, std::size_t pixelBudget = kPixelBudget);

    // The texture for `sprite` drawn with its whole image at `drawnSize` pixels (a raster of about that
    // size while the size moves), or null when the sprite cannot be decoded (reported once per sprite).
    // With tints baked (SetBakeTints) a tint other than white is baked into a raster of its own: SDL's
    // software blitter copies plain pixels several times faster than it multiplies them by a colour.
    const Texture* Get(const Sprite& sprite, Vec2 drawnSize, Color tint = Color::White());
    // For a large SVG with no raster near `width` yet (the first frame it is seen at a size): a raster of
    // only the part of it `seen` (pixels of its raster `width` across, top-left origin) and a margin of an
    // eighth around, held while what is seen stays inside it; `part` is set to the pixels the texture
    // holds. Null where the whole raster is to be made as without parts: a raster near enough exists, the
    // part held does not cover what is seen, most of the picture is seen, or it is small.
    const Texture* GetPart(const Sprite& sprite, int width, RectInt seen, RectInt& part);
    // Lets go of textures not used during the last `kKeepFrames` frames, and of the least recently used
    // ones (never those of the frame just drawn) while more pixels than the budget are kept.
    void EndFrame();

    // Whether tints are baked into rasters of their own (on by default for the software renderer; off
    // where tints are blended straight by modulation, which costs no raster per tint).
    void SetBakeTints(bool on) { m_BakeTints = on; }
    // Whether SDL textures are made only when asked for (TextureOf): where rasters are blended straight
    // from their pixels (offscreen), most never need one, and a texture is a second copy of the pixels.
    void SetLazyTextures(bool on) { m_Lazy = on && m_Software; }
    // The SDL texture of `texture`, made now if it has none yet; null when SDL cannot make one.
    SDL_Texture* TextureOf(const Texture& texture);

    std::size_t textureCount() const { return m_Entries.size(); }
    // The pixels of the textures and tinting copies kept.
    std::size_t pixelCount() const { return m_Pixels; }
    // The raster width for an SVG of `natural` pixels drawn at `drawnSize` pixels: the larger of the two
    // scales, so neither axis is drawn from too few pixels.
    static int RasterWidth(Vec2Int natural, Vec2 drawnSize);

    static constexpr std::uint64_t kKeepFrames = 120;
    // How far a raster's width may be from the size asked for to stand in for it while that size moves.
    static constexpr float kReuseRatio = 1.15f;
    // How many frames running a size is asked for before it gets a raster of its own (0.1 s): the camera's
    // zoom keeps a small sprite's width for a few frames at a time.
    static constexpr std::uint64_t kSteadyFrames = 6;
    // The pixels of new rasters a frame makes for moving sizes before the others wait on a stand-in up to
    // kMaxStandInRatio off (about a large background's raster: one a frame).
    static constexpr std::size_t kFrameRasterPixels = std::size_t{1} << 20;
    static constexpr float kMaxStandInRatio = 2.0f;
    static constexpr std::size_t kPixelBudget = std::size_t{6} << 20;  // 24 MB of ARGB
    // Rasters of at least this many pixels are made on a worker thread when a stand-in can be drawn
    // meanwhile, at most kRasterJobs at a time, and drawn from kRasterFrames frames after they were asked
    // for (the frame waits for the worker only if it is not done by then).
    static constexpr std::size_t kWorkerPixels = std::size_t{1} << 16;
    static constexpr std::size_t kRasterJobs = 1;
    static constexpr std::uint64_t kRasterFrames = 12;
    // Whether rasters can be made on a worker thread here (not in a web build without threads).
    static constexpr bool kWorkers = kThreads;

    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

private:
    struct Key {
        std::uint64_t raster;  // sprite id and raster width
        std::uint32_t tint;    // RGBA bytes; 0xFFFFFFFF for none
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        SdlTexturePtr texture;
        // Kept for tinting and blending (software renderer): an untinted raster's pixels in ARGB8888, or
        // a tinted copy's own.
        SdlSurfacePtr pixels;
        std::uint64_t lastUsed = 0;
        Texture view;
    };

    SdlSurfacePtr Rasterise(const Sprite& sprite, int width);
    // The sprite's image decoded (an SVG at `width` pixels wide) in ARGB8888, or null with `error` set.
    // Touches nothing shared: workers call it.
    static SdlSurfacePtr Decode(const std::string& bytes, bool vector, int width, std::string& error);
    // `surface` in ARGB8888, or null with `error` set (to why it is null when it came so).
    static SdlSurfacePtr InRenderFormat(SdlSurfacePtr surface, std::string& error);
    // Starts making the raster `key` of `sprite` on a worker, unless that many are being made already.
    void StartRaster(const Sprite& sprite, const Key& key, int width);
    // Whether a raster of the sprite `id` is being made on a worker.
    bool Making(std::uint64_t id) const;
    // Keeps the rasters due by this frame, waiting for those not done yet.
    void TakeDueRasters();
    // The plain raster of the sprite `id` nearest `width` within `ratio` (the smallest wider one first),
    // or none.
    std::map<Key, Entry>::iterator Nearest(std::uint64_t id, int width, float ratio);
    // Whether `raster` has been asked for in each of the last kSteadyFrames frames; notes it asked for in
    // this one.
    bool Steady(std::uint64_t raster);
    bool MakeTexture(Entry& entry, SDL_Surface* surface, const std::string& name);
    // Keeps `pixels` (ARGB8888) with `entry`, and offers them for blending when the texture holds the same.
    static void KeepPixels(Entry& entry, SdlSurfacePtr pixels);
    std::map<Key, Entry>::iterator Insert(const Key& key, Entry entry);
    static std::size_t PixelsOf(const Entry& entry);

    SDL_Renderer* m_Renderer;
    SDL_ScaleMode m_ScaleMode;
    bool m_Software;  // keeps each raster's pixels for tinting and blending
    bool m_BakeTints;
    bool m_Lazy = false;
    // Ordered by sprite, then raster width: a sprite's rasters sit side by side.
    std::map<Key, Entry> m_Entries;
    // Sizes drawn from a stand-in raster: the frames of the run in which each was asked for, frame after
    // frame.
    struct Asked {
        std::uint64_t first;
        std::uint64_t last;
    };
    std::unordered_map<std::uint64_t, Asked> m_Asked;
    std::size_t m_PixelBudget;
    std::size_t m_Pixels = 0;
    std::uint64_t m_NextKey = 1;
    std::unordered_set<std::uint64_t> m_Failed;  // sprite ids already reported
    // The parts drawn while a sprite's whole raster is made, by sprite id: the raster width, the pixels
    // held, and the texture; let go of once a frame has not drawn them.
    struct Part {
        int width = 0;
        RectInt pixels;
        Entry entry;
    };
    std::unordered_map<std::uint64_t, Part> m_Parts;
    std::uint64_t m_Frame = 0;
    std::size_t m_FrameRasterPixels = 0;  // made this frame
    struct Job {
        Key key;
        std::uint64_t due;  // the frame from which it is drawn
        std::string name;
        std::future<std::pair<SdlSurfacePtr, std::string>> raster;  // the raster, or null and what failed
    };
    std::vector<Job> m_Jobs;  // rasters being made on workers
};

}  // namespace platform
