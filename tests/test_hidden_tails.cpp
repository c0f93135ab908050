// Heavy tails piled on one another: every output leaves out what later tails
// paint over, so the picture is the same pixel for pixel as drawing each tail
// whole, and what an output writes stays within what its picture can show,
// however many tails lie beneath.
#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "core/design/DesignRender.h"
#include "core/export/Export.h"
#include "core/sheet/Sheet.h"
#include "core/vector/SvgSurface.h"
#include "support/Steps.h"
#include "support/SvgReading.h"
#include "support/WholeTails.h"

namespace {
// An SVG as it was written before: every tail drawn whole, in turn.
class WholeSvg : public SvgSurface {
public:
    using SvgSurface::SvgSurface;
    double coverRatio() const override { return 0; }
};

STEPREC tail(int x, int y, int upper, int lower, int length, int red, int green, int style, int count)
{
    return stepRecord({2, int16_t(x), int16_t(y), int16_t(upper), int16_t(lower), int16_t(length), int16_t(red),
                       int16_t(green), 0, int16_t(style), int16_t(count)});
}

// Heavy tails over and under one another, each partly hidden, with hackles,
// bodies and ordinary tails between them (which a later heavy tail paints
// over as well), repeats in other colours, and one wholly off the board.
std::vector<STEPREC> piled()
{
    std::vector<STEPREC> s;
    for (int k = 0; k < 24; ++k) {
        s.push_back(tail(1600 + 90 * (k % 7), 1300 + 40 * (k % 5), 60 + 20 * (k % 3), 70, 150 + 10 * (k % 4),
                         40 * (k % 6), 255 - 30 * (k % 8), k % 4, 6000 + 500 * (k % 3)));
        if (k % 5 == 1)
            s.push_back(stepRecord({0, 1000, 1400, 1799, 1600, 0, 200, 0, 0, 30, 2}));
        if (k % 5 == 3)
            s.push_back(stepRecord({1, 1600, 1400, 2399, 1600, 0, 0, 160, 0, 0, 0}));
        if (k % 6 == 2)
            s.push_back(tail(2200, 1500, 40, 40, 120, 0, 0, k % 4, 20));
    }
    const auto again = s;
    for (std::size_t i = 0; i < 8; ++i) // the first ones again, in other colours
        if (again[i].KIND == StepKinds::Tail && again[i].P2 > 100) {
            STEPREC r = again[i];
            r.RED = 250;
            r.GREEN = int16_t(10 * i);
            s.push_back(r);
        }
    s.push_back(tail(4500, 3000, 32767, 32767, 32767, 9, 9, 0, 20000));
    s.push_back(tail(2000, 1531, -32768, -1244, 379, 0, 90, 2, 7441));
    return s;
}

DesignData designOf(std::vector<STEPREC> steps, bool black = false)
{
    return DesignData{QStringLiteral("t"), int16_t(black ? 1 : 0), std::move(steps)};
}

template <typename Svg>
QByteArray svgOf(const DesignData &d, double ratio)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Svg svg(buffer, kBoardWidthTwips, kBoardHeightTwips, QStringLiteral("t"));
    svg.showArea(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips), ratio);
    renderDesign(svg, d);
    svg.finish();
    return bytes;
}

QSize pictureSize(double ratio) { return QSize(int(std::lround(300 * ratio)), int(std::lround(200 * ratio))); }

qint64 sizeOf(const QString &path) { return QFileInfo(path).size(); }
} // namespace

class TestHiddenTails : public QObject {
    Q_OBJECT

private slots:
    void samePictureAsEachTailWhole_data();
    void samePictureAsEachTailWhole();
    void hardestDesignsStaySmall_data();
    void hardestDesignsStaySmall();
};

void TestHiddenTails::samePictureAsEachTailWhole_data()
{
    QTest::addColumn<bool>("black");
    QTest::addColumn<double>("ratio");
    for (const bool black : {false, true})
        for (const double ratio : {1.0, 1.5, 2.0, 3.0})
            QTest::addRow("%s, ratio %g", black ? "black" : "white", ratio) << black << ratio;
}

// The board's image, the SVG as a viewer paints it and a painter's picture
// (PDF, paper) each show what drawing every tail whole shows; and leaving out
// the hidden pixels does leave something out.
void TestHiddenTails::samePictureAsEachTailWhole()
{
    QFETCH(bool, black);
    QFETCH(double, ratio);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("path")));
    const DesignData d = designOf(piled(), black);
    QCOMPARE(boardImage(d, ratio, false), boardImage(d, ratio, true));

    const QByteArray svg = svgOf<SvgSurface>(d, ratio), wholeSvg = svgOf<WholeSvg>(d, ratio);
    QCOMPARE(paintSvg(svg, pictureSize(ratio)), paintSvg(wholeSvg, pictureSize(ratio)));
    QVERIFY2(svg.size() < wholeSvg.size(), qPrintable(QStringLiteral("%1 of %2").arg(svg.size()).arg(wholeSvg.size())));

    QCOMPARE(painterPicture(d, ratio, false), painterPicture(d, ratio, true));
}

void TestHiddenTails::hardestDesignsStaySmall_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("curved, spreads 32,767") << int(WorstCurved);
    QTest::newRow("straight, 7,441 fibres") << int(WorstStraight);
    QTest::newRow("curved, no two alike") << int(WorstCurvedUnlike);
    QTest::newRow("straight, no two alike") << int(WorstStraightUnlike);
}

// The whole of each of the hardest designs a file can hold, through the
// picture and sheet outputs that write figures: each file within a few
// megabytes, as its board's pixels bound it (they were 0.1 to 1.7 GB).
void TestHiddenTails::hardestDesignsStaySmall()
{
    QFETCH(int, kind);
    const DesignData d = designOf(craftedTails(kind, 32767));
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("fly.svg")), pdf = dir.filePath(QStringLiteral("fly.pdf"));
    const QString sheetSvg = dir.filePath(QStringLiteral("sheet.svg")), sheetPdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(exportPicture(svg, PictureFormat::Svg, d, PictureOptions()));
    QVERIFY(exportPicture(pdf, PictureFormat::Pdf, d, PictureOptions()));
    QVERIFY(writeSheet(sheetSvg, SheetFormat::Svg, d, nullptr));
    QVERIFY(writeSheet(sheetPdf, SheetFormat::Pdf, d, nullptr));
    PictureOptions larger;
    larger.scale = 3;
    const QString svg3 = dir.filePath(QStringLiteral("fly3.svg"));
    QVERIFY(exportPicture(svg3, PictureFormat::Svg, d, larger));
    const qint64 limit = 16'000'000;
    for (const QString &path : {svg, pdf, sheetSvg, sheetPdf, svg3})
        QVERIFY2(sizeOf(path) > 0 && sizeOf(path) < limit,
                 qPrintable(QStringLiteral("%1: %2").arg(QFileInfo(path).fileName()).arg(sizeOf(path))));
}

QTEST_MAIN(TestHiddenTails)
#include "test_hidden_tails.moc"
