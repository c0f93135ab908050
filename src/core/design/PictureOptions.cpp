/*
 * Maps picture formats to file suffixes and back through one table, so both directions agree and a
 * format missing from it has neither.
 */
#include "core/design/PictureOptions.h"

namespace {
struct Named {
    PictureFormat format;
    const char *suffix;
};
const Named kFormats[] = {{PictureFormat::Png, "png"}, {PictureFormat::Svg, "svg"}, {PictureFormat::Pdf, "pdf"}};
} // namespace

QString pictureSuffix(PictureFormat format)
{
    for (const Named &n : kFormats)
        if (n.format == format)
            return QString::fromLatin1(n.suffix);
    return QString();
}

bool pictureFormatOf(const QString &suffix, PictureFormat &format)
{
    for (const Named &n : kFormats)
        if (suffix.compare(QLatin1String(n.suffix), Qt::CaseInsensitive) == 0) {
            format = n.format;
            return true;
        }
    // The caller's format keeps its old value when no suffix matches.
    return false;
}
