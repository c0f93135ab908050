/*
 * Converts between QString and code page 932 with Qt's stateless codecs. Encoding tries the whole
 * text first; only when that fails, and the caller wants to know why, is the text taken apart to
 * collect the characters at fault.
 */
#include "core/files/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
// Microsoft's code page 932; plain Shift_JIS maps several characters
// (the wave dash, the minus sign and others) differently.
constexpr const char *kCodec = "windows-31j";

bool encodesWhole(const QString &text, QByteArray &bytes)
{
    QStringEncoder enc(kCodec, QStringConverter::Flag::Stateless);
    if (!enc.isValid())
        return false;
    bytes = enc.encode(text);
    return !enc.hasError();
}
} // namespace

bool toCodePage932(const QString &text, QByteArray &bytes, QString *unencodable)
{
    QByteArray out;
    if (encodesWhole(text, out)) {
        bytes = out;
        return true;
    }
    bytes.clear();
    if (unencodable) {
        unencodable->clear();
        // Character by character, keeping surrogate pairs together.
        for (int i = 0; i < text.size();) {
            // Half a surrogate pair would fail alone and be listed as a broken character. A high
            // surrogate that ends the text is tried by itself.
            const int len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
            const QString ch = text.mid(i, len);
            QByteArray dummy;
            if (!encodesWhole(ch, dummy) && !unencodable->contains(ch))
                unencodable->append(ch);
            i += len;
        }
    }
    return false;
}

QString fromCodePage932(const QByteArray &bytes)
{
    QStringDecoder dec(kCodec, QStringConverter::Flag::Stateless);
    // Without the codec each byte becomes the character of the same number, so no byte is dropped.
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}
