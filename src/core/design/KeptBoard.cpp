#include "core/design/KeptBoard.h"

#include <algorithm>

#include "core/elements/ElementTable.h"

int KeptBoard::spacingFor(const ImageSurface &board, std::size_t budget)
{
    const std::size_t picture = std::size_t(board.image().sizeInBytes());
    // The bare board and the one before the last step come on top of the
    // evenly spaced ones.
    const std::size_t evenly = std::max<std::size_t>(1, budget / std::max<std::size_t>(1, picture) - 2);
    return std::max(64, int((std::size_t(MAXSTEPS) + evenly - 1) / evenly));
}

int KeptBoard::spacingOf(const ImageSurface &board) const
{
    if (spacing_ <= 0)
        spacing_ = spacingFor(board);
    return spacing_;
}

void KeptBoard::changedFrom(int first) { pictures_.erase(pictures_.upper_bound(std::max(first, 0)), pictures_.end()); }

int KeptBoard::begin(ImageSurface &board, const BoardPalette &palette, int first, BoardGeometry &geometry,
                     StepsDrawn &drawn)
{
    auto it = pictures_.upper_bound(std::max(first, 0));
    if (it == pictures_.begin()) {
        geometry = paintBoard(board, palette);
        drawn = StepsDrawn();
        return 0;
    }
    --it;
    const Picture &p = it->second;
    board.putImage(p.image, p.backColour);
    board.setDrawMode(p.drawMode);
    board.setDrawWidth(p.drawWidth);
    board.setDrawStyle(p.drawStyle);
    board.setFillStyle(p.fillStyle);
    board.setFillColor(p.fillColour);
    geometry = p.geometry;
    drawn = p.drawn;
    return it->first;
}

void KeptBoard::keep(const ImageSurface &board, const BoardGeometry &geometry, int done, const StepsDrawn &drawn)
{
    Picture &p = pictures_[done];
    p.image = board.image(); // shared until the board draws on
    p.backColour = board.backColor();
    p.drawMode = board.drawMode();
    p.drawWidth = board.drawWidth();
    p.drawStyle = board.drawStyle();
    p.fillStyle = board.fillStyle();
    p.fillColour = board.fillColor();
    p.geometry = geometry;
    p.drawn = drawn;
}

void KeptBoard::keepNow(const ImageSurface &board, const BoardGeometry &geometry, const STEPREC *steps, int done)
{
    changedFrom(done);
    // One picture off the spacing at a time: the one before the step drawn last.
    const int spacing = spacingOf(board);
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = it->first % spacing != 0 && it->first != done ? pictures_.erase(it) : std::next(it);
    if (pictures_.count(done))
        return;
    // What the steps leave: the last rectangle among them, as drawing it gives it.
    StepsDrawn drawn;
    for (int i = done - 1; i >= 0; --i) {
        const Element *element = elementOf(steps[i].KIND);
        if (element && element->placement() == Placement::Rectangle) {
            drawn.anyRect = true;
            drawn.lastRect = element->measure(geometry, steps[i]).rect;
            break;
        }
    }
    keep(board, geometry, done, drawn);
}

void KeptBoard::draw(ImageSurface &board, StepList *list, const BoardGeometry &geometry, const STEPREC *steps, int done,
                     int end, int count, StepsDrawn &drawn)
{
    const int spacing = spacingOf(board);
    // Only the picture before the last step is kept beyond the evenly
    // spaced ones: one before every step last drawn would cost a picture a
    // drag.
    for (auto it = pictures_.lower_bound(done); it != pictures_.end();)
        it = it->first % spacing != 0 && it->first != count - 1 ? pictures_.erase(it) : std::next(it);
    int i = done;
    while (i < end) {
        if ((i % spacing == 0 || i == count - 1) && !pictures_.count(i))
            keep(board, geometry, i, drawn);
        // Up to the next picture, in one go.
        int next = std::min(end, (i / spacing + 1) * spacing);
        if (i < count - 1 && next > count - 1)
            next = count - 1;
        const StepsDrawn part = drawSteps(board, list, geometry, steps + i, next - i, i + 1);
        if (part.anyRect)
            drawn = part;
        i = next;
    }
}

std::size_t KeptBoard::bytes() const
{
    std::size_t total = 0;
    for (const auto &[done, p] : pictures_)
        total += std::size_t(p.image.sizeInBytes());
    return total;
}
