#include "platform/ShownText.h"

#include <QStringList>

namespace {
// Every such character lies in the first plane, so a UTF-16 unit is enough.
bool needsEscape(char16_t c)
{
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return true;
    switch (c) {
    case 0x061c: // Arabic letter mark
    case 0x200e: // left-to-right and right-to-left marks
    case 0x200f:
    case 0x2028: // line and paragraph separators
    case 0x2029:
        return true;
    default:
        // Embeddings, overrides and isolates.
        return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
    }
}

QString hex(char16_t c, int width) { return QString::number(uint(c), 16).toUpper().rightJustified(width, QLatin1Char('0')); }
} // namespace

QString shownText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar q : text) {
        const char16_t c = q.unicode();
        if (!needsEscape(c))
            out += q;
        else if (c < 0x100)
            out += QStringLiteral("\\x") + hex(c, 2);
        else
            out += QStringLiteral("\\u") + hex(c, 4);
    }
    return out;
}

QString shownLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = shownText(line);
    return lines.join(QLatin1Char('\n'));
}
