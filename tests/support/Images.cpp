/*
 * Compares pictures by colour and not by how they are stored: sizes are checked first, then both
 * images are converted to one common format and walked pixel by pixel.
 */
#include "support/Images.h"

#include <cstdlib>

QString imageDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    // This format has no alpha, so pixels that differ only in transparency can pass as equal.
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != e.pixel(x, y)) {
                // Rows are scanned from the top and each from the left, so the pixel reported is
                // the topmost, then the leftmost.
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
    if (differing == 0)
        return QString();
    // The colours print as eight hex digits, alpha first and always ff here: red reads ffff0000.
    return QStringLiteral("%1 pixels differ, first at (%2, %3): %4 instead of %5")
        .arg(differing)
        .arg(firstX)
        .arg(firstY)
        .arg(a.pixel(firstX, firstY), 6, 16, QLatin1Char('0'))
        .arg(e.pixel(firstX, firstY), 6, 16, QLatin1Char('0'));
}

int differingPixels(const QImage &a, const QImage &b, int tolerance)
{
    // Images of unequal size count as wholly different: 10x10 against 10x20 gives 300, more than
    // either has pixels.
    if (a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height();
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        // A pixel counts once however many channels are off, and a difference equal to the
        // tolerance still passes.
        for (int col = 0; col < x.width(); ++col)
            if (std::abs(qRed(p[col]) - qRed(q[col])) > tolerance
                || std::abs(qGreen(p[col]) - qGreen(q[col])) > tolerance
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > tolerance)
                ++n;
    }
    return n;
}

double meanDifference(const QImage &a, const QImage &b)
{
    // The largest mean two images could reach.
    if (a.size() != b.size())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                   + std::abs(qAlpha(p) - qAlpha(q));
        }
    // Opaque black against opaque white gives 765 / 4 = 191.25, as their alpha agrees.
    return sum / (4.0 * x.width() * x.height());
}

// The result is 150x100 whatever comes in, so only a 300x200 picture is truly halved; other
// proportions are stretched.
QImage halfSize(const QImage &img)
{
    return img.convertToFormat(QImage::Format_RGB32).scaled(150, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
