#include "core/base/Numeric.h"

#include <clocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {
bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// What a Japanese input method types in full width: the forms of the ASCII
// characters (U+FF01..U+FF5E) and the ideographic space. Their compatibility
// form (NFKC) is the ASCII character; no other character is touched, so
// that "½" or "²" still begin no number.
bool isFullWidth(QChar c) { return (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) || c.unicode() == 0x3000; }
QChar halfWidth(QChar c) { return isFullWidth(c) ? QString(c).normalized(QString::NormalizationForm_KC).at(0) : c; }
} // namespace

double numericValue(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (QChar c : text) {
        c = halfWidth(c);
        if (!isBlank(c))
            t.append(c);
    }

    const int n = int(t.size());
    if (n >= 2 && t[0] == '&' && (t[1] == 'h' || t[1] == 'H')) {
        double v = 0;
        for (int i = 2; i < n; ++i) {
            const int d = hexDigit(t[i]);
            if (d < 0)
                break;
            v = v * 16 + d;
        }
        return v;
    }

    // Collect the longest leading number and let the C library convert it.
    std::string num;
    int i = 0;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        num += char(t[i++].unicode());
    int digits = 0;
    while (i < n && isDigit(t[i])) {
        num += char(t[i++].unicode());
        ++digits;
    }
    if (i < n && t[i] == '.') {
        num += '.';
        ++i;
        while (i < n && isDigit(t[i])) {
            num += char(t[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        int j = i + 1;
        bool negative = false;
        if (j < n && (t[j] == '+' || t[j] == '-'))
            negative = t[j++] == '-';
        long exponent = 0;
        int exDigits = 0;
        while (j < n && isDigit(t[j])) {
            // Saturate: any exponent this large already overflows or underflows.
            exponent = std::min(100000L, exponent * 10 + (t[j++].unicode() - '0'));
            ++exDigits;
        }
        if (exDigits > 0)
            num += "e" + std::string(negative ? "-" : "") + std::to_string(exponent);
    }
    // The C library reads the decimal point of the locale the program runs
    // in (the application sets it from the environment): use that one.
    const char *point = std::localeconv()->decimal_point;
    if (point && point[0] && std::string(point) != ".") {
        const std::size_t at = num.find('.');
        if (at != std::string::npos)
            num.replace(at, 1, point);
    }
    return std::strtod(num.c_str(), nullptr);
}

double roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return v;
    // Whatever the rounding mode: v - floor(v) is exact for every double.
    const double f = std::floor(v), d = v - f;
    if (d != 0.5)
        return d < 0.5 ? f : f + 1;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

int16_t roundToInt16(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = roundHalfEven(v);
    if (r >= 32767)
        return 32767;
    if (r <= -32768)
        return -32768;
    return int16_t(r);
}

QString plainInteger(double v)
{
    const double r = roundHalfEven(v);
    if (r == 0)
        return QStringLiteral("0");
    return QString::number(r, 'f', 0);
}
