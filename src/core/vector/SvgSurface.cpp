#include "core/vector/SvgSurface.h"

#include <cmath>

#include "core/surface/TwipFigures.h"

namespace {
constexpr double kPi = 3.141592653589793;
} // namespace

SvgSurface::SvgSurface(QIODevice &device, double widthTwips, double heightTwips, const QString &title,
                       double backColour, Head head)
    : RegionSurface(widthTwips, heightTwips), own_(std::make_unique<SvgWriter>(device)), out_(*own_),
      area_(0, 0, widthTwips, heightTwips), backColor_(backColour), title_(SvgWriter::xmlText(title)),
      head_(std::move(head))
{
}

SvgSurface::SvgSurface(SvgWriter &into, double widthTwips, double heightTwips, double backColour)
    : RegionSurface(widthTwips, heightTwips), out_(into), area_(0, 0, widthTwips, heightTwips), backColor_(backColour)
{
}

void SvgSurface::showArea(const QRectF &area, double scale)
{
    if (begun_)
        return;
    area_ = area;
    scale_ = scale;
}

SvgSurface::~SvgSurface()
{
    if (!finished_)
        finish();
}

QString SvgSurface::colourText(double colour) { return TwipFigures::toQColor(colour).name(QColor::HexRgb); }

void SvgSurface::begin()
{
    if (begun_)
        return;
    begun_ = true;
    if (!own_) {
        background();
        return;
    }
    out_.declaration();
    out_.start("svg");
    out_.attribute("xmlns", "http://www.w3.org/2000/svg");
    out_.attribute("version", "1.1");
    out_.attribute("width", area_.width() / 15.0 * scale_);
    out_.attribute("height", area_.height() / 15.0 * scale_);
    out_.beginValue("viewBox");
    out_.number(area_.x());
    out_.literal(" ");
    out_.number(area_.y());
    out_.literal(" ");
    out_.number(area_.width());
    out_.literal(" ");
    out_.number(area_.height());
    out_.endValue();
    out_.start("title");
    out_.text(title_);
    out_.end();
    if (head_)
        head_(out_);
    background();
}

void SvgSurface::background()
{
    out_.start("rect");
    // The first is the board's background; later ones cover what was drawn.
    if (!backgroundWritten_)
        out_.attribute(own_ ? "id" : "class", "background");
    backgroundWritten_ = true;
    out_.attribute("x", "0");
    out_.attribute("y", "0");
    out_.attribute("width", width_);
    out_.attribute("height", height_);
    out_.attribute("fill", colourText(backColor_));
    out_.end();
}

bool SvgSurface::finish()
{
    if (!finished_) {
        endPath();
        begin();
        if (groupOpen_)
            endGroup();
        if (own_)
            out_.end(); // svg
        finished_ = true;
    }
    return own_ ? out_.flush() : !out_.failed();
}

void SvgSurface::beginGroup(const FigureGroup &group)
{
    if (finished_)
        return;
    endPath();
    begin();
    if (groupOpen_)
        out_.end();
    out_.start("g");
    // A document holding many boards names each board's groups by class: an
    // id names one element of the whole document.
    const char *className = group.className;
    if (group.id && own_)
        out_.attribute("id", group.id);
    else if (group.id && !className)
        className = group.id;
    if (className)
        out_.attribute("class", className);
    if (group.step > 0)
        out_.attribute("data-step", double(group.step));
    if (group.kind)
        out_.attribute("data-kind", group.kind);
    groupOpen_ = true;
}

void SvgSurface::insert(const std::function<void(SvgWriter &)> &write)
{
    if (finished_)
        return;
    endPath();
    begin();
    if (groupOpen_) {
        out_.end();
        groupOpen_ = false;
    }
    write(out_);
}

void SvgSurface::endGroup()
{
    if (!groupOpen_ || finished_)
        return;
    endPath();
    out_.end();
    groupOpen_ = false;
}

void SvgSurface::setBackColor(double colour)
{
    backColor_ = colour;
    if (begun_ && !finished_) {
        endPath();
        background();
    }
}

void SvgSurface::figure(const char *name)
{
    endPath();
    begin();
    out_.start(name);
}

void SvgSurface::stroke(double colour, int width, bool caps)
{
    out_.attribute("stroke", colourText(colour));
    out_.attribute("stroke-width", 15.0 * width);
    if (caps) {
        // The same pen ends as on the board: square for thin pens, round for wide ones.
        const bool wide = width > 1;
        out_.attribute("stroke-linecap", wide ? "round" : "square");
        if (wide)
            out_.attribute("stroke-linejoin", "round");
    }
}

void SvgSurface::fill(bool closed)
{
    if (closed && TwipFigures::filled(*this))
        out_.attribute("fill", colourText(fillColor_));
    else
        out_.attribute("fill", "none");
}

void SvgSurface::endPath()
{
    endLines();
    writeRegion();
}

bool SvgSurface::takesBundles(double segments) const
{
    return drawing() && drawWidth_ <= 1 && BundleRegion::cheaperThan(segments);
}

double SvgSurface::coverRatio() const { return scale_; }

void SvgSurface::writeRegion()
{
    if (!hasRegion())
        return;
    // Viewers cut a path short past 32,767 commands (Qt's own renderer
    // does): a large region goes in several paths, each filled on its own.
    constexpr std::size_t kMostCorners = 30000;
    region().take(kMostCorners, [this](const BundleRegion::Outlines &outlines) {
        begin();
        out_.start("path");
        out_.beginValue("d");
        for (const std::vector<QPointF> &corners : outlines) {
            // Along the pixels' edges the way goes across and down in turn:
            // each corner is one number, the step from the one before. The
            // steps are whole thousandths, as numbers are written, so that
            // they add up to where each corner is.
            const auto thousandths = [](double v) { return std::llround(v * 1000.0); };
            long long x = thousandths(corners.front().x()), y = thousandths(corners.front().y());
            out_.literal("M");
            out_.number(double(x) / 1000.0);
            out_.literal(" ");
            out_.number(double(y) / 1000.0);
            for (std::size_t i = 1; i < corners.size(); ++i) {
                const long long toX = thousandths(corners[i].x()), toY = thousandths(corners[i].y());
                const bool across = toY == y;
                out_.literal(across ? "h" : "v");
                out_.number(double(across ? toX - x : toY - y) / 1000.0);
                x = toX;
                y = toY;
            }
            out_.literal("Z");
        }
        out_.endValue();
        out_.attribute("fill", colourText(region().colour()));
        out_.end();
    });
}

void SvgSurface::endLines()
{
    if (!path_.open)
        return;
    path_.open = false;
    out_.endValue();
    out_.attribute("fill", "none");
    stroke(path_.value, path_.width, true);
    out_.end();
}

void SvgSurface::Line(double x1, double y1, double x2, double y2, double colour)
{
    if (!drawing() || !TwipFigures::allFinite({x1, y1, x2, y2}))
        return;
    const int width = drawWidth_ < 1 ? 1 : drawWidth_;
    // Colour values that differ may still write the same colour.
    const bool sameInk = path_.open && (colour == path_.value || TwipFigures::toQColor(colour).rgb() == path_.colour);
    if (sameInk && path_.width == width) {
        out_.literal(" M ");
    } else {
        const unsigned ink = TwipFigures::toQColor(colour).rgb();
        figure("path");
        out_.beginValue("d");
        out_.literal("M ");
        path_ = Path{true, ink, colour, width};
    }
    out_.number(x1);
    out_.literal(" ");
    out_.number(y1);
    out_.literal(" L ");
    out_.number(x2);
    out_.literal(" ");
    out_.number(y2);
}

void SvgSurface::LineBox(double x1, double y1, double x2, double y2, double colour)
{
    if (!drawing() || !TwipFigures::allFinite({x1, y1, x2, y2}))
        return;
    const int width = drawWidth_ < 1 ? 1 : drawWidth_;
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    const QRectF r = TwipFigures::boxOutline(*this, box);
    if (r.width() == 0 || r.height() == 0) {
        // A box without width or height, or one narrower than the pen kept
        // inside it, is the stroke it collapses to; a rect of no size would
        // show nothing.
        const bool flat = box.width() == 0 || box.height() == 0;
        figure("line");
        out_.attribute("x1", r.left());
        out_.attribute("y1", r.top());
        out_.attribute("x2", r.right());
        out_.attribute("y2", r.bottom());
        stroke(colour, width, flat);
        if (!flat)
            out_.attribute("stroke-linecap", "square");
        out_.end();
        return;
    }
    // One rect: its fill reaches the inset outline and the stroke covers the
    // rest of the box, so together they cover the box as on the board.
    figure("rect");
    out_.attribute("x", r.x());
    out_.attribute("y", r.y());
    out_.attribute("width", r.width());
    out_.attribute("height", r.height());
    fill(true);
    stroke(colour, width, false);
    out_.end();
}

void SvgSurface::Circle(double x, double y, double radius, double colour, double aspect)
{
    double rx, ry;
    TwipFigures::radii(radius, aspect, rx, ry);
    if (!drawing() || !TwipFigures::allFinite({x, y, rx, ry}))
        return;
    const QRectF r = TwipFigures::ellipseOutline(*this, x, y, rx, ry);
    figure("ellipse");
    out_.attribute("cx", x);
    out_.attribute("cy", y);
    out_.attribute("rx", r.width() / 2);
    out_.attribute("ry", r.height() / 2);
    fill(true);
    stroke(colour, drawWidth_ < 1 ? 1 : drawWidth_, false);
    out_.end();
}

void SvgSurface::CircleArc(double x, double y, double radius, double colour, double start, double end, double aspect)
{
    TwipFigures::Arc arc;
    if (!drawing() || !TwipFigures::arcGeometry(*this, x, y, radius, start, end, aspect, arc))
        return;
    const double hx = arc.outline.width() / 2, hy = arc.outline.height() / 2;
    figure("path");
    out_.beginValue("d");
    const auto point = [this](const char *op, const QPointF &p) {
        out_.literal(op);
        out_.number(p.x());
        out_.literal(" ");
        out_.number(p.y());
    };
    // Sweep flag 0: counter-clockwise on the screen, where y grows downwards.
    const auto arcTo = [&](const QPointF &p) {
        out_.literal(" A ");
        out_.number(std::fabs(hx));
        out_.literal(" ");
        out_.number(std::fabs(hy));
        point(" 0 0 0 ", p);
    };
    if (arc.lineStart) {
        point("M ", arc.centre);
        point(" L ", arc.from);
    } else {
        point("M ", arc.from);
    }
    // Each arc command stays within half a turn, so a whole turn, whose ends
    // coincide, still draws.
    if (arc.span > kPi) {
        const double t = arc.start + arc.span / 2;
        arcTo(QPointF(x + hx * std::cos(t), y - hy * std::sin(t)));
    }
    arcTo(arc.to);
    if (arc.pie())
        out_.literal(" Z");
    else if (arc.lineEnd)
        point(" L ", arc.centre);
    out_.endValue();
    fill(arc.pie());
    stroke(colour, drawWidth_ < 1 ? 1 : drawWidth_, true);
    out_.end();
}
