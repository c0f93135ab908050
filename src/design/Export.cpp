/*
 * Writes a design as a PNG or SVG file. Each export passes saveWhole a function that writes to a
 * device, and saveWhole runs it between an AtomicFile's begin and commit.
 */
#include "design/Export.h"

#include <QIODevice>
#include <QImage>

#include "design/DesignCarrier.h"
#include "design/DesignRender.h"
#include "platform/AtomicFile.h"

namespace {
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return true;
}
} // namespace

bool saveWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error)
{
    AtomicFile file(path);
    if (const FileFailure why = file.begin())
        return fail(error, why.lines());
    // A device failure is the reason to give; the writer's own comes second.
    if (write(file) && !file.failure()) {
        // Reached only when the writer failed and the device did not; a device failure goes on to
        // commit, whose reason is reported.
        file.discard();
        return fail(error, QStringLiteral("画像を作れませんでした"));
    }
    if (const FileFailure why = file.commit())
        return fail(error, why.lines());
    return false;
}

bool exportPng(const QString &path, const DesignData &design, int scale, QString *error)
{
    // Checked before any drawing, and before the path is touched.
    if (scale < 1 || scale > 8)
        return fail(error, QStringLiteral("the scale must be a whole number from 1 to 8"));
    QImage image = designImage(design, scale);
    // The design must be in the image before save encodes it.
    carryDesign(image, savedDesignBytes(design));
    return saveWhole(path, [&](QIODevice &device) { return !image.save(&device, "PNG"); }, error);
}

bool exportSvg(const QString &path, const DesignData &design, QString *error)
{
    return saveWhole(path, [&](QIODevice &device) { return writeDesignSvg(device, design); }, error);
}
