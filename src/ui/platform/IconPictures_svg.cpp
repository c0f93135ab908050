#include "ui/platform/IconPictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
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
} // namespace

bool hasPicture(const QString &name) { return rendererFor(name) != nullptr; }

void drawPicture(QPainter *painter, const QRectF &target, const QString &name)
{
    if (QSvgRenderer *renderer = rendererFor(name))
        renderer->render(painter, target);
}
