#include "core/raster/TailCover.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/raster/BundleRegion.h"
#include "core/raster/BundleUnion.h"
#include "core/raster/OpenPixels.h"

namespace {
int devicePixels(double twips, double ratio) { return std::max(1, int(std::lround(twips / 15.0 * ratio))); }
double heldRatio(double ratio) { return std::clamp(ratio, 1.0, 8.0); }
} // namespace

// Keeps its settings as any surface and the heavy tails it is given, which
// it takes together exactly where the surfaces that take a plan do.
class TailCover::Log : public Surface {
public:
    Log(TailCover &cover) : cover_(cover) {}
    void Line(double, double, double, double, double) override {}
    void LineBox(double, double, double, double, double) override {}
    void Circle(double, double, double, double, double) override {}
    void CircleArc(double, double, double, double, double, double, double) override {}
    void setBackColor(double colour) override { back_ = colour; }
    double backColor() const override { return back_; }
    double ScaleWidth() const override { return cover_.widthTwips_; }
    double ScaleHeight() const override { return cover_.heightTwips_; }
    bool takesBundles(double segments) const override { return plans(*this, segments); }
    void LineBundle(double, double, const SegmentBundle &, int, int, double) override {}
    void drawFibres(const FibreBundles &fibres) override
    {
        if (plans(*this, fibres.segments()))
            cover_.keep(fibres, drawWidth_);
    }

private:
    TailCover &cover_;
    double back_ = 16777215.0;
};

// Gives each bundle's open pixels to the tail being worked out.
class TailCover::Painter : public Surface {
public:
    Painter(const TailCover &cover, OpenPixels &open) : cover_(cover), open_(open) {}
    void Line(double, double, double, double, double) override {}
    void LineBox(double, double, double, double, double) override {}
    void Circle(double, double, double, double, double) override {}
    void CircleArc(double, double, double, double, double, double, double) override {}
    void setBackColor(double) override {}
    double backColor() const override { return 0; }
    double ScaleWidth() const override { return cover_.widthTwips_; }
    double ScaleHeight() const override { return cover_.heightTwips_; }
    void LineBundle(double xa, double xb, const SegmentBundle &bundle, int first, int last, double) override
    {
        if (first > last)
            return;
        const GridBundle segments(cover_.grid_, cover_.pen_, xa, xb, bundle, first, last);
        if (segments.walkable())
            segments.paint(open_, owner);
        else
            found = false;
    }

    int32_t owner = -1;
    bool found = true;

private:
    const TailCover &cover_;
    OpenPixels &open_;
};

bool TailCover::plans(const Surface &surface, double segments)
{
    return surface.drawMode() != DrawModes::Invert && surface.drawWidth() <= 1 && BundleRegion::cheaperThan(segments);
}

TailCover::TailCover(double widthTwips, double heightTwips, double ratio)
    : widthTwips_(widthTwips), heightTwips_(heightTwips),
      size_(devicePixels(widthTwips, heldRatio(ratio)), devicePixels(heightTwips, heldRatio(ratio))),
      grid_(heldRatio(ratio), size_.width(), size_.height()),
      pen_(std::max(1, int(std::lround(grid_.ratio())))), log_(std::make_unique<Log>(*this))
{
}

TailCover::~TailCover() = default;

Surface &TailCover::log() { return *log_; }

void TailCover::keep(const FibreBundles &fibres, int drawWidth)
{
    Tail t;
    t.fibres = fibres.copy();
    t.drawWidth = drawWidth;
    tails_.push_back(std::move(t));
}

bool TailCover::settle(WorkProgress *work)
{
    OpenPixels open(size_.width(), size_.height());
    Painter painter(*this, open);
    // A tail the same as a later one, but for its colour, has every pixel
    // taken by it: nothing of it shows, and it costs nothing to find.
    std::unordered_multimap<std::size_t, int> later;
    const auto repeated = [&](const Tail &t) {
        const auto range = later.equal_range(t.fibres->shape());
        for (auto it = range.first; it != range.second; ++it) {
            const Tail &o = tails_[std::size_t(it->second)];
            if (o.drawWidth == t.drawWidth && o.fibres->sameShape(*t.fibres))
                return true;
        }
        return false;
    };
    for (int n = int(tails_.size()) - 1; n >= 0; --n) {
        Tail &t = tails_[std::size_t(n)];
        if (repeated(t)) {
            if (work && !work->carryOn(1))
                return false;
            continue;
        }
        later.emplace(t.fibres->shape(), n);
        painter.setDrawWidth(t.drawWidth);
        painter.owner = n;
        painter.found = true;
        t.fibres->drawOn(painter);
        t.found = painter.found;
        if (work && !work->carryOn(1))
            return false;
    }
    collectRuns(open);
    return true;
}

void TailCover::collectRuns(const OpenPixels &open)
{
    // Column by column, as the pixels lie: a run is a column's rows. A pixel
    // a later tail takes may be painted by an earlier one as well, since the
    // later one paints over it: a tail's runs a few rows apart with only such
    // pixels between are one run, and its outline has fewer corners.
    const int w = open.width(), h = open.height();
    const int gap = 6 * pen_;
    // Each column's pieces as the pixels' owners lie, kept as they are for
    // looking back; a piece joined to an earlier one of its tail lengthens
    // that one's run instead of making its own.
    struct Piece {
        int32_t owner, y0, y1;
        std::size_t run; // the piece whose run it is part of
        int32_t runEnd;  // the last row of that run, for the piece it starts
    };
    std::vector<Piece> pieces;
    std::vector<std::size_t> counts(tails_.size() + 1, 0);
    const auto eachRun = [&](auto &&use) {
        for (int x = 0; x < w; ++x) {
            pieces.clear();
            for (int y = 0; y < h;) {
                const int32_t owner = open.owner(x, y);
                int end = y + 1;
                while (end < h && open.owner(x, end) == owner)
                    ++end;
                std::size_t run = pieces.size();
                if (owner >= 0) {
                    // Back over later tails' pixels, within the gap.
                    for (std::size_t k = pieces.size(); k-- > 0 && y - pieces[k].y1 - 1 <= gap;) {
                        if (pieces[k].owner == owner) {
                            run = pieces[k].run;
                            break;
                        }
                        if (pieces[k].owner < owner)
                            break;
                    }
                }
                pieces.push_back(Piece{owner, y, end - 1, run, end - 1});
                if (run != pieces.size() - 1)
                    pieces[run].runEnd = end - 1;
                y = end;
            }
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                const Piece &p = pieces[k];
                if (p.run == k && p.owner >= 0 && tails_[std::size_t(p.owner)].found)
                    use(p.owner, Run{x, p.y0, p.runEnd});
            }
        }
    };
    eachRun([&](int32_t owner, const Run &) { ++counts[std::size_t(owner)]; });
    std::size_t at = 0;
    for (std::size_t n = 0; n < tails_.size(); ++n) {
        tails_[n].firstRun = at;
        tails_[n].runs = 0;
        at += counts[n];
    }
    runs_.assign(at, Run{0, 0, 0});
    eachRun([&](int32_t owner, const Run &run) {
        Tail &t = tails_[std::size_t(owner)];
        runs_[t.firstRun + t.runs++] = run;
        t.bounds |= QRect(QPoint(run.x, run.y0), QPoint(run.x, run.y1));
    });
}

bool TailCover::take(const FibreBundles &fibres, Shown &shown)
{
    if (taken_ >= int(tails_.size()))
        return false;
    const Tail &t = tails_[std::size_t(taken_++)];
    // The same tail as the log was given, or the plan does not fit: the rest
    // are drawn whole, which covers at least what the plan gave them.
    if (t.fibres->segments() != fibres.segments() || t.fibres->colour() != fibres.colour())
        astray_ = true;
    if (astray_ || !t.found)
        return false;
    shown.runs = runs_.data() + t.firstRun;
    shown.count = t.runs;
    shown.bounds = t.bounds;
    return true;
}
