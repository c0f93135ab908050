// Inputs the fuzz targets found, kept so that what they showed stays mended:
// far-reaching tail strokes from foreign design files must not spend their
// time on segments that cannot touch the board, and the board must look as
// if every segment had been drawn; pictures must be refused for their reason.
#include <QFile>
#include <QtTest>

#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignFile.h"
#include "core/raster/ImageSurface.h"
#include "core/elements/Strokes.h"
#include "ui/elements/Renderers.h"
#include "support/BoardGeometry.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/RecordingSurface.h"
#include "support/SlotSteps.h"
#include "support/Steps.h"

namespace {
// Counts a surface's segments, and those lying wholly outside the canvas
// by more than a pen's reach: they cannot change a pixel of it.
struct OffCanvasCounter {
    RecordingSurface board;
    long segments = 0, offCanvas = 0;

    OffCanvasCounter(double w, double h) : board(w, h)
    {
        board.keep = false;
        board.watch = [this, w, h](const SurfaceCall &c) {
            if (c.name != QLatin1String("Line"))
                return;
            ++segments;
            const double pad = 2.0 * 15.0 * std::max(1, board.drawWidth()) + 30.0;
            const double x1 = c.args[0], y1 = c.args[1], x2 = c.args[2], y2 = c.args[3];
            if (std::max(x1, x2) < -pad || std::min(x1, x2) > w + pad || std::max(y1, y2) < -pad
                || std::min(y1, y2) > h + pad)
                ++offCanvas;
        };
    }
};

// Passes every call on to a board, counting segments and bundles of them; it
// can hide from the renderers which pixels the board paints, so that they
// draw every fibre, segment by segment.
class Forwarding : public Surface {
public:
    Forwarding(ImageSurface &board, bool showPixels) : board_(board), showPixels_(showPixels) {}
    void Line(double x1, double y1, double x2, double y2, double c) override
    {
        ++segments;
        board_.Line(x1, y1, x2, y2, c);
    }
    void LineBox(double x1, double y1, double x2, double y2, double c) override { board_.LineBox(x1, y1, x2, y2, c); }
    void Circle(double x, double y, double r, double c, double a) override { board_.Circle(x, y, r, c, a); }
    void CircleArc(double x, double y, double r, double c, double s, double e, double a) override
    {
        board_.CircleArc(x, y, r, c, s, e, a);
    }
    void setBackColor(double c) override { board_.setBackColor(c); }
    double backColor() const override { return board_.backColor(); }
    double ScaleWidth() const override { return board_.ScaleWidth(); }
    double ScaleHeight() const override { return board_.ScaleHeight(); }
    bool pixelOf(double x, double y, long long &px, long long &py) const override
    {
        return showPixels_ && board_.pixelOf(x, y, px, py);
    }
    void LineBundle(double xa, double xb, const SegmentBundle &b, int first, int last, double c) override
    {
        ++bundles;
        bundled += last - first + 1;
        board_.LineBundle(xa, xb, b, first, last, c);
    }
    long segments = 0, bundles = 0, bundled = 0;

private:
    ImageSurface &board_;
    bool showPixels_;
};

QString dataFile(const char *name)
{
    return QDir(qEnvironmentVariable("QUOBRINT_TEST_DATA"))
        .absoluteFilePath(QLatin1String("fuzz/") + QLatin1String(name));
}
} // namespace

class TestFuzzRegressions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void farStrokeStopsAtTheCanvas_data();
    void farStrokeStopsAtTheCanvas();
    void farTailLooksFullyDrawn_data();
    void farTailLooksFullyDrawn();
    void manyCurvedFibresFromAFile();
    void fibresTogetherLookAsOneByOne_data();
    void fibresTogetherLookAsOneByOne();
    void craftedDesignsLookAsOneByOne_data();
    void craftedDesignsLookAsOneByOne();
    void picturesRefusedAsTheyWere_data();
    void picturesRefusedAsTheyWere();
};

void TestFuzzRegressions::init()
{
    clearSharedState();
    setBoardGeometry();
    STEPTABLE.reset();
}

void TestFuzzRegressions::farStrokeStopsAtTheCanvas_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("flat, far right") << QPointF(2000, 1500) << QPointF(2000 + 491505, 1600);
    QTest::newRow("flat, far left") << QPointF(2000, 1500) << QPointF(2000 - 491505, 1400);
    QTest::newRow("out through the bottom") << QPointF(1000, 1500) << QPointF(1000 + 2850, 1500 + 491505);
    QTest::newRow("out through the top") << QPointF(4000, 1500) << QPointF(4000 - 2850, 1500 - 491505);
}

void TestFuzzRegressions::farStrokeStopsAtTheCanvas()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    OffCanvasCounter counter(4500, 3000);
    CURVELINE(counter.board, float(from.x()), float(from.y()), float(to.x()), float(to.y()), 60, 0.0);
    QVERIFY(counter.segments > 0);
    QCOMPARE(counter.offCanvas, 0L);
}

void TestFuzzRegressions::farTailLooksFullyDrawn_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<float>("length");
    QTest::addColumn<float>("spread");
    QTest::newRow("curved left, longest") << 1 << 32767.f << 60.f;
    QTest::newRow("curved right, longest") << 3 << 32767.f << 60.f;
    QTest::newRow("curved right, steep") << 3 << 50.f << 32767.f;
    QTest::newRow("curved left, steep") << 1 << 50.f << 32767.f;
}

// Whatever a stroke leaves out must be what could not show: the board is
// the same as when every segment of the full strokes is drawn on it.
void TestFuzzRegressions::farTailLooksFullyDrawn()
{
    QFETCH(int, style);
    QFETCH(float, length);
    QFETCH(float, spread);
    TAILSTYLE = int16_t(style);
    TAILCOUNT = 25;
    TAILLENGTH = length;
    TAILUPPER = TAILLOWER = spread;
    const double colour = rgbColour(200, 30, 90);

    ImageSurface drawn(4500, 3000);
    int16_t y = 1500;
    float x = 2200;
    QVERIFY(!DRAWTAIL(drawn, nullptr, y, x, colour));

    // A canvas too large to leave gets every segment; replay them on a board.
    RecordingSurface everything(1e12, 1e12);
    y = 1500;
    x = 2200;
    QVERIFY(!DRAWTAIL(everything, nullptr, y, x, colour));
    ImageSurface full(4500, 3000);
    for (const SurfaceCall &c : everything.only(QStringLiteral("Line")))
        full.Line(c.args[0], c.args[1], c.args[2], c.args[3], c.args[4]);

    QVERIFY(full.image() != ImageSurface(4500, 3000).image()); // something shows
    QCOMPARE(drawn.image(), full.image());
}

// A foreign file's tail of 19,201 curved fibres, 1,900 pixels long, made
// opening it take far longer than a second.
void TestFuzzRegressions::manyCurvedFibresFromAFile()
{
    QFile f(dataFile("designfile-timeout-many-curved-fibres.qrw"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    DesignData d;
    QVERIFY(readDesignBytes(f.readAll(), d));
    QCOMPARE(int(d.steps.size()), 2);
    QCOMPARE(int(d.steps[0].KIND), 2);
    QCOMPARE(int(d.steps[0].P2), 19201);
    CURDESIGN = 0;
    putSteps(0, d.steps);

    OffCanvasCounter counter(4500, 3000);
    DRAWBOARD(counter.board, kBlackBoard);
    RecordingList list;
    REDRAWSTEPS(DesignCanvas{counter.board, list});
    QVERIFY(!list.items.isEmpty());
    QCOMPARE(list.items.first(), QStringLiteral("Tail"));
    QVERIFY(counter.segments > 19201);
    QCOMPARE(counter.offCanvas, 0L);
}

void TestFuzzRegressions::fibresTogetherLookAsOneByOne_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("count");
    QTest::addColumn<float>("length");
    QTest::addColumn<float>("upper");
    QTest::addColumn<float>("lower");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("ratio"); // the board's pixel ratio
    const QPoint middle(2200, 1500);
    QTest::newRow("curved left, longest") << 1 << 32767 << 32767.f << 60.f << 60.f << middle << 1.0;
    QTest::newRow("curved right, longest") << 3 << 32767 << 32767.f << 1.f << 1.f << middle << 1.0;
    QTest::newRow("curved, widest spread") << 3 << 32767 << 32767.f << 32767.f << 32767.f << middle << 1.0;
    QTest::newRow("curved, spread reversed") << 1 << 32767 << 32767.f << -32768.f << 200.f << middle << 1.0;
    QTest::newRow("curved, short and steep") << 1 << 32767 << 35.f << 32767.f << 32767.f << middle << 1.0;
    QTest::newRow("curved, from the corner") << 3 << 5000 << 2000.f << 1250.f << 0.f << QPoint(0, 3000) << 1.0;
    // Found by the fuzzer: fibres a pixel and a half apart where they end,
    // rising out through the top of the board a little way from the origin.
    QTest::newRow("curved, out through the top") << 3 << 4001 << 703.f << 6000.f << 0.f << QPoint(220, 3000) << 1.0;
    QTest::newRow("curved, flat middle fibre") << 3 << 4001 << 300.f << 2.f << 2.f << middle << 1.0;
    QTest::newRow("curved, program's own") << 1 << 25 << 190.f << 60.f << 60.f << middle << 1.0;
    // The crafted files that froze the program, and the slowest tail a
    // search of random ones found: fanned wide, short, seen from its side.
    QTest::newRow("curved, crafted: 100 up and down, 190 long")
        << 3 << 32767 << 190.f << 100.f << 100.f << middle << 1.0;
    QTest::newRow("straight, crafted: 30 up and down, 100 long")
        << 0 << 32767 << 100.f << 30.f << 30.f << middle << 1.0;
    QTest::newRow("curved, crafted: 30 up and down, 100 long") << 1 << 32767 << 100.f << 30.f << 30.f << middle << 1.0;
    QTest::newRow("straight, fanned wide and short")
        << 2 << 7441 << 379.f << -32768.f << -1244.f << QPoint(1800, 1531) << 1.0;
    QTest::newRow("straight left, longest") << 0 << 32767 << 32767.f << 60.f << 60.f << middle << 1.0;
    QTest::newRow("straight right, widest spread") << 2 << 32767 << 32767.f << 32767.f << 32767.f << middle << 1.0;
    QTest::newRow("straight, many on few pixels") << 2 << 32767 << 190.f << 3.f << 4.f << QPoint(4500, 0) << 1.0;
    QTest::newRow("straight, program's own") << 0 << 25 << 35.f << 1.f << 1.f << middle << 1.0;
    // Pens of two device pixels, at whole and fractional ratios.
    for (const qreal ratio : {2.0, 1.5}) {
        const QByteArray at = " @" + QByteArray::number(ratio);
        QTest::newRow(("curved left, long" + at).constData())
            << 1 << 4001 << 32767.f << 60.f << 60.f << middle << ratio;
        QTest::newRow(("curved, wide spread" + at).constData())
            << 3 << 4001 << 32767.f << 4000.f << 4000.f << middle << ratio;
        QTest::newRow(("curved, out through the top" + at).constData())
            << 3 << 2001 << 703.f << 3000.f << 0.f << QPoint(220, 3000) << ratio;
        QTest::newRow(("straight, many on few pixels" + at).constData())
            << 2 << 4001 << 190.f << 3.f << 4.f << QPoint(4500, 0) << ratio;
        QTest::newRow(("straight, wide spread" + at).constData())
            << 0 << 2001 << 32767.f << 2000.f << 2000.f << middle << ratio;
        QTest::newRow(("curved, crafted" + at).constData()) << 1 << 8001 << 190.f << 100.f << 100.f << middle << ratio;
        QTest::newRow(("straight, fanned wide and short" + at).constData())
            << 2 << 7441 << 379.f << -32768.f << -1244.f << QPoint(1800, 1531) << ratio;
    }
}

// On a board a tail's fibres go to the surface together, as at most one
// bundle for each segment of a fibre, and the board shows what drawing
// every fibre, segment by segment, shows.
void TestFuzzRegressions::fibresTogetherLookAsOneByOne()
{
    QFETCH(int, style);
    QFETCH(int, count);
    QFETCH(float, length);
    QFETCH(float, upper);
    QFETCH(float, lower);
    QFETCH(QPoint, origin);
    QFETCH(qreal, ratio);
    TAILSTYLE = int16_t(style);
    TAILCOUNT = int16_t(count);
    TAILLENGTH = length;
    TAILUPPER = upper;
    TAILLOWER = lower;
    const double colour = rgbColour(20, 130, 90);
    long bundles = 0;
    const auto draw = [&](bool showPixels, long &segments) {
        ImageSurface board(4500, 3000, ratio);
        board.Line(0, 1500, 4500, 1500, rgbColour(200, 0, 0)); // something to paint over
        Forwarding canvas(board, showPixels);
        int16_t y = int16_t(origin.y());
        float x = float(origin.x());
        DRAWTAIL(canvas, nullptr, y, x, colour);
        segments = canvas.segments;
        bundles += canvas.bundles;
        return board.image();
    };
    long alone = 0, every = 0;
    const QImage together = draw(true, alone), full = draw(false, every);
    QCOMPARE(together, full);
    QVERIFY(every > 0);
    QCOMPARE(alone, 0L);
    QVERIFY(bundles > 0);
    QVERIFY2(bundles <= 80, qPrintable(QString("%1 bundles").arg(bundles)));
}

void TestFuzzRegressions::craftedDesignsLookAsOneByOne_data()
{
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("background"); // PALETTE16 numbers of the board: 15 white, 0 black
    QTest::newRow("curved, 100 up and down, 190 long") << 100 << 100 << 190 << 15;
    QTest::newRow("four styles, 30 up and down, 100 long") << 30 << 30 << 100 << 15;
    QTest::newRow("lengths and spreads 32,767") << 32767 << 32767 << 32767 << 15;
    QTest::newRow("lengths and spreads 32,767, black") << 32767 << 32767 << 32767 << 0;
}

// The crafted files' steps, tails of 32,767 fibres one over another in
// colours of their own, redrawn as the design window redraws them: the board
// is the one drawing every fibre of every tail gives.
void TestFuzzRegressions::craftedDesignsLookAsOneByOne()
{
    QFETCH(int, upper);
    QFETCH(int, lower);
    QFETCH(int, length);
    QFETCH(int, background);
    std::vector<STEPREC> steps;
    for (int k = 0; k < 5; ++k) {
        const int style = length == 190 ? (k % 2 ? 3 : 1) : k % 4;
        steps.push_back(stepRecord({2, int16_t(600 + (k * 7 * 53) % 3300), int16_t(300 + (k * 13 * 31) % 2400),
                                    int16_t(upper), int16_t(lower), int16_t(length), int16_t((k * 37) % 256),
                                    int16_t((k * 11) % 256), int16_t(k * 5), int16_t(style), 32767}));
    }
    CURDESIGN = 0;
    putSteps(0, steps);
    const auto draw = [&](bool showPixels) {
        ImageSurface board(4500, 3000);
        Forwarding canvas(board, showPixels);
        DRAWBOARD(canvas, background == 15 ? kWhiteBoard : kBlackBoard);
        RecordingList list;
        REDRAWSTEPS(DesignCanvas{canvas, list});
        return board.image();
    };
    QCOMPARE(draw(true), draw(false));
}

// Pictures the readers of carried designs were fuzzed with: each is
// refused, for its reason.
void TestFuzzRegressions::picturesRefusedAsTheyWere_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("problem");
    // Its design element holds "g": the base64 decoder took it for a design of no bytes.
    QTest::newRow("a design of one character")
        << dataFile("svg-carrier-design-of-one-character.svg") << int(PictureProblem::NotBase64);
}

void TestFuzzRegressions::picturesRefusedAsTheyWere()
{
    QFETCH(QString, file);
    QFETCH(int, problem);
    DesignData d;
    PictureProblem why = PictureProblem::None;
    DesignFileError error = DesignFileError::None;
    QVERIFY(!readDesignFile(file, d, &error, nullptr, nullptr, &why));
    QCOMPARE(error, DesignFileError::NotDesignFile);
    QCOMPARE(int(why), problem);
    QByteArray carried;
    QCOMPARE(findCarriedDesign(readAll(file), carried), CarriedDesign::Refused);
    QVERIFY(carried.isEmpty());
}

QTEST_MAIN(TestFuzzRegressions)
#include "test_fuzz_regressions.moc"
