#include "platform/Icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <cmath>

namespace {

QString resourcePath(const QString &name) { return QStringLiteral(":/pictures/%1.svg").arg(name); }

// Fills the whole target rectangle; every picture has a square view box.
void renderInto(QPainter *painter, const QRectF &target, const QString &name)
{
    const QString path = resourcePath(name);
    if (!QFile::exists(path))
        return;
    QSvgRenderer renderer(path);
    if (renderer.isValid())
        renderer.render(painter, target);
}

// deviceSize is in device pixels; the pixmap carries the ratio it was drawn for.
QPixmap renderPixmap(const QString &name, const QSize &deviceSize, qreal dpr)
{
    if (!(dpr > 0))
        dpr = 1.0;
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

// Draws the picture afresh for every size and pixel ratio asked, so icons
// stay sharp on any screen instead of scaling one bitmap.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(const QString &name) : name_(name) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        if (mode == QIcon::Disabled) {
            const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            painter->drawPixmap(rect, scaledPixmap(rect.size() * dpr, mode, QIcon::Off, dpr));
            return;
        }
        renderInto(painter, rect, name_);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // QIcon asks for the size in device pixels already multiplied by scale.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        QPixmap p = renderPixmap(name_, size, scale);
        if (mode == QIcon::Disabled)
            fade(p);
        return p;
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new SvgIconEngine(name_); }
    QString key() const override { return QStringLiteral("QuobrintSvg"); }
    bool isNull() override { return !QFile::exists(resourcePath(name_)); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(64, 64)};
    }

private:
    QString name_;
};

} // namespace

QIcon programIcon(const char *name)
{
    return QIcon(new SvgIconEngine(QString::fromLatin1(name)));
}

QPixmap programPicture(const char *name, int size, qreal devicePixelRatio)
{
    const int device = int(std::lround(size * (devicePixelRatio > 0 ? devicePixelRatio : 1.0)));
    return renderPixmap(QString::fromLatin1(name), QSize(device, device), devicePixelRatio);
}
