#include "ui/platform/Icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>
#include <map>
#include <memory>

namespace {

QString resourcePath(const QString &name) { return QStringLiteral(":/pictures/%1.svg").arg(name); }

// Each picture is parsed once: every window, title bar and dialog asks for the
// same few. Null for a name that has no picture.
QSvgRenderer *rendererFor(const QString &name)
{
    static std::map<QString, std::unique_ptr<QSvgRenderer>> parsed;
    auto it = parsed.find(name);
    if (it == parsed.end()) {
        std::unique_ptr<QSvgRenderer> renderer;
        const QString path = resourcePath(name);
        if (QFile::exists(path)) {
            renderer = std::make_unique<QSvgRenderer>(path);
            if (!renderer->isValid())
                renderer.reset();
        }
        it = parsed.emplace(name, std::move(renderer)).first;
    }
    return it->second.get();
}

// Fills the whole target rectangle; every picture has a square view box.
void renderInto(QPainter *painter, const QRectF &target, const QString &name)
{
    if (QSvgRenderer *renderer = rendererFor(name))
        renderer->render(painter, target);
}

// deviceSize is in device pixels; the pixmap carries the ratio it was drawn for.
QPixmap drawPixmap(const QString &name, const QSize &deviceSize, qreal dpr)
{
    QPixmap pixmap(deviceSize);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderInto(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize) / dpr), name);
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
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(const QString &name) : name_(name) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // A painter that scales or turns gets the picture drawn for it; a plain
        // one the kept pixmap at its device's ratio.
        if (mode != QIcon::Disabled && painter->transform().type() > QTransform::TxTranslate) {
            renderInto(painter, rect, name_);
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
    QIconEngine *clone() const override { return new SvgIconEngine(name_); }
    QString key() const override { return QStringLiteral("QuobrintSvg"); }
    bool isNull() override { return !rendererFor(name_); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(64, 64)};
    }

private:
    QString name_;
};

} // namespace

QIcon programIcon(const char *name) { return QIcon(new SvgIconEngine(QString::fromLatin1(name))); }

QPixmap programPicture(const char *name, int size, qreal devicePixelRatio)
{
    const int device = int(std::lround(size * (devicePixelRatio > 0 ? devicePixelRatio : 1.0)));
    return renderPixmap(QString::fromLatin1(name), QSize(device, device), devicePixelRatio);
}
