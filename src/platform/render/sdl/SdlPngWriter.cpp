/*
 * Turns a 32-bit surface into a complete PNG held in memory. Encode fills one buffer with filtered
 * rows, compresses it in a single zlib call, and only then writes the signature and the chunks, so
 * `png` keeps its old contents when zlib fails. Nothing is kept between calls.
 */
#include "platform/render/sdl/SdlPngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdint>

namespace platform {

namespace {

// Most significant byte first, as PNG stores its integers: 540 (0x21C) goes out as 00 00 02 1C.
void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// A chunk: its length, its type, `data`, and the CRC of type and data.
void PutChunk(std::vector<unsigned char>& out, const char (&type)[5], const unsigned char* data,
              std::size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    // Taken after the length is written, so the CRC covers the type and data but not the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool SdlPngWriter::Encode(const SDL_Surface& frame, std::vector<unsigned char>& png, std::string& error) {
    const int w = frame.w;
    const int h = frame.h;
    const std::size_t stride = 1 + static_cast<std::size_t>(w) * 3;
    // The rows as PNG wants them: a filter byte (2: "up") and the bytes' differences with the row above.
    std::vector<unsigned char> raw(stride * static_cast<std::size_t>(h));
    // PNG treats the row above the first as zeros, so the first row is stored as it is.
    std::vector<unsigned char> above(static_cast<std::size_t>(w) * 3, 0);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the pitch, in bytes, since a surface may pad its rows beyond w * 4.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * frame.pitch);
        for (int x = 0; x < w; ++x) {
            const Uint32 p = row[x];
            rgb[3 * x] = static_cast<unsigned char>(p >> 16);
            rgb[3 * x + 1] = static_cast<unsigned char>(p >> 8);
            rgb[3 * x + 2] = static_cast<unsigned char>(p);
        }
        unsigned char* out = raw.data() + stride * static_cast<std::size_t>(y);
        out[0] = 2;
        for (std::size_t i = 0; i < rgb.size(); ++i) {
            // The difference wraps modulo 256: 10 below 250 is stored as 16, and a decoder gets
            // 250 + 16 = 266, which wraps back to 10.
            out[1 + i] = static_cast<unsigned char>(rgb[i] - above[i]);
        }
        // The old row left in `rgb` is wholly overwritten on the next pass.
        above.swap(rgb);
    }
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) {
        error = "zlib cannot start";
        return false;
    }
    // The bound is zlib's worst case for this input size, so one deflate call with Z_FINISH has
    // room to finish.
    std::vector<unsigned char> packed(deflateBound(&z, static_cast<uLong>(raw.size())));
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const int done = deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (done != Z_STREAM_END) {
        error = "zlib cannot compress the frame";
        return false;
    }
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.assign(kSignature.begin(), kSignature.end());
    std::vector<unsigned char> header;
    PutU32(header, static_cast<std::uint32_t>(w));
    PutU32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", packed.data(), packed.size());
    PutChunk(png, "IEND", nullptr, 0);
    return true;
}

}  // namespace platform
