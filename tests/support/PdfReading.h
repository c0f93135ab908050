#pragma once
// Reading back the PDF files the program writes: their streams, their pages
// as poppler sees them (size, text, a picture of each), and operators in a
// content stream.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

// The PDF's streams, inflated where they are compressed.
QList<QByteArray> pdfStreams(const QByteArray &pdf);
int pdfPageCount(const QByteArray &pdf);
// Path painting in a content stream: how often the operator ("m", "l", "S"...) occurs.
int countOperator(const QByteArray &content, const char *op);

// The text of a PDF file as poppler reads it back, of every page or of one
// (from 1), or why it could not.
QString pdfText(const QString &path, int page = 0);
// The document's title as pdfinfo gives it, or why it could not.
QString pdfTitle(const QString &path);
// Each page's size in points as pdfinfo gives it; empty, with the reason in
// why, when poppler cannot read the file or is missing.
QList<QSizeF> pdfPageSizes(const QString &path, QString *why = nullptr);
// The first page as pdftoppm paints it at the resolution; a null image,
// with the reason in why, when it cannot.
QImage pdfPicture(const QString &path, int dpi, QString *why = nullptr);
