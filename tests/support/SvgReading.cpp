/*
 * Turns SVG bytes into structures that tests can compare. readSvg goes through the XML once,
 * counting depth by hand, and files an element both as written and, through addFigures, as the
 * figures it stands for. Groups point at ranges of those figures by index. readSvgParts copies the
 * content of a matching group into a small document and sends it through readSvg, so parts and
 * whole boards come out in the same form. readPath and pathOps split path data into commands for
 * closer checks.
 */
#include "support/SvgReading.h"

#include <QPainter>
#include <QRegularExpression>
#ifdef QUOBRINT_HAVE_SVG_PAINTER
#include <QSvgRenderer>
#endif
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdlib>

QString SvgDocument::names() const
{
    QStringList n;
    for (const SvgElement &e : elements)
        n << e.name;
    return n.join(QLatin1Char(' '));
}

namespace {
// The segments of a path made of "M x y L x y" pairs and nothing else, each
// as its four numbers as written; empty for any other path.
std::vector<QStringList> segmentPairs(const QString &d)
{
    // Letters and numbers must be set apart by spaces. "M 0 0 L 5 5 M 5 5 L 9 0" has 12 tokens and
    // gives two segments, while "M0 0 L5 5" has 4 and counts as another kind of path.
    const QStringList t = d.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<QStringList> pairs;
    if (t.isEmpty() || t.size() % 6 != 0)
        return {};
    for (qsizetype i = 0; i < t.size(); i += 6) {
        // One other command rejects the whole path, so a path is never split in part.
        if (t[i] != QLatin1String("M") || t[i + 3] != QLatin1String("L"))
            return {};
        pairs.push_back({t[i + 1], t[i + 2], t[i + 4], t[i + 5]});
    }
    return pairs;
}

// The figures an element as written stands for: itself, or the lines of a
// path of pairs, with the path's attributes but its data and fill (a line
// has none).
void addFigures(const SvgElement &written, std::vector<SvgElement> &figures)
{
    // Both an element that is no path and a path of another shape end up with an empty list here,
    // and so are kept as they are.
    const auto pairs = written.name == QLatin1String("path") ? segmentPairs(written.attr("d"))
                                                             : std::vector<QStringList>();
    if (pairs.empty()) {
        figures.push_back(written);
        return;
    }
    // One line serves as the pattern for all pairs: insert replaces the four coordinates each
    // time, while the stroke and the other attributes stay.
    SvgElement line;
    line.name = QStringLiteral("line");
    line.group = written.group;
    line.attributes = written.attributes;
    line.attributes.remove(QStringLiteral("d"));
    line.attributes.remove(QStringLiteral("fill"));
    for (const QStringList &p : pairs) {
        line.attributes.insert(QStringLiteral("x1"), p[0]);
        line.attributes.insert(QStringLiteral("y1"), p[1]);
        line.attributes.insert(QStringLiteral("x2"), p[2]);
        line.attributes.insert(QStringLiteral("y2"), p[3]);
        figures.push_back(line);
    }
}
} // namespace

QString SvgDocument::writtenNames() const
{
    QStringList n;
    for (const SvgElement &e : written) {
        // This is the same test as in addFigures, so "path:48" here means 48 lines in elements.
        const auto pairs = e.name == QLatin1String("path") ? segmentPairs(e.attr("d")) : std::vector<QStringList>();
        n << (pairs.empty() ? e.name : e.name + QLatin1Char(':') + QString::number(pairs.size()));
    }
    return n.join(QLatin1Char(' '));
}

SvgDocument readSvg(const QByteArray &bytes)
{
    SvgDocument doc;
    QXmlStreamReader r(bytes);
    // 1 for the root, 2 for its children, 3 inside a group. skipCurrentElement and readElementText
    // consume the end tag themselves, so the code after them must lower the depth by hand, or all
    // that follows would seem nested.
    int depth = 0;
    int groupDepth = 0; // the depth of the open group, 0 for none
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
            if (depth == 2 && name == QLatin1String("metadata")) {
                // Metadata counts as a child, so a title that comes after it is not first.
                firstChild = false;
                r.skipCurrentElement();
                --depth;
                continue;
            }
            if (name == QLatin1String("g") && depth == 2) {
                SvgGroup g;
                for (const QXmlStreamAttribute &a : r.attributes())
                    g.attributes.insert(a.qualifiedName().toString(), a.value().toString());
                // The range opens at the present number of figures and is closed at the group's
                // end tag: a group that starts after 5 figures and holds 3 gets first 5 and count
                // 3.
                g.first = int(doc.elements.size());
                doc.groups.push_back(g);
                groupDepth = depth;
                firstChild = false;
                continue;
            }
            // Figures stand at depth 3 in a group and at 2 outside. Anything deeper sets nested
            // and goes into neither list, but it has been counted in depth, so its end tag still
            // balances.
            if (depth > (groupDepth ? 3 : 2)) {
                doc.nested = true;
                continue;
            }
            if (name == QLatin1String("title")) {
                doc.titleFirst = firstChild;
                firstChild = false;
                // Child elements inside the title make this raise a reader error, which ends the
                // loop and is kept in error.
                doc.title = r.readElementText();
                --depth;
                continue;
            }
            firstChild = false;
            SvgElement e;
            e.name = name;
            for (const QXmlStreamAttribute &a : r.attributes())
                e.attributes.insert(a.qualifiedName().toString(), a.value().toString());
            // The open group is the last one pushed, as groups open only at depth 2 and so can't
            // overlap.
            e.group = groupDepth ? int(doc.groups.size()) - 1 : -1;
            doc.written.push_back(e);
            addFigures(e, doc.elements);
        } else if (r.isEndElement()) {
            // Compared before depth is lowered, so it is still the depth of the element that
            // closes. The end of a figure in the group, at depth 3, doesn't match.
            if (groupDepth && depth == groupDepth) {
                doc.groups.back().count = int(doc.elements.size()) - doc.groups.back().first;
                groupDepth = 0;
            }
            --depth;
        }
    }
    // Malformed input ends the loop early; whatever was read before it stays in the result beside
    // the error.
    if (r.hasError())
        doc.error = r.errorString();
    return doc;
}

std::vector<PathCommand> readPath(const QString &d)
{
    std::vector<PathCommand> out;
    // Matches one letter or one number, and skips what lies between. A minus can start a number
    // without a space, so "L3-4" gives L with 3 and -4, and "2.5e-3" stays one number.
    static const QRegularExpression token(QStringLiteral("([A-Za-z])|(-?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)"));
    auto it = token.globalMatch(d);
    while (it.hasNext()) {
        const auto m = it.next();
        // Numbers ahead of the first letter belong to no command and are dropped.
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

std::vector<SvgPart> readSvgParts(const QByteArray &bytes, const QString &className)
{
    // A matching group inside another matching one is consumed with its parent, so it gives no
    // part of its own.
    std::vector<SvgPart> parts;
    QXmlStreamReader r(bytes);
    while (!r.atEnd()) {
        r.readNext();
        // The class attribute is compared as a whole: "panel wide" is not found by "panel".
        if (!r.isStartElement() || r.name() != QLatin1String("g")
            || r.attributes().value(QLatin1String("class")) != className)
            continue;
        SvgPart part;
        for (const QXmlStreamAttribute &a : r.attributes())
            part.attributes.insert(a.qualifiedName().toString(), a.value().toString());
        // The group's content, written again inside an svg element of its own.
        QByteArray inner;
        QXmlStreamWriter w(&inner);
        w.writeStartElement(QStringLiteral("svg"));
        // Keeps the namespace of the larger document, so the part's rootNamespace can be checked
        // like that of a whole one.
        w.writeDefaultNamespace(r.namespaceUri().toString());
        // Starts at 1 for the group itself. Its end tag brings this to 0 and is not written, as
        // the svg element around the copy is closed after the loop.
        int depth = 1;
        while (depth > 0 && !r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                ++depth;
                w.writeStartElement(r.name().toString());
                for (const QXmlStreamAttribute &a : r.attributes())
                    w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            } else if (r.isEndElement()) {
                if (--depth > 0)
                    w.writeEndElement();
            } else if (r.isCharacters()) {
                // The reader hands out decoded text and the writer escapes it again, so an
                // ampersand survives the copy.
                w.writeCharacters(r.text().toString());
            }
        }
        w.writeEndElement();
        part.content = readSvg(inner);
        parts.push_back(std::move(part));
    }
    return parts;
}

#ifdef QUOBRINT_HAVE_SVG_PAINTER
QImage paintSvg(const QByteArray &bytes, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so whatever the document leaves unpainted needs this
    // white.
    image.fill(Qt::white);
    QSvgRenderer renderer(bytes);
    QPainter p(&image);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}
#endif
