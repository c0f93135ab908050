#include "ui/share/ShareCommands.h"

#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <algorithm>
#include <optional>

#include "ui/platform/MainFormAccess.h"
#include "ui/design/ActiveDesign.h"
#include "core/design/DesignRender.h"
#include "core/export/Export.h"
#include "ui/share/ExportChoices.h"
#include "ui/share/ExportDialog.h"
#include "ui/design/FOOK.h"
#include "ui/share/LongWork.h"
#include "ui/share/PrintChoice.h"
#include "ui/share/Printing.h"
#include "ui/share/SheetDialog.h"
#include "ui/design/SuggestedName.h"
#include "core/sheet/Sheet.h"
#include "ui/platform/CommonDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/PrintDialog.h"

namespace {

const QString kExportTitle = QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力");
const QString kSheetTitle = QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄの出力");
const QString kPrintTitle = QStringLiteral("印刷");
// What the progress window of each says, should it run past a second.
const QString kMeasureText = QStringLiteral("ﾃﾞｻﾞｲﾝの大きさを測っています");
const QString kExportText = QStringLiteral("画像を出力しています");
const QString kSheetText = QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄを出力しています");
const QString kPrintText = QStringLiteral("印刷しています");

} // namespace

void EXPORT_W_Click()
{
    FOOK *window = activeDesignOrRefuse(QStringLiteral("出力するﾃﾞｻﾞｲﾝを選択してください"), kExportTitle);
    if (!window)
        return;
    const DesignData design = windowDesign(*window);
    // The crop's size for the dialog: the design drawn once on a surface that
    // only measures, off the window thread like the export itself.
    PictureOptions crop;
    crop.crop = true;
    QRectF cropped;
    const LongWorkResult measured = runLongWork(kMeasureText, [&](WorkProgress &work) {
        work.addTotal(drawingWork(design));
        cropped = pictureArea(design, crop, &work);
        return true;
    });
    if (measured.stopped)
        return;
    ExportPanel panel(loadExportChoices(), pictureArea(design, PictureOptions()), cropped);
    const QString suffix = pictureSuffix(panel.choices().format);

    // A dialog of its own each time, so that the open and save commands'
    // dialog keeps its own last file.
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.DialogTitle = kExportTitle;
    dialog.Filter = exportFileTypes();
    dialog.FilterIndex = exportFilterIndexOf(panel.choices().format);
    dialog.DefaultExt = suffix;
    dialog.Choices = &panel;
    dialog.FileName = suggestedFile(*window, QLatin1Char('.') + suffix);
    if (!dialog.ShowSave(mainFormWidget()))
        return;
    // A name typed with a picture's suffix is that picture; otherwise the
    // file type chosen decides, and a name typed bare gets its suffix.
    ExportChoices chosen = panel.choices();
    chosen.format = exportFormatAt(dialog.FilterIndex);
    QString path = dialog.FileName;
    const QString typedSuffix = QFileInfo(path).suffix();
    PictureFormat typed;
    if (pictureFormatOf(typedSuffix, typed))
        chosen.format = typed;
    else if (typedSuffix.isEmpty())
        path += QLatin1Char('.') + pictureSuffix(chosen.format);
    saveExportChoices(chosen);

    QString why;
    const LongWorkResult done = runLongWork(kExportText, [&](WorkProgress &work) {
        return exportPicture(path, chosen.format, design, chosen.options, &why, &work);
    });
    if (!done.succeeded && !done.stopped)
        MsgBox(QStringLiteral("画像ﾌｧｲﾙを保存できません\n") + path + QStringLiteral("\n") + why, MsgStyle::Critical,
               kExportTitle);
}

void SHEET_W_Click()
{
    FOOK *window = activeDesignOrRefuse(QStringLiteral("出力するﾃﾞｻﾞｲﾝを選択してください"), kSheetTitle);
    if (!window)
        return;
    const DesignData design = windowDesign(*window);

    SheetPanel panel(design.background == 1);
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.DialogTitle = kSheetTitle;
    dialog.Filter = sheetFileTypes();
    dialog.FilterIndex = 1;
    dialog.DefaultExt = sheetSuffix(SheetFormat::Pdf);
    dialog.Choices = &panel;
    dialog.FileName = suggestedFile(*window, QStringLiteral("-sheet.") + dialog.DefaultExt);
    if (!dialog.ShowSave(mainFormWidget()))
        return;
    // A name typed with a sheet's suffix is that sheet; otherwise the file
    // type chosen decides, and a name typed bare gets its suffix.
    SheetFormat format = sheetFormatAt(dialog.FilterIndex);
    QString path = dialog.FileName;
    if (const std::optional<SheetFormat> typed = sheetFormatOf(path))
        format = *typed;
    else if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + sheetSuffix(format);

    QString why;
    const SheetOptions options = panel.options();
    const LongWorkResult done = runLongWork(
        kSheetText, [&](WorkProgress &work) { return writeSheet(path, format, design, &why, &work, options); });
    if (!done.succeeded && !done.stopped)
        MsgBox(QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄを保存できません\n") + path + QStringLiteral("\n") + why, MsgStyle::Critical,
               kSheetTitle);
}

void PRINT_W_Click()
{
    FOOK *window = activeDesignOrRefuse(QStringLiteral("印刷するﾃﾞｻﾞｲﾝを選択してください"), kPrintTitle);
    if (!window)
        return;
    const DesignData design = windowDesign(*window);
    const std::optional<PrintRequest> request = askPrintRequest(mainFormWidget(), design.background == 1);
    if (!request)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(design.name);
    if (!askPrinter(printer, kPrintTitle, mainFormWidget()))
        return;
    QString why;
    // The printer is the work's alone until it ends.
    const LongWorkResult done = runLongWork(kPrintText, [&](WorkProgress &work) {
        SheetOptions options;
        options.whiteBoards = request->whiteBoards;
        return request->subject == PrintSubject::Sheet ? printSheet(printer, design, &why, &work, options)
                                                       : printDesign(printer, design, &why, &work);
    });
    if (!done.succeeded && !done.stopped) {
        const QString file = printer.outputFileName();
        MsgBox(QStringLiteral("印刷できません") + (file.isEmpty() ? QString() : QStringLiteral("\n") + file)
                   + (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
               MsgStyle::Critical, kPrintTitle);
    }
}
