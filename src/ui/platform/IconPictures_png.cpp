#include "ui/platform/IconPictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

// The renditions are ":/pictures/png/NAME-SIZE.png", SIZE pixels square, as
// the build made them from the SVG pictures with rsvg-convert.

namespace {
struct Rendition {
    int size;
    QImage image;
};

// Every picture's renditions, the smallest first; loaded once.
const std::map<QString, std::vector<Rendition>> &renditions()
{
    static const std::map<QString, std::vector<Rendition>> all = [] {
        std::map<QString, std::vector<Rendition>> found;
        static const QRegularExpression kName(QStringLiteral("^(.+)-([0-9]+)\\.png$"));
        const QDir folder(QStringLiteral(":/pictures/png"));
        for (const QString &file : folder.entryList(QDir::Files)) {
            const QRegularExpressionMatch m = kName.match(file);
            QImage image(folder.filePath(file));
            if (m.hasMatch() && !image.isNull())
                found[m.captured(1)].push_back({m.captured(2).toInt(), image});
        }
        for (auto &[name, list] : found)
            std::sort(list.begin(), list.end(), [](const Rendition &a, const Rendition &b) { return a.size < b.size; });
        return found;
    }();
    return all;
}
} // namespace

bool hasPicture(const QString &name) { return renditions().count(name) > 0; }

void drawPicture(QPainter *painter, const QRectF &target, const QString &name)
{
    const auto it = renditions().find(name);
    if (it == renditions().end() || it->second.empty())
        return;
    // The device pixels the picture will cover, through any scaling the
    // painter does: the smallest rendition that large, shrunk smoothly, so
    // that a picture is never enlarged where a larger one is at hand.
    const QTransform t = painter->deviceTransform();
    const qreal scale = std::sqrt(std::abs(t.determinant()));
    const int wanted = int(std::ceil(std::max(target.width(), target.height()) * (scale > 0 ? scale : 1.0)));
    const Rendition *chosen = &it->second.back();
    for (const Rendition &r : it->second)
        if (r.size >= wanted) {
            chosen = &r;
            break;
        }
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(target, chosen->image);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
