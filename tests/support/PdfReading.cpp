#include "support/PdfReading.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
#ifdef Q_OS_WIN
// Under Wine the host's own poppler-utils run as they are, as Linux programs
// (Wine starts them so), and read the files by their Linux paths. Nothing is
// changed elsewhere.
using UnixName = char *(CDECL *)(const wchar_t *);
UnixName unixNameOf()
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<UnixName>(reinterpret_cast<void *>(GetProcAddress(kernel, "wine_get_unix_file_name")))
                  : nullptr;
}

QString hostTool(const QString &tool)
{
    const QString host = QStringLiteral("Z:/usr/bin/") + tool;
    return unixNameOf() && QFileInfo::exists(host) ? host : QString();
}

QStringList hostArguments(QStringList args)
{
    const UnixName unixName = unixNameOf();
    for (QString &a : args) {
        if (!unixName || a.size() < 3 || a[1] != QLatin1Char(':'))
            continue;
        if (char *name = unixName(QDir::toNativeSeparators(a).toStdWString().c_str())) {
            a = QString::fromUtf8(name);
            HeapFree(GetProcessHeap(), 0, name);
        }
    }
    return args;
}
#endif

// Runs a poppler tool; its standard output, or nothing with the reason in why.
std::optional<QByteArray> poppler(const char *tool, const QStringList &given, QString *why)
{
    QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    QStringList args = given;
#ifdef Q_OS_WIN
    if (path.isEmpty() && !(path = hostTool(QString::fromLatin1(tool))).isEmpty())
        args = hostArguments(given);
#endif
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("%1 is missing: scripts/setup.sh installs poppler-utils").arg(QLatin1String(tool)));
    QProcess p;
    p.start(path, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(
            QStringLiteral("%1 failed: %2").arg(QLatin1String(tool), QString::fromLocal8Bit(p.readAllStandardError())));
    return p.readAllStandardOutput();
}
} // namespace

QList<QByteArray> pdfStreams(const QByteArray &pdf)
{
    QList<QByteArray> out;
    qsizetype at = 0;
    while (true) {
        const qsizetype s = pdf.indexOf("stream", at);
        if (s < 0)
            break;
        qsizetype body = s + 6;
        if (pdf.mid(body, 2) == "\r\n")
            body += 2;
        else if (pdf.mid(body, 1) == "\n")
            body += 1;
        else {
            at = body;
            continue;
        }
        const qsizetype e = pdf.indexOf("endstream", body);
        if (e < 0)
            break;
        const QByteArray raw = pdf.mid(body, e - body);
        const qsizetype dict = pdf.lastIndexOf("<<", s);
        if (dict >= 0 && pdf.mid(dict, s - dict).contains("/FlateDecode")) {
            // qUncompress wants the expected size in front; it grows as needed.
            QByteArray sized("\x00\x01\x00\x00", 4);
            sized += raw;
            out << qUncompress(sized);
        } else {
            out << raw;
        }
        at = e + 9;
    }
    return out;
}

QString pdfText(const QString &path, int page)
{
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QString why;
    const auto text = poppler("pdftotext", args, &why);
    return text ? QString::fromUtf8(*text) : QLatin1Char('<') + why + QLatin1Char('>');
}

QString pdfTitle(const QString &path)
{
    QString why;
    const auto info = poppler("pdfinfo", {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path}, &why);
    if (!info)
        return QLatin1Char('<') + why + QLatin1Char('>');
    const QRegularExpression re(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption);
    return re.match(QString::fromUtf8(*info)).captured(1).trimmed();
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

int countOperator(const QByteArray &content, const char *op)
{
    const QRegularExpression re(
        QStringLiteral("(?:^|\\s)%1(?=\\s)").arg(QRegularExpression::escape(QLatin1String(op))));
    int n = 0;
    auto it = re.globalMatch(QString::fromLatin1(content));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

QList<QSizeF> pdfPageSizes(const QString &path, QString *why)
{
    const auto info = poppler(
        "pdfinfo", {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), path},
        why);
    QList<QSizeF> sizes;
    if (!info)
        return sizes;
    // "Page    1 size: 225 x 150 pts"
    const QRegularExpression re(QStringLiteral("^Page\\s+\\d+\\s+size:\\s+([0-9.]+) x ([0-9.]+) pts"),
                                QRegularExpression::MultilineOption);
    auto it = re.globalMatch(QString::fromUtf8(*info));
    while (it.hasNext()) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

QImage pdfPicture(const QString &path, int dpi, QString *why)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    if (!poppler("pdftoppm",
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-singlefile"), QStringLiteral("-png"), path, stem},
                 why))
        return QImage();
    QImage page(stem + QStringLiteral(".png"));
    if (page.isNull() && why)
        *why = QStringLiteral("pdftoppm wrote no picture");
    return page;
}
