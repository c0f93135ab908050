#pragma once
// A drawing surface and step lists that only write down what is asked of
// them, for tests that compare a renderer's calls with a table, and for the
// benchmarks and fuzz targets. The surface that draws nothing is the
// program's own NullSurface.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include "core/surface/NullSurface.h"
#include "core/surface/Surface.h"

// One call: its name and its arguments in the order of the interface.
// Line(x1, y1, x2, y2, colour); LineBox(x1, y1, x2, y2, colour);
// Circle(x, y, radius, colour, aspect); CircleArc(x, y, radius, colour,
// start, end, aspect); setBackColor(colour); setDrawMode(mode);
// setDrawWidth(pixels); setDrawStyle(style); setFillColor(colour);
// setFillStyle(style).
struct SurfaceCall {
    QString name;
    std::vector<double> args;
    int group = -1; // index into RecordingSurface::groups, -1 outside any
    // "Line(1000, 2000, 1000, 1500, 0)"
    QString toString() const;
    // Same name, and every argument within tolerance of the expected one.
    bool matches(const QString &expectedName, const std::vector<double> &expected, double tolerance = 1e-3) const;
};

class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(double scaleWidth = 4500, double scaleHeight = 3000)
        : width_(scaleWidth), height_(scaleHeight)
    {
    }

    void Line(double x1, double y1, double x2, double y2, double colour) override;
    void LineBox(double x1, double y1, double x2, double y2, double colour) override;
    void Circle(double x, double y, double radius, double colour, double aspect = 1.0) override;
    void CircleArc(double x, double y, double radius, double colour, double start, double end,
                   double aspect = 1.0) override;
    void setBackColor(double colour) override;
    double backColor() const override { return backColor_; }
    void setDrawMode(int mode) override;
    void setDrawWidth(int pixels) override;
    void setDrawStyle(int style) override;
    void setFillColor(double colour) override;
    void setFillStyle(int style) override;
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }
    void beginGroup(const FigureGroup &group) override;
    void endGroup() override { group_ = -1; }

    std::vector<SurfaceCall> calls;
    // The groups begun, in order, their texts as an SVG writes them.
    struct Group {
        QString id, className, kind;
        int step = 0;
    };
    std::vector<Group> groups;
    // Sees every call as it is made; with keep off, the calls are only seen,
    // not kept (for strokes of millions of segments).
    std::function<void(const SurfaceCall &)> watch;
    bool keep = true;
    // Only the calls of one name (say "Line"), in order.
    std::vector<SurfaceCall> only(const QString &name) const;
    // Every call as text, one a line, for failure messages.
    QString dump() const;
    void clear() { calls.clear(); }

private:
    void record(const char *name, std::vector<double> args);
    double width_, height_;
    double backColor_ = 16777215.0;
    int group_ = -1;
};

// A step list that keeps its items and its selection.
class RecordingList : public StepList {
public:
    void AddItem(const char *text) override { items << QString::fromUtf8(text); }
    int ListCount() const override { return int(items.size()); }
    void setListIndex(int index) override { listIndex = index; }

    QStringList items;
    int listIndex = -1;
};

// A step list that keeps only its count, and notes a selection outside it.
class NullList : public StepList {
public:
    void AddItem(const char *) override { ++count_; }
    int ListCount() const override { return count_; }
    void setListIndex(int index) override
    {
        if (index < -1 || index >= count_)
            outOfRange = true;
    }
    void Clear() override { count_ = 0; }

    bool outOfRange = false;

private:
    int count_ = 0;
};
