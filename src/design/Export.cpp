#include "design/Export.h"

#include <QIODevice>
#include <QImage>
#include <QSaveFile>
#include <functional>

#include "design/DesignRender.h"
#include "platform/SvgSurface.h"

namespace {

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return true;
}

// Writes the bytes through a save file, so that a failure leaves whatever the
// path held before and never a part of the new file.
bool saveWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    if (write(file)) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(error, why);
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return false;
}

} // namespace

bool exportPng(const QString &path, const DesignData &design, int scale, QString *error)
{
    if (scale != 1 && scale != 2 && scale != 4)
        return fail(error, QStringLiteral("the scale must be 1, 2 or 4"));
    const QImage image = designImage(design, scale);
    return saveWhole(path, [&](QIODevice &device) { return !image.save(&device, "PNG"); }, error);
}

bool exportSvg(const QString &path, const DesignData &design, QString *error)
{
    SvgSurface board(kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(board, design);
    return saveWhole(path, [&](QIODevice &device) { return board.write(device, design.name); }, error);
}
