// Code page 932 through ICU, as the toolkit reaches it: Microsoft's table
// (windows-31j), not plain Shift_JIS, which maps the wave dash, the minus
// sign and others differently.
#include "core/files/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char *kCodec = "windows-31j";
}

std::optional<QByteArray> systemEncode932(const QString &text)
{
    QStringEncoder enc(kCodec, QStringConverter::Flag::Stateless);
    if (!enc.isValid())
        return std::nullopt;
    QByteArray bytes = enc.encode(text);
    if (enc.hasError())
        return std::nullopt;
    return bytes;
}

std::optional<QString> systemDecode932(const char *bytes, int length)
{
    QStringDecoder dec(kCodec, QStringConverter::Flag::Stateless);
    if (!dec.isValid())
        return std::nullopt;
    const QByteArrayView in(bytes, length);
    QString text = dec.decode(in);
    // ICU writes an empty pair as U+FFFD, and a byte it takes for none as
    // U+001A (which is also the byte 0x1A), reporting no error for either.
    if (dec.hasError() || text.contains(QChar::ReplacementCharacter) || text.count(QChar(0x1A)) != in.count('\x1a'))
        return std::nullopt;
    return text;
}
