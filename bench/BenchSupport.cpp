/*
 * Turns recorded drawing calls into a list of figures that can be drawn again through a Surface or
 * with a bare QPainter, and builds step lists that come out the same on every run. Each figure
 * carries its own settings, so the list needs no other state to be drawn. Designs go into the
 * global STEPTABLE, either appended in one go or through ADDSTEP, which takes its input from
 * shared state. The last functions read the process's memory figures and restart the peak.
 */
#include "BenchSupport.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "ui/state/SharedState.h"
#include "ui/design/SlotModel.h"
#include "core/raster/ImageSurface.h"
#include "support/Steps.h"

std::vector<Figure> figuresOf(const RecordingSurface &recorded, std::size_t from)
{
    std::vector<Figure> figures;
    int mode = DrawModes::CopyPen, width = 1, style = DrawStyles::Solid, fillStyle = FillStyles::Transparent;
    double fillColour = 0;
    // Calls before `from` are still walked for their settings, so the first figure kept has the
    // state set earlier. With from = 10, a width set at call 3 still applies to a Line at call 12
    // if nothing changed it between.
    for (std::size_t i = 0; i < recorded.calls.size(); ++i) {
        const SurfaceCall &c = recorded.calls[i];
        const auto add = [&](Figure::Kind kind) {
            if (i < from)
                return;
            Figure f{kind, {}, mode, width, style, fillStyle, fillColour};
            // At most seven arguments fit in f.a; a shorter call leaves the rest at 0.
            std::copy(c.args.begin(), c.args.begin() + std::min<std::size_t>(c.args.size(), 7), f.a);
            figures.push_back(f);
        };
        if (c.name == QLatin1String("setDrawMode"))
            mode = int(c.args[0]);
        else if (c.name == QLatin1String("setDrawWidth"))
            width = int(c.args[0]);
        else if (c.name == QLatin1String("setDrawStyle"))
            style = int(c.args[0]);
        else if (c.name == QLatin1String("setFillStyle"))
            fillStyle = int(c.args[0]);
        else if (c.name == QLatin1String("setFillColor"))
            fillColour = c.args[0];
        else if (c.name == QLatin1String("Line"))
            add(Figure::Line);
        else if (c.name == QLatin1String("LineBox"))
            add(Figure::Box);
        else if (c.name == QLatin1String("Circle"))
            add(Figure::Circle);
        else if (c.name == QLatin1String("CircleArc"))
            add(Figure::Arc);
        else if (c.name == QLatin1String("setBackColor"))
            add(Figure::Back);
    }
    return figures;
}

void replay(const std::vector<Figure> &figures, Surface &s)
{
    // All five settings are sent before each figure, so nothing depends on what the surface held
    // before. Afterwards the surface keeps the last figure's settings.
    for (const Figure &f : figures) {
        s.setDrawMode(f.mode);
        s.setDrawWidth(f.width);
        s.setDrawStyle(f.style);
        s.setFillStyle(f.fillStyle);
        s.setFillColor(f.fillColour);
        const double *a = f.a;
        switch (f.kind) {
        case Figure::Line:
            s.Line(a[0], a[1], a[2], a[3], a[4]);
            break;
        case Figure::Box:
            s.LineBox(a[0], a[1], a[2], a[3], a[4]);
            break;
        case Figure::Circle:
            s.Circle(a[0], a[1], a[2], a[3], a[4]);
            break;
        case Figure::Arc:
            s.CircleArc(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
            break;
        case Figure::Back:
            s.setBackColor(a[0]);
            break;
        }
    }
}

void paintStraight(const std::vector<Figure> &figures, QImage &image)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Coordinates are in twips, 15 to a pixel. The scale also applies to the pen, so its width is
    // multiplied by 15 below: width 2 becomes 30 twips and comes out 2 pixels wide.
    p.scale(1.0 / 15.0, 1.0 / 15.0);
    for (const Figure &f : figures) {
        const double *a = f.a;
        const double penTwips = (f.width < 1 ? 1 : f.width) * 15.0;
        const bool invert = f.mode == DrawModes::Invert;
        // XOR with white flips every colour bit, so an inverted figure ignores its own colour, and
        // drawing it a second time brings the old pixels back.
        p.setCompositionMode(invert ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
        // Lines and boxes carry their colour as the fifth argument, circles and arcs as the
        // fourth.
        const double colour = f.kind == Figure::Line || f.kind == Figure::Box ? a[4] : a[3];
        QPen pen(invert ? QColor(Qt::white) : ImageSurface::toQColor(colour), penTwips);
        pen.setCapStyle(f.width > 1 ? Qt::RoundCap : Qt::SquareCap);
        p.setPen(pen);
        const bool filled = f.fillStyle == FillStyles::Solid;
        const QBrush brush = filled ? QBrush(invert ? QColor(Qt::white) : ImageSurface::toQColor(f.fillColour))
                                    : QBrush(Qt::NoBrush);
        switch (f.kind) {
        case Figure::Line:
            p.drawLine(QPointF(a[0], a[1]), QPointF(a[2], a[3]));
            break;
        case Figure::Box:
            p.setBrush(brush);
            p.drawRect(QRectF(QPointF(a[0], a[1]), QPointF(a[2], a[3])).normalized());
            break;
        case Figure::Circle: {
            // The radius goes to the longer axis and the aspect shortens the other. Radius 300
            // gives 150 by 300 at aspect 2, and 300 by 150 at aspect 0.5.
            const double rx = a[4] > 1 ? a[2] / a[4] : a[2], ry = a[4] > 1 ? a[2] : a[2] * a[4];
            p.setBrush(brush);
            p.drawEllipse(QPointF(a[0], a[1]), std::fabs(rx), std::fabs(ry));
            break;
        }
        case Figure::Arc: {
            const double rx = a[6] > 1 ? a[2] / a[6] : a[2], ry = a[6] > 1 ? a[2] : a[2] * a[6];
            const QRectF r(a[0] - std::fabs(rx), a[1] - std::fabs(ry), 2 * std::fabs(rx), 2 * std::fabs(ry));
            const double a0 = std::fabs(a[4]);
            double span = std::fabs(a[5]) - a0;
            // The arc must run forward from its start, so full turns are added until the span is
            // positive. From 3π/2 to π/2 the difference is -π, which becomes π; equal angles give
            // a whole turn.
            while (span <= 0)
                span += 2 * M_PI;
            // QPainter takes angles in sixteenths of a degree, so a span of π becomes 2880.
            const int qs = int(std::lround(a0 * 180 / M_PI * 16)), qn = int(std::lround(span * 180 / M_PI * 16));
            // The signs only choose the shape, as the angles use absolute values: two negative
            // angles make a pie with its radii and brush, anything else an open arc.
            if (a[4] < 0 && a[5] < 0) {
                p.setBrush(brush);
                p.drawPie(r, qs, qn);
            } else {
                p.drawArc(r, qs, qn);
            }
            break;
        }
        case Figure::Back:
            p.fillRect(QRectF(0, 0, image.width() * 15.0, image.height() * 15.0), ImageSurface::toQColor(a[0]));
            break;
        }
    }
}

namespace {
// v must hold at least five values, since w[0] to w[4] are read unchecked. The colour is split low
// byte first: 0x2060A0 gives 160, 96, 32.
STEPREC step(int16_t kind, std::initializer_list<int16_t> v, int colour, int16_t p1, int16_t p2)
{
    const int16_t *w = v.begin();
    return stepRecord({kind, w[0], w[1], w[2], w[3], w[4], int16_t(colour & 0xFF), int16_t((colour >> 8) & 0xFF),
                       int16_t((colour >> 16) & 0xFF), p1, p2});
}
} // namespace

std::vector<STEPREC> mixedSteps(int n)
{
    // The shank of a 4500-twip board runs from x 1500 to 3300 at y 1500; the
    // renderers clamp hackles and bodies to 1350..3300.
    std::vector<STEPREC> steps;
    steps.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        // The unsigned multiplication wraps, which scatters the colours without a random source
        // and keeps them the same from run to run.
        const int colour = (i * 2654435761u) & 0xFFFFFF;
        // Runs from 0 to 599, which keeps hackles between x 2400 and 2999 and bodies between 1600
        // and 3199, inside the clamp. For i = 3 it is 111, so the hackle spans 2455 to 2755.
        const int16_t shift = int16_t((i * 37) % 600);
        switch (i % 3) {
        case 0: // hackle, angle and spacing varied over their ranges
            steps.push_back(step(0, {int16_t(2400 + shift / 2), 1200, int16_t(3000 + shift / 2 - 300), 1800, 0}, colour,
                                 int16_t(i % 91), int16_t(1 + i % 30)));
            break;
        case 1: // body of each shape
            steps.push_back(
                step(1, {int16_t(1600 + shift), 1300, int16_t(2600 + shift), 1700, 0}, colour, int16_t(i % 4), 0));
            break;
        default: // tail of each style at the bend end of the shank
            steps.push_back(step(
                2,
                {int16_t(1400 + shift / 4), 1500, int16_t(1 + i % 60), int16_t(1 + i % 60), int16_t(35 + i % 156), 0},
                colour, int16_t(i % 4), int16_t(2 + i % 24)));
            break;
        }
    }
    return steps;
}

STEPREC wholeShankHackle() { return step(0, {1350, 1100, 3300, 1900, 0}, 0x2060A0, 45, 1); }

void startValues()
{
    clearSharedState();
    setStartValues();
}

void loadDesign(const std::vector<STEPREC> &steps)
{
    STEPTABLE = StepTable();
    STEPTABLE.reset();
    CURDESIGN = 0;
    STEPTABLE.appendRows(0, steps);
}

void recordHackles(int n)
{
    // ADDSTEP has no arguments, so the tool and the drag's corners must be in shared state first.
    // Other tool values and the colour are left as the caller set them.
    TOOLNO = 0;
    DRAGX1 = 2400, DRAGY1 = 1200, DRAGX2 = 3000, DRAGY2 = 1800;
    STEPTABLE = StepTable();
    STEPTABLE.reset();
    CURDESIGN = 0;
    for (int i = 0; i < n; ++i)
        ADDSTEP();
}


long statusKiB(const char *key)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long value = 0;
    const std::size_t n = std::strlen(key);
    // The colon check stops a key from matching a longer name that begins with it. atol then skips
    // the blanks and stops at the unit; a key that is not found gives 0.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            value = std::atol(line + n + 1);
            break;
        }
    std::fclose(f);
    return value;
}

// Linux: writing 5 to clear_refs resets VmHWM. The heap that earlier
// benchmarks gave back is handed to the system first: left resident, it
// would be reused unseen and the peak would read 0 after them.
void resetPeak()
{
    malloc_trim(0);
    // If the file cannot be opened, the peak is not reset and the caller is not told.
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}
