#pragma once
// Pixel comparison of two drawn pictures for tests that expect the same bytes.

#include <SDL.h>

#include <cstddef>
#include <cstring>

namespace nudge::test {

/// Rows of two 32-bit surfaces of the same size that differ anywhere (0 when the bytes are equal).
inline int DifferingRows(const SDL_Surface* a, const SDL_Surface* b) {
    int rows = 0;
    for (int y = 0; y < a->h; ++y)
        rows += std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                            static_cast<const Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0;
    return rows;
}

} // namespace nudge::test
