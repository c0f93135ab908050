#include "support/PdfReading.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace {
// Runs one of poppler's tools; its output, or the reason in error.
QString poppler(const char *tool, const QStringList &args, QString &error)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (path.isEmpty()) {
        error = QStringLiteral("<%1 is missing: scripts/setup.sh installs poppler-utils>").arg(QLatin1String(tool));
        return QString();
    }
    QProcess p;
    p.start(path, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        error = QStringLiteral("<%1 failed: %2>").arg(QLatin1String(tool), QString::fromLocal8Bit(p.readAllStandardError()));
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

QString pdfText(const QString &path, int page)
{
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QString error;
    const QString text = poppler("pdftotext", args, error);
    return error.isEmpty() ? text : error;
}

int pdfPageCount(const QByteArray &pdf)
{
    int n = 0;
    auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

QImage pdfPage(const QString &path, int page, int dpi)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return QImage();
    QProcess p;
    p.start(tool, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                   QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QImage();
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

PdfInfo pdfInfo(const QString &path)
{
    PdfInfo info;
    const QString out = poppler("pdfinfo", {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path}, info.error);
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon), value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("Pages")) {
            info.pages = value.toInt();
        } else if (key == QLatin1String("Title")) {
            info.title = value;
        } else if (key == QLatin1String("Page size")) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("([0-9.]+) x ([0-9.]+) pts")).match(value);
            if (m.hasMatch())
                info.pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
    }
    return info;
}
