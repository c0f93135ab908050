#include "design/ShareCommands.h"

#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>

#include "app/MainFormAccess.h"
#include "design/ActiveDesign.h"
#include "design/Export.h"
#include "design/ExportChoices.h"
#include "design/ExportDialog.h"
#include "design/FOOK.h"
#include "design/PrintLayout.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBox.h"

namespace {

const QString kExportTitle = QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力");
const QString kPrintTitle = QStringLiteral("印刷");

} // namespace

void EXPORT_W_Click()
{
    FOOK *window = activeDesignOrRefuse(QStringLiteral("出力するﾃﾞｻﾞｲﾝを選択してください"), kExportTitle);
    if (!window)
        return;
    const DesignData design = windowDesign(*window);
    ExportPanel panel(loadExportChoices(), design);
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
    // Beside the design's own file, under its name, when it has one.
    const QString designFile = window->lblFILENAME->text().trimmed();
    if (!designFile.isEmpty()) {
        const QFileInfo info(designFile);
        dialog.FileName = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + suffix;
    }
    if (dialog.ShowSave(mainFormWidget()))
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
    if (exportPicture(path, chosen.format, design, chosen.options, &why))
        MsgBox(QStringLiteral("画像ﾌｧｲﾙを保存できません\n") + path + QStringLiteral("\n") + why, MsgStyle::Critical,
               kExportTitle);
}

void PRINT_W_Click()
{
    FOOK *window = activeDesignOrRefuse(QStringLiteral("印刷するﾃﾞｻﾞｲﾝを選択してください"), kPrintTitle);
    if (!window)
        return;
    const DesignData design = windowDesign(*window);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(design.name);
    QPrintDialog dialog(&printer, mainFormWidget());
    dialog.setWindowTitle(kPrintTitle);
    // One page, whatever range the dialog would offer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString why;
    if (printDesign(printer, design, &why)) {
        const QString file = printer.outputFileName();
        MsgBox(QStringLiteral("印刷できません") + (file.isEmpty() ? QString() : QStringLiteral("\n") + file)
                   + (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
               MsgStyle::Critical, kPrintTitle);
    }
}
