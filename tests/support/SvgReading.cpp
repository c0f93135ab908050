#include "support/SvgReading.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cstdlib>

QString SvgDocument::names() const
{
    QStringList n;
    for (const SvgElement &e : elements)
        n << e.name;
    return n.join(QLatin1Char(' '));
}

SvgDocument readSvg(const QByteArray &bytes)
{
    SvgDocument doc;
    QXmlStreamReader r(bytes);
    int depth = 0;
    bool firstChild = true;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            const QString name = r.name().toString();
            if (depth == 1) {
                doc.rootNamespace = r.namespaceUri().toString();
                for (const QXmlStreamAttribute &a : r.attributes())
                    doc.root.insert(a.qualifiedName().toString(), a.value().toString());
                continue;
            }
            if (depth > 2) {
                doc.nested = true;
                continue;
            }
            if (name == QLatin1String("title")) {
                doc.titleFirst = firstChild;
                firstChild = false;
                doc.title = r.readElementText();
                --depth;
                continue;
            }
            firstChild = false;
            SvgElement e;
            e.name = name;
            for (const QXmlStreamAttribute &a : r.attributes())
                e.attributes.insert(a.qualifiedName().toString(), a.value().toString());
            doc.elements.push_back(e);
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    if (r.hasError())
        doc.error = r.errorString();
    return doc;
}

std::vector<PathCommand> readPath(const QString &d)
{
    std::vector<PathCommand> out;
    static const QRegularExpression token(QStringLiteral("([A-Za-z])|(-?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)"));
    auto it = token.globalMatch(d);
    while (it.hasNext()) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty())
            out.push_back(PathCommand{m.captured(1).at(0), {}});
        else if (!out.empty())
            out.back().args.push_back(m.captured(2).toDouble());
    }
    return out;
}

QString pathOps(const std::vector<PathCommand> &commands)
{
    QString ops;
    for (const PathCommand &c : commands)
        ops += c.op;
    return ops;
}

QImage paintSvg(const QByteArray &bytes, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(bytes);
    QPainter p(&image);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

