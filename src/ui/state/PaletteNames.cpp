/*
 * Keeps two arrays side by side: the name stored for each swatch with its colour, and the colour
 * each swatch shows now. A name is given out only while the two colours are equal, so recolouring
 * a swatch hides its name and restoring the colour brings it back. setSwatchColour must have run
 * for a swatch before nameSwatch, which ties the name to the colour shown.
 */
#include "ui/state/PaletteNames.h"

#include <array>

#include "core/files/PrivateProfile.h"
#include "ui/state/Settings.h"

namespace {
// Beside the palette's own section, which "登録" writes whole.
const QString kSection = QStringLiteral("palname");
// Six hexadecimal digits of the colour named, a blank, the name.
constexpr int kColourDigits = 6;
constexpr int kLongestValue = 1024;

struct SwatchName {
    double colour = -1; // the colour the name belongs to
    QString name;
};
std::array<SwatchName, kPaletteSwatches> g_names;
std::array<double, kPaletteSwatches> g_shown{};

QString key(int index) { return QStringLiteral("Palette%1").arg(index, 2, 10, QLatin1Char('0')); }

QString colourDigits(double colour)
{
    // Red 150, green 75, blue 0 is the colour 19350, hexadecimal 4B96, written as "004B96".
    return QString::number(qint64(colour), 16).toUpper().rightJustified(kColourDigits, QLatin1Char('0'));
}

bool valid(int index) { return index >= 0 && index < kPaletteSwatches; }
} // namespace

void loadPaletteNames()
{
    ProfileFile profile(kSettingsFile);
    for (int i = 0; i < kPaletteSwatches; ++i) {
        const QString value = profile.get(kSection, key(i), QString(), kLongestValue);
        bool ok = false;
        const qint64 colour = value.left(kColourDigits).toLongLong(&ok, 16);
        const QString name = value.mid(kColourDigits).trimmed();
        // "004B96 Floss 321" gives colour 19350 and the name "Floss 321". A missing key, bad
        // digits or no blank after the sixth digit leaves the swatch unnamed.
        g_names[std::size_t(i)] = ok && value.size() > kColourDigits && value.at(kColourDigits) == QLatin1Char(' ')
                                      ? SwatchName{double(colour), name}
                                      : SwatchName{};
    }
}

void setSwatchColour(int index, double colour)
{
    if (valid(index))
        g_shown[std::size_t(index)] = colour;
}

QString swatchName(int index)
{
    if (!valid(index))
        return QString();
    const SwatchName &n = g_names[std::size_t(index)];
    return n.colour == g_shown[std::size_t(index)] ? n.name : QString();
}

bool nameSwatch(int index, const QString &name, FileFailure *why)
{
    if (!valid(index))
        return false;
    // Line breaks and runs of blanks become single blanks, which keeps the value on one line. The
    // cut at 1016 characters makes the longest value 6 + 1 + 1016 = 1023, below the limit used for
    // reading.
    const QString trimmed = name.simplified().left(kLongestValue - kColourDigits - 2);
    const double colour = g_shown[std::size_t(index)];
    // The name in memory changes before the file is written, so it holds for this run even when
    // the write fails.
    g_names[std::size_t(index)] = trimmed.isEmpty() ? SwatchName{} : SwatchName{colour, trimmed};
    const QString value = trimmed.isEmpty() ? QString() : colourDigits(colour) + QLatin1Char(' ') + trimmed;
    return writeProfileString(kSection, key(index), value, kSettingsFile, why);
}

QString materialOfColour(double colour)
{
    // Where several swatches show the colour, the lowest index with a current name wins.
    for (int i = 0; i < kPaletteSwatches; ++i)
        if (g_shown[std::size_t(i)] == colour && !swatchName(i).isEmpty())
            return swatchName(i);
    return QString();
}
