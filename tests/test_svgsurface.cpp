// The SVG drawing surface: one figure per drawing call, in twips, with the
// board's fill and pen rules, consecutive segments as one path, and a
// document that stays well-formed and is written as it is drawn.
#include <QBuffer>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "core/raster/ImageSurface.h"
#include "core/vector/SvgSurface.h"
#include "support/SvgReading.h"

namespace {
// Colours are held as doubles because the drawing calls take them that way, which lets a table row
// keep a colour in the same QVector<double> as its coordinates.
const double kRed = rgbColour(255, 0, 0);
const double kGreen = rgbColour(0, 255, 0);
const double kBlue = rgbColour(0, 0, 255);
const double kWhite = rgbColour(255, 255, 255);
const double kHalfPi = 1.5707963267948966;

// "key=value;key=value" from a table row.
QMap<QString, QString> attributeList(const QString &text)
{
    // Each pair is split at its first '=', so a value may hold further ones. A repeated key keeps
    // the last value, and a pair without '=' becomes its own key and value.
    QMap<QString, QString> m;
    for (const QString &pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        m.insert(pair.left(eq).trimmed(), pair.mid(eq + 1).trimmed());
    }
    return m;
}

// Spreads a row's numbers over the named call in that call's parameter order; for the two round
// figures the colour is fourth, after the radius. Nothing checks the length, so a row must supply
// five values, or seven for CircleArc. QFAIL leaves only this helper, so the calling test runs on
// and then finds no figure.
void drawCall(Surface &s, const QString &call, const QVector<double> &a)
{
    if (call == QLatin1String("Line"))
        s.Line(a[0], a[1], a[2], a[3], a[4]);
    else if (call == QLatin1String("LineBox"))
        s.LineBox(a[0], a[1], a[2], a[3], a[4]);
    else if (call == QLatin1String("Circle"))
        s.Circle(a[0], a[1], a[2], a[3], a[4]);
    else if (call == QLatin1String("CircleArc"))
        s.CircleArc(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
    else
        QFAIL(qPrintable(QStringLiteral("unknown call ") + call));
}

// An SVG surface that writes into memory; its document is read when the
// drawing is done.
class SvgCapture {
public:
    explicit SvgCapture(const QString &title = QStringLiteral("t"), double width = 4500, double height = 3000,
                        double back = kWhite)
        : buffer_(&bytes_)
    {
        // The buffer has to be open before the surface is built on it, which is why the surface
        // sits in an optional and is emplaced here instead of in the initialiser list.
        buffer_.open(QIODevice::WriteOnly);
        surface_.emplace(buffer_, width, height, title, back);
    }
    SvgSurface &surface() { return *surface_; }
    // The bytes the device has received so far.
    qint64 received() const { return bytes_.size(); }
    QByteArray document()
    {
        // Part of the output may still be held by the surface, so the document is complete only
        // after finish(). Draw everything before asking for it.
        surface_->finish();
        return bytes_;
    }

private:
    // The order of these members matters: buffer_ points to bytes_ and the surface writes to
    // buffer_. They are built from the top down and destroyed from the bottom up, so nothing
    // outlives what it refers to.
    QByteArray bytes_;
    QBuffer buffer_;
    std::optional<SvgSurface> surface_;
};

// The figures drawn after the background rectangle.
std::vector<SvgElement> figures(SvgCapture &c)
{
    // Reading the document finishes the surface, so this comes after the last drawing call. The
    // test for an empty list keeps begin() + 1 from passing the end when the document could not be
    // read.
    const SvgDocument doc = readSvg(c.document());
    std::vector<SvgElement> out(doc.elements.begin() + (doc.elements.empty() ? 0 : 1), doc.elements.end());
    return out;
}

// A mixed drawing in board settings: every kind of figure, both pen widths.
void drawSampler(Surface &s)
{
    // Works through the Surface base class so that the image surface and the SVG surface can be
    // given exactly the same calls. The settings carry over from one figure to the next, so moving
    // a call changes what later figures look like.
    s.setDrawStyle(DrawStyles::InsideSolid);
    s.setFillStyle(FillStyles::Solid);
    s.setBackColor(rgbColour(0, 0, 0));
    s.setDrawWidth(1);
    // Gives 29 vertical lines, at x = 150 to 4350. attributesArePlain relies on there being this
    // many for its lower limit on checked numbers.
    for (int i = 1; i < 30; ++i)
        s.Line(i * 150, 0, i * 150, 3000, rgbColour(128, 128, 128));
    s.setDrawWidth(2);
    s.Line(1500, 1500, 3300, 1500, rgbColour(192, 192, 192));
    s.CircleArc(1500, 1950, 600, rgbColour(192, 192, 192), 1.57, 4.71, 0.75);
    s.setDrawWidth(1);
    s.setFillColor(kRed);
    s.Circle(2300, 1500, 300, kRed, 0.5);
    s.setFillColor(kGreen);
    // Two negative angles make a closed pie, which takes the green fill. The last arc below has
    // only its end angle negative, so it gets one radius line and stays open.
    s.CircleArc(3600, 1500, 600, kGreen, -kHalfPi, -3 * kHalfPi, 0.25);
    s.setFillColor(kBlue);
    s.LineBox(300, 300, 1200, 900, rgbColour(255, 255, 0));
    s.setDrawWidth(2);
    s.CircleArc(3600, 2400, 450, kWhite, 0.5, -5.5, 1.0);
}
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. A new test needs both its declaration
// here and, if it has a table, the matching _data name.
class TestSvgSurface : public QObject {
    Q_OBJECT
private slots:
    void document_data();
    void document();
    void figure_data();
    void figure();
    void arcPath_data();
    void arcPath();
    void arcsTurnCounterClockwise();
    void backColourCoversWhatWasDrawn();
    void invertModeDrawsNothing();
    void linesShareAPath_data();
    void linesShareAPath();
    void writtenAsItIsDrawn();
    void deviceFailureIsReported();
    void numbersAsWritten_data();
    void numbersAsWritten();
    void nonFiniteFiguresAreLeftOut();
    void title_data();
    void title();
    void attributesArePlain();
    void looksLikeTheImageSurface();
    void groupsEndThePathsInThem();
    void figuresInsideAnotherDocument();
};

void TestSvgSurface::document_data()
{
    // The view box is in twips and the outer size in pixels, at 15 twips to a pixel: 4500 / 15 =
    // 300 and 3000 / 15 = 200.
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("back");
    QTest::addColumn<QString>("viewBox");
    QTest::addColumn<QString>("pixelWidth");
    QTest::addColumn<QString>("pixelHeight");
    QTest::addColumn<QString>("fill");
    QTest::newRow("board") << 4500.0 << 3000.0 << kWhite << "0 0 4500 3000"
                           << "300"
                           << "200"
                           << "#ffffff";
    QTest::newRow("small black") << 900.0 << 600.0 << 0.0 << "0 0 900 600"
                                 << "60"
                                 << "40"
                                 << "#000000";
    // A size that is no multiple of 15 keeps its fraction to three decimals: 1000 / 15 = 66.667
    // and 505 / 15 = 33.667. The three different colour parts would show a swap of red and blue.
    QTest::newRow("odd size") << 1000.0 << 505.0 << rgbColour(1, 2, 3) << "0 0 1000 505"
                              << "66.667"
                              << "33.667"
                              << "#010203";
}

void TestSvgSurface::document()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, back);
    QFETCH(QString, viewBox);
    QFETCH(QString, pixelWidth);
    QFETCH(QString, pixelHeight);
    QFETCH(QString, fill);
    SvgCapture c(QStringLiteral("fly"), width, height, back);
    const SvgDocument doc = readSvg(c.document());
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QCOMPARE(doc.rootNamespace, QStringLiteral("http://www.w3.org/2000/svg"));
    QCOMPARE(doc.root.value("viewBox"), viewBox);
    QCOMPARE(doc.root.value("width"), pixelWidth);
    QCOMPARE(doc.root.value("height"), pixelHeight);
    QVERIFY(doc.titleFirst);
    QCOMPARE(doc.title, QStringLiteral("fly"));
    // Nothing has been drawn, so the background rectangle must be there without any figure to
    // bring it about.
    QCOMPARE(doc.names(), QStringLiteral("rect"));
    const SvgElement &bg = doc.elements[0];
    QCOMPARE(bg.attr("x"), QStringLiteral("0"));
    QCOMPARE(bg.attr("y"), QStringLiteral("0"));
    QCOMPARE(bg.number("width"), width);
    QCOMPARE(bg.number("height"), height);
    QCOMPARE(bg.attr("fill"), fill);
    QVERIFY(!bg.attributes.contains("stroke"));
    QVERIFY(!doc.nested);
}

void TestSvgSurface::figure_data()
{
    // The expected column names only the attributes a row is about; figure() ignores any others
    // the element has.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVector<double>>("args");
    QTest::addColumn<int>("drawWidth");
    QTest::addColumn<int>("drawStyle");
    QTest::addColumn<int>("fillStyle");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("expected");

    const int inside = DrawStyles::InsideSolid, plain = DrawStyles::Solid;
    const int solid = FillStyles::Solid, clear = FillStyles::Transparent;
    // Fill colour is green throughout.
    QTest::newRow("thin line") << "Line" << QVector<double>{100.5, 200.25, 3000, 1500.125, kRed} << 1 << inside << solid
                               << "line"
                               << "x1=100.5;y1=200.25;x2=3000;y2=1500.125;stroke=#ff0000;stroke-width=15;"
                                  "stroke-linecap=square";
    // A pen unit is 15 twips, so width 2 gives a stroke of 30. This width expects round caps,
    // while the rows for widths 1 and 3 expect square ones.
    QTest::newRow("wide line") << "Line" << QVector<double>{0, 0, 10, 20, kBlue} << 2 << inside << solid << "line"
                               << "x1=0;y1=0;x2=10;y2=20;stroke=#0000ff;stroke-width=30;stroke-linecap=round;"
                                  "stroke-linejoin=round";
    // Coordinates are rounded to three decimals: 1/3 becomes 0.333, -1e-9 becomes 0 without a
    // minus sign, and the 0.0004 on top of 1e9 disappears without turning the number into exponent
    // form.
    QTest::newRow("thirds") << "Line" << QVector<double>{1.0 / 3, 2.0 / 3, -1e-9, 1e9 + 0.0004, 0} << 1 << inside
                            << solid << "line"
                            << "x1=0.333;y1=0.667;x2=0;y2=1000000000";
    QTest::newRow("filled box") << "LineBox" << QVector<double>{2000, 1348, 2600, 1652, kBlue} << 1 << inside << solid
                                << "rect"
                                << "x=2000;y=1348;width=600;height=304;fill=#00ff00;stroke=#0000ff;stroke-width=15";
    // An SVG rectangle cannot have a negative size, so the smaller coordinates become x and y:
    // 2600 to 2000 is written as x = 2000 and width = 600.
    QTest::newRow("box corners reversed")
        << "LineBox" << QVector<double>{2600, 1652, 2000, 1348, kBlue} << 1 << inside << solid << "rect"
        << "x=2000;y=1348;width=600;height=304";
    QTest::newRow("clear box") << "LineBox" << QVector<double>{10, 20, 30, 40, kRed} << 1 << inside << clear << "rect"
                               << "fill=none;stroke=#ff0000";
    // InsideSolid keeps the whole stroke within the box. The 30 twip pen moves each edge in by
    // half, 15, so x = 2000 + 15 and width = 600 - 30 = 570.
    QTest::newRow("wide box inside") << "LineBox" << QVector<double>{2000, 1348, 2600, 1652, kBlue} << 2 << inside
                                     << solid << "rect"
                                     << "x=2015;y=1363;width=570;height=274;stroke-width=30";
    // With the plain Solid style the same box is not moved in: the stroke is centred on the edges
    // and spills 15 twips outside them.
    QTest::newRow("wide box centred") << "LineBox" << QVector<double>{2000, 1348, 2600, 1652, kBlue} << 2 << plain
                                      << solid << "rect"
                                      << "x=2000;y=1348;width=600;height=304;stroke-width=30";
    // Half of the 45 twip pen is 22.5, more than a box 10 wide can give up. The inset stops at
    // half the shorter side, 5, and applies in both directions: x becomes 105 and y runs from 105
    // to 195. With no width left, the box is written as a line.
    QTest::newRow("box narrower than the pen inside it")
        << "LineBox" << QVector<double>{100, 100, 110, 200, kBlue} << 3 << inside << solid << "line"
        << "x1=105;y1=105;x2=105;y2=195;stroke-width=45;"
           "stroke-linecap=square;stroke=#0000ff";
    // Half of a zero width is zero, so nothing is taken off the ends and the line keeps its full
    // length, 100 to 200, despite the wide pen.
    QTest::newRow("box without width") << "LineBox" << QVector<double>{100, 100, 100, 200, kBlue} << 2 << inside
                                       << solid << "line"
                                       << "x1=100;y1=100;x2=100;y2=200;stroke-linecap=round;stroke-width=30";
    // The ends are put in rising order here too: the call goes from 300 to 100, the line from 100
    // to 300.
    QTest::newRow("box without height, thin")
        << "LineBox" << QVector<double>{300, 50, 100, 50, kRed} << 1 << inside << solid << "line"
        << "x1=100;y1=50;x2=300;y2=50;stroke-linecap=square";
    // The radius of 10 is less than half the pen, 22.5, so it stops at 0; a negative radius would
    // be invalid in SVG. Unlike a collapsed box, the figure keeps its element.
    QTest::newRow("circle smaller than the pen inside it")
        << "Circle" << QVector<double>{1000, 1000, 10, kRed, 1.0} << 3 << inside << solid << "ellipse"
        << "rx=0;ry=0";
    // An aspect below 1 shrinks the vertical radius: 300 * 0.50667 = 152.001.
    QTest::newRow("flat oval") << "Circle" << QVector<double>{2300, 1500, 300, kRed, 0.50667} << 1 << inside << solid
                               << "ellipse"
                               << "cx=2300;cy=1500;rx=300;ry=152.001;fill=#00ff00;stroke=#ff0000;stroke-width=15";
    // An aspect above 1 shrinks the horizontal radius instead, so the given radius is the longer
    // one in both cases: 100 / 5.02 = 19.92.
    QTest::newRow("tall oval") << "Circle" << QVector<double>{2100, 1500, 100, kRed, 5.02} << 1 << inside << solid
                               << "ellipse"
                               << "rx=19.92;ry=100";
    QTest::newRow("wide circle inside") << "Circle" << QVector<double>{1000, 1000, 200, kRed, 1.0} << 2 << inside
                                        << clear << "ellipse"
                                        << "rx=185;ry=185;fill=none;stroke-width=30";
    // The sign of the aspect is dropped: -0.5 gives ry = 200 * 0.5 = 100.
    QTest::newRow("negative aspect") << "Circle" << QVector<double>{1000, 1000, 200, kRed, -0.5} << 1 << inside << solid
                                     << "ellipse"
                                     << "rx=200;ry=100";
    // A solid fill is set, yet the arc must say fill=none: SVG fills an open path as if its ends
    // were joined, which would paint a segment here.
    QTest::newRow("open arc is not filled")
        << "CircleArc" << QVector<double>{1000, 1000, 200, kRed, 0, kHalfPi, 1} << 1 << inside << solid << "path"
        << "fill=none;stroke=#ff0000;stroke-width=15;stroke-linecap=square";
    QTest::newRow("arc with a radius line is open")
        << "CircleArc" << QVector<double>{1000, 1000, 200, kRed, -0.5, 2, 1} << 2 << inside << solid << "path"
        << "fill=none;stroke-width=30;stroke-linecap=round;stroke-linejoin=round";
    // A negative start and a negative end each ask for a radius line, and the two together enclose
    // an area. This is the one kind of arc that takes the fill colour.
    QTest::newRow("pie is filled") << "CircleArc"
                                   << QVector<double>{2600, 1500, 600, kRed, -kHalfPi, -3 * kHalfPi, 0.25} << 1
                                   << inside << solid << "path"
                                   << "fill=#00ff00;stroke=#ff0000";
    QTest::newRow("clear pie") << "CircleArc" << QVector<double>{2600, 1500, 600, kRed, -kHalfPi, -3 * kHalfPi, 0.25}
                               << 1 << inside << clear << "path"
                               << "fill=none";
}

void TestSvgSurface::figure()
{
    QFETCH(QString, call);
    QFETCH(QVector<double>, args);
    QFETCH(int, drawWidth);
    QFETCH(int, drawStyle);
    QFETCH(int, fillStyle);
    QFETCH(QString, element);
    QFETCH(QString, expected);
    SvgCapture c;
    SvgSurface &s = c.surface();
    s.setDrawWidth(drawWidth);
    s.setDrawStyle(drawStyle);
    s.setFillStyle(fillStyle);
    s.setFillColor(kGreen);
    drawCall(s, call, args);
    const auto figs = figures(c);
    // One drawing call must give exactly one element; outline and fill share it. Checking the
    // count first also keeps figs[0] valid below.
    QCOMPARE(int(figs.size()), 1);
    QCOMPARE(figs[0].name, element);
    const auto want = attributeList(expected);
    // The default text tells an absent attribute from one that is present but empty.
    for (auto it = want.begin(); it != want.end(); ++it)
        QCOMPARE(figs[0].attributes.value(it.key(), QStringLiteral("<missing>")), it.value());
}

void TestSvgSurface::arcPath_data()
{
    // The colour is left out of these rows, since it does not affect the path; arcPath() passes 0
    // in its place. A point at angle t is (x + rx * cos t, y - ry * sin t), with y growing
    // downwards.
    QTest::addColumn<QVector<double>>("args"); // x, y, radius, start, end, aspect
    QTest::addColumn<int>("drawWidth");
    QTest::addColumn<QString>("d");
    // The three zeros are the ellipse's rotation, the large-arc flag and the sweep flag. Sweep 0
    // runs counter-clockwise on the screen, and large-arc 0 means no single command may cover more
    // than half a turn.
    const QString a200 = QStringLiteral("A 200 200 0 0 0 ");
    QTest::newRow("quarter") << QVector<double>{1000, 1000, 200, 0, kHalfPi, 1} << 1
                             << "M 1200 1000 " + a200 + "1000 800";
    // The inset comes after the aspect: rx = 600 - 15 = 585 and ry = 600 * 0.75 - 15 = 435. Taking
    // it off the radius first would give a different ry.
    QTest::newRow("hook bend, wide pen inside") << QVector<double>{1500, 1950, 600, 1.57, 4.71, 0.75} << 2
                                                << "M 1500.466 1515 A 585 435 0 0 0 1498.602 2384.999";
    // The minus sign only asks for the radius line; the angle itself is 0.5. So the path starts at
    // the centre, goes to 1000 + 200 * cos 0.5 = 1175.517, and does not end in Z.
    QTest::newRow("radius line at the start") << QVector<double>{1000, 1000, 200, -0.5, 2.0, 1} << 1
                                              << "M 1000 1000 L 1175.517 904.115 " + a200 + "916.771 818.141";
    QTest::newRow("radius line at the end") << QVector<double>{1000, 1000, 200, 0.5, -2.0, 1} << 1
                                            << "M 1175.517 904.115 " + a200 + "916.771 818.141 L 1000 1000";
    // Z closes the pie, so the second radius line is not written out. A sweep of exactly half a
    // turn still fits in one arc command.
    QTest::newRow("pie") << QVector<double>{2600, 1500, 600, -kHalfPi, -3 * kHalfPi, 0.25} << 1
                         << "M 2600 1500 L 2600 1350 A 600 150 0 0 0 2600 1650 Z";
    // A sweep of 4.71 is more than pi, so it is cut into two equal arcs that meet at 2.355, where
    // x = 1000 + 200 * cos 2.355 = 858.748.
    QTest::newRow("more than half a turn") << QVector<double>{1000, 1000, 200, 0, 4.71, 1} << 1
                                           << "M 1200 1000 " + a200 + "858.748 858.41 " + a200 + "999.522 1199.999";
    // Equal angles mean a full circle, not an empty arc. It has to be two halves, because SVG
    // draws nothing for an arc command whose ends coincide.
    QTest::newRow("whole turn") << QVector<double>{1000, 1000, 200, 1, 1, 1} << 1
                                << "M 1108.06 831.706 " + a200 + "891.94 1168.294 " + a200 + "1108.06 831.706";
    // Angles beyond 2 pi need no special form: from 7 to 8 is a sweep of one radian, so a single
    // arc is enough.
    QTest::newRow("angles past a turn") << QVector<double>{1000, 1000, 200, 7, 8, 1} << 1
                                        << "M 1150.78 868.603 " + a200 + "970.9 802.128";
    // An end below the start gets a full turn added: 0 + 6.283 - 4.71 = 1.573, a quarter and not
    // the long way round.
    QTest::newRow("end before start wraps")
        << QVector<double>{1000, 1000, 200, 4.71, 0, 1} << 1 << "M 999.522 1199.999 " + a200 + "1200 1000";
    QTest::newRow("tall aspect") << QVector<double>{1000, 1000, 200, 0, kHalfPi, 2} << 1
                                 << "M 1100 1000 A 100 200 0 0 0 1000 800";
}

void TestSvgSurface::arcPath()
{
    QFETCH(QVector<double>, args);
    QFETCH(int, drawWidth);
    QFETCH(QString, d);
    SvgCapture c;
    SvgSurface &s = c.surface();
    s.setDrawStyle(DrawStyles::InsideSolid);
    s.setDrawWidth(drawWidth);
    s.CircleArc(args[0], args[1], args[2], 0, args[3], args[4], args[5]);
    const auto figs = figures(c);
    QCOMPARE(int(figs.size()), 1);
    QCOMPARE(figs[0].name, QStringLiteral("path"));
    // Compare by commands and numbers, not spacing.
    const auto got = readPath(figs[0].attr("d"));
    const auto want = readPath(d);
    // The commands are compared first, and a mismatch ends the test, so got has an entry for each
    // index the loop uses.
    QCOMPARE(pathOps(got), pathOps(want));
    for (std::size_t i = 0; i < want.size(); ++i)
        QCOMPARE(QVector<double>(got[i].args.begin(), got[i].args.end()),
                 QVector<double>(want[i].args.begin(), want[i].args.end()));
}

void TestSvgSurface::arcsTurnCounterClockwise()
{
    // A quarter from 3 o'clock to 12 o'clock passes the upper right, and a
    // pie from 12 to 6 o'clock is the left half: painted by an SVG renderer,
    // not read from the path text.
    SvgCapture c;
    SvgSurface &s = c.surface();
    s.setFillStyle(FillStyles::Solid);
    s.setFillColor(0);
    s.setDrawWidth(2);
    s.CircleArc(1200, 1500, 900, 0, 0, kHalfPi, 1);
    s.CircleArc(3300, 1500, 900, 0, -kHalfPi, -3 * kHalfPi, 1);
    // 300 by 200 pixels for 4500 by 3000 twips gives the 15 twips per pixel by which dark()
    // divides. The pen of width 2 is then two pixels thick, enough for a one-pixel probe to meet
    // the curve in spite of rounding.
    const QImage img = paintSvg(c.document(), QSize(300, 200));
    const auto dark = [&](double xTwips, double yTwips) {
        return qGray(img.pixel(int(xTwips / 15), int(yTwips / 15))) < 128;
    };
    // The offset of the 45 degree point on a circle of radius 900, about 636.4. The first probe is
    // at (1836, 864), which is pixel (122, 57).
    const double d = 900 / std::sqrt(2.0);
    QVERIFY(dark(1200 + d, 1500 - d));
    QVERIFY(!dark(1200 + d, 1500 + d));
    QVERIFY(!dark(1200 - d, 1500 - d));
    QVERIFY(dark(3300 - 450, 1500));  // inside the left half
    QVERIFY(!dark(3300 + 450, 1500)); // the right half stays empty
}

void TestSvgSurface::backColourCoversWhatWasDrawn()
{
    // Set before anything is drawn, the colour is the document's background;
    // set later, a new background covers every figure drawn before it.
    SvgCapture c;
    SvgSurface &s = c.surface();
    s.setBackColor(rgbColour(1, 2, 3));
    s.Line(0, 0, 100, 100, 0);
    s.LineBox(0, 0, 100, 100, 0);
    s.Circle(50, 50, 10, 0);
    s.setBackColor(rgbColour(0, 0, 0));
    QCOMPARE(s.backColor(), 0.0);
    s.CircleArc(50, 50, 10, kWhite, 0, 1);
    const QByteArray bytes = c.document();
    const SvgDocument doc = readSvg(bytes);
    // The list starts with a single rectangle: the white given at construction is replaced before
    // it reaches the document. The fifth element, index 4, is the cover written by the second
    // setBackColor, and only the arc comes after it.
    QCOMPARE(doc.names(), QStringLiteral("rect line rect ellipse rect path"));
    QCOMPARE(doc.elements[0].attr("fill"), QStringLiteral("#010203"));
    const auto cover = attributeList(QStringLiteral("x=0;y=0;width=4500;height=3000;fill=#000000"));
    for (auto it = cover.begin(); it != cover.end(); ++it)
        QCOMPARE(doc.elements[4].attr(qPrintable(it.key())), it.value());
    QVERIFY(!doc.elements[4].attributes.contains("stroke"));
    // Painted, nothing of the first figures shows.
    const QImage img = paintSvg(bytes, QSize(300, 200));
    // The white arc is drawn after the cover and lies within x = 40 to 60 twips, below pixel 5.
    // Starting at x = 10 leaves it out, so each sampled pixel must be black.
    for (int y = 0; y < 200; y += 7)
        for (int x = 10; x < 300; x += 7)
            QCOMPARE(img.pixel(x, y), qRgb(0, 0, 0));
}

void TestSvgSurface::invertModeDrawsNothing()
{
    SvgCapture c;
    SvgSurface &s = c.surface();
    s.setDrawMode(DrawModes::Invert);
    s.Line(0, 0, 100, 100, 0);
    s.LineBox(0, 0, 100, 100, 0);
    s.Circle(50, 50, 10, 0);
    s.CircleArc(50, 50, 10, 0, -1, -2);
    s.setDrawMode(DrawModes::CopyPen);
    s.Line(0, 0, 100, 100, 0);
    // Only the line drawn after the return to CopyPen is there, which also shows that invert mode
    // does not linger.
    QCOMPARE(readSvg(c.document()).names(), QStringLiteral("rect line"));
}

void TestSvgSurface::linesShareAPath_data()
{
    // Calls: r1 / b1 a red / blue line at width 1, r0 and r2 red at widths 0
    // and 2, o a circle, x a line in invert mode, n a line with an end not
    // a number, k a black background.
    QTest::addColumn<QString>("calls");
    // The number after "path:" counts the segments in that path, so "path:3" stands for three
    // calls written as one element.
    QTest::addColumn<QString>("written");
    QTest::newRow("one colour and width") << "r1 r1 r1"
                                          << "rect path:3";
    // The last red line does not go back to the first red path. Joining it there would paint it
    // under the blue line and change the drawing order.
    QTest::newRow("a colour of its own") << "r1 r1 b1 r1"
                                         << "rect path:2 path:1 path:1";
    QTest::newRow("a width of its own; 0 draws as 1") << "r1 r2 r2 r0 r1"
                                                      << "rect path:1 path:2 path:2";
    QTest::newRow("a figure between") << "r1 o r1 r1"
                                      << "rect path:1 ellipse path:2";
    // Calls that leave no figure behind must not close the open path either, so the two red lines
    // around them still share one.
    QTest::newRow("what draws nothing ends nothing") << "r1 x n r1"
                                                     << "rect path:2";
    QTest::newRow("a new background") << "r1 k r1"
                                      << "rect path:1 rect path:1";
    QTest::newRow("nothing") << ""
                             << "rect";
}

void TestSvgSurface::linesShareAPath()
{
    QFETCH(QString, calls);
    QFETCH(QString, written);
    SvgCapture c;
    SvgSurface &s = c.surface();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int n = 0;
    for (const QString &call : calls.split(' ', Qt::SkipEmptyParts)) {
        // Each call gets coordinates from its own position, counting those that draw nothing, so a
        // segment can be traced back to the call that made it.
        const double at = 100.0 * ++n;
        // The mode is set anew for each call, so that "x" affects itself alone.
        s.setDrawMode(call == "x" ? DrawModes::Invert : DrawModes::CopyPen);
        if (call == "o") {
            s.Circle(at, at, 50, kRed);
        } else if (call == "k") {
            s.setBackColor(0);
        } else {
            // The second character is the pen width; the one-letter calls have none and use 1.
            s.setDrawWidth(call.size() == 2 ? call.at(1).digitValue() : 1);
            s.Line(at, call == "n" ? nan : at + 1, at + 2, at + 3, call.startsWith('b') ? kBlue : kRed);
        }
    }
    const SvgDocument doc = readSvg(c.document());
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    // The loop below pairs segments with calls by position, so this has to hold first: a surplus
    // segment would send it past the end of the list.
    QCOMPARE(doc.writtenNames(), written);
    // Each pair is its segment, in drawing order, with its path's pen.
    n = 0;
    for (const SvgElement &e : doc.elements) {
        if (e.name != "line")
            continue;
        // Moves past the calls that wrote no segment. In "r1 o r1 r1" the second segment skips "o"
        // at index 1 and takes index 2; n then becomes 3, and the coordinates start at 300.
        while (!QStringList{"r1", "b1", "r0", "r2"}.contains(calls.split(' ')[n]))
            ++n;
        const QString call = calls.split(' ')[n++];
        const double at = 100.0 * n;
        QCOMPARE(e.number("x1"), at);
        QCOMPARE(e.number("y1"), at + 1);
        QCOMPARE(e.number("x2"), at + 2);
        QCOMPARE(e.number("y2"), at + 3);
        QCOMPARE(e.attr("stroke"), call.startsWith('b') ? QStringLiteral("#0000ff") : QStringLiteral("#ff0000"));
        // Only "r2" expects 30: "r0" is drawn with the 15 twip pen of width 1, which is why it can
        // join the path of an "r1".
        QCOMPARE(e.attr("stroke-width"), call == "r2" ? QStringLiteral("30") : QStringLiteral("15"));
        QCOMPARE(e.attr("stroke-linecap"), call == "r2" ? QStringLiteral("round") : QStringLiteral("square"));
    }
}

void TestSvgSurface::writtenAsItIsDrawn()
{
    // The device has the document's bytes while it is drawn, a path's data
    // included; the surface keeps no more than a buffer's worth.
    SvgCapture c(QStringLiteral("stream"));
    SvgSurface &s = c.surface();
    constexpr int kLines = 40000;
    qint64 seen = 0;
    for (int i = 0; i < kLines; ++i) {
        // One colour per half gives two very long paths of 20000 segments each. The test needs
        // them long: a surface that kept a path back until it ended would still hold the blue one
        // at the end.
        s.Line(i % 4500, 0, 4500 - i % 4500, 3000, i < kLines / 2 ? kRed : kBlue);
        if (i == kLines / 2)
            seen = c.received();
    }
    const qint64 beforeFinish = c.received();
    const QByteArray bytes = c.document();
    // Taken as the first blue line is drawn, when about half the document has been produced.
    // Asking for more than a third leaves room for what is still buffered.
    QVERIFY2(seen > bytes.size() / 3, qPrintable(QString::number(seen)));
    QVERIFY2(bytes.size() - beforeFinish < 128 * 1024, qPrintable(QString::number(bytes.size() - beforeFinish)));
    const SvgDocument doc = readSvg(bytes);
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QCOMPARE(doc.writtenNames(), QStringLiteral("rect path:%1 path:%1").arg(kLines / 2));
    // The last call has i = 39999, and 39999 % 4500 = 3999, so the tail of the second path has
    // arrived as well.
    QCOMPARE(doc.elements.back().number("x1"), double((kLines - 1) % 4500));
}

namespace {
// Takes the first bytes it is given, then refuses any more.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    QByteArray kept;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A write that would exceed the room is refused whole and leaves kept as it was; -1 is how a
    // QIODevice reports the error to its caller.
    qint64 writeData(const char *data, qint64 size) override
    {
        if (kept.size() + size > room_)
            return -1;
        kept.append(data, size);
        return size;
    }

private:
    qint64 room_;
};
} // namespace

void TestSvgSurface::deviceFailureIsReported()
{
    // No room at all, a stop close to the start, a stop among the many lines, and room for
    // everything. The last size must succeed, or a finish() that reports failure each time would
    // pass.
    for (const qint64 room : {qint64(0), qint64(100), qint64(70000), qint64(1) << 30}) {
        FullDevice device(room);
        SvgSurface s(device, 4500, 3000, QStringLiteral("full"));
        drawSampler(s);
        // The colour changes with each line, so no two of them share a path. That makes the output
        // long enough to overrun 70000 bytes.
        for (int i = 0; i < 20000; ++i)
            s.Line(i, 0, i, 3000, i % 2 ? kRed : kBlue);
        const bool failed = !s.finish();
        QCOMPARE(failed, room < (qint64(1) << 30));
        // Asked again, the answer stays.
        QCOMPARE(!s.finish(), failed);
        if (!failed)
            QVERIFY(readSvg(device.kept).error.isEmpty());
    }
}

void TestSvgSurface::numbersAsWritten_data()
{
    // Three decimals, halves away from zero, as the figures were always
    // written (Qt's fixed notation), trailing zeros and "-0" dropped.
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 4500.0 << "4500";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("rounds to zero from below") << -0.0004 << "0";
    // 0.0625 is 1/16, which a double holds exactly, so the third decimal is a true tie and not a
    // rounding error in the input.
    QTest::newRow("a half exactly goes up") << 0.0625 << "0.063";
    QTest::newRow("and down when negative") << -1500.0625 << "-1500.063";
    QTest::newRow("just below a half") << 0.00049999999999999 << "0";
    QTest::newRow("trailing zeros") << 1500.5 << "1500.5";
    QTest::newRow("thirds") << 2.0 / 3 << "0.667";
    QTest::newRow("carries into the whole") << 1.9996 << "2";
    // Rounding up carries through all twelve nines and adds a digit.
    QTest::newRow("large") << 999999999999.9995 << "1000000000000";
    // Doubles near 1e15 lie 0.125 apart, so the sum is 1e15 itself and the text has no decimals.
    QTest::newRow("beyond the fast range") << 1e15 + 0.0625 << "1000000000000000";
    QTest::newRow("far out") << -3.5e20 << "-350000000000000000000";
}

void TestSvgSurface::numbersAsWritten()
{
    QFETCH(double, v);
    QFETCH(QString, text);
    QCOMPARE(SvgSurface::number(v), text);
    // And the same as Qt's fixed notation over a sweep of board values.
    const auto qtText = [](double x) {
        QString t = QString::number(x, 'f', 3);
        while (t.contains('.') && (t.endsWith('0') || t.endsWith('.')))
            t.chop(1);
        return t == "-0" ? QStringLiteral("0") : t;
    };
    QCOMPARE(SvgSurface::number(v), qtText(v));
    std::mt19937_64 random(quint64(std::fabs(v) * 1000) + 1);
    std::uniform_real_distribution<double> board(-5000, 50000);
    for (int i = 0; i < 20000; ++i) {
        // Even steps round to a sixteenth. An odd number of sixteenths ends in a 5 at the fourth
        // decimal, such as 0.1875, so the sweep meets many exact ties that random values would
        // hardly ever hit.
        const double x = i % 2 ? board(random) : std::round(board(random) * 16) / 16; // sixteenths: halves
        QCOMPARE(SvgSurface::number(x), qtText(x));
    }
}

void TestSvgSurface::nonFiniteFiguresAreLeftOut()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    SvgCapture c;
    SvgSurface &s = c.surface();
    // Each of the four calls has one bad value, in a coordinate, a corner, the radius or an angle.
    // The last line is valid and shows that the surface goes on drawing after them.
    s.Line(nan, 0, 1, 1, 0);
    s.LineBox(0, inf, 1, 1, 0);
    s.Circle(0, 0, inf, 0);
    s.CircleArc(0, 0, 10, 0, nan, 1);
    s.Line(1, 2, 3, 4, 0);
    const SvgDocument doc = readSvg(c.document());
    QVERIFY(doc.error.isEmpty());
    QCOMPARE(doc.names(), QStringLiteral("rect line"));
}

void TestSvgSurface::title_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new design") << QString::fromUtf8("無題:0") << QString::fromUtf8("無題:0");
    // The name already contains "&amp;" as plain characters and must come back that way, so its
    // '&' needs escaping too. "]]>" may not stand unescaped in XML text, and "</svg>" must not end
    // the document.
    QTest::newRow("markup") << "<b>&amp; \"quoted\" 'single' ]]> </svg>"
                            << "<b>&amp; \"quoted\" 'single' ]]> </svg>";
    // XML 1.0 has no way to write U+0001 or U+001F, even escaped, so they are dropped. Tab and
    // U+007F are allowed and stay.
    QTest::newRow("control characters") << QString::fromUtf8("fly\x01\x1f\tname\x7f")
                                        << QString::fromUtf8("fly\tname\x7f");
    // This character takes two UTF-16 units. They must be kept as a pair, while the next row's
    // half on its own is no character and is dropped.
    QTest::newRow("outside the basic plane")
        << QString::fromUtf8("\xF0\x9F\x8E\xA3 fly") << QString::fromUtf8("\xF0\x9F\x8E\xA3 fly");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x"
                                    << "x";
    QTest::newRow("empty") << QString() << QString();
}

void TestSvgSurface::title()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    SvgCapture c(name);
    // A figure after the title shows that the name has not swallowed or cut off the rest of the
    // document.
    c.surface().Line(0, 0, 1, 1, 0);
    const QByteArray bytes = c.document();
    const SvgDocument doc = readSvg(bytes);
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error + "\n" + QString::fromUtf8(bytes)));
    QCOMPARE(doc.title, expected);
    QCOMPARE(doc.names(), QStringLiteral("rect line"));
    QVERIFY(doc.titleFirst);
}

void TestSvgSurface::attributesArePlain()
{
    SvgCapture c(QStringLiteral("sampler"));
    SvgSurface &s = c.surface();
    drawSampler(s);
    // Thirds, sevenths and ninths have no end in decimal, and 1e-7 would tend towards exponent
    // form, so these calls put the rounding to the test.
    s.Line(1.0 / 7, 1e-7, -1e-7, 2.0 / 3, kRed);
    s.Circle(100.0 / 3, 200.0 / 7, 50.0 / 9, kRed, 0.3);
    s.CircleArc(1000.0 / 3, 1000.0 / 7, 333.3333, kRed, -0.1234567, -2.7654321, 0.777777);
    const QByteArray bytes = c.document();
    QVERIFY(!bytes.contains("transform"));
    const SvgDocument doc = readSvg(bytes);
    QVERIFY(doc.error.isEmpty());
    QVERIFY(!doc.nested);
    // Allows at most three decimals, the last of them not zero: 0.5 and 12.125 match, while 0.50,
    // 5. and 1e-7 do not.
    const QRegularExpression plainNumber(QStringLiteral("^-?[0-9]+(\\.[0-9]{0,2}[1-9])?$"));
    const QRegularExpression colour(QStringLiteral("^#[0-9a-f]{6}$"));
    const QStringList numeric = {"x",  "y",  "width", "height", "x1", "y1",          "x2",
                                 "y2", "cx", "cy",    "rx",     "ry", "stroke-width"};
    int numbers = 0;
    for (const SvgElement &e : doc.elements) {
        for (auto it = e.attributes.begin(); it != e.attributes.end(); ++it) {
            if (numeric.contains(it.key())) {
                QVERIFY2(plainNumber.match(it.value()).hasMatch(), qPrintable(it.key() + "=" + it.value()));
                ++numbers;
            } else if (it.key() == "fill" || it.key() == "stroke") {
                QVERIFY2(it.value() == "none" || colour.match(it.value()).hasMatch(), qPrintable(it.value()));
            } else if (it.key() == "d") {
                // A value with three decimals is whole once multiplied by 1000, as 1175.517 gives
                // 1175517. The small tolerance is for binary fractions, which seldom hold such
                // values exactly.
                for (const PathCommand &c : readPath(it.value()))
                    for (double v : c.args)
                        QVERIFY2(std::fabs(v * 1000 - std::round(v * 1000)) < 1e-6, qPrintable(it.value()));
                // No SVG path command uses the letter e, so one in the data can only be an
                // exponent.
                QVERIFY2(!it.value().contains('e'), qPrintable(it.value()));
            }
        }
    }
    // Guards against a loop that checked nothing: the 29 grid lines alone bring 116 coordinates.
    QVERIFY(numbers > 100);
}

void TestSvgSurface::looksLikeTheImageSurface()
{
    // The same calls on the image surface and on the SVG surface, the SVG
    // painted by Qt's renderer: the same picture up to the edges that
    // anti-aliasing softens.
    ImageSurface image(4500, 3000);
    SvgCapture svg;
    drawSampler(image);
    drawSampler(svg.surface());
    const QImage painted = paintSvg(svg.document(), QSize(300, 200));
    const int strong = differingPixels(image.image(), painted, 100);
    // The limit is 1200 of the 60000 pixels, or two percent.
    QVERIFY2(strong < 300 * 200 / 50, qPrintable(QString::number(strong)));
    // And not by accident: a different picture differs far more.
    ImageSurface other(4500, 3000);
    other.setBackColor(0);
    // The other surface is plain black, the same background without the figures, so the difference
    // comes from the drawing itself. It must be more than five times as large.
    QVERIFY(differingPixels(other.image(), painted, 100) > 5 * strong);
}

void TestSvgSurface::groupsEndThePathsInThem()
{
    // Lines of one colour join one path, but never across a group's edge.
    SvgCapture c;
    SvgSurface &s = c.surface();
    s.Line(0, 0, 10, 10, kRed);
    s.beginGroup(FigureGroup{"grid"});
    // Has the pen of the line before the group, yet must begin a path of its own: one path element
    // cannot lie half inside a group.
    s.Line(0, 0, 10, 20, kRed);
    s.Line(0, 0, 10, 30, kRed);
    s.endGroup();
    s.beginGroup(FigureGroup{nullptr, "step", 7, "tail"});
    s.Line(0, 0, 10, 40, kRed);
    s.beginGroup(FigureGroup{nullptr, "step", 8, "body"}); // ends the one before
    s.endGroup();
    const SvgDocument doc = readSvg(c.document());
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QCOMPARE(doc.writtenNames(), QStringLiteral("rect path:1 path:2 path:1"));
    QCOMPARE(int(doc.groups.size()), 3);
    QCOMPARE(doc.groups[0].attr("id"), QStringLiteral("grid"));
    // The count is of segments: the two lines are one written path but count as two.
    QCOMPARE(doc.groups[0].count, 2);
    QCOMPARE(doc.groups[1].attr("class") + doc.groups[1].attr("data-step") + doc.groups[1].attr("data-kind"),
             QStringLiteral("step7tail"));
    QCOMPARE(doc.groups[1].count, 1);
    // The third group closes without a figure and must still appear in the document, with its
    // count at zero.
    QCOMPARE(doc.groups[2].count, 0);
    // The line drawn before the first group belongs to none, which is shown as -1.
    QCOMPARE(doc.elements[1].group, -1);
    QVERIFY(!doc.nested);
}

void TestSvgSurface::figuresInsideAnotherDocument()
{
    // A board among others on a page: the surface writes its background and
    // figures where the page's writer stands, and ends only what it opened.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SvgWriter page(buffer);
    page.declaration();
    page.start("svg");
    page.attribute("xmlns", "http://www.w3.org/2000/svg");
    page.start("g");
    page.attribute("class", "panel");
    {
        // Built on the page's writer instead of a device, and without a title. The inner scope
        // ends the surface before the page goes on writing through the same writer.
        SvgSurface board(page, 900, 600, 0.0);
        board.beginGroup(FigureGroup{"hook"});
        board.Line(0, 0, 900, 600, kRed);
        QVERIFY(board.finish()); // closes the hook group, nothing more
    }
    // Closes the panel group, which the board must have left open. Had the board closed it, this
    // call would end the svg element and the rectangle below would not come out as "svg/rect".
    page.end();
    page.start("rect");
    page.attribute("width", 5.0);
    page.end();
    page.end();
    QVERIFY(page.flush());
    QXmlStreamReader r(bytes);
    QStringList path; // each element with its ancestors
    QStringList seen;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // The names still open form a stack, so the joined text shows where each element sits
            // as well as the order of the elements.
            path << r.name().toString();
            seen << path.join('/');
        } else if (r.isEndElement()) {
            path.removeLast();
        }
    }
    QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
    QCOMPARE(seen, (QStringList{"svg", "svg/g", "svg/g/rect", "svg/g/g", "svg/g/g/path", "svg/rect"}));
    // Only a surface that owns its document writes a title; inside a page it would land in the
    // middle of the panel.
    QVERIFY(!bytes.contains("<title"));
    QVERIFY(bytes.contains("fill=\"#000000\""));
}

// Supplies main() and runs the class. As the class is declared in this source file, its moc output
// has to be included below for the slots to be found.
QTEST_MAIN(TestSvgSurface)
#include "test_svgsurface.moc"
