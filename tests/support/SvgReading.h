#pragma once
// Reading back the SVG documents the program writes: the drawn figures in
// order with their attributes, path data as commands, and a picture of the
// document as Qt's own SVG renderer paints it. Consecutive segments are
// written as one path of "M x y L x y" pairs; each pair is read back as the
// line it stands for, with the path's stroke. Figures inside groups (<g>)
// are read as any others, each knowing its group; metadata is no figure.
#include <QByteArray>
#include <QImage>
#include "support/Images.h"
#include <QMap>
#include <QString>
#include <vector>

struct SvgElement {
    QString name;
    QMap<QString, QString> attributes;
    QString attr(const char *key) const { return attributes.value(QString::fromLatin1(key)); }
    double number(const char *key) const { return attr(key).toDouble(); }
    int group = -1; // index into SvgDocument::groups, -1 outside any
};

struct SvgGroup {
    QMap<QString, QString> attributes;
    QString attr(const char *key) const { return attributes.value(QString::fromLatin1(key)); }
    int first = 0, count = 0; // its figures in SvgDocument::elements
};

struct SvgDocument {
    QString error;               // empty when the document is well-formed
    QMap<QString, QString> root; // the svg element's attributes
    QString rootNamespace;
    QString title;
    bool titleFirst = false;          // the title is the svg element's first child
    std::vector<SvgElement> elements; // every figure after the title, in order, pairs as lines
    std::vector<SvgElement> written;  // every element after the title as written
    std::vector<SvgGroup> groups;     // in document order
    bool nested = false;              // some element other than svg or g has children, or a g holds a g
    // The figures' names, space-separated ("rect line line path").
    QString names() const;
    // The written elements' names, a path of pairs with their count ("rect path:48 ellipse").
    QString writtenNames() const;
};

SvgDocument readSvg(const QByteArray &bytes);

struct PathCommand {
    QChar op;
    std::vector<double> args;
};
// "M 1 2 L 3 4 A ..." as commands; ops in upper case as written.
std::vector<PathCommand> readPath(const QString &d);
// The ops of a path in order, as "MLAZ".
QString pathOps(const std::vector<PathCommand> &commands);

// The groups of a class in a larger document (<g class="panel"> among a
// sheet's pages), in document order, each with its attributes and its content
// read as a document of its own, as readSvg reads a whole board.
struct SvgPart {
    QMap<QString, QString> attributes;
    QString attr(const char *key) const { return attributes.value(QString::fromLatin1(key)); }
    SvgDocument content;
};
std::vector<SvgPart> readSvgParts(const QByteArray &bytes, const QString &className);

#ifdef QUOBRINT_HAVE_SVG_PAINTER
// The document painted by QSvgRenderer onto an image of the given pixel size
// (only where the toolkit has QtSvg: the tests that paint skip elsewhere).
QImage paintSvg(const QByteArray &bytes, const QSize &size);
#endif
