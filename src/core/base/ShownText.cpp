/*
 * Rewrites text so that control and direction characters show as escapes instead of taking effect.
 * shownText() walks the UTF-16 units and escapes those steersDisplay() picks out; shownLines()
 * applies it to each line.
 */
#include "core/base/ShownText.h"

#include <QStringList>

namespace {
bool steersDisplay(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0)          // control characters
           || c == 0x061c || c == 0x200e || c == 0x200f // the letter marks
           || (c >= 0x202a && c <= 0x202e)              // embeddings and overrides
           || (c >= 0x2066 && c <= 0x2069)              // isolates
           || c == 0x2028 || c == 0x2029;               // line and paragraph breaks
}

QString escape(char16_t c)
{
    const int digits = c < 0x100 ? 2 : 4;
    return (digits == 2 ? QStringLiteral("\\x") : QStringLiteral("\\u"))
           + QString::number(c, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}
} // namespace

QString shownText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is copied whole and the index moves past its second half, which would
        // otherwise be escaped as a lone surrogate.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            shown += c;
            shown += text.at(++i);
        } else if (c.isSurrogate() || steersDisplay(c.unicode())) {
            shown += escape(c.unicode()); // a half of a pair stands for no character
        } else {
            shown += c;
        }
    }
    return shown;
}

QString shownLines(const QString &text)
{
    // Split first, because shownText() would turn each line feed into \x0A.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = shownText(line);
    return lines.join(QLatin1Char('\n'));
}
