/*
 * Turns drawing calls into data that a test can compare. Each drawing method and setter passes its
 * name and arguments to record(), which tags them with the current group, shows the call to watch
 * and stores it in calls if keep is set. beginGroup sets that group for the calls that follow,
 * until endGroup.
 */
#include "support/RecordingSurface.h"

#include <cmath>

QString SurfaceCall::toString() const
{
    QStringList parts;
    // Twelve significant digits without trailing zeros: 1000.0 is written as "1000", and 0.1 + 0.2
    // as "0.3".
    for (double a : args)
        parts << QString::number(a, 'g', 12);
    return name + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool SurfaceCall::matches(const QString &expectedName, const std::vector<double> &expected, double tolerance) const
{
    if (name != expectedName || args.size() != expected.size())
        return false;
    // The comparison is negated so that a NaN on either side fails; a plain "greater than" would
    // let it match.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!(std::fabs(args[i] - expected[i]) <= tolerance))
            return false;
    return true;
}

void RecordingSurface::beginGroup(const FigureGroup &group)
{
    const auto text = [](const char *s) { return s ? QString::fromLatin1(s) : QString(); };
    groups.push_back(Group{text(group.id), text(group.className), text(group.kind), group.step});
    // Groups are not nested: a second begin replaces the first, and one end leaves them all.
    group_ = int(groups.size()) - 1;
}

void RecordingSurface::record(const char *name, std::vector<double> args)
{
    SurfaceCall call{QString::fromLatin1(name), std::move(args), group_};
    // watch has to run before the move below, which empties call.
    if (watch)
        watch(call);
    if (keep)
        calls.push_back(std::move(call));
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, double colour)
{
    record("Line", {x1, y1, x2, y2, colour});
}

void RecordingSurface::LineBox(double x1, double y1, double x2, double y2, double colour)
{
    record("LineBox", {x1, y1, x2, y2, colour});
}

void RecordingSurface::Circle(double x, double y, double radius, double colour, double aspect)
{
    record("Circle", {x, y, radius, colour, aspect});
}

void RecordingSurface::CircleArc(double x, double y, double radius, double colour, double start, double end,
                                 double aspect)
{
    record("CircleArc", {x, y, radius, colour, start, end, aspect});
}

void RecordingSurface::setBackColor(double colour)
{
    // Kept in this class because backColor() answers from it; the other setters hand their value
    // to Surface before they record it.
    backColor_ = colour;
    record("setBackColor", {colour});
}

void RecordingSurface::setDrawMode(int mode)
{
    Surface::setDrawMode(mode);
    record("setDrawMode", {double(mode)});
}

void RecordingSurface::setDrawWidth(int pixels)
{
    Surface::setDrawWidth(pixels);
    record("setDrawWidth", {double(pixels)});
}

void RecordingSurface::setDrawStyle(int style)
{
    Surface::setDrawStyle(style);
    record("setDrawStyle", {double(style)});
}

void RecordingSurface::setFillColor(double colour)
{
    Surface::setFillColor(colour);
    record("setFillColor", {colour});
}

void RecordingSurface::setFillStyle(int style)
{
    Surface::setFillStyle(style);
    record("setFillStyle", {double(style)});
}

std::vector<SurfaceCall> RecordingSurface::only(const QString &name) const
{
    std::vector<SurfaceCall> out;
    for (const SurfaceCall &c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

QString RecordingSurface::dump() const
{
    QStringList lines;
    for (const SurfaceCall &c : calls)
        lines << c.toString();
    return lines.join(QLatin1Char('\n'));
}
