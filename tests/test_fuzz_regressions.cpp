// Inputs the fuzz targets found, kept so that what they showed stays mended:
// far-reaching tail strokes from foreign design files must not spend their
// time on segments that cannot touch the board, and the board must look as
// if every segment had been drawn.
#include <QFile>
#include <QtTest>

#include "app/SharedState.h"
#include "design/Board.h"
#include "design/DesignFile.h"
#include "platform/ImageSurface.h"
#include "render/Renderers.h"
#include "support/BoardGeometry.h"
#include "support/RecordingSurface.h"

namespace {
// Counts segments, and those lying wholly outside the canvas by more than
// a pen's reach: they cannot change a pixel of it.
class OffCanvasCounter : public Surface {
public:
    OffCanvasCounter(double w, double h) : w_(w), h_(h) {}
    void Line(double x1, double y1, double x2, double y2, double) override
    {
        ++segments;
        const double pad = 2.0 * 15.0 * std::max(1, drawWidth()) + 30.0;
        if (std::max(x1, x2) < -pad || std::min(x1, x2) > w_ + pad || std::max(y1, y2) < -pad
            || std::min(y1, y2) > h_ + pad)
            ++offCanvas;
    }
    void LineBox(double, double, double, double, double) override {}
    void Circle(double, double, double, double, double) override {}
    void CircleArc(double, double, double, double, double, double, double) override {}
    void setBackColor(double c) override { back_ = c; }
    double backColor() const override { return back_; }
    double ScaleWidth() const override { return w_; }
    double ScaleHeight() const override { return h_; }
    long segments = 0, offCanvas = 0;

private:
    double w_, h_, back_ = 0;
};

QString dataFile(const char *name)
{
    return QDir(qEnvironmentVariable("QUOBRINT_TEST_DATA")).absoluteFilePath(QLatin1String("fuzz/") + QLatin1String(name));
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
    OffCanvasCounter board(4500, 3000);
    CURVELINE(board, float(from.x()), float(from.y()), float(to.x()), float(to.y()), 60, 0.0);
    QVERIFY(board.segments > 0);
    QCOMPARE(board.offCanvas, 0L);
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
    QCOMPARE(readDesignBytes(f.readAll(), d), DesignFileError::None);
    QCOMPARE(int(d.steps.size()), 2);
    QCOMPARE(int(d.steps[0].KIND), 2);
    QCOMPARE(int(d.steps[0].P2), 19201);
    CURDESIGN = 0;
    for (const STEPREC &s : d.steps)
        STEPTABLE.at(0, STEPTABLE.appendRow(0)) = s;

    OffCanvasCounter board(4500, 3000);
    DRAWBOARD(board, 7, 8, 0);
    RecordingList list;
    REDRAWSTEPS(DesignCanvas{board, list});
    QVERIFY(!list.items.isEmpty());
    QCOMPARE(list.items.first(), QStringLiteral("Tail"));
    QVERIFY(board.segments > 19201);
    QCOMPARE(board.offCanvas, 0L);
}

QTEST_MAIN(TestFuzzRegressions)
#include "test_fuzz_regressions.moc"
