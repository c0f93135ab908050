#pragma once
// The pixels of a picture that no figure has taken yet, column by column:
// working a design's tails out from the last back to the first, each tail
// takes what is still open, and learns what is taken already in a few steps
// however much that is.
#include <QRect>
#include <cstdint>
#include <vector>

// A column's run of pixels, rows y0..y1 of column x.
struct PixelRun {
    int32_t x, y0, y1;
};
// The pixels a figure leaves to be seen, as runs.
struct ShownPixels {
    const PixelRun *runs = nullptr;
    std::size_t count = 0;
    QRect bounds; // of the runs; empty when there are none
};

class OpenPixels {
public:
    OpenPixels(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The first open row from `row` down in the column; height() when none.
    int openFrom(int column, int row);
    bool anyOpen(int column, long long top, long long bottom);
    // Gives the open pixels of rows top..bottom of the column to the owner
    // (rows held to the picture).
    void take(int column, long long top, long long bottom, int32_t owner);
    // Who took the pixel; -1 for nobody.
    int32_t owner(int column, int row) const { return owners_[std::size_t(column) * height_ + row]; }

private:
    int width_, height_;
    // For each column, height + 1 entries: an open row points at itself, a
    // taken one further down towards the next open row (the last entry, one
    // past the bottom, is always open).
    std::vector<int32_t> next_;
    std::vector<int32_t> owners_; // column by column
};
