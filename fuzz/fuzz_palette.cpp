// Palette texts as the settings file gives them (arbitrary UTF-8), and the
// round trip colour -> text -> colour for every colour the window can hold.
#include <cmath>

#include "FuzzSupport.h"
#include "ui/tools/ColorSet.h"

namespace {
// A pair of characters as hexadecimal digits: blanks skipped, reading stops
// at the first other character that is no digit.
int pairValue(const QString &pair)
{
    int v = 0;
    for (QChar c : pair) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        const int d = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (d < 0 || c.unicode() > 0x7F)
            break;
        v = v * 16 + d;
    }
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    const double c = colourFromPaletteText(text);
    FUZZ_CHECK(c >= 0 && c <= 16777215.0 && c == std::floor(c));
    // Blue, green and red pairs from the left, each as far as the text reaches.
    const double expected = pairValue(text.mid(4, 2)) + 256.0 * pairValue(text.mid(2, 2))
                            + 65536.0 * pairValue(text.mid(0, 2));
    FUZZ_CHECK(c == expected);

    // Any colour of three components: six upper-case digits that read back.
    if (size >= 3) {
        const double colour = data[0] + 256.0 * data[1] + 65536.0 * data[2];
        const QString t = paletteText(colour);
        FUZZ_CHECK(t.size() == 6);
        for (QChar ch : t)
            FUZZ_CHECK((ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                       || (ch >= QLatin1Char('A') && ch <= QLatin1Char('F')));
        FUZZ_CHECK(colourFromPaletteText(t) == colour);
        FUZZ_CHECK(colourFromPaletteText(t.toLower()) == colour);
    }
    // The settings file keeps what a swatch shows: a text read back, written
    // out again, gives the same colour.
    FUZZ_CHECK(colourFromPaletteText(paletteText(c)) == c);
    return 0;
}
