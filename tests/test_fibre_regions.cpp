// Tails of thousands of fibres on the surfaces other than the board's image:
// the measuring and counting surfaces take a tail's bundles whole, and the
// vector pictures (SVG, and a painter as PDF and paper have it) fill the
// region its fibres cover, pixel for pixel what the board shows at the
// picture's resolution, while a tail of an ordinary design is still drawn
// fibre by fibre, figure for figure as before.
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "core/design/DesignRender.h"
#include "core/export/Export.h"
#include "core/vector/BoundsSurface.h"
#include "core/raster/ImageSurface.h"
#include "core/vector/PainterSurface.h"
#include "core/vector/SvgSurface.h"
#include "core/surface/NullSurface.h"
#include "core/elements/Elements.h"
#include "support/Images.h"
#include "support/PdfReading.h"
#include "support/Steps.h"
#include "support/SvgReading.h"

namespace {
const double kRed = rgbColour(255, 0, 0);
const double kWhite = rgbColour(255, 255, 255);

BoardGeometry boardGeometry()
{
    BoardGeometry g;
    g.canvasWidth = 4500;
    g.canvasHeight = 3000;
    return g;
}

using Tails = std::vector<TailStep>;

void drawTails(Surface &s, const Tails &tails)
{
    for (const TailStep &t : tails)
        drawTail(s, boardGeometry(), t);
}

TailStep tailStep(float x, int16_t y, int16_t style, int16_t count, float length, float upper, float lower,
                  double colour = kRed)
{
    return TailStep{x, y, style, count, length, upper, lower, colour};
}

// Every style of a shape, from places all over the board and off it.
Tails everyStyle(int16_t count, float length, float upper, float lower)
{
    Tails t;
    const QPointF origins[] = {{2250, 1500}, {300, 2800}, {4400, 100}, {0, 0}};
    for (int16_t style = 0; style < 4; ++style)
        for (const QPointF &o : origins)
            t.push_back(tailStep(float(o.x()), int16_t(o.y()), style, count, length, upper, lower,
                                 rgbColour(40 * style, 255 - 60 * style, 90)));
    return t;
}

// The crafted tails that froze the outputs, and the hardest a search found.
void craftedRows()
{
    QTest::addColumn<Tails>("tails");
    QTest::newRow("curved, spreads 100, 190 long") << everyStyle(32767, 190, 100, 100);
    QTest::newRow("spreads 30, 100 long") << everyStyle(32767, 100, 30, 30);
    QTest::newRow("lengths and spreads 32,767") << everyStyle(32767, 32767, 32767, 32767);
    QTest::newRow("curved, spreads 32,767, 202 long") << everyStyle(32767, 202, 32767, 32767);
    QTest::newRow("sparse: from 32,768 px below to 1,244 above")
        << Tails{tailStep(1800, 1531, 2, 7441, 379, -32768, -1244), tailStep(2100, 1531, 0, 7441, 379, -32768, -1244)};
    QTest::newRow("just past an ordinary tail: 5,000 fibres") << everyStyle(5000, 190, 60, 60);
}

// Surfaces that keep to drawing a tail fibre by fibre, as they did before
// they took bundles.
class FibreByFibreSvg : public SvgSurface {
public:
    using SvgSurface::SvgSurface;
    bool takesBundles(double) const override { return false; }
};
class FibreByFibrePainter : public PainterSurface {
public:
    using PainterSurface::PainterSurface;
    bool takesBundles(double) const override { return false; }
};
class FibreByFibreBounds : public BoundsSurface {
public:
    using BoundsSurface::BoundsSurface;
    bool takesBundles(double) const override { return false; }
};
class FibreByFibreCount : public NullSurface {
public:
    bool takesBundles(double) const override { return false; }
};

// The SVG document of the tails on a white board shown at the ratio.
template <typename Svg>
QByteArray svgOf(const Tails &tails, double ratio)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Svg svg(buffer, 4500, 3000, QStringLiteral("t"), kWhite);
    svg.showArea(QRectF(0, 0, 4500, 3000), ratio);
    drawTails(svg, tails);
    svg.finish();
    return bytes;
}

// The tails drawn by a painter surface onto a white picture at the ratio,
// without smoothing, taking bundles as regions at that ratio.
template <typename Painter>
QImage paintedBy(const Tails &tails, double ratio)
{
    QImage picture(int(std::lround(300 * ratio)), int(std::lround(200 * ratio)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.scale(ratio / 15, ratio / 15);
    {
        Painter board(p, 4500, 3000);
        board.setClipping(false);
        board.setBundleRegions(ratio);
        drawTails(board, tails);
    }
    p.end();
    return picture;
}

QImage boardOf(const Tails &tails, double ratio)
{
    ImageSurface board(4500, 3000, ratio);
    drawTails(board, tails);
    return board.image();
}

QSize pictureSize(double ratio) { return QSize(int(std::lround(300 * ratio)), int(std::lround(200 * ratio))); }
} // namespace

Q_DECLARE_METATYPE(Tails)

class TestFibreRegions : public QObject {
    Q_OBJECT
private slots:
    void measuredAsFibreByFibre_data() { craftedRows(); }
    void measuredAsFibreByFibre();
    void regionsAreTheBoardsPixels_data();
    void regionsAreTheBoardsPixels();
    void ordinaryTailsKeepTheirFigures();
    void regionsLookAsTheFibres_data();
    void regionsLookAsTheFibres();
    void pdfLooksAsTheBoard();
};

// The measuring surface finds the box drawing every fibre gives, and the
// counting one the segments, from a tail's bundles.
void TestFibreRegions::measuredAsFibreByFibre()
{
    QFETCH(Tails, tails);
    for (const TailStep &t : tails) {
        BoundsSurface together(4500, 3000);
        FibreByFibreBounds oneByOne(4500, 3000);
        drawTails(together, {t});
        drawTails(oneByOne, {t});
        QCOMPARE(together.ungrouped.has_value(), oneByOne.ungrouped.has_value());
        if (together.ungrouped)
            QCOMPARE(*together.ungrouped, *oneByOne.ungrouped);
        NullSurface counted;
        FibreByFibreCount segments;
        drawTails(counted, {t});
        drawTails(segments, {t});
        QCOMPARE(counted.figures, segments.figures);
    }
}

void TestFibreRegions::regionsAreTheBoardsPixels_data()
{
    QTest::addColumn<Tails>("tails");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("part"); // the region's bytes at most this part of the fibres'
    const Tails sparse = {tailStep(1800, 1531, 2, 7441, 379, -32768, -1244),
                          tailStep(2700, 1531, 0, 7441, 379, -32768, -1244)};
    for (const double ratio : {1.0, 2.0, 1.5, 3.0}) {
        const QByteArray at = " @" + QByteArray::number(ratio);
        QTest::newRow(("curved, spreads 100" + at).constData()) << everyStyle(32767, 190, 100, 100) << ratio << 50;
        QTest::newRow(("widest" + at).constData()) << everyStyle(32767, 32767, 32767, 32767) << ratio << 50;
        QTest::newRow(("5,000 fibres" + at).constData()) << everyStyle(5000, 190, 60, 60) << ratio << 10;
        // Fibres pixels apart cost about what their segments would; two such
        // tails of one colour at three times the pixels are one region of
        // too many corners for one path.
        QTest::newRow(("sparse" + at).constData()) << sparse << ratio << 1;
    }
}

// A tail of thousands of fibres is, in an SVG and on a painter, the pixels
// the board's image at the same resolution shows: no fibre missing, none too
// many, a viewer reading every path whole, and mostly in a small part of the
// bytes its fibres would take.
void TestFibreRegions::regionsAreTheBoardsPixels()
{
    QFETCH(Tails, tails);
    QFETCH(double, ratio);
    QFETCH(int, part);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("path")));
    const QImage board = boardOf(tails, ratio);
    const QByteArray svg = svgOf<SvgSurface>(tails, ratio);
    QCOMPARE(paintSvg(svg, pictureSize(ratio)), board);
    QCOMPARE(paintedBy<PainterSurface>(tails, ratio), board);
    QVERIFY2(svg.size() * part < svgOf<FibreByFibreSvg>(tails, ratio).size(), qPrintable(QString::number(svg.size())));
}

// Tails as the tail dialog makes them (2 to 25 fibres, 35 to 190 px long,
// spreads of 1 to 60 px), and a few from files under the bound, go to the
// vector pictures fibre by fibre: the same bytes, the same pixels.
void TestFibreRegions::ordinaryTailsKeepTheirFigures()
{
    std::mt19937 rng(20270103);
    const auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    Tails tails;
    for (int i = 0; i < 60; ++i)
        tails.push_back(tailStep(float(pick(0, 4500)), int16_t(pick(0, 3000)), int16_t(i % 4), int16_t(pick(2, 25)),
                                 float(pick(35, 190)), float(pick(1, 60)), float(pick(1, 60)),
                                 rgbColour(pick(0, 255), pick(0, 255), pick(0, 255))));
    for (int16_t style = 0; style < 4; ++style)
        tails.push_back(tailStep(2250, 1500, style, 25, 190, 60, 60));
    tails.push_back(tailStep(2000, 2000, 1, 19, 32767, 32767, 32767));
    tails.push_back(tailStep(2000, 1000, 3, 85, 190, 60, 60)); // 85 fibres of 48 segments: 4,080
    for (const double ratio : {1.0, 2.0}) {
        QCOMPARE(svgOf<SvgSurface>(tails, ratio), svgOf<FibreByFibreSvg>(tails, ratio));
        QCOMPARE(paintedBy<PainterSurface>(tails, ratio), paintedBy<FibreByFibrePainter>(tails, ratio));
    }
}

void TestFibreRegions::regionsLookAsTheFibres_data()
{
    QTest::addColumn<Tails>("tails");
    QTest::addColumn<double>("ratio");
    for (const double ratio : {1.0, 2.0}) {
        const QByteArray at = " @" + QByteArray::number(ratio);
        QTest::newRow(("curved, spreads 100" + at).constData()) << everyStyle(4500, 190, 100, 100) << ratio;
        QTest::newRow(("straight, spreads 30" + at).constData()) << everyStyle(4500, 100, 30, 30) << ratio;
        QTest::newRow(("sparse" + at).constData()) << Tails{tailStep(1800, 1531, 2, 7441, 379, -32768, -1244)} << ratio;
    }
}

// What a viewer shows of the region is what a smooth painter shows of the
// fibres drawn one by one, up to the edges its smoothing softens.
void TestFibreRegions::regionsLookAsTheFibres()
{
    QFETCH(Tails, tails);
    QFETCH(double, ratio);
    const QImage region = paintSvg(svgOf<SvgSurface>(tails, ratio), pictureSize(ratio));
    QImage fibres(pictureSize(ratio), QImage::Format_RGB32);
    fibres.fill(Qt::white);
    QPainter p(&fibres);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ratio / 15, ratio / 15);
    {
        FibreByFibrePainter board(p, 4500, 3000);
        board.setClipping(false);
        drawTails(board, tails);
    }
    p.end();
    QImage blank(pictureSize(ratio), QImage::Format_RGB32);
    blank.fill(Qt::white);
    const int strong = differingPixels(halfSize(region), halfSize(fibres), 100);
    const int drawn = differingPixels(halfSize(blank), halfSize(fibres), 100);
    QVERIFY(drawn > 100);
    QVERIFY2(strong * 20 < drawn, qPrintable(QStringLiteral("%1 of %2").arg(strong).arg(drawn)));
}

// A PDF of crafted tails, as a PDF reader paints it, is the board the PNG
// shows, up to the edges its smoothing softens; a few hundred of them take
// a few hundred kilobytes.
void TestFibreRegions::pdfLooksAsTheBoard()
{
    DesignData d{QStringLiteral("crafted"), 0, craftedTails(CurvedWide, 150)};
    const std::vector<STEPREC> straight = craftedTails(FourStyles, 150);
    d.steps.insert(d.steps.end(), straight.begin(), straight.end());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("crafted.pdf"));
    QVERIFY(exportPicture(pdf, PictureFormat::Pdf, d, PictureOptions()));
    QVERIFY2(QFileInfo(pdf).size() < 300 * 1000, qPrintable(QString::number(QFileInfo(pdf).size())));
    QString why;
    const QImage read = pdfPicture(pdf, 96, &why);
    if (read.isNull())
        QSKIP(qPrintable(why));
    const QImage board = designImage(d, 1);
    QCOMPARE(read.size(), board.size());
    const QImage blank = designImage(DesignData{d.name, 0, {}}, 1);
    const int strong = differingPixels(halfSize(read.convertToFormat(QImage::Format_RGB32)), halfSize(board), 100);
    const int drawn = differingPixels(halfSize(blank), halfSize(board), 100);
    QVERIFY(drawn > 1000);
    QVERIFY2(strong * 20 < drawn, qPrintable(QStringLiteral("%1 of %2").arg(strong).arg(drawn)));
}

QTEST_MAIN(TestFibreRegions)
#include "test_fibre_regions.moc"
