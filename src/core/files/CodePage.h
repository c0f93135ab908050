#pragma once
// Text and code page 932, the Japanese code page design files keep names in.
#include <QByteArray>
#include <QString>

// Encodes text in code page 932. Returns true (and leaves bytes empty) when
// the text holds characters the code page cannot; those characters, each once
// and in order, go to unencodable when it is given.
bool toCodePage932(const QString &text, QByteArray &bytes, QString *unencodable = nullptr);
// Decodes code page 932 bytes; byte sequences that are not valid come out as
// replacement characters.
QString fromCodePage932(const QByteArray &bytes);
