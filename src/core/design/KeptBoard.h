#pragma once
// Pictures of a board kept as its steps are drawn, so that a change at step k
// of n redraws steps k..n from the picture before step k, not all n from a
// bare board. A picture holds the board's pixels and the surface's settings
// as the steps before it left them; what is drawn from it is bit for bit
// what painting the board and drawing every step gives.
#include <QImage>
#include <cstddef>
#include <map>
#include "core/design/Board.h"
#include "core/raster/ImageSurface.h"

class KeptBoard {
public:
    // A picture every spacing steps, and one before the last step.
    explicit KeptBoard(int spacing = 0) : spacing_(spacing) {}

    // The spacing that keeps a full design's pictures of this board within
    // budget bytes.
    static int spacingFor(const ImageSurface &board, std::size_t budget = kBudget);
    static constexpr std::size_t kBudget = std::size_t(8) << 20;

    // Every picture is wrong: the board was painted anew (a background) or
    // drawn by someone else.
    void forget() { pictures_.clear(); }
    // The steps from index `first` on (counted from 0) changed: a picture of
    // more steps than that is wrong now.
    void changedFrom(int first);

    // Readies the board for drawing the steps from `first` on: the latest
    // picture of at most `first` steps is put back on it, or, with none, the
    // board is painted afresh in the palette. Returns how many steps the
    // board then holds; geometry and drawn are what those steps left.
    int begin(ImageSurface &board, const BoardPalette &palette, int first, BoardGeometry &geometry, StepsDrawn &drawn);
    // Draws steps[done..end) of count, listing them from row done + 1 when
    // there is a list, and keeps pictures on the way; drawn goes on from
    // what the steps before left.
    void draw(ImageSurface &board, StepList *list, const BoardGeometry &geometry, const STEPREC *steps, int done,
              int end, int count, StepsDrawn &drawn);
    // The board as it stands holds steps[0..done), as drawing them leaves
    // it: it is kept as their picture, so that a step the user is about to
    // draw on top of them is taken back by putting it back.
    void keepNow(const ImageSurface &board, const BoardGeometry &geometry, const STEPREC *steps, int done);

    int spacing() const { return spacing_; }
    int pictureCount() const { return int(pictures_.size()); }
    // The bytes the pictures' pixels hold.
    std::size_t bytes() const;

private:
    struct Picture {
        QImage image;
        double backColour = 0;
        int drawMode = 0, drawWidth = 1, drawStyle = 0, fillStyle = 0;
        double fillColour = 0;
        BoardGeometry geometry;
        StepsDrawn drawn;
    };
    void keep(const ImageSurface &board, const BoardGeometry &geometry, int done, const StepsDrawn &drawn);
    int spacingOf(const ImageSurface &board) const;

    mutable int spacing_;
    std::map<int, Picture> pictures_; // by the number of steps each holds
};
