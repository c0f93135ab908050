// The numeric value of a text, as every text box and the settings file take
// it, on arbitrary UTF-8.
#include <cmath>

#include "FuzzSupport.h"
#include "core/base/Numeric.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    const double v = numericValue(text);
    // Digits never make a value that is not a number.
    FUZZ_CHECK(!std::isnan(v));

    // Blanks, tabs and line feeds anywhere do not change the value.
    QString squeezed = text;
    squeezed.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
    const double w = numericValue(squeezed);
    FUZZ_CHECK(w == v || (std::isnan(w) && std::isnan(v)));

    // Rounding gives an integer at most half away, halves to the even one.
    if (std::isfinite(v)) {
        const double r = roundHalfEven(v);
        FUZZ_CHECK(r == std::floor(r));
        FUZZ_CHECK(std::fabs(r - v) <= 0.5);
        if (std::fabs(r - v) == 0.5)
            FUZZ_CHECK(std::fmod(r, 2.0) == 0.0);
    }

    // A rounded value written as a plain integer reads back as itself.
    const int16_t i = roundToInt16(v);
    if (std::isfinite(v) && std::fabs(v) < 32767)
        FUZZ_CHECK(i == int16_t(roundHalfEven(v)));
    const QString plain = plainInteger(i);
    FUZZ_CHECK(numericValue(plain) == double(i));
    FUZZ_CHECK(!plain.contains(QLatin1Char(' ')) && !plain.startsWith(QLatin1Char('+')));
    return 0;
}
