/*
 * Turns a design into a PNG, SVG or PDF file. Every format ends in saveWhole, which opens an
 * AtomicFile, lets a callback write into it, and then commits or discards it. exportPicture checks
 * the scale, books the work and picks the callback: a PNG is drawn in memory beforehand, while SVG
 * and PDF are drawn straight into the open file.
 */
#include "core/export/Export.h"

#include <QIODevice>
#include <QImage>

#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignRender.h"
#include "core/files/AtomicFile.h"

namespace {
// Says why, when asked; false.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}
} // namespace

bool saveWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error, bool synced)
{
    AtomicFile file(path);
    file.setSynced(synced);
    if (!file.begin())
        return fail(error, file.failure().lines());
    // A device failure is the reason to give; the writer's own comes second.
    if (!write(file) && !file.failure()) {
        file.discard();
        return fail(error, QStringLiteral("画像を作れませんでした"));
    }
    // Also reached when the writer returned false but the device holds a failure, so that the
    // message comes from that failure.
    if (!file.commit())
        return fail(error, file.failure().lines());
    return true;
}

bool exportPicture(const QString &path, PictureFormat format, const DesignData &design, const PictureOptions &options,
                   QString *error, WorkProgress *work)
{
    if (!validScale(options.scale))
        return fail(error, QStringLiteral("倍率は 1 から %1 までです").arg(kMaxPictureScale));
    // The crop measures the design by drawing it once more; a PDF's page
    // takes about as long again to finish as to draw.
    if (work)
        work->addTotal(drawingWork(design) * (1 + (options.crop ? 1 : 0) + (format == PictureFormat::Pdf ? 1 : 0)));
    // The total has by now grown by one to three drawings: 1 for an uncropped PNG, 1 + 1 + 1 = 3
    // for a cropped PDF.
    switch (format) {
    case PictureFormat::Png: {
        // Drawn before any file is opened, so a null image returns without touching the path.
        QImage image = designImage(design, options, work);
        if (image.isNull())
            return fail(error, QStringLiteral("画像を作れませんでした"));
        carryDesign(image, carriedDesignBytes(design));
        return saveWhole(
            path, [&](QIODevice &device) { return image.save(&device, "PNG"); }, error);
    }
    case PictureFormat::Svg:
        return saveWhole(
            path, [&](QIODevice &device) { return writeDesignSvg(device, design, options, work); }, error);
    case PictureFormat::Pdf:
        return saveWhole(
            path, [&](QIODevice &device) { return writeDesignPdf(device, design, options, work); }, error);
    }
    // Each case above returns, so only a value outside the enumerators gets here.
    return fail(error, QStringLiteral("画像を作れませんでした"));
}

bool exportPng(const QString &path, const DesignData &design, int scale, QString *error)
{
    PictureOptions options;
    options.scale = scale;
    return exportPicture(path, PictureFormat::Png, design, options, error);
}

bool exportSvg(const QString &path, const DesignData &design, QString *error)
{
    return exportPicture(path, PictureFormat::Svg, design, PictureOptions(), error);
}
