/*
 * Builds the fixed designs that drawings are compared on. The helpers each return a list of steps,
 * design() wraps a list with a background, and samples() names the results. The steps are raw
 * records, so they can hold values out of the usual range, and their order is part of each sample.
 */
#include "support/Samples.h"

#include <QDir>
#include <QFile>

#include "support/Steps.h"

namespace {
DesignData design(int16_t background, std::vector<STEPREC> steps)
{
    DesignData d;
    d.name = QStringLiteral("sample");
    d.background = background;
    d.steps = std::move(steps);
    return d;
}

// A tail uses the record's fields in its own way: the origin, then the two spreads where other
// kinds have their second corner, then length, colour, style and number of fibres.
STEPREC tail(int16_t style, int16_t count = 5, int16_t spread = 20, int16_t length = 100)
{
    return stepRecord({2, 1500, 1500, spread, spread, length, 230, 200, 0, style, count});
}

std::vector<STEPREC> everyKind()
{
    // The first box and the last four tails frame bodies of several shapes, and the tails share
    // one origin, so later steps are painted over earlier ones.
    return {stepRecord({1, 2400, 1420, 2899, 1580, 0, 200, 0, 200, 3, 0}),
            stepRecord({0, 2900, 1200, 3200, 1800, 0, 140, 70, 20, 20, 2}),
            stepRecord({1, 1600, 1400, 2399, 1600, 0, 0, 160, 0, 0, 0}),
            stepRecord({11, 2000, 1300, 2600, 1500, 0, 0, 0, 255, 2, 0}),
            stepRecord({1, 2000, 1400, 2599, 1650, 0, 200, 0, 0, 1, 0}),
            stepRecord({1, 2000, 1400, 2599, 1650, 0, 0, 0, 200, 2, 0}),
            stepRecord({7, 2000, 1300, 2600, 1500, 0, 0, 0, 255, 2, 0}),
            tail(0),
            tail(1),
            tail(2),
            tail(3)};
}

std::vector<STEPREC> hackles()
{
    // The last two fields are angle and spacing: this hackle leans by 30 with a spacing of 2.
    return {stepRecord({0, 1000, 1400, 1799, 1600, 0, 200, 0, 0, 30, 2}), // clamped at the bend
            stepRecord({0, 3000, 1300, 3599, 1700, 0, 0, 120, 0, 45, 1}), // clamped at the eye
            stepRecord({0, 2599, 1800, 2000, 1200, 0, 0, 0, 200, 90, 3}), // corners reversed, flat
            stepRecord({0, 2000, 1300, 2599, 1900, 0, 90, 90, 0, 0, 30}), // off centre, upright
            stepRecord({0, 2000, 1000, 2500, 1400, 0, 255, 0, 0, 30, 2}), // misses the shank
            stepRecord({0, 2200, 1500, 2200, 1500, 0, 0, 0, 0, 30, 2})};  // a click on the shank
}

std::vector<STEPREC> bodies()
{
    // The first and the last step have the same corners and shape, once before the ovals and once
    // after them, so moving either changes what the sample covers.
    return {stepRecord({1, 2400, 1420, 2899, 1580, 0, 200, 0, 200, 3, 0}), // box before any oval
            stepRecord({1, 1600, 1400, 2399, 1600, 0, 0, 160, 0, 0, 0}),
            stepRecord({1, 2000, 1000, 2199, 2000, 0, 250, 120, 0, 0, 0}), // taller than wide
            stepRecord({1, 2000, 1000, 2199, 2000, 0, 0, 120, 250, 1, 0}),
            stepRecord({1, 1000, 1400, 1349, 1600, 0, 255, 255, 0, 3, 0}), // a span of 0
            stepRecord({1, 1000, 1400, 1349, 1600, 0, 255, 255, 0, 0, 0}),
            stepRecord({1, 3100, 1450, 3700, 1550, 0, 0, 200, 200, 2, 0}),
            stepRecord({1, 2500, 1450, 2800, 1520, 0, 90, 0, 90, 9, 0}), // a shape from elsewhere
            stepRecord({1, 2400, 1420, 2899, 1580, 0, 200, 200, 200, 3, 0})};
}

std::vector<STEPREC> tails()
{
    // The defaults of tail() are replaced by 25 fibres, spreads of 60 and a length of 190, the
    // same for all four styles. The list ends with spreads and a length of 32767, the largest
    // value an int16_t holds.
    return {tail(0, 25, 60, 190),
            tail(1, 25, 60, 190),
            tail(2, 25, 60, 190),
            tail(3, 25, 60, 190),
            stepRecord({2, 5000, -100, 30, 30, 100, 0, 0, 255, 0, 7}), // origin off the board
            stepRecord({2, 3000, 2500, 30, 30, 60, 255, 0, 0, 3, 1}),  // one fibre
            stepRecord({2, 3000, 500, 30, 30, 60, 255, 0, 0, 2, 0}),   // none
            stepRecord({2, 3000, 800, 30, 30, 60, 255, 0, 0, 6, 5}),   // a style from elsewhere
            stepRecord({2, 2000, 2000, 32767, 32767, 32767, 0, 90, 0, 1, 19})};
}

DesignData foreign()
{
    QFile f(QDir(qEnvironmentVariable("QUOBRINT_TEST_DATA"))
                .absoluteFilePath(QStringLiteral("fuzz/designfile-timeout-many-curved-fibres.qrw")));
    DesignData d;
    // If the file cannot be opened, the design stays as its default constructor made it, and the
    // sample still appears in the list.
    if (f.open(QIODevice::ReadOnly))
        readDesignBytes(f.readAll(), d);
    return d;
}
} // namespace

std::vector<Sample> samples()
{
    // The same steps appear with background 0 and 1, as white and black. The last field is false
    // for the two samples with too many drawing calls to keep as text.
    return {{"every-kind-white", design(0, everyKind()), true},
            {"every-kind-black", design(1, everyKind()), true},
            {"hackles", design(0, hackles()), true},
            {"bodies-black", design(1, bodies()), true},
            {"tails", design(0, tails()), false},
            {"foreign-file", foreign(), false}};
}
