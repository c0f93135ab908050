#pragma once
// Text and code page 932, the Japanese code page design files keep names in.
#include <QByteArray>
#include <QString>

// Encodes text in code page 932. Returns true on success; otherwise the text
// holds characters the code page cannot, bytes are left empty, and those
// characters, each once and in order, go to unencodable when it is given.
bool toCodePage932(const QString &text, QByteArray &bytes, QString *unencodable = nullptr);
// Decodes code page 932 bytes; byte sequences that are not valid come out as
// replacement characters.
QString fromCodePage932(const QByteArray &bytes);
