#include "ui/platform/Icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <cmath>

#include "ui/platform/IconPictures.h"

namespace {

// deviceSize is in device pixels; the pixmap carries the ratio it was drawn for.
QPixmap drawPixmap(const QString &name, const QSize &deviceSize, qreal dpr)
{
    QPixmap pixmap(deviceSize);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPicture(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize) / dpr), name);
    return pixmap;
}

// A disabled control shows its picture faded toward the window colour.
void fade(QPixmap &pixmap)
{
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QColor veil = QGuiApplication::palette().color(QPalette::Window);
    veil.setAlphaF(0.6);
    painter.fillRect(QRectF(QPointF(0, 0), pixmap.deviceIndependentSize()), veil);
}

// Drawn once for each size, pixel ratio and look, then kept. The faded look
// depends on the window colour, so that is part of its key.
QPixmap renderPixmap(const QString &name, const QSize &deviceSize, qreal dpr, bool disabled = false)
{
    if (!(dpr > 0))
        dpr = 1.0;
    const QString look = disabled ? QGuiApplication::palette().color(QPalette::Window).name(QColor::HexArgb)
                                  : QStringLiteral("normal");
    const QString key = QStringLiteral("quobrint-picture:%1:%2x%3@%4:%5")
                            .arg(name)
                            .arg(deviceSize.width())
                            .arg(deviceSize.height())
                            .arg(dpr)
                            .arg(look);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = drawPixmap(name, deviceSize, dpr);
        if (disabled)
            fade(pixmap);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

// Draws the picture for every size and pixel ratio asked, so icons stay sharp
// on any screen instead of scaling one bitmap.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(const QString &name) : name_(name) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // A painter that scales or turns gets the picture drawn for it; a plain
        // one the kept pixmap at its device's ratio.
        if (mode != QIcon::Disabled && painter->transform().type() > QTransform::TxTranslate) {
            drawPicture(painter, rect, name_);
            return;
        }
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * dpr, mode, QIcon::Off, dpr));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // QIcon asks for the size in device pixels already multiplied by scale.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        return renderPixmap(name_, size, scale, mode == QIcon::Disabled);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new PictureIconEngine(name_); }
    QString key() const override { return QStringLiteral("QuobrintPicture"); }
    bool isNull() override { return !hasPicture(name_); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(64, 64)};
    }

private:
    QString name_;
};

} // namespace

QIcon programIcon(const char *name) { return QIcon(new PictureIconEngine(QString::fromLatin1(name))); }

QPixmap programPicture(const char *name, int size, qreal devicePixelRatio)
{
    const int device = int(std::lround(size * (devicePixelRatio > 0 ? devicePixelRatio : 1.0)));
    return renderPixmap(QString::fromLatin1(name), QSize(device, device), devicePixelRatio);
}
