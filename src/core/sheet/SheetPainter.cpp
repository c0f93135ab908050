#include "core/sheet/SheetPainter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

#include "core/design/Board.h"
#include "core/design/DesignRender.h"
#include "core/raster/ImageSurface.h"
#include "core/vector/PainterSurface.h"
#include "core/surface/TwipFigures.h"
#include "core/surface/NullSurface.h"

namespace {
const QColor kFrame(0x8c, 0x8c, 0x8c);

QColor colourOf(double value) { return TwipFigures::toQColor(value); }

void paintText(QPainter &p, const SheetItem &item)
{
    if (item.text.isEmpty())
        return;
    // Drawn at the device's own size rather than scaled down from twips: a
    // scaled painter draws glyphs as outlines, which loses the bold that the
    // fonts (with no bold face of their own) are given.
    const QTransform t = p.transform();
    const double scale = t.m11();
    const QFont font = sheetFont(int(std::lround(item.fontSize * scale)), item.bold);
    const QPointF at = t.map(QPointF(item.box.left(), item.baseline));
    p.save();
    p.resetTransform();
    p.setFont(font);
    p.setPen(colourOf(item.colour));
    double x = at.x();
    if (item.align != SheetAlign::Left) {
        const double w = QFontMetricsF(font).horizontalAdvance(item.text);
        const double right = t.map(item.box.topRight()).x(), centre = t.map(item.box.center()).x();
        x = item.align == SheetAlign::Right ? right - w : centre - w / 2;
    }
    p.drawText(QPointF(x, at.y()), item.text);
    p.restore();
}

// A hairline: the thinnest line the device draws.
QPen hairline(const QColor &c)
{
    QPen pen(c, 0);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

QColor sheetVeil(const DesignData &drawn) { return drawn.background == 1 ? QColor(Qt::black) : QColor(Qt::white); }

void fadePicture(QImage &picture, const QColor &background)
{
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    // Each channel moved toward the background's, as a veil of that opacity
    // moves it.
    const int keep = int(std::lround((1 - kSheetFade) * 256)), veil = 256 - keep;
    const int br = background.red() * veil, bg = background.green() * veil, bb = background.blue() * veil;
    for (int y = 0; y < picture.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgb((qRed(c) * keep + br + 128) >> 8, (qGreen(c) * keep + bg + 128) >> 8,
                           (qBlue(c) * keep + bb + 128) >> 8);
        }
    }
}

void paintSheetPage(QPainter &p, const SheetLayout &layout, int page, const SheetBoards &boards)
{
    if (page < 0 || page >= int(layout.pages.size()))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double halfPixel = 0.5 / std::max(1e-9, p.transform().m11());
    for (const SheetItem &item : layout.pages[std::size_t(page)].items) {
        switch (item.kind) {
        case SheetItemKind::Text:
            paintText(p, item);
            break;
        case SheetItemKind::Board:
            p.save();
            p.setClipRect(item.box, Qt::IntersectClip);
            boards(p, item);
            p.restore();
            // Just outside the board, so that it covers none of its pixels.
            p.setPen(hairline(kFrame));
            p.setBrush(Qt::NoBrush);
            p.drawRect(item.box.adjusted(-halfPixel, -halfPixel, halfPixel, halfPixel));
            break;
        case SheetItemKind::Swatch:
            p.setPen(hairline(kFrame));
            p.setBrush(colourOf(item.colour));
            p.drawRect(item.box);
            break;
        case SheetItemKind::Marker:
            p.setPen(Qt::NoPen);
            p.setBrush(colourOf(item.colour));
            p.drawRect(item.box);
            break;
        }
    }
    p.restore();
}

bool paintSheet(QPagedPaintDevice &device, int resolution, const SheetLayout &layout, WorkProgress *work,
                const std::function<void()> &abandon)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    // The painter in twips.
    const double scale = resolution / 1440.0;
    for (int page = 0; page < int(layout.pages.size()); ++page) {
        if (page > 0 && !device.newPage()) {
            p.end();
            return false;
        }
        p.save();
        p.scale(scale, scale);
        paintSheetPage(p, layout, page, [&layout, work](QPainter &q, const SheetItem &board) {
            if (!work || work->carryOn())
                paintVectorBoard(q, layout, board, work);
        });
        p.restore();
        if (work && work->stopped()) {
            if (abandon)
                abandon();
            p.end();
            return false;
        }
    }
    const bool ended = p.end();
    if (work) // the document's finish, counted as a drawing of the design
        work->carryOn(drawingWork(layout.drawn));
    return ended;
}

void paintVectorBoard(QPainter &p, const SheetLayout &layout, const SheetItem &board, WorkProgress *work)
{
    // Figures drawn exactly, as a printer draws them: no smoothing of their
    // pixel edges either.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(board.box.topLeft());
    p.scale(board.box.width() / kBoardWidthTwips, board.box.height() / kBoardHeightTwips);
    // The page clips each board once; a clip a figure would be written out
    // figure by figure. Each surface hands over its last figures as it goes,
    // before the painter's state is put back.
    const auto surface = [&p](auto &&draw) {
        PainterSurface s(p, kBoardWidthTwips, kBoardHeightTwips);
        s.setClipping(false);
        s.setBundleRegions(1);
        draw(s);
    };
    if (board.role == SheetRole::FinishedFly) {
        surface([&](Surface &s) { renderDesign(s, layout.drawn, true, work); });
    } else {
        surface([&](Surface &s) { renderDesign(s, layout.firstSteps(board.steps - 1), true, work); });
        QColor veil = sheetVeil(layout.drawn);
        veil.setAlphaF(float(kSheetFade));
        p.fillRect(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips), veil);
        if (!work || work->carryOn(1))
            surface([&](Surface &s) { renderLastStep(s, layout.firstSteps(board.steps)); });
    }
    p.restore();
}

SheetPictures::SheetPictures(const SheetLayout &layout, WorkProgress *work) : layout_(layout), work_(work) {}

SheetPictures::~SheetPictures() = default;

bool SheetPictures::grows(int from, int k) const
{
    // Every figure sets the colours it draws in, so a board of `from` steps
    // needs only the steps after them.
    return from >= 0 && k >= from;
}

long SheetPictures::plannedWork() const
{
    // The panels come in order, each grown from the one before or drawn
    // afresh, as picture() takes them.
    // Panel k's board is that of k - 1 steps, with step k drawn alone.
    long work = drawingWork(layout_.drawn);
    for (int k = 0, from = -1; k < layout_.panels; from = k++)
        work += (grows(from, k) ? k - std::max(from, 0) : k) + 1;
    return work;
}

void SheetPictures::drawFresh(int k, int scale)
{
    ++fresh_;
    board_ = std::make_unique<ImageSurface>(kBoardWidthTwips, kBoardHeightTwips, qreal(scale));
    renderDesign(*board_, layout_.firstSteps(k), true, work_);
    scale_ = scale;
    drawn_ = k;
}

const QImage &SheetPictures::picture(const SheetItem &board, int scale)
{
    if (board.role == SheetRole::FinishedFly) {
        // Drawn once, apart from the panels' growth.
        ++fresh_;
        PictureOptions options;
        options.scale = scale;
        finished_ = designImage(layout_.drawn, options, work_);
        return finished_;
    }
    drawPanel(std::clamp(board.steps, 1, int(layout_.live.size())), scale);
    return panel_;
}

void SheetPictures::drawPanel(int k, int scale)
{
    panel_ = grown(k - 1, scale).convertToFormat(QImage::Format_RGB32);
    fadePicture(panel_, sheetVeil(layout_.drawn));
    if (work_ && !work_->carryOn(1))
        return;
    // Step k's own pixels: those it sets alike on two boards of opposite
    // colours (a step covers what lies under it, whatever that is).
    const DesignData steps = layout_.firstSteps(k);
    const auto alone = [&](double back) {
        ImageSurface s(kBoardWidthTwips, kBoardHeightTwips, qreal(scale), back);
        renderLastStep(s, steps);
        return s.image().convertToFormat(QImage::Format_RGB32);
    };
    const QImage onWhite = alone(16777215.0), onBlack = alone(0);
    for (int y = 0; y < panel_.height() && y < onWhite.height(); ++y) {
        QRgb *out = reinterpret_cast<QRgb *>(panel_.scanLine(y));
        const QRgb *w = reinterpret_cast<const QRgb *>(onWhite.constScanLine(y));
        const QRgb *b = reinterpret_cast<const QRgb *>(onBlack.constScanLine(y));
        for (int x = 0; x < panel_.width() && x < onWhite.width(); ++x)
            if (w[x] == b[x])
                out[x] = w[x];
    }
}

const QImage &SheetPictures::grown(int k, int scale)
{
    if (scale != scale_ || !grows(board_ ? drawn_ : -1, k)) {
        drawFresh(k, scale);
        return board_->image();
    }
    // The board as paintBoard measures it: it does not depend on the colours.
    static const BoardGeometry geometry = [] {
        NullSurface blank(kBoardWidthTwips, kBoardHeightTwips);
        return paintBoard(blank, kWhiteBoard);
    }();
    for (; drawn_ < k && (!work_ || work_->carryOn(1)); ++drawn_)
        drawSteps(*board_, nullptr, geometry, &layout_.live[std::size_t(drawn_)], 1);
    return board_->image();
}

void paintRasterBoard(QPainter &p, SheetPictures &pictures, const SheetItem &board)
{
    const QRectF device = p.transform().mapRect(board.box);
    const int scale = std::max(1, int(std::lround(device.width() / (kBoardWidthTwips / 15))));
    const QImage &picture = pictures.picture(board, scale);
    const QRect whole(QPoint(int(std::lround(device.left())), int(std::lround(device.top()))), picture.size());
    if (QRectF(whole) == device) {
        // Pixel for pixel, whatever device pixel ratio the picture was drawn at.
        p.save();
        p.resetTransform();
        p.drawImage(QRectF(whole), picture, QRectF(picture.rect()));
        p.restore();
        return;
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(board.box, picture);
    p.restore();
}

QImage sheetPageImage(const SheetLayout &layout, int page, SheetPictures &pictures)
{
    const QSize size(int(std::ceil(layout.page.width() / kSheetPngTwipsPerPixel - 1e-6)),
                     int(std::ceil(layout.page.height() / kSheetPngTwipsPerPixel - 1e-6)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMetre = int(std::lround(1440.0 / kSheetPngTwipsPerPixel / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter p(&image);
    p.scale(1 / kSheetPngTwipsPerPixel, 1 / kSheetPngTwipsPerPixel);
    paintSheetPage(p, layout, page,
                   [&pictures](QPainter &q, const SheetItem &board) { paintRasterBoard(q, pictures, board); });
    p.end();
    return image;
}
