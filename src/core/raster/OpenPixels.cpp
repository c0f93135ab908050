/*
 * Keeps in each column a chain of links from taken rows down to the next open one, so the first
 * owner to take a pixel keeps it and later calls pass over it.
 */
#include "core/raster/OpenPixels.h"

#include <algorithm>

OpenPixels::OpenPixels(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      next_(std::size_t(width_) * std::size_t(height_ + 1)), owners_(std::size_t(width_) * height_, -1)
{
    for (int c = 0; c < width_; ++c) {
        int32_t *n = next_.data() + std::size_t(c) * (height_ + 1);
        for (int r = 0; r <= height_; ++r)
            n[r] = r;
    }
}

int OpenPixels::openFrom(int column, int row)
{
    int32_t *n = next_.data() + std::size_t(column) * (height_ + 1);
    int r = row;
    // Halving the way on each look keeps every later look short.
    while (n[r] != r) {
        // The rows a link passes over are all taken, so following two links at once skips no open
        // row.
        n[r] = n[n[r]];
        r = n[r];
    }
    return r;
}

bool OpenPixels::anyOpen(int column, long long top, long long bottom)
{
    if (column < 0 || column >= width_)
        return false;
    top = std::max(top, 0LL);
    bottom = std::min<long long>(bottom, height_ - 1);
    // In a full column openFrom() gives height_, which lies past the clipped bottom, so the answer
    // is false.
    return top <= bottom && openFrom(column, int(top)) <= bottom;
}

void OpenPixels::take(int column, long long top, long long bottom, int32_t owner)
{
    if (column < 0 || column >= width_)
        return;
    top = std::max(top, 0LL);
    bottom = std::min<long long>(bottom, height_ - 1);
    if (top > bottom)
        return;
    int32_t *n = next_.data() + std::size_t(column) * (height_ + 1);
    int32_t *owners = owners_.data() + std::size_t(column) * height_;
    // This row may itself be taken: if 5..7 already point to 8, taking 2..4 points them at 5, and
    // a look from 2 still ends at 8.
    const int32_t past = int32_t(bottom + 1);
    // Every row of top..bottom is taken afterwards: each open one found
    // points past them all.
    for (int r = openFrom(column, int(top)); r <= bottom; r = openFrom(column, r + 1)) {
        owners[r] = owner;
        n[r] = past;
    }
}
