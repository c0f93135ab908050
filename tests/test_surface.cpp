// The image-backed drawing surface and the canvas widget that shows it.
#include <QtTest>
#include <cmath>
#include <functional>
#include <random>
#include <QPainter>
#include <QPainterPath>
#include "core/raster/BundleRegion.h"
#include "ui/platform/CanvasWidget.h"
#include "core/raster/ImageSurface.h"
#include "core/raster/PixelLine.h"

namespace {
// Colours are numbers with red in the lowest byte, then green, then blue: 255 is red, 255 * 256 =
// 65280 is green and 255 * 65536 = 16711680 is blue.
constexpr double kWhite = 16777215, kBlack = 0, kRed = 255, kBlue = 16711680, kGreen = 65280;
// Takes image pixels, not twips. At ratio 1 a pixel is 15 twips, so a line at y = 1500 is looked
// for in row 100; at ratio 2 it is in rows 200 and 201.
QColor at(const ImageSurface &s, int px, int py) { return s.image().pixelColor(px, py); }

// Something uneven to draw over: stripes, a filled box and a diagonal.
void paintBackground(ImageSurface &s)
{
    // The stripes stand 150 twips, or 10 pixels, apart. They are drawn in whatever mode the
    // surface has, so call this before choosing Invert. On return the fill is transparent again,
    // but the fill colour stays green and shows up in later solid figures drawn with CopyPen.
    for (int i = 0; i < 30; ++i)
        s.Line(i * 150, 0, i * 150, 3000, i % 2 ? kRed : kBlue);
    s.setFillStyle(FillStyles::Solid);
    s.setFillColor(kGreen);
    s.LineBox(600, 600, 2400, 2100, kBlack);
    s.setFillStyle(FillStyles::Transparent);
    s.Line(0, 0, 4500, 3000, kBlack);
}
} // namespace

using Figure = std::function<void(ImageSurface &)>;
Q_DECLARE_METATYPE(Figure)

namespace {
// Segments between two columns, their end ordinates given one by one.
class ListedBundle : public SegmentBundle {
public:
    // Both lists must have the same length. ends() indexes them without a check, so callers have
    // to stay within 0 and size - 1.
    std::vector<double> ya, yb;
    // Infinity means that no bound on the steps is known. A finite value must be at least the
    // largest move of that end from one segment to the next. stepB can copy stepA because members
    // are initialised in the order of their declaration.
    double stepA = std::numeric_limits<double>::infinity(), stepB = stepA;
    void ends(int i, double &a, double &b) const override
    {
        a = ya[std::size_t(i)];
        b = yb[std::size_t(i)];
    }
    void largestSteps(double &a, double &b) const override
    {
        a = stepA;
        b = stepB;
    }
};

// The rows a segment between two pixels paints in columns x0..x1, walked.
bool walkedRows(long long ax, long long ay, long long bx, long long by, long long x0, long long x1, long long &top,
                long long &bottom)
{
    // Starting with the extremes swapped lets the first pixel found set both. If top is still
    // LLONG_MAX at the end, no pixel fell into the columns; the result is then false and the two
    // bounds carry no meaning.
    top = LLONG_MAX;
    bottom = LLONG_MIN;
    // Visiting the pixels one by one is slow, but it gives a reference that does not depend on the
    // arithmetic of rowsInColumns.
    PixelLine::forEachPixel(ax, ay, bx, by, 4096, -2048, -2048, 2048, 2048, [&](int x, int y, qsizetype) {
        if (x >= x0 && x <= x1) {
            top = std::min<long long>(top, y);
            bottom = std::max<long long>(bottom, y);
        }
    });
    return top != LLONG_MAX;
}
} // namespace

class TestSurface : public QObject {
    Q_OBJECT
private slots:
    void invertTwiceRestores_data();
    void invertTwiceRestores();
    void inversionsMixWithOtherDrawing();
    void followingOutlineMatchesEagerDrawing_data();
    void followingOutlineMatchesEagerDrawing();
    void shownOutlineFollows();
    void copyPenPixels();
    void thinLinesFollowTheirEndPixels_data();
    void thinLinesFollowTheirEndPixels();
    void fibresTogetherPaintAsOneByOne_data();
    void fibresTogetherPaintAsOneByOne();
    void segmentRunsInColumns();
    void bundlesPaintAsTheirSegments_data();
    void bundlesPaintAsTheirSegments();
    void bundleOutlinesFillTheirPixels_data() { bundlesPaintAsTheirSegments_data(); }
    void bundleOutlinesFillTheirPixels();
    void bundleOutlinesKeepHoles();
    void bundleRegionsHandOverInOrder();
    void ellipseAspect();
    void pieAndRadiusLines();
    void wideOutlineStaysInside();
    void invertIgnoresColour();
    void backColorClears();
    void sharpAtDoubleRatio();
    void oddInputsAreHarmless();
    void drawsBeforeShown();
    void mouseInTwips();
};

void TestSurface::invertTwiceRestores_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<Figure>("figure");
    for (qreal ratio : {1.0, 2.0, 1.5}) {
        const QByteArray r = QByteArray::number(ratio);
        auto row = [&](const char *name, Figure f) {
            // The joined name is a temporary that lives to the end of this statement. That is long
            // enough, as newRow keeps its own copy of the tag.
            QTest::newRow((QByteArray(name) + " @" + r).constData()) << ratio << f;
        };
        row("filled box", [](ImageSurface &s) {
            s.setFillStyle(FillStyles::Solid);
            s.LineBox(2000, 1400, 2599, 1650, kRed);
        });
        row("filled box, reversed corners", [](ImageSurface &s) {
            s.setFillStyle(FillStyles::Solid);
            s.LineBox(2599, 1650, 1003, 1007, kRed);
        });
        // A box without size still has to mark something, since the test requires at least one
        // changed pixel. The same goes for the segment of length 0 below.
        row("box of no size", [](ImageSurface &s) {
            s.setFillStyle(FillStyles::Solid);
            s.LineBox(2000, 1500, 2000, 1500, kRed);
        });
        row("open box, width 2", [](ImageSurface &s) {
            s.setDrawWidth(2);
            s.setDrawStyle(DrawStyles::InsideSolid);
            s.LineBox(100, 100, 4400, 2900, kRed);
        });
        row("segment", [](ImageSurface &s) { s.Line(1507, 1203, 2991, 2222, kRed); });
        row("segment of length 0", [](ImageSurface &s) { s.Line(1500, 1500, 1500, 1500, kRed); });
        row("segment leaving the canvas", [](ImageSurface &s) { s.Line(4000, 2500, 9000, 6000, kRed); });
        row("long diagonal, shallow", [](ImageSurface &s) { s.Line(0, 2990, 4499, 10, kRed); });
        row("long diagonal, steep", [](ImageSurface &s) { s.Line(2203, -40, 1811, 3050, kRed); });
        row("long diagonal, width 3", [](ImageSurface &s) {
            s.setDrawWidth(3);
            s.Line(4490, 2995, 7, 3, kRed);
        });
        // Each call flips its own pixels, so where two of these segments cross, the pixels are
        // back to the background after one pass. Near the centre, where all three meet, they are
        // flipped three times and appear inverted.
        row("segments crossing, width 2", [](ImageSurface &s) {
            s.setDrawWidth(2);
            s.Line(0, 0, 4500, 3000, kRed);
            s.Line(0, 3000, 4500, 0, kRed);
            s.Line(0, 1493, 4500, 1507, kRed);
        });
        row("tail outline", [](ImageSurface &s) {
            s.Line(2000, 1500, 500, 1050, kRed);
            s.Line(2000, 1500, 500, 1950, kRed);
        });
        row("filled ellipse", [](ImageSurface &s) {
            s.setFillStyle(FillStyles::Solid);
            s.Circle(2300, 1500, 300, kRed, 0.50667);
        });
        // With an aspect above 1 the radius of 100 twips is the vertical one, and the horizontal
        // one is 100 / 5.02, about 20 twips or 1.3 pixels. The two sides of the outline, drawn 2
        // wide, nearly touch, so a pixel belonging to both must still be flipped just once.
        row("ellipse, width 2", [](ImageSurface &s) {
            s.setDrawWidth(2);
            s.Circle(2100, 1500, 100, kRed, 5.02);
        });
        // A negative angle asks for a radius line at that end. With both negative the figure is a
        // closed pie that takes the fill; in the row below only the second angle is negative.
        row("filled pie", [](ImageSurface &s) {
            s.setFillStyle(FillStyles::Solid);
            s.CircleArc(2600, 1500, 600, kRed, -1.5707963, -4.7123889, 0.25333);
        });
        row("arc with one radius line", [](ImageSurface &s) {
            s.setDrawWidth(2);
            s.CircleArc(1500, 1950, 600, kRed, 1.57, -4.71, 0.75);
        });
    }
}

void TestSurface::invertTwiceRestores()
{
    QFETCH(qreal, ratio);
    QFETCH(Figure, figure);
    ImageSurface s(4500, 3000, ratio);
    paintBackground(s);
    // QImage shares its data until one side writes, so this copy keeps the background as it was
    // while the surface goes on drawing.
    const QImage before = s.image();
    s.setDrawMode(DrawModes::Invert);
    figure(s);
    const QImage once = s.image();
    figure(s);
    QVERIFY(s.image() == before);
    // Every pixel inverted by the first pass is exactly inverted.
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (once.pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                // The mask leaves the alpha byte out. A pixel blended at a smoothed edge would
                // differ from the background without being its exact complement, so this also
                // demands hard edges in Invert mode.
                QCOMPARE(once.pixel(x, y) & 0xFFFFFFu, (before.pixel(x, y) ^ 0xFFFFFFu) & 0xFFFFFFu);
            }
    QVERIFY(changed > 0);
}

void TestSurface::inversionsMixWithOtherDrawing()
{
    // Inverted boxes may be kept aside until the picture is read; whether it
    // is read between the calls or not, every call lands in its order.
    const auto run = [](ImageSurface &s, bool readBetween) {
        paintBackground(s);
        s.setFillStyle(FillStyles::Solid);
        const std::vector<std::function<void()>> steps = {
            [&] { s.setDrawMode(DrawModes::Invert); },      [&] { s.LineBox(600, 600, 3000, 2000, kRed); },
            [&] { s.LineBox(900, 300, 2000, 2500, kRed); }, [&] { s.Line(0, 1500, 4500, 1600, kRed); },
            [&] { s.setDrawMode(DrawModes::CopyPen); },     [&] { s.Line(0, 1000, 4500, 1000, kBlue); },
            [&] { s.Circle(1500, 1500, 400, kGreen, 1); },  [&] { s.setDrawMode(DrawModes::Invert); },
            [&] { s.LineBox(600, 600, 3000, 2000, kRed); }, [&] { s.Circle(1500, 1500, 300, kGreen, 1); },
        };
        for (const auto &step : steps) {
            step();
            if (readBetween)
                (void)s.image();
        }
        return s.image();
    };
    ImageSurface a(4500, 3000), b(4500, 3000);
    const QImage lazy = run(a, false), eager = run(b, true);
    QVERIFY(lazy == eager);
    ImageSurface plain(4500, 3000);
    paintBackground(plain);
    QVERIFY(lazy != plain.image());
}

using Outline = std::function<void(Surface &, double x, double y)>;
Q_DECLARE_METATYPE(Outline)

void TestSurface::followingOutlineMatchesEagerDrawing_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("readEachMove");
    QTest::addColumn<Outline>("outline");
    // The box keeps one corner fixed and stretches to the pointer, so successive outlines overlap
    // widely. The tails below move as a whole, with both segments starting at the pointer.
    const Outline box = [](Surface &s, double x, double y) { s.LineBox(1350, 1050, x, y, kRed); };
    const Outline tail = [](Surface &s, double x, double y) {
        s.Line(x, y, x - 1500, y - 450, kRed);
        s.Line(x, y, x - 1500, y + 450, kRed);
    };
    // The width is set inside the outline so that the dragged surface and the fresh one used for
    // comparison both get it. The far ends lie 2900 twips to the right and leave the canvas once x
    // passes 1600.
    const Outline wideTail = [](Surface &s, double x, double y) {
        s.setDrawWidth(2);
        s.Line(x, y, x + 2900, y - 1700, kRed);
        s.Line(x, y, x + 2900, y + 1900, kRed);
    };
    for (qreal ratio : {1.0, 1.5}) {
        for (bool read : {true, false}) {
            const QByteArray name = " @" + QByteArray::number(ratio) + (read ? ", read each move" : "");
            QTest::newRow(("box" + name).constData()) << ratio << read << box;
            QTest::newRow(("tail" + name).constData()) << ratio << read << tail;
            QTest::newRow(("wide tail" + name).constData()) << ratio << read << wideTail;
        }
    }
}

void TestSurface::followingOutlineMatchesEagerDrawing()
{
    // An outline that follows the pointer is erased and drawn again at each
    // move; what is read must be the background with only the outline at
    // the pointer inverted, as if just that outline were drawn on it.
    QFETCH(qreal, ratio);
    QFETCH(bool, readEachMove);
    QFETCH(Outline, outline);
    ImageSurface s(4500, 3000, ratio);
    paintBackground(s);
    const QImage background = s.image();
    s.setFillStyle(FillStyles::Solid);
    s.setDrawMode(DrawModes::Invert);
    const auto pointer = [](int i) {
        // t runs 0 to 19, then 20 at i = 20, and back down to 1 at i = 39. At t = 20 the pointer
        // is at x = 1500 + 3140 = 4640, past the canvas width of 4500. The i % 3 term shifts y by
        // 14 twips at most, less than a pixel at ratio 1.
        const int t = i % 40 < 20 ? i % 20 : 20 - i % 20; // out and back, over the edge
        return QPointF(1500 + t * 157, 1100 + t * 83 - (i % 3) * 7);
    };
    QPointF at = pointer(0);
    outline(s, at.x(), at.y());
    for (int i = 1; i <= 60; ++i) {
        // There is no separate erase: drawing the same outline at the same point again in Invert
        // mode takes it away. This has to happen before the pointer variable moves on, or the old
        // outline would stay.
        outline(s, at.x(), at.y());
        at = pointer(i);
        outline(s, at.x(), at.y());
        // Rows that do not read each move are compared at moves 20, 40 and 60 only, so the erasing
        // and redrawing of the moves in between piles up unread.
        if (!readEachMove && i % 20 != 0)
            continue;
        // A new surface for each comparison carries nothing over from earlier moves, so leftovers
        // of an old outline can appear only in the dragged picture.
        ImageSurface eager(4500, 3000, ratio);
        paintBackground(eager);
        eager.setFillStyle(FillStyles::Solid);
        eager.setDrawMode(DrawModes::Invert);
        outline(eager, at.x(), at.y());
        QVERIFY2(s.image() == eager.image(), qPrintable(QString("move %1").arg(i)));
    }
    // Erased at the last point: nothing is left of the drag.
    outline(s, at.x(), at.y());
    QVERIFY(s.image() == background);
}

void TestSurface::shownOutlineFollows()
{
    QWidget window;
    window.resize(320, 220);
    // The canvas is a local object with a parent. Being declared after the window it is destroyed
    // first and takes itself off the parent's list; in the opposite order the window would try to
    // delete an object that was not made with new.
    CanvasWidget canvas(&window, 0, 0, 4500, 3000);
    canvas.surface().setFillStyle(FillStyles::Solid);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto shown = [&](int x, int y) {
        // grab() makes the widget paint itself, so this sees what the window would show and not
        // merely the stored image. The picture comes in device pixels, hence the factor; x and y
        // are widget pixels, so (150, 120) is 2250, 1800 in twips.
        const QImage img = canvas.grab().toImage();
        const qreal r = img.devicePixelRatio();
        return img.pixelColor(int(x * r), int(y * r));
    };
    Surface &s = canvas.surface();
    s.setDrawMode(DrawModes::Invert);
    s.LineBox(1500, 1500, 3000, 2250, kRed);
    // The first box covers pixels 100 to 200 across and 100 to 150 down, so (150, 120) is inside
    // it and (250, 120) is not. The larger one reaches 280, 180, which puts (250, 170) in that box
    // alone.
    QCOMPARE(shown(150, 120), QColor(Qt::black));
    QCOMPARE(shown(250, 120), QColor(Qt::white));
    s.LineBox(1500, 1500, 3000, 2250, kRed);
    s.LineBox(1500, 1500, 4200, 2700, kRed);
    QCOMPARE(shown(250, 170), QColor(Qt::black));
    s.LineBox(1500, 1500, 4200, 2700, kRed);
    QCOMPARE(shown(150, 120), QColor(Qt::white));
    QCOMPARE(shown(250, 170), QColor(Qt::white));
}

void TestSurface::copyPenPixels()
{
    ImageSurface s(4500, 3000);
    QCOMPARE(s.image().size(), QSize(300, 200));
    QCOMPARE(at(s, 0, 0), QColor(Qt::white));
    s.Line(0, 1500, 4500, 1500, kBlack);
    QCOMPARE(at(s, 150, 100), QColor(Qt::black));
    QCOMPARE(at(s, 150, 99), QColor(Qt::white));
    QCOMPARE(at(s, 150, 101), QColor(Qt::white));

    s.setFillStyle(FillStyles::Solid);
    s.setFillColor(kBlue);
    // Both edges belong to the box: it runs from column 100 to column 200, which makes 101
    // columns, and the first untouched ones are 99 and 201.
    s.LineBox(1500, 2250, 3000, 2700, kRed);
    QCOMPARE(at(s, 100, 150), QColor(Qt::red));  // corner
    QCOMPARE(at(s, 200, 150), QColor(Qt::red));  // right edge
    QCOMPARE(at(s, 150, 180), QColor(Qt::red));  // bottom edge
    QCOMPARE(at(s, 150, 165), QColor(Qt::blue)); // inside
    QCOMPARE(at(s, 99, 165), QColor(Qt::white));
    QCOMPARE(at(s, 201, 165), QColor(Qt::white));

    // A box without width is the vertical line it collapses to.
    s.LineBox(1350, 1398, 1350, 1602, kRed);
    QCOMPARE(at(s, 90, 94), QColor(Qt::red));
    QCOMPARE(at(s, 90, 106), QColor(Qt::red));
    QCOMPARE(at(s, 91, 96), QColor(Qt::white));
    QCOMPARE(at(s, 89, 96), QColor(Qt::white));

    s.setFillStyle(FillStyles::Transparent);
    s.LineBox(150, 150, 900, 900, kRed);
    QCOMPARE(at(s, 10, 30), QColor(Qt::red));
    QCOMPARE(at(s, 30, 30), QColor(Qt::white)); // no fill
}

void TestSurface::thinLinesFollowTheirEndPixels_data()
{
    QTest::addColumn<QLineF>("line"); // twips
    QTest::addColumn<bool>("shows");
    QTest::newRow("level") << QLineF(300, 1500, 3000, 1500) << true;
    QTest::newRow("upright") << QLineF(1500, 2990, 1500, 10) << true;
    QTest::newRow("shallow") << QLineF(100, 100, 4000, 1300) << true;
    QTest::newRow("shallow, backwards") << QLineF(4000, 1300, 100, 100) << true;
    QTest::newRow("steep") << QLineF(2000, 2900, 1200, 50) << true;
    QTest::newRow("exact diagonal") << QLineF(0, 0, 2985, 2985) << true;
    // In pixels this goes from (0, 0) to (2, 1), and the middle column lies at row 0.5, which
    // rounds up to 1. Drawn backwards from (2, 1), the middle is 1 + floor(-0.5 + 0.5) = 1, so
    // both directions must paint the same pixel.
    QTest::newRow("half way ties") << QLineF(0, 0, 30, 15) << true; // 3 columns, 2 rows
    QTest::newRow("half way ties, backwards") << QLineF(30, 15, 0, 0) << true;
    QTest::newRow("within one pixel") << QLineF(1503, 1503, 1510, 1497) << true;
    QTest::newRow("a point") << QLineF(2250, 750, 2250, 750) << true;
    QTest::newRow("in from the left") << QLineF(-30000, 100, 2000, 2200) << true;
    QTest::newRow("out through the bottom") << QLineF(700, 2000, 2500, 9000) << true;
    QTest::newRow("across the corner") << QLineF(-600, 1500, 900, 3000) << true;
    QTest::newRow("out through the top") << QLineF(100, 2000, 4000, -500) << true;
    QTest::newRow("steep, out through the left") << QLineF(300, 2200, -600, 200) << true;
    QTest::newRow("steep, out through the right") << QLineF(2800, 100, 3600, 2000) << true;
    // 491505 twips are 32767 pixels, over which the line climbs 30 rows. Within the 147 columns
    // left of the start it climbs about 0.13 of a row, so at ratio 1 it has to stay in row 100
    // right up to the edge.
    QTest::newRow("a tail's far reach") << QLineF(2200, 1500, 2200 - 491505, 1500 - 450) << true;
    QTest::newRow("wholly outside") << QLineF(-9000, -50, 9000, -70) << false;
}

// A one-pixel segment is the pixels of the line between the pixels its ends
// fall on: one per column (or per row, when steep), rounded half up from the
// start, whatever part of it lies outside the picture. At a pixel ratio r
// the line is taken at device resolution, each of its pixels the top left
// of a square as wide as r rounded, the pen centred on the point's pixel.
void TestSurface::thinLinesFollowTheirEndPixels()
{
    QFETCH(QLineF, line);
    QFETCH(bool, shows);
    for (const qreal ratio : {1.0, 2.0, 3.0, 1.5, 1.25}) {
        const int pen = int(std::lround(ratio)); // device pixels across
        const auto pixel = [ratio, pen](double v) {
            return qint64(std::floor((v + 7.5) * ratio / 15 + 0.5 - pen / 2.0));
        };
        const qint64 ax = pixel(line.x1()), ay = pixel(line.y1());
        const qint64 bx = pixel(line.x2()), by = pixel(line.y2());
        QSet<QPair<qint64, qint64>> expected;
        const qint64 dx = bx - ax, dy = by - ay;
        const qint64 len = std::max(std::llabs(dx), std::llabs(dy));
        // Products first: a half-way point is then exactly a half.
        const auto along = [len](qint64 d, qint64 u) {
            return len ? qint64(std::floor(double(d * u) / double(len) + 0.5)) : 0;
        };
        for (qint64 u = 0; u <= len; ++u) {
            const qint64 x = ax + along(dx, u), y = ay + along(dy, u);
            for (int j = 0; j < pen; ++j)
                for (int i = 0; i < pen; ++i)
                    expected.insert({x + i, y + j});
        }

        // Two pictures: the small one is the top left of the large one, so
        // what is cut off at its edges must not change what shows inside.
        ImageSurface small(3000, 2250, ratio), large(9000, 6000, ratio);
        small.Line(line.x1(), line.y1(), line.x2(), line.y2(), kBlack);
        large.Line(line.x1(), line.y1(), line.x2(), line.y2(), kBlack);
        const QImage img = small.image();
        QCOMPARE(img, large.image().copy(img.rect()));
        int painted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const bool ink = img.pixel(x, y) == qRgb(0, 0, 0);
                painted += ink;
                if (ink != expected.contains({x, y}))
                    QFAIL(qPrintable(QString("ratio %1: pixel %2, %3 is %4")
                                         .arg(ratio)
                                         .arg(x)
                                         .arg(y)
                                         .arg(ink ? "painted" : "not painted")));
            }
        QCOMPARE(painted > 0, shows);
        if (pen > 1)
            continue;

        // Inverted, the same pixels flip, and flip back.
        ImageSurface inverted(3000, 2250, ratio);
        inverted.setDrawMode(DrawModes::Invert);
        inverted.Line(line.x1(), line.y1(), line.x2(), line.y2(), kRed);
        QCOMPARE(inverted.image(), img);
        inverted.Line(line.x1(), line.y1(), line.x2(), line.y2(), kRed);
        QCOMPARE(inverted.image(), ImageSurface(3000, 2250, ratio).image());
    }
}

using Calls = std::function<void(ImageSurface &, const std::function<void()> &step)>;
Q_DECLARE_METATYPE(Calls)

void TestSurface::fibresTogetherPaintAsOneByOne_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<Calls>("calls");
    // Lines from (x, y) to the column at x + reach, far ends from y0 by dy.
    const auto fan = [](ImageSurface &s, const std::function<void()> &step, double x, double y, double reach, double y0,
                        double dy, int n, double colour) {
        for (int i = 0; i < n; ++i) {
            s.Line(x, y, x + reach, y0 + dy * i, colour);
            step();
        }
    };
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        const QByteArray at = " @" + QByteArray::number(ratio);
        auto row = [&](const char *name, Calls c) { QTest::newRow((name + at).constData()) << ratio << c; };
        row("far ends a pixel apart",
            [=](ImageSurface &s, const auto &step) { fan(s, step, 2200, 1500, -491505, -3000, 15, 400, kRed); });
        row("far ends several pixels apart",
            [=](ImageSurface &s, const auto &step) { fan(s, step, 2200, 1500, -40000, -9000, 70, 250, kBlue); });
        row("far ends too far apart to join",
            [=](ImageSurface &s, const auto &step) { fan(s, step, 1500, 1500, 3000, -300, 400, 10, kBlue); });
        row("far ends just too far apart", [=](ImageSurface &s, const auto &step) {
            fan(s, step, 1500, 1500, 2900, 600, 30, 40, kBlue); // two pixels at the far end
        });
        row("sub-pixel steps, both ways", [=](ImageSurface &s, const auto &step) {
            fan(s, step, 3000, 700, -2800, 0, 1.3, 900, kGreen);
            fan(s, step, 3000, 700, -2800, 1170, -2.1, 500, kGreen);
        });
        row("colour changes and boxes between", [=](ImageSurface &s, const auto &step) {
            fan(s, step, 2200, 1500, -30000, -2000, 20, 100, kRed);
            s.setFillStyle(FillStyles::Solid);
            s.setFillColor(kGreen);
            s.LineBox(1000, 1000, 2000, 2000, kBlack);
            step();
            fan(s, step, 2200, 1500, -30000, -1900, 20, 100, kBlue);
            fan(s, step, 2200, 1500, -30000, -1800, 20, 100, kRed);
            s.setDrawMode(DrawModes::Invert);
            s.LineBox(500, 1200, 2500, 1800, kBlack);
            step();
            s.setDrawMode(DrawModes::CopyPen);
            fan(s, step, 2200, 1500, -30000, -1700, 20, 100, kBlack);
        });
        row("steep lines among them",
            [=](ImageSurface &s, const auto &step) { fan(s, step, 2000, 1500, 600, -3000, 300, 20, kRed); });
        row("from outside the picture", [=](ImageSurface &s, const auto &step) {
            fan(s, step, -600, 1500, 60000, -5000, 35, 300, kBlue);
            fan(s, step, 4600, 2900, -60000, 1000, 35, 300, kRed);
        });
        row("and a background", [=](ImageSurface &s, const auto &step) {
            fan(s, step, 2200, 1500, -30000, -2000, 20, 50, kRed);
            s.setBackColor(kBlack);
            step();
            fan(s, step, 2200, 1500, -30000, -1000, 20, 50, kGreen);
        });
    }
}

// Lines from one point whose far ends lie close together may be kept and
// set together; what shows is what drawing them one by one shows, whenever
// the picture is read.
void TestSurface::fibresTogetherPaintAsOneByOne()
{
    QFETCH(qreal, ratio);
    QFETCH(Calls, calls);
    ImageSurface together(4500, 3000, ratio), oneByOne(4500, 3000, ratio);
    paintBackground(together);
    paintBackground(oneByOne);
    // With an empty step nothing reads this surface until the final comparison, which gives it the
    // chance to gather as many lines as it likes.
    calls(together, [] {});
    calls(oneByOne, [&] { (void)oneByOne.image(); });
    QCOMPARE(together.image(), oneByOne.image());
    ImageSurface background(4500, 3000, ratio);
    paintBackground(background);
    QVERIFY(together.image() != background.image());
}

// What a bundle of segments relies on, for every short segment from (0, 0):
// the rows it paints in any few columns are one run, found without walking
// it; when an end row moves down one, neither end of that run moves up, and
// the new run touches or overlaps the old one; and of two steep segments
// falling (or rising) by Y and Y + d rows over X columns, the second's runs
// touch the first's when d (2|X| + 1) <= Y + 1.
void TestSurface::segmentRunsInColumns()
{
    long checks = 0;
    for (long long bx = -9; bx <= 9; ++bx)
        for (long long ay = -16; ay <= 16; ++ay)
            for (long long by = -24; by <= 24; ++by)
                for (long long x0 = std::min(0LL, bx) - 1; x0 <= std::max(0LL, bx) + 1; ++x0)
                    for (long long x1 = x0; x1 <= x0 + 2; ++x1) {
                        long long top = 0, bottom = 0, wTop = 0, wBottom = 0;
                        const bool any = PixelLine::rowsInColumns(0, ay, bx, by, x0, x1, top, bottom);
                        QCOMPARE(any, walkedRows(0, ay, bx, by, x0, x1, wTop, wBottom));
                        if (!any)
                            continue;
                        QCOMPARE(top, wTop);
                        QCOMPARE(bottom, wBottom);
                        for (const auto &[da, db] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
                            long long nTop = 0, nBottom = 0;
                            QVERIFY(PixelLine::rowsInColumns(0, ay + da, bx, by + db, x0, x1, nTop, nBottom));
                            if (nTop < top || nBottom < bottom || nTop > bottom + 1)
                                QFAIL(qPrintable(QString("(0,%1)-(%2,%3) columns %4..%5: rows %6..%7, then %8..%9")
                                                     .arg(ay)
                                                     .arg(bx)
                                                     .arg(by)
                                                     .arg(x0)
                                                     .arg(x1)
                                                     .arg(top)
                                                     .arg(bottom)
                                                     .arg(nTop)
                                                     .arg(nBottom)));
                            ++checks;
                        }
                    }
    for (long long x = -12; x <= 12; ++x)
        for (long long y = std::llabs(x) + 1; y <= 200; ++y)
            for (long long d = 0; d * (2 * std::llabs(x) + 1) <= y + 1; ++d)
                for (const int side : {1, -1})
                    for (long long c = std::min(0LL, x); c <= std::max(0LL, x); ++c) {
                        // Falling: y then y + d; rising: -(y + d) then -y.
                        const long long first = side > 0 ? y : -(y + d), second = side > 0 ? y + d : -y;
                        long long top = 0, bottom = 0, nTop = 0, nBottom = 0;
                        QVERIFY(PixelLine::rowsInColumns(0, 0, x, first, c, c, top, bottom));
                        QVERIFY(PixelLine::rowsInColumns(0, 0, x, second, c, c, nTop, nBottom));
                        if (nTop > bottom + 1)
                            QFAIL(qPrintable(QString("steep to (%1, %2) and (%1, %3), column %4")
                                                 .arg(x)
                                                 .arg(first)
                                                 .arg(second)
                                                 .arg(c)));
                        ++checks;
                    }
    QVERIFY(checks > 1000000);
}

using BundleMaker = std::function<ListedBundle(std::mt19937 &)>;
Q_DECLARE_METATYPE(BundleMaker)

void TestSurface::bundlesPaintAsTheirSegments_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<double>("xa");
    QTest::addColumn<double>("xb");
    QTest::addColumn<BundleMaker>("make");
    // Ordinates from `from`, each step a random part of `step` (the same
    // part for both ends: parallel; the whole step: even), with the steps'
    // bound told or not.
    enum Steps { Random, Parallel, Even };
    const auto rising = [](double fromA, double stepA, double fromB, double stepB, int n, bool told,
                           Steps steps = Random) {
        return BundleMaker([=](std::mt19937 &rng) {
            std::uniform_real_distribution<double> part(0, 1);
            ListedBundle b;
            double a = fromA, e = fromB;
            for (int i = 0; i < n; ++i) {
                b.ya.push_back(a);
                b.yb.push_back(e);
                const double p = steps == Even ? 1.0 : part(rng);
                a += stepA * p;
                e += stepB * (steps == Random ? part(rng) : p);
            }
            if (told) {
                b.stepA = stepA;
                b.stepB = stepB;
            }
            return b;
        });
    };
    for (const qreal ratio : {1.0, 2.0, 1.5, 3.0}) {
        const QByteArray at = " @" + QByteArray::number(ratio);
        auto row = [&](const char *name, double xa, double xb, BundleMaker m) {
            QTest::newRow((name + at).constData()) << ratio << xa << xb << m;
        };
        for (const bool told : {true, false}) {
            const char *how = told ? ", steps told" : "";
            const auto named = [&](const char *name) { return QByteArray(name) + how; };
            // A straight tail's fibres: one start, far ends spread.
            row(named("from one point, a pixel apart at the far end"), 2200, 2200 - 491505,
                rising(1500, 0, -30000, 15, 4000, told));
            row(named("from one point, widest spread"), 2200, 2200 + 491505,
                rising(1500, 0, 1500 - 491505, 120, 8001, told));
            row(named("from one point, short and steep"), 2200, 2200 + 525,
                rising(1500, 0, 1500 - 491505, 120, 8001, told));
            row(named("from one point, sparse near the end"), 1800, 1800 + 5685,
                rising(1531, 0, 1531 - 18660, 68.6, 7441, told));
            row(named("from one point outside"), -600, -600 + 60000, rising(1500, 0, -5000, 35, 300, told));
            // One segment of each curved fibre: both ends move.
            row(named("both ends, close together"), 2000, 2060, rising(1400, 0.04, 1300, 0.2, 8000, told));
            row(named("both ends, rows apart"), 2000, 2060, rising(-600, 7, -900, 21, 400, told));
            row(named("both ends, steep"), 2000, 2060, rising(-40000, 180, 1000, 2, 500, told));
            row(named("both ends, backwards"), 3000, 2940, rising(100, 3, 50, 40, 300, told));
            row(named("upright"), 1500, 1500, rising(-300, 20, 200, 25, 200, told));
            // Just over a row a step, where runs may part.
            row(named("parallel, a row and a half a step"), 2000, 2060, rising(300, 22, 330, 22, 120, told, Parallel));
            row(named("from one point, along, three rows a step"), 2000, 2000 + 1500,
                rising(1500, 0, 1500 - 1500, 40, 80, told, Even));
            row(named("from one point, steep, near the bound"), 2000, 2000 + 300,
                rising(1500, 0, 1500 + 300, 37.5, 150, told, Even));
            row(named("from one point, rising steeply, near the bound"), 2000, 2000 - 300,
                rising(1500, 0, 1500 - 4000, 37.5, 150, told, Even));
        }
    }
}

// A bundle of segments paints what drawing each of them with Line paints,
// and so do its segments drawn in a row. Lines in a row from one point are
// kept as a fan and set by a column-wise shortcut like the bundle's; reading
// the picture after each line sets that line by itself, pixel by pixel, and
// is what both shortcuts are held to.
void TestSurface::bundlesPaintAsTheirSegments()
{
    QFETCH(qreal, ratio);
    QFETCH(double, xa);
    QFETCH(double, xb);
    QFETCH(BundleMaker, make);
    std::mt19937 rng(20261220);
    ImageSurface background(4500, 3000, ratio);
    paintBackground(background);
    for (int round = 0; round < 3; ++round) {
        const ListedBundle bundle = make(rng);
        const int last = int(bundle.ya.size()) - 1;
        const int first = round == 2 ? last / 3 : 0; // and a part of it
        ImageSurface together(4500, 3000, ratio), inARow(4500, 3000, ratio), oneByOne(4500, 3000, ratio);
        for (ImageSurface *s : {&together, &inARow, &oneByOne})
            paintBackground(*s);
        together.LineBundle(xa, xb, bundle, first, last, kRed);
        for (int i = first; i <= last; ++i) {
            const double ya = bundle.ya[std::size_t(i)], yb = bundle.yb[std::size_t(i)];
            inARow.Line(xa, ya, xb, yb, kRed);
            oneByOne.Line(xa, ya, xb, yb, kRed);
            (void)oneByOne.image();
        }
        QVERIFY(oneByOne.image() != background.image());
        QCOMPARE(together.image(), oneByOne.image());
        QCOMPARE(inARow.image(), oneByOne.image());
    }
}

namespace {
// Fills a region's outlines onto a white picture at the ratio as a vector
// picture would, part by part, non-zero, without smoothing; returns each
// outline's signed area (positive clockwise on the screen) in twips squared,
// and counts the parts.
std::vector<double> fillOutlines(BundleRegion &region, QImage &picture, qreal ratio, int &parts,
                                 std::size_t mostCorners = std::numeric_limits<std::size_t>::max())
{
    std::vector<double> areas;
    QPainter p(&picture);
    p.scale(ratio / 15, ratio / 15);
    region.take(mostCorners, [&](const BundleRegion::Outlines &outlines) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        std::size_t corners = 0;
        for (const std::vector<QPointF> &outline : outlines) {
            double twice = 0;
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const QPointF &a = outline[i], &b = outline[(i + 1) % outline.size()];
                twice += a.x() * b.y() - b.x() * a.y();
                // Along the pixels' edges: across or down, never aslant.
                QVERIFY(a.x() == b.x() || a.y() == b.y());
            }
            areas.push_back(twice / 2);
            corners += outline.size();
            path.addPolygon(QPolygonF(QVector<QPointF>(outline.begin(), outline.end())));
            path.closeSubpath();
        }
        ++parts;
        // Each part fills its own pixels.
        p.fillPath(path, Qt::red);
    });
    return areas;
}
} // namespace

// The outline of a bundle's region fills the pixels drawing its segments one
// by one paints, and no others.
void TestSurface::bundleOutlinesFillTheirPixels()
{
    QFETCH(qreal, ratio);
    QFETCH(double, xa);
    QFETCH(double, xb);
    QFETCH(BundleMaker, make);
    std::mt19937 rng(20270102);
    for (int round = 0; round < 2; ++round) {
        const ListedBundle bundle = make(rng);
        const int last = int(bundle.ya.size()) - 1, first = round == 1 ? last / 3 : 0;
        ImageSurface oneByOne(4500, 3000, ratio);
        for (int i = first; i <= last; ++i)
            oneByOne.Line(xa, bundle.ya[std::size_t(i)], xb, bundle.yb[std::size_t(i)], kRed);
        // Whole, and in parts of a few corners each.
        for (const std::size_t most : {std::numeric_limits<std::size_t>::max(), std::size_t(40)}) {
            BundleRegion region(4500, 3000, ratio);
            QVERIFY(region.add(xa, xb, bundle, first, last, kRed, [] { QFAIL("nothing to hand over"); }));
            QImage filled(oneByOne.image().size(), QImage::Format_RGB32);
            filled.fill(Qt::white);
            int parts = 0;
            fillOutlines(region, filled, ratio, parts, most);
            QVERIFY(region.empty());
            QCOMPARE(filled, oneByOne.image());
            if (most > 40)
                QCOMPARE(parts, 1);
        }
    }
}

// Bundles added together outline their union: one outline round a frame,
// one going the other way round each of its two holes, and apart from them
// an aslant line that meets its corner, whose pixels touch at their corners
// alone where the pen is one pixel wide (an outline each) and along an edge
// where it is two.
void TestSurface::bundleOutlinesKeepHoles()
{
    for (const qreal ratio : {1.0, 2.0}) {
        const auto flat = [](double y, int n, double step) {
            ListedBundle b;
            for (int i = 0; i < n; ++i) {
                b.ya.push_back(y + i * step);
                b.yb.push_back(y + i * step);
            }
            return b;
        };
        // A frame of two flat bands and two upright ones, a band across its
        // middle, and a diagonal that meets a corner of it.
        const ListedBundle top = flat(600, 3, 15), bottom = flat(1800, 3, 15), middle = flat(1200, 1, 15);
        const ListedBundle upright = flat(600, 1, 0);
        ListedBundle side = upright;
        side.yb = {1845};
        ListedBundle diagonal;
        diagonal.ya = {1845 + 15};
        diagonal.yb = {1845 + 15 + 300};
        BundleRegion region(4500, 3000, ratio);
        ImageSurface oneByOne(4500, 3000, ratio);
        const auto add = [&](double xa, double xb, const ListedBundle &b) {
            QVERIFY(region.add(xa, xb, b, 0, int(b.ya.size()) - 1, kRed, [] { QFAIL("one colour"); }));
            for (std::size_t i = 0; i < b.ya.size(); ++i)
                oneByOne.Line(xa, b.ya[i], xb, b.yb[i], kRed);
        };
        const auto addAll = [&] {
            add(900, 2400, top);
            add(900, 2400, bottom);
            add(900, 2400, middle);
            add(900, 900, side);
            add(2400, 2400, side);
            add(2400 + 15, 2400 + 15 + 300, diagonal);
        };
        addAll();
        QImage filled(oneByOne.image().size(), QImage::Format_RGB32);
        filled.fill(Qt::white);
        int parts = 0;
        const std::vector<double> areas = fillOutlines(region, filled, ratio, parts);
        QCOMPARE(filled, oneByOne.image());
        QCOMPARE(parts, 1);
        QCOMPARE(std::count_if(areas.begin(), areas.end(), [](double a) { return a < 0; }), 2L);
        QCOMPARE(std::count_if(areas.begin(), areas.end(), [](double a) { return a > 0; }), ratio == 1 ? 1L + 21 : 2L);
        // In bands of a few rows, each filled on its own, the holes stay holes.
        addAll();
        QImage banded(oneByOne.image().size(), QImage::Format_RGB32);
        banded.fill(Qt::white);
        fillOutlines(region, banded, ratio, parts, 12);
        QVERIFY(parts > 4);
        QCOMPARE(banded, oneByOne.image());
    }
}

// A bundle of another colour, or one it cannot take, has the region hand
// over what it holds first, so that the figures keep their order.
void TestSurface::bundleRegionsHandOverInOrder()
{
    ListedBundle near;
    near.ya = {1500, 1510};
    near.yb = {1600, 1700};
    ListedBundle far = near;
    far.yb = {1e12, 2e12}; // further out than any line is walked
    BundleRegion region(4500, 3000, 1);
    QStringList order;
    const auto handOver = [&] {
        order << QString::number(region.colour());
        region.take(std::numeric_limits<std::size_t>::max(), [](const BundleRegion::Outlines &) {});
    };
    QVERIFY(region.add(1000, 2000, near, 0, 1, kRed, handOver));
    QVERIFY(region.add(1000, 2000, near, 0, 1, 255 + 0.4, handOver)); // another value, the same colour
    QVERIFY(order.isEmpty());
    QVERIFY(region.add(1000, 2000, near, 0, 1, kBlue, handOver));
    QCOMPARE(order, QStringList{QString::number(255 + 0.4)});
    QVERIFY(!region.add(1000, 2000, far, 0, 1, kBlue, handOver));
    QCOMPARE(order.size(), 2);
    QVERIFY(region.empty());
    QVERIFY(!region.add(1000, 2000, far, 0, 1, kBlue, handOver)); // nothing held: nothing handed over
    QCOMPARE(order.size(), 2);
}

void TestSurface::ellipseAspect()
{
    // Aspect 1 or less: the radius is horizontal. Above 1: vertical.
    ImageSurface s(4500, 3000);
    s.setFillStyle(FillStyles::Solid);
    s.setFillColor(kBlue);
    s.Circle(1500, 1500, 750, kBlue, 0.5); // 50 x 25 pixels of radius at (100, 100)
    // The points keep a few pixels away from the rim, 45 and 22 inside radii of 50 and 25, 55 and
    // 30 outside. This tests which radius is scaled and not how the edge is rounded.
    QCOMPARE(at(s, 100 + 45, 100), QColor(Qt::blue));
    QCOMPARE(at(s, 100 - 45, 100), QColor(Qt::blue));
    QCOMPARE(at(s, 100, 100 + 22), QColor(Qt::blue));
    QCOMPARE(at(s, 100, 100 + 30), QColor(Qt::white));
    QCOMPARE(at(s, 100 + 55, 100), QColor(Qt::white));

    s.Circle(3300, 1500, 750, kBlue, 2.0); // 25 x 50 pixels of radius at (220, 100)
    QCOMPARE(at(s, 220, 100 + 45), QColor(Qt::blue));
    QCOMPARE(at(s, 220, 100 - 45), QColor(Qt::blue));
    QCOMPARE(at(s, 220 + 22, 100), QColor(Qt::blue));
    QCOMPARE(at(s, 220 + 30, 100), QColor(Qt::white));
    QCOMPARE(at(s, 220, 100 + 55), QColor(Qt::white));
}

void TestSurface::pieAndRadiusLines()
{
    ImageSurface s(4500, 3000);
    s.setFillStyle(FillStyles::Solid);
    s.setFillColor(kBlue);
    // Both angles negative: the left half of the ellipse, closed and filled.
    s.CircleArc(1500, 1500, 600, kRed, -1.5707963, -4.7123889, 0.5);
    QCOMPARE(at(s, 100 - 20, 100), QColor(Qt::blue));
    QCOMPARE(at(s, 100 + 20, 100), QColor(Qt::white));
    QCOMPARE(at(s, 100, 100 - 10), QColor(Qt::red)); // the flat side
    QCOMPARE(at(s, 100, 100 + 10), QColor(Qt::red));

    // Reversed angles: the right half.
    s.CircleArc(3000, 1500, 600, kRed, -4.7123889, -1.5707963, 0.5);
    QCOMPARE(at(s, 200 + 20, 100), QColor(Qt::blue));
    QCOMPARE(at(s, 200 - 20, 100), QColor(Qt::white));

    // Positive angles: an open arc counter-clockwise from the start, no fill;
    // one negative angle adds the radius line to that end only.
    s.CircleArc(2250, 2400, 600, kBlack, 0, -1.5707963, 1.0);
    QCOMPARE(at(s, 150 + 40, 160), QColor(Qt::black));      // the arc's start at 3 o'clock
    QCOMPARE(at(s, 150, 160 - 40), QColor(Qt::black));      // its end at 12 o'clock
    QCOMPARE(at(s, 150, 160 - 20), QColor(Qt::black));      // the radius line to the end
    QCOMPARE(at(s, 150 + 20, 160), QColor(Qt::white));      // no line to the start
    QCOMPARE(at(s, 150 - 40, 160), QColor(Qt::white));      // the arc does not go round
    // The solid blue fill from above is still set, so white here shows that one radius line is not
    // enough for a pie: both angles have to be negative.
    QCOMPARE(at(s, 150 + 10, 160 - 10), QColor(Qt::white)); // and is not filled
}

void TestSurface::wideOutlineStaysInside()
{
    ImageSurface s(4500, 3000);
    s.setDrawWidth(2);
    s.setDrawStyle(DrawStyles::InsideSolid);
    s.LineBox(1500, 1500, 3000, 2250, kRed);
    // The box spans columns 100 to 200 and rows 100 to 150. The second pixel of the pen has to lie
    // inwards, so column 101 is red too, while columns 99 and 201 and rows 99 and 151 remain
    // white.
    QCOMPARE(at(s, 100, 120), QColor(Qt::red));
    QCOMPARE(at(s, 101, 120), QColor(Qt::red));
    QCOMPARE(at(s, 99, 120), QColor(Qt::white));
    QCOMPARE(at(s, 201, 120), QColor(Qt::white));
    QCOMPARE(at(s, 150, 99), QColor(Qt::white));
    QCOMPARE(at(s, 150, 151), QColor(Qt::white));
}

void TestSurface::invertIgnoresColour()
{
    ImageSurface s(4500, 3000);
    s.setFillStyle(FillStyles::Solid);
    s.setFillColor(kBlack);
    s.LineBox(3000, 0, 4500, 3000, kBlack); // right third black
    s.setDrawMode(DrawModes::Invert);
    // The pen is red, yet the line must come out black on the white part and white on the black
    // part, so the result depends on what lies beneath it and not on the colour passed in.
    s.Line(0, 1500, 4500, 1500, kRed);
    QCOMPARE(at(s, 100, 100), QColor(Qt::black));
    QCOMPARE(at(s, 250, 100), QColor(Qt::white));
    s.setDrawMode(DrawModes::CopyPen);
    // Back in CopyPen the colour counts again, and both halves get the same red.
    s.Line(0, 750, 4500, 750, kRed);
    QCOMPARE(at(s, 100, 50), QColor(Qt::red));
    QCOMPARE(at(s, 250, 50), QColor(Qt::red));
}

void TestSurface::backColorClears()
{
    ImageSurface s(4500, 3000);
    s.Line(0, 0, 4500, 3000, kRed);
    // Setting the colour clears the picture at once, without a separate call. The samples are 7
    // pixels apart but do meet the old diagonal, for example at (21, 14), so a line left standing
    // would be noticed.
    s.setBackColor(kBlack);
    QCOMPARE(s.backColor(), kBlack);
    const QImage img = s.image();
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            QCOMPARE(img.pixelColor(x, y), QColor(Qt::black));
}

void TestSurface::sharpAtDoubleRatio()
{
    ImageSurface s(4500, 3000, 2.0);
    // The ratio multiplies the pixels of the image, 300 by 200 becoming 600 by 400, while the
    // scale in twips stays as it was. Drawing code therefore needs no change for a finer screen.
    QCOMPARE(s.image().size(), QSize(600, 400));
    QCOMPARE(s.ScaleWidth(), 4500.0);
    s.Line(0, 1500, 4500, 1500, kBlack);
    // One pixel is two device pixels, and nothing is smeared beside them.
    QCOMPARE(at(s, 300, 200), QColor(Qt::black));
    QCOMPARE(at(s, 300, 201), QColor(Qt::black));
    QCOMPARE(at(s, 300, 199), QColor(Qt::white));
    QCOMPARE(at(s, 300, 202), QColor(Qt::white));
}

void TestSurface::oddInputsAreHarmless()
{
    ImageSurface s(4500, 3000);
    s.setFillStyle(FillStyles::Solid);
    const double nan = std::nan("");
    const QImage before = s.image();
    // No particular pixels are expected from these calls. They have to return in both modes, and
    // the image must keep its size.
    for (int mode : {DrawModes::CopyPen, DrawModes::Invert}) {
        s.setDrawMode(mode);
        s.Line(nan, 0, 100, 100, kRed);
        s.Line(-1e300, 1500, 1e300, 1500, nan);
        s.LineBox(-1e30, -1e30, 1e30, nan, kRed);
        s.Circle(1500, 1500, nan, kRed, 1);
        s.Circle(1500, 1500, 100, kRed, nan);
        // At 1e30 a double is so coarse that subtracting one full turn leaves the value unchanged,
        // so a loop taking off turn after turn would never end.
        s.CircleArc(1500, 1500, 100, kRed, 1e30, -1e300, 1); // folded, not stepped
        s.CircleArc(1500, 1500, 100, kRed, nan, 1, 1);
        s.Circle(1e9, 1e9, 1e9, kRed, 1);
        s.Line(0, 0, 1, 1, -5);
        s.Line(0, 0, 1, 1, 1e20);
    }
    QVERIFY(s.image().size() == before.size());
}

void TestSurface::drawsBeforeShown()
{
    QWidget window;
    window.resize(400, 300);
    CanvasWidget canvas(&window, 105, 540, 4500, 3000);
    // Position and size are given in twips and divided by 15: 105 and 540 become 7 and 36, 4500 by
    // 3000 becomes 300 by 200.
    QCOMPARE(canvas.geometry(), QRect(7, 36, 300, 200));
    Surface &s = canvas.surface();
    QCOMPARE(s.ScaleWidth(), 4500.0);
    QCOMPARE(s.ScaleHeight(), 3000.0);
    s.setBackColor(kBlack);
    s.Line(0, 1500, 4500, 1500, kRed);
    QVERIFY(!canvas.isVisible());
    // Read from the stored image before the window has been shown, so the drawing cannot depend on
    // a paint event having taken place.
    QCOMPARE(canvas.image().pixelColor(10, 100), QColor(Qt::red));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = canvas.grab().toImage();
    const qreal r = shown.devicePixelRatio();
    QCOMPARE(shown.pixelColor(int(10 * r), int(100 * r)), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(int(10 * r), int(50 * r)), QColor(Qt::black));

    // Drawn while shown and covered, kept when uncovered.
    s.Line(0, 750, 4500, 750, kBlue);
    // A child made after its parent is already visible stays hidden until show() is called on it.
    // It lies on top and hides the whole canvas for a moment, after which the canvas must still
    // have the blue line.
    QWidget cover(&window);
    cover.setGeometry(0, 0, 400, 300);
    cover.show();
    cover.hide();
    QCOMPARE(canvas.grab().toImage().pixelColor(int(10 * r), int(50 * r)), QColor(Qt::blue));
}

void TestSurface::mouseInTwips()
{
    QWidget window;
    window.resize(400, 300);
    CanvasWidget canvas(&window, 0, 0, 4500, 3000);
    QList<QList<double>> seen;
    auto log = [&](double kind) {
        return [&seen, kind](int button, int shift, double x, double y) {
            seen << QList<double>{kind, double(button), double(shift), x, y};
        };
    };
    canvas.MouseDown = log(0);
    canvas.MouseMove = log(1);
    canvas.MouseUp = log(2);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(&canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), canvas.mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                     Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
    QTest::mouseRelease(&canvas, Qt::RightButton, Qt::NoModifier, QPoint(30, 40));
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(350, -5));
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen[0], (QList<double>{0, 1, 1, 150, 300}));
    QCOMPARE(seen[1], (QList<double>{1, 3, 0, 450, 600}));
    QCOMPARE(seen[2], (QList<double>{2, 2, 0, 450, 600}));
    QCOMPARE(seen[3], (QList<double>{2, 1, 2, 5250, -75}));
}

// Widgets are created here, so the full widget application is needed and not the one without a
// GUI.
QTEST_MAIN(TestSurface)
#include "test_surface.moc"
