#pragma once
// Text and code page 932, the Japanese code page design files keep names in.
// Its characters are the system's own tables' (ICU's windows-31j on Linux,
// Windows' own code page there), which agree on every character the code
// page holds; what is no character of it is decided here, the same on both.
#include <QByteArray>
#include <QString>
#include <optional>

// Encodes text in code page 932. Returns true on success; otherwise the text
// holds characters the code page cannot, bytes are left empty, and those
// characters, each once and in order, go to unencodable when it is given.
bool toCodePage932(const QString &text, QByteArray &bytes, QString *unencodable = nullptr);
// Decodes code page 932 bytes. A byte that starts no character (a lead byte
// without its second byte among them) comes out as U+001A, the substitute
// that code pages have for it, and the bytes after it are read afresh; a
// pair that the code page leaves empty comes out as U+FFFD.
QString fromCodePage932(const QByteArray &bytes);

// The system's own conversions, in CodePage_posix.cpp and CodePage_windows.cpp:
// the whole text or nothing.
std::optional<QByteArray> systemEncode932(const QString &text);
// Bytes that are whole characters by their lead and second bytes; nothing
// when one of them is a pair that the code page leaves empty.
std::optional<QString> systemDecode932(const char *bytes, int length);
