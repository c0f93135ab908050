#include "core/files/CodePage.h"

namespace {
// The bytes that stand alone (ASCII and the half-width katakana), and those
// that begin and end a pair.
bool isSingle(unsigned char b) { return b < 0x80 || (b >= 0xA1 && b <= 0xDF); }
bool isLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The length of the character at i (1 or 2), or 0 when none starts there.
int unitAt(const QByteArray &bytes, int i)
{
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (isSingle(b))
        return 1;
    if (isLead(b) && i + 1 < bytes.size() && isTrail(static_cast<unsigned char>(bytes[i + 1])))
        return 2;
    return 0;
}

// What the system wrote for characters beyond ASCII: whole characters of
// the code page, none of them ASCII. (Windows also gives the bytes 0x80,
// 0xA0 and 0xFD to 0xFF characters of their own, which Linux does not.)
bool onlyBeyondAscii(const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size();) {
        const int n = unitAt(bytes, i);
        if (n == 0 || static_cast<unsigned char>(bytes[i]) < 0x80)
            return false;
        i += n;
    }
    return true;
}

// ASCII is itself in code page 932; the system's tables are asked for the
// rest only (ICU's swaps some control characters, as IBM's code pages do).
bool encodesWhole(const QString &text, QByteArray &bytes)
{
    QByteArray out;
    for (int i = 0; i < text.size();) {
        int end = i;
        const bool ascii = text[i].unicode() < 0x80;
        while (end < text.size() && (text[end].unicode() < 0x80) == ascii)
            ++end;
        if (ascii) {
            out += text.mid(i, end - i).toLatin1();
        } else {
            const std::optional<QByteArray> encoded = systemEncode932(text.mid(i, end - i));
            if (!encoded || !onlyBeyondAscii(*encoded))
                return false;
            out += *encoded;
        }
        i = end;
    }
    bytes = out;
    return true;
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
    QString text;
    int i = 0;
    while (i < bytes.size()) {
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
            text += QLatin1Char(bytes[i++]);
        // The longest run of whole characters beyond ASCII, in one call when
        // it can be.
        int end = i;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80 && unitAt(bytes, end) > 0)
            end += unitAt(bytes, end);
        if (end > i) {
            if (const std::optional<QString> run = systemDecode932(bytes.constData() + i, end - i)) {
                text += *run;
            } else {
                for (int at = i; at < end; at += unitAt(bytes, at)) {
                    const std::optional<QString> one = systemDecode932(bytes.constData() + at, unitAt(bytes, at));
                    text += one ? *one : QString(QChar::ReplacementCharacter);
                }
            }
            i = end;
        }
        if (i < bytes.size() && unitAt(bytes, i) == 0) {
            text += QChar(0x1A);
            ++i;
        }
    }
    return text;
}
