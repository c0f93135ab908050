/*
 * Reads PDF files back in two ways. pdfStreams, pdfPageCount and countOperator search bytes in
 * memory without parsing the PDF's objects; countOperator needs content that is already inflated,
 * as pdfStreams returns it. The other functions hand a file path to a poppler command line tool
 * through poppler(), which returns the tool's standard output, or nothing and a reason. In a
 * Windows build poppler() falls back on hostPoppler when the search path has no such tool.
 */
#include "support/PdfReading.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <windows.h>
#endif

namespace {
#ifdef Q_OS_WIN
// Under Wine the host's own poppler-utils run as they are, as Linux programs
// (Wine starts them so), and read the files by their Linux paths. Nothing is
// changed elsewhere.
using UnixName = char *(CDECL *)(const wchar_t *);
// Wine's kernel32 exports this function and Windows' own does not, so a null result also tells
// hostPoppler that there is no Linux host.
UnixName unixNameOf()
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<UnixName>(reinterpret_cast<void *>(GetProcAddress(kernel, "wine_get_unix_file_name")))
                  : nullptr;
}

QString unixPath(UnixName unixName, const QString &path)
{
    char *name = unixName(QDir::toNativeSeparators(path).toStdWString().c_str());
    if (!name)
        return QString();
    const QString unix = QString::fromUtf8(name);
    // Wine allocates the name on the process heap and leaves it to the caller to free, hence the
    // copy into a QString first.
    HeapFree(GetProcessHeap(), 0, name);
    return unix;
}

// One argument of a Windows command line, quoted as the C runtime splits it.
QString quotedArgument(const QString &arg)
{
    // An empty argument needs its quotes, or it would vanish from the line. Backslashes alone need
    // none, as they are literal unless a quote follows.
    if (!arg.isEmpty() && !arg.contains(QRegularExpression(QStringLiteral("[\\s\"]"))))
        return arg;
    QString out = QStringLiteral("\"");
    int slashes = 0;
    for (const QChar c : arg) {
        if (c == QLatin1Char('\\')) {
            ++slashes;
            continue;
        }
        // Backslashes count as escapes only before a quote, so a run is held back until the next
        // character is known. One backslash and a quote become three backslashes and a quote (2 *
        // 1 + 1); before another character the run goes out as it was.
        out += QString(c == QLatin1Char('"') ? 2 * slashes + 1 : slashes, QLatin1Char('\\')) + c;
        slashes = 0;
    }
    // A run at the end stands before the closing quote and is doubled, or it would escape that
    // quote.
    return out + QString(2 * slashes, QLatin1Char('\\')) + QLatin1Char('"');
}

// A pair of connected sockets: Wine hands a socket to a Linux program as its
// own descriptor, where its pipes reach the program as nothing.
bool socketPair(SOCKET &ours, SOCKET &theirs)
{
    WSADATA started;
    if (WSAStartup(MAKEWORD(2, 2), &started) != 0)
        return false;
    // Flags of 0 leave out overlapped mode, so that the socket can serve as a plain standard
    // handle.
    const SOCKET listener = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, 0);
    // The port stays 0, so bind picks a free one; getsockname then writes it into at, which
    // connect uses.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof at;
    theirs = ours = INVALID_SOCKET;
    if (listener != INVALID_SOCKET && bind(listener, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0
        && listen(listener, 1) == 0 && getsockname(listener, reinterpret_cast<sockaddr *>(&at), &size) == 0) {
        theirs = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, 0);
        // The listen queue completes the connection before accept is called, so one thread can do
        // both ends in turn.
        if (theirs != INVALID_SOCKET && connect(theirs, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0)
            ours = accept(listener, nullptr, nullptr);
    }
    if (listener != INVALID_SOCKET)
        closesocket(listener);
    if (ours == INVALID_SOCKET && theirs != INVALID_SOCKET)
        closesocket(theirs);
    return ours != INVALID_SOCKET;
}

// Wine starts a Linux program with no process handle to wait on, and with
// its errors on Wine's own stream. So a shell of the host runs the tool with
// both its streams in files and writes its exit status to a socket, whose
// end says that the tool has finished.
std::optional<QByteArray> hostPoppler(const QString &tool, const QStringList &given, QString *why)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const UnixName unixName = unixNameOf();
    // Z: is the drive under which Wine shows the host's root folder by default.
    if (!unixName || !QFileInfo::exists(QStringLiteral("Z:/usr/bin/") + tool))
        return fail(QStringLiteral("%1 is missing: the host lacks poppler-utils").arg(tool));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out")), err = dir.filePath(QStringLiteral("err"));
    // The shell takes "sh" as $0 and the two files as $1 and $2; after the shift, "$@" is the tool
    // with its arguments. Only the final echo writes to the shell's own output, the socket, so
    // what arrives there is the status alone, such as "0" and a line end.
    QStringList args{QStringLiteral("/bin/sh"),
                     QStringLiteral("-c"),
                     QStringLiteral("o=$1 e=$2; shift 2; \"$@\" >\"$o\" 2>\"$e\"; echo $?"),
                     QStringLiteral("sh"),
                     unixPath(unixName, out),
                     unixPath(unixName, err),
                     QStringLiteral("/usr/bin/") + tool};
    // An argument whose second character is a colon is taken for a path with a drive letter and
    // translated; options such as "-enc" and the lone "-" pass unchanged.
    for (const QString &a : given)
        args << (a.size() > 2 && a[1] == QLatin1Char(':') ? unixPath(unixName, a) : a);
    QStringList line;
    for (const QString &a : args)
        line << quotedArgument(a);
    std::wstring command = line.join(QLatin1Char(' ')).toStdWString();

    SOCKET ours, theirs;
    if (!socketPair(ours, theirs))
        return fail(QStringLiteral("no socket to hear %1 by").arg(tool));
    // CreateProcessW is told to pass on inheritable handles, so the child's end is marked as one
    // and our end is not.
    SetHandleInformation(reinterpret_cast<HANDLE>(theirs), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    SetHandleInformation(reinterpret_cast<HANDLE>(ours), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = start.hStdError = reinterpret_cast<HANDLE>(theirs);
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer, not a
    // constant.
    const BOOL ran =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &started);
    // This copy must go before the reading starts: while it is open, recv would never report the
    // end of the stream.
    closesocket(theirs);
    QByteArray status;
    char buffer[64];
    int got = 0;
    while (ran && (got = recv(ours, buffer, sizeof buffer, 0)) > 0)
        status.append(buffer, got);
    closesocket(ours);
    if (started.hProcess)
        CloseHandle(started.hProcess);
    if (started.hThread)
        CloseHandle(started.hThread);
    QFile errors(err), output(out);
    // An empty status, from a shell that ended without its echo, fails here just like a nonzero
    // one.
    if (!ran || status.trimmed() != "0" || !output.open(QIODevice::ReadOnly)) {
        errors.open(QIODevice::ReadOnly);
        return fail(QStringLiteral("%1 failed (%2): %3")
                        .arg(tool, QString::fromLatin1(status.trimmed()), QString::fromLocal8Bit(errors.readAll())));
    }
    // The output has to be read into memory here, since dir deletes both files on return.
    return output.readAll();
}
#endif

// Runs a poppler tool; its standard output, or nothing with the reason in why.
std::optional<QByteArray> poppler(const char *tool, const QStringList &args, QString *why)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
#ifdef Q_OS_WIN
    if (path.isEmpty())
        return hostPoppler(QString::fromLatin1(tool), args, why);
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
    // A tool that never started also ends up here, because waitForFinished then returns false. The
    // wait is at most 30 seconds.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(
            QStringLiteral("%1 failed: %2").arg(QLatin1String(tool), QString::fromLocal8Bit(p.readAllStandardError())));
    return p.readAllStandardOutput();
}
} // namespace

// Each stream is what lies between the word "stream" with its line end and the next "endstream",
// in file order. A line end before "endstream" stays in the bytes.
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
            // Without a line feed, or a carriage return and line feed, after it, the word does not
            // open a stream, and the search goes on behind it.
            at = body;
            continue;
        }
        const qsizetype e = pdf.indexOf("endstream", body);
        if (e < 0)
            break;
        const QByteArray raw = pdf.mid(body, e - body);
        // The filter is looked for only between the last "<<" before the keyword and the keyword
        // itself.
        const qsizetype dict = pdf.lastIndexOf("<<", s);
        if (dict >= 0 && pdf.mid(dict, s - dict).contains("/FlateDecode")) {
            // qUncompress wants the expected size in front; it grows as needed.
            QByteArray sized("\x00\x01\x00\x00", 4);
            sized += raw;
            // Data that cannot be inflated gives an empty entry, so later streams keep their
            // places in the list.
            out << qUncompress(sized);
        } else {
            out << raw;
        }
        // Skips the 9 letters of "endstream", whose last six would otherwise be found as the next
        // "stream".
        at = e + 9;
    }
    return out;
}

QString pdfText(const QString &path, int page)
{
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // Page 3 becomes "-f 3 -l 3"; page 0 gives no range, and pdftotext then takes the whole file.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QString why;
    const auto text = poppler("pdftotext", args, &why);
    // The angle brackets mark a reason, so a failed comparison in a test shows why there was no
    // text.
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
    // The look-ahead leaves out the page tree's own "/Type /Pages" nodes. The count is made on the
    // raw bytes, so page objects inside compressed object streams are not counted.
    auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

int countOperator(const QByteArray &content, const char *op)
{
    // The operator must stand as a word of its own: "m" is not found in "cm". The white space
    // after it is only looked at, not consumed, so it can also lead the next match, and "S S" with
    // a line end counts 2. Escaping keeps the star of an operator such as "f*" literal.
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
    // With a page range pdfinfo prints one numbered size line for each page; the high last page
    // stands for the end of the document.
    const auto info = poppler(
        "pdfinfo", {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), path},
        why);
    QList<QSizeF> sizes;
    if (!info)
        return sizes;
    // "Page    1 size: 225 x 150 pts"
    const QRegularExpression re(QStringLiteral("^Page\\s+\\d+\\s+size:\\s+([0-9.]+) x ([0-9.]+) pts"),
                                QRegularExpression::MultilineOption);
    // The match ends at "pts", so a paper name behind it does no harm: "Page    1 size: 595 x 842
    // pts (A4)" gives 595 by 842.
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
    // With -singlefile the tool adds only ".png" to the stem and no page number, which is why the
    // name below is known beforehand.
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
