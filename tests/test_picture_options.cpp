// What each of the image export's options does to the PNG, SVG and PDF it
// writes: the scale, the grid left out, the crop to the fly and its measure,
// smooth drawing, the PDF page; and every picture gives its design back.
#include <QBuffer>
#include <QFile>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>

#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignFile.h"
#include "core/design/DesignRender.h"
#include "core/export/Export.h"
#include "ui/share/Printing.h"
#include "core/vector/BoundsSurface.h"
#include "core/raster/ImageSurface.h"
#include "support/Designs.h"
#include "support/Fixtures.h"
#include "support/Images.h"
#include "support/PdfReading.h"
#include "support/SvgReading.h"

namespace {
const QRectF kBoard(0, 0, kBoardWidthTwips, kBoardHeightTwips);

// What the board's image surface paints at the ratio: the picture a scale
// must give.
QImage boardAtRatio(const DesignData &d, int ratio)
{
    ImageSurface board(kBoardWidthTwips, kBoardHeightTwips, ratio);
    renderDesign(board, d);
    return board.image().convertToFormat(QImage::Format_RGB32);
}

QImage loadPng(const QString &path)
{
    QImage img;
    if (!img.load(path, "PNG"))
        return QImage();
    return img.convertToFormat(QImage::Format_RGB32);
}

QByteArray svgOf(const DesignData &d, const PictureOptions &o)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeDesignSvg(buffer, d, o);
    return bytes;
}

// The figures as drawn, without the document's own size.
QStringList figureTexts(const SvgDocument &doc, const std::function<bool(const SvgElement &)> &keep = nullptr)
{
    QStringList out;
    for (const SvgElement &e : doc.elements) {
        if (keep && !keep(e))
            continue;
        QStringList attrs;
        for (auto it = e.attributes.begin(); it != e.attributes.end(); ++it)
            attrs << it.key() + "=" + it.value();
        out << e.name + " " + attrs.join(' ');
    }
    return out;
}

// The smallest rectangle, in twips, of the pixels (at scale 1) that are not
// the background colour.
QRectF paintedTwips(const QImage &img, QRgb background)
{
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return QRectF();
    return QRectF(QPointF(left * 15.0, top * 15.0), QPointF((right + 1) * 15.0, (bottom + 1) * 15.0));
}

QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

bool onStep(double v) { return std::fmod(v, kCropStepTwips) == 0; }

// A picture at half the board's own pixel size, so that pictures of one
// board drawn by different painters, at any scale, compare by their figures.
QImage comparable(const QImage &img, int scale)
{
    return img.convertToFormat(QImage::Format_RGB32)
        .scaled(img.size() / (2 * scale), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

Q_DECLARE_METATYPE(DesignData)
Q_DECLARE_METATYPE(PictureOptions)

class TestPictureOptions : public QObject {
    Q_OBJECT
private slots:
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    void scaleDrawsFinerInEveryFormat_data();
    void scaleDrawsFinerInEveryFormat();
    void noGridLeavesTheFigures_data();
    void noGridLeavesTheFigures();
    void cropHoldsTheFlyWithinItsMargin_data();
    void cropHoldsTheFlyWithinItsMargin();
    void cropCutsTheSamePicture();
    void boundsCoverWhatIsPainted_data();
    void boundsCoverWhatIsPainted();
    void smoothAntiAliasesTheSameFigures();
    void smoothKeepsStraightLinesSharp();
    void pdfIsAVectorPageOfThePicture_data();
    void pdfIsAVectorPageOfThePicture();
    void picturesGiveTheDesignBack_data();
    void picturesGiveTheDesignBack();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestPictureOptions::scaleDrawsFinerInEveryFormat_data()
{
    QTest::addColumn<int>("scale");
    for (int s : {1, 2, 3, 5, 8})
        QTest::newRow(qPrintable(QStringLiteral("%1x").arg(s))) << s;
}

void TestPictureOptions::scaleDrawsFinerInEveryFormat()
{
    // Any whole scale: the PNG is what the board's surface draws at that
    // pixel ratio; the SVG and the PDF are the same figures, larger.
    QFETCH(int, scale);
    const DesignData d = design(QStringLiteral("倍率"), 1, everyKind());
    QVERIFY(exportPicture(path("s.png"), PictureFormat::Png, d, pictureOptions(scale)));
    const QImage png = loadPng(path("s.png"));
    QCOMPARE(png.size(), QSize(300 * scale, 200 * scale));
    const QString difference = imageDifference(png, boardAtRatio(d, scale));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    QVERIFY(exportPicture(path("s.svg"), PictureFormat::Svg, d, pictureOptions(scale)));
    const SvgDocument svg = readSvg(readAll(path("s.svg")));
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    QCOMPARE(svg.root.value("width"), QString::number(300 * scale));
    QCOMPARE(svg.root.value("height"), QString::number(200 * scale));
    QCOMPARE(svg.root.value("viewBox"), QStringLiteral("0 0 4500 3000"));
    QCOMPARE(figureTexts(svg), figureTexts(readSvg(designSvg(d))));

    QVERIFY(exportPicture(path("s.pdf"), PictureFormat::Pdf, d, pictureOptions(scale)));
    QString why;
    QCOMPARE(pdfPageSizes(path("s.pdf"), &why), (QList<QSizeF>{QSizeF(225 * scale, 150 * scale)}));
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void TestPictureOptions::noGridLeavesTheFigures_data()
{
    QTest::addColumn<DesignData>("d");
    QTest::addColumn<QRgb>("back");
    QTest::addColumn<QRgb>("grid");
    QTest::newRow("white") << design("w", 0, everyKind()) << qRgb(255, 255, 255) << qRgb(192, 192, 192);
    QTest::newRow("black") << design("k", 1, everyKind()) << qRgb(0, 0, 0) << qRgb(128, 128, 128);
}

void TestPictureOptions::noGridLeavesTheFigures()
{
    // Without the grid, every pixel the grid showed shows the background, and
    // every other pixel is as it was: the hook and the steps are untouched.
    QFETCH(DesignData, d);
    QFETCH(QRgb, back);
    QFETCH(QRgb, grid);
    QVERIFY(exportPicture(path("g.png"), PictureFormat::Png, d, pictureOptions(2, false)));
    const QImage bare = loadPng(path("g.png"));
    const QImage full = boardAtRatio(d, 2);
    QCOMPARE(bare.size(), full.size());
    int gridPixels = 0, mismatched = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) {
            gridPixels += full.pixel(x, y) == grid;
            mismatched += bare.pixel(x, y) != (full.pixel(x, y) == grid ? back : full.pixel(x, y));
        }
    QVERIFY(gridPixels > 10000);
    QCOMPARE(mismatched, 0);

    // The SVG: no grid group and no grid line; the rest figure for figure.
    const SvgDocument withGrid = readSvg(designSvg(d));
    const SvgDocument without = readSvg(svgOf(d, pictureOptions(1, false)));
    QVERIFY2(without.error.isEmpty(), qPrintable(without.error));
    QStringList groups;
    for (const SvgGroup &g : without.groups)
        groups << g.attr("id") + g.attr("class");
    QVERIFY(!groups.contains("grid"));
    QCOMPARE(groups.first(), QStringLiteral("hook"));
    QCOMPARE(int(groups.size()), int(withGrid.groups.size()) - 1);
    const auto notGrid = [&withGrid](const SvgElement &e) {
        return e.group < 0 || withGrid.groups[std::size_t(e.group)].attr("id") != QLatin1String("grid");
    };
    QCOMPARE(figureTexts(without), figureTexts(withGrid, notGrid));
    QCOMPARE(int(without.elements.size()), int(withGrid.elements.size()) - 48);
}

void TestPictureOptions::cropHoldsTheFlyWithinItsMargin_data()
{
    QTest::addColumn<DesignData>("d");
    QTest::newRow("the hook alone") << design("h", 0, {});
    QTest::newRow("every kind") << design("e", 0, everyKind());
    QTest::newRow("every kind on black") << design("k", 1, everyKind());
    QTest::newRow("a tail to the board's left edge") << design("t", 0, {tail(0)});
    // Tails past the right, top and bottom edges: the crop stops at the board.
    QTest::newRow("steps past the edges") << design("x", 0,
                                                    {stepRecord({2, 4400, 1500, 20, 20, 100, 230, 200, 0, 2, 5}),
                                                     stepRecord({2, 3000, 300, 60, 250, 80, 0, 0, 200, 0, 9})});
    // Deleted and unknown steps are drawn nowhere, so they widen nothing.
    QTest::newRow("a deleted and an unknown step far off")
        << design("d", 0,
                  {kHackle, stepRecord({10, 60, 60, 900, 600, 0, 255, 0, 0, 20, 2}),
                   stepRecord({5, 4000, 2600, 4400, 2900, 0, 255, 0, 0, 20, 2})});
}

void TestPictureOptions::cropHoldsTheFlyWithinItsMargin()
{
    // The crop against what the board paints: every pixel of the hook and
    // the steps lies inside it, and it reaches no further than the margin
    // and its step past them (nor past the board).
    QFETCH(DesignData, d);
    const QRectF area = pictureArea(d, pictureOptions(1, true, true));
    QVERIFY2(kBoard.contains(area), qPrintable(describe(area)));
    QVERIFY(onStep(area.left()) && onStep(area.top()) && onStep(area.width()) && onStep(area.height()));
    const QRgb back = d.background == 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    const QRectF painted = paintedTwips(designImage(d, pictureOptions(1, false)).convertToFormat(QImage::Format_RGB32),
                                        back);
    QVERIFY(!painted.isEmpty());
    const QString where = describe(area) + QStringLiteral(" for the figures at ") + describe(painted);
    QVERIFY2(area.contains(painted), qPrintable(where));
    // A small margin where the board leaves room: five pixels at least, a
    // grid square and a little at most.
    const double least = 75, most = 240;
    QVERIFY2(area.left() <= std::max(0.0, painted.left() - least), qPrintable(where));
    QVERIFY2(area.top() <= std::max(0.0, painted.top() - least), qPrintable(where));
    QVERIFY2(area.right() >= std::min(kBoardWidthTwips, painted.right() + least), qPrintable(where));
    QVERIFY2(area.bottom() >= std::min(kBoardHeightTwips, painted.bottom() + least), qPrintable(where));
    QVERIFY2(area.left() >= painted.left() - most && area.top() >= painted.top() - most, qPrintable(where));
    QVERIFY2(area.right() <= painted.right() + most && area.bottom() <= painted.bottom() + most, qPrintable(where));
}

void TestPictureOptions::cropCutsTheSamePicture()
{
    // A cropped picture is the whole one's part: the PNG its pixels (smooth
    // or not), the SVG the same figures with a smaller view, the PDF a page
    // the crop's size.
    const DesignData d = design("c", 1, everyKind());
    const int scale = 3;
    const QRectF area = pictureArea(d, pictureOptions(scale, true, true));
    QVERIFY(area.width() < kBoardWidthTwips && area.height() < kBoardHeightTwips);
    const QRect pixels(int(area.x() / 5), int(area.y() / 5), int(area.width() / 5), int(area.height() / 5));
    for (const bool smooth : {false, true}) {
        QVERIFY(exportPicture(path("c.png"), PictureFormat::Png, d, pictureOptions(scale, true, true, smooth)));
        const QImage whole =
            designImage(d, pictureOptions(scale, true, false, smooth)).convertToFormat(QImage::Format_RGB32);
        const QString difference = imageDifference(loadPng(path("c.png")), whole.copy(pixels));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    const SvgDocument svg = readSvg(svgOf(d, pictureOptions(scale, true, true)));
    QCOMPARE(svg.root.value("viewBox"),
             QStringLiteral("%1 %2 %3 %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()));
    QCOMPARE(svg.root.value("width"), QString::number(area.width() / 15 * scale));
    QCOMPARE(svg.root.value("height"), QString::number(area.height() / 15 * scale));
    QCOMPARE(figureTexts(svg), figureTexts(readSvg(designSvg(d))));

    QVERIFY(exportPicture(path("c.pdf"), PictureFormat::Pdf, d, pictureOptions(scale, true, true)));
    QCOMPARE(pdfPageSizes(path("c.pdf")), (QList<QSizeF>{area.size() * scale / 20}));
}

void TestPictureOptions::boundsCoverWhatIsPainted_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QVector<double>>("args");
    const int inside = DrawStyles::InsideSolid, plain = DrawStyles::Solid;
    QTest::newRow("thin line") << 1 << plain << "Line" << QVector<double>{300, 450, 1200, 900};
    QTest::newRow("wide line backwards") << 3 << plain << "Line" << QVector<double>{2400, 2000, 900, 1500};
    QTest::newRow("box, wide pen inside") << 4 << inside << "LineBox" << QVector<double>{600, 600, 1800, 1500};
    QTest::newRow("box, wide pen on its edge") << 4 << plain << "LineBox" << QVector<double>{600, 600, 1800, 1500};
    QTest::newRow("flat ellipse") << 2 << inside << "Circle" << QVector<double>{2000, 1500, 900, 0.5};
    QTest::newRow("tall ellipse") << 3 << plain << "Circle" << QVector<double>{2000, 1500, 900, 2.0};
    QTest::newRow("left half, as the bend")
        << 2 << inside << "CircleArc" << QVector<double>{2000, 1500, 900, 1.57, 4.71, 0.75};
    QTest::newRow("arc across three o'clock")
        << 2 << plain << "CircleArc" << QVector<double>{2000, 1500, 900, 5.5, 0.8, 1.0};
    QTest::newRow("pie, filled") << 1 << inside << "CircleArc" << QVector<double>{2000, 1500, 900, -0.5, -2.0, 1.0};
    QTest::newRow("arc with one radius line")
        << 2 << plain << "CircleArc" << QVector<double>{2000, 1500, 900, -2.0, 2.5, 0.6};
}

void TestPictureOptions::boundsCoverWhatIsPainted()
{
    // The measuring surface against the board's own: the box it gives is
    // the box of the pixels the figure paints, to a pixel or two.
    QFETCH(int, width);
    QFETCH(int, style);
    QFETCH(QString, figure);
    QFETCH(QVector<double>, args);
    ImageSurface painted(kBoardWidthTwips, kBoardHeightTwips);
    BoundsSurface measured(kBoardWidthTwips, kBoardHeightTwips);
    for (Surface *s : {static_cast<Surface *>(&painted), static_cast<Surface *>(&measured)}) {
        s->setDrawWidth(width);
        s->setDrawStyle(style);
        s->setFillStyle(FillStyles::Solid);
        s->setFillColor(rgbColour(0, 0, 255));
        const double ink = rgbColour(200, 0, 0);
        if (figure == "Line")
            s->Line(args[0], args[1], args[2], args[3], ink);
        else if (figure == "LineBox")
            s->LineBox(args[0], args[1], args[2], args[3], ink);
        else if (figure == "Circle")
            s->Circle(args[0], args[1], args[2], ink, args[3]);
        else
            s->CircleArc(args[0], args[1], args[2], ink, args[3], args[4], args[5]);
    }
    QVERIFY(measured.ungrouped);
    const QRectF box = *measured.ungrouped;
    // A drag outline leaves no mark on a picture, and none on the measure.
    measured.setDrawMode(DrawModes::Invert);
    measured.LineBox(0, 0, 4500, 3000, 0);
    QCOMPARE(*measured.ungrouped, box);
    const QRectF pixels = paintedTwips(painted.image().convertToFormat(QImage::Format_RGB32), qRgb(255, 255, 255));
    const QString where = describe(box) + QStringLiteral(" measured, painted ") + describe(pixels);
    QVERIFY2(box.adjusted(-30, -30, 30, 30).contains(pixels), qPrintable(where));
    QVERIFY2(pixels.adjusted(-30, -30, 30, 30).contains(box), qPrintable(where));
}

void TestPictureOptions::smoothAntiAliasesTheSameFigures()
{
    const DesignData d = design("m", 0, everyKind());
    QVERIFY(exportPicture(path("m.png"), PictureFormat::Png, d, pictureOptions(2, true, false, true)));
    const QImage smooth = loadPng(path("m.png"));
    const QImage sharp = boardAtRatio(d, 2);
    QCOMPARE(smooth.size(), sharp.size());
    // Edges in between colours: none on the board, many in the smooth picture.
    QSet<QRgb> boardColours;
    for (int y = 0; y < sharp.height(); ++y)
        for (int x = 0; x < sharp.width(); ++x)
            boardColours.insert(sharp.pixel(x, y));
    int between = 0;
    for (int y = 0; y < smooth.height(); ++y)
        for (int x = 0; x < smooth.width(); ++x)
            between += !boardColours.contains(smooth.pixel(x, y));
    QVERIFY2(between > 1000, qPrintable(QString::number(between)));
    // The same figures in the same places.
    const int strong = differingPixels(comparable(smooth, 2), comparable(sharp, 2), 64);
    const int bare = differingPixels(comparable(smooth, 2), comparable(boardAtRatio(design("o", 0, {}), 2), 2), 64);
    QVERIFY2(strong < 150 * 100 / 25 && bare > 3 * strong, qPrintable(QStringLiteral("%1 / %2").arg(strong).arg(bare)));
}

void TestPictureOptions::smoothKeepsStraightLinesSharp()
{
    // Away from the hook's curve and slants, the smooth board is the board:
    // its grid lines and the background fall on the same whole pixels.
    const DesignData d = design("g", 1, {});
    const QRectF hook = pictureArea(d, pictureOptions(1, true, true));
    for (const int scale : {1, 2, 3}) {
        const QImage smooth =
            designImage(d, pictureOptions(scale, true, false, true)).convertToFormat(QImage::Format_RGB32);
        const QImage sharp = boardAtRatio(d, scale);
        int compared = 0, differing = 0;
        for (int y = 0; y < sharp.height(); ++y)
            for (int x = 0; x < sharp.width(); ++x) {
                if (hook.contains(QPointF((x + 0.5) * 15 / scale, (y + 0.5) * 15 / scale)))
                    continue;
                ++compared;
                differing += smooth.pixel(x, y) != sharp.pixel(x, y);
            }
        QVERIFY(compared > sharp.width() * sharp.height() / 2);
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels at %2x").arg(differing).arg(scale)));
    }
}

void TestPictureOptions::pdfIsAVectorPageOfThePicture_data()
{
    QTest::addColumn<PictureOptions>("o");
    QTest::newRow("the board") << pictureOptions(1);
    QTest::newRow("twice, no grid") << pictureOptions(2, false);
    QTest::newRow("three times, cropped") << pictureOptions(3, true, true);
}

void TestPictureOptions::pdfIsAVectorPageOfThePicture()
{
    // One page the picture's size, of figures (no image), that poppler paints
    // as the board paints them.
    QFETCH(PictureOptions, o);
    const DesignData d = design(QStringLiteral("ﾊﾟｰﾏｰﾍﾞﾙ"), 1, everyKind());
    QVERIFY(exportPicture(path("v.pdf"), PictureFormat::Pdf, d, o));
    const QByteArray bytes = readAll(path("v.pdf"));
    QCOMPARE(pdfPageCount(bytes), 1);
    QVERIFY(!bytes.contains("/Subtype /Image"));
    const QImage expected = designImage(d, o).convertToFormat(QImage::Format_RGB32);
    QString why;
    QCOMPARE(pdfPageSizes(path("v.pdf"), &why), (QList<QSizeF>{QSizeF(expected.size()) * 0.75}));
    // At 96 dpi a pixel of the page is a pixel of the picture.
    const QImage page = pdfPicture(path("v.pdf"), 96, &why);
    QVERIFY2(!page.isNull(), qPrintable(why));
    QCOMPARE(page.size(), expected.size());
    // Near the picture, and far from the same part of a board without steps.
    const QRectF area = pictureArea(d, o);
    const QRect part(QPointF(area.topLeft() / 15 * o.scale).toPoint(), expected.size());
    const QImage bare = designImage(design("o", 1, {}), pictureOptions(o.scale, o.grid)).copy(part);
    const int strong = differingPixels(comparable(page, o.scale), comparable(expected, o.scale), 64);
    const int far = differingPixels(comparable(page, o.scale), comparable(bare, o.scale), 64);
    const int pixels = comparable(page, o.scale).width() * comparable(page, o.scale).height();
    QVERIFY2(strong < pixels / 25 && far > 2 * strong, qPrintable(QStringLiteral("%1 / %2").arg(strong).arg(far)));
}

void TestPictureOptions::picturesGiveTheDesignBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<PictureOptions>("o");
    QTest::newRow("PNG") << "r.png" << pictureOptions(1);
    QTest::newRow("PNG with every option") << "r.png" << pictureOptions(7, false, true, true);
    QTest::newRow("SVG") << "r.svg" << pictureOptions(1);
    QTest::newRow("SVG cropped without grid") << "r.svg" << pictureOptions(4, false, true);
    QTest::newRow("PDF") << "r.pdf" << pictureOptions(1);
    QTest::newRow("PDF with every option") << "r.pdf" << pictureOptions(8, false, true, true);
    QTest::newRow("printed to a PDF file") << "print.pdf" << pictureOptions(1);
}

void TestPictureOptions::picturesGiveTheDesignBack()
{
    // .qrw -> picture -> .qrw, byte for byte: the file saving writes, read
    // from the picture as the open command reads it.
    QFETCH(QString, file);
    QFETCH(PictureOptions, o);
    DesignData d = design(QStringLiteral("ﾏｰﾁﾌﾞﾗｳﾝ"), 1, everyKind());
    d.steps.erase(
        std::remove_if(d.steps.begin(), d.steps.end(), [](const STEPREC &r) { return isDeletedKind(r.KIND); }),
        d.steps.end());
    QByteArray saved;
    QVERIFY(writeDesignBytes(d, saved));
    writeAll(path("r.qrw"), saved);
    DesignData opened;
    QVERIFY(readDesignFile(path("r.qrw"), opened));

    const QString picture = path(file);
    if (file.startsWith("print")) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(picture);
        QVERIFY(printDesign(printer, opened));
    } else {
        PictureFormat format;
        QVERIFY(pictureFormatOf(QFileInfo(file).suffix(), format));
        QVERIFY(exportPicture(picture, format, opened, o));
    }
    DesignData back;
    QVERIFY(readDesignFile(picture, back));
    QCOMPARE(savedDesignBytes(back), saved);
    QCOMPARE(back.name, d.name);
}

QTEST_MAIN(TestPictureOptions)
#include "test_picture_options.moc"
