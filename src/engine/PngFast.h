#pragma once
// A quick reader for the kind of PNG our pictures are made as: 8 bits a channel, RGB or RGBA, not
// interlaced, no transparent colour, no colour-space chunks. The rows are inflated in one go and
// unfiltered straight into 32-bit pixels (a texture's own memory). Any other PNG, and any file that
// does not read cleanly, is left to the general loader, which decodes it the same way or tells why
// it cannot.
#include <cstdint>
#include <string_view>

namespace eng::png {

struct Info {
    int width = 0, height = 0;
    bool alpha = false;  // RGBA (else RGB)
};

// Byte order of the 32-bit pixels written: B G R A (SDL's ARGB8888 and RGB888 on this machine) or
// R G B A (ABGR8888 and BGR888). An RGB picture gets an alpha of 255 throughout.
enum class Order { BGRA, RGBA };

// Whether the file is a PNG this reader takes; fills its size and kind.
bool Readable(std::string_view file, Info& info);
// Decodes the pixels into `pixels` (height rows of `pitch` bytes, each at least width * 4 bytes).
// False when the file is not one Readable() takes or its data is damaged (the rows written so far
// are then of no use).
bool Decode(std::string_view file, uint8_t* pixels, int pitch, Order order);
// The same pixels decoded within one buffer of DecodeBufferBytes(info) bytes, the file's rows
// inflated into the buffer itself rather than beside it: the pixels are at its start, width * 4
// bytes a row. Half the memory of a decode into pixels of their own while it runs.
size_t DecodeBufferBytes(const Info& info);
bool DecodeInPlace(std::string_view file, uint8_t* buffer, size_t bytes, Order order);

}  // namespace eng::png
