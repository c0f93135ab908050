#pragma once
// Reading back the PDF files the program writes: their pages and text as
// poppler's own tools (poppler-utils) read them.
#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

// The text of the file, or of one page (from 1), or why it could not be read.
QString pdfText(const QString &path, int page = 0);
// The page objects in the file's bytes.
int pdfPageCount(const QByteArray &pdf);

// A page (from 1) as poppler paints it at the resolution; null when it could not.
QImage pdfPage(const QString &path, int page, int dpi);

struct PdfInfo {
    QString error; // empty when pdfinfo read the file
    int pages = 0;
    QSizeF pageSize; // points, of the first page
    QString title;
};
PdfInfo pdfInfo(const QString &path);
