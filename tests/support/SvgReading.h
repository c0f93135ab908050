#pragma once
// Reading back the SVG documents the program writes: the drawn elements in
// order with their attributes, path data as commands, and a picture of the
// document as Qt's own SVG renderer paints it.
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
};

struct SvgDocument {
    QString error;                 // empty when the document is well-formed
    QMap<QString, QString> root;   // the svg element's attributes
    QString rootNamespace;
    QString title;
    bool titleFirst = false;       // the title is the svg element's first child
    std::vector<SvgElement> elements; // every element after the title, in order
    bool nested = false;           // some element other than svg has children
    // The element names, space-separated ("rect line line path").
    QString names() const;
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

// The document painted by QSvgRenderer onto an image of the given pixel size.
QImage paintSvg(const QByteArray &bytes, const QSize &size);

