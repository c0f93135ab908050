/*
 * Carries the image export's choices between an ExportChoices and one section of the settings
 * file. Loading starts from the struct's defaults and overwrites the format and scale only with
 * values that pass a check, so a damaged entry costs just itself. Saving writes the same five
 * keys.
 */
#include "ui/share/ExportChoices.h"

#include "core/base/Numeric.h"
#include "ui/state/Settings.h"
#include "core/files/PrivateProfile.h"

namespace {
const QString kSection = QStringLiteral("ImageExport");
const QString kFormat = QStringLiteral("Format");
const QString kScale = QStringLiteral("Scale");
const QString kNoGrid = QStringLiteral("NoGrid");
const QString kCrop = QStringLiteral("Crop");
const QString kSmooth = QStringLiteral("Smooth");
constexpr int kValueSize = 256;

// A number as the settings file's numbers are read.
double numberAt(const ProfileFile &profile, const QString &key)
{
    // A missing key reads as 0. Fractions are rounded before the callers test them, so a scale of
    // 8.4 passes as 8 and 0.5 becomes 0, which is refused.
    return roundHalfEven(numericValue(profile.get(kSection, key, QStringLiteral("0"), kValueSize)));
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
} // namespace

ExportChoices loadExportChoices()
{
    const ProfileFile profile(kSettingsFile);
    ExportChoices c;
    PictureFormat format;
    if (pictureFormatOf(profile.get(kSection, kFormat, QString(), kValueSize), format))
        c.format = format;
    const double scale = numberAt(profile, kScale);
    // Compared as a number first: a foreign file's value may not fit an int.
    if (scale >= 1 && scale <= kMaxPictureScale)
        c.options.scale = int(scale);
    // Stored inverted: a missing key gives 0 and so leaves the grid on.
    c.options.grid = numberAt(profile, kNoGrid) == 0;
    c.options.crop = numberAt(profile, kCrop) != 0;
    c.options.smooth = numberAt(profile, kSmooth) != 0;
    return c;
}

bool saveExportChoices(const ExportChoices &choices)
{
    ProfileFile profile(kSettingsFile);
    profile.set(kSection, kFormat, pictureSuffix(choices.format));
    profile.set(kSection, kScale, QString::number(choices.options.scale));
    profile.set(kSection, kNoGrid, flag(!choices.options.grid));
    profile.set(kSection, kCrop, flag(choices.options.crop));
    profile.set(kSection, kSmooth, flag(choices.options.smooth));
    return profile.save();
}
