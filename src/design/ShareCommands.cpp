#include "design/ShareCommands.h"

#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>

#include "app/MainFormAccess.h"
#include "design/ActiveDesign.h"
#include "design/Export.h"
#include "design/FOOK.h"
#include "design/PrintLayout.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBox.h"

namespace {

const QString kExportTitle = QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力");
const QString kPrintTitle = QStringLiteral("印刷");

// The file types the export offers, in the dialog's order: format and, for
// PNG, the scale.
struct ExportChoice {
    const char *filter;
    const char *suffix;
    int scale; // 0 for SVG
};
const ExportChoice kChoices[] = {
    {"PNG 画像 等倍 (*.png)", "png", 1},
    {"PNG 画像 2倍 (*.png)", "png", 2},
    {"PNG 画像 4倍 (*.png)", "png", 4},
    {"SVG 画像 (*.svg)", "svg", 0},
};
constexpr int kChoiceCount = int(sizeof(kChoices) / sizeof(kChoices[0]));

QString exportFilter()
{
    QStringList parts;
    for (const ExportChoice &c : kChoices)
        parts << QString::fromUtf8(c.filter) << QStringLiteral("*.") + QString::fromLatin1(c.suffix);
    return parts.join(QLatin1Char('|'));
}

} // namespace

void EXPORT_W_Click()
{
    FOOK *window = activeDesignOrRefuse(QStringLiteral("出力するﾃﾞｻﾞｲﾝを選択してください"), kExportTitle);
    if (!window)
        return;
    const DesignData design = windowDesign(*window);

    // A dialog of its own each time, so that the open and save commands'
    // dialog keeps its own last file.
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.DialogTitle = kExportTitle;
    dialog.Filter = exportFilter();
    dialog.FilterIndex = 1;
    dialog.DefaultExt = QString::fromLatin1(kChoices[0].suffix);
    // Beside the design's own file, under its name, when it has one.
    const QString designFile = window->lblFILENAME->text().trimmed();
    if (!designFile.isEmpty()) {
        const QFileInfo info(designFile);
        dialog.FileName = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".png");
    }
    if (dialog.ShowSave(mainFormWidget()))
        return;
    const ExportChoice &choice = kChoices[std::clamp(dialog.FilterIndex, 1, kChoiceCount) - 1];
    // The file type chosen decides the format; a name typed bare gets its suffix.
    QString path = dialog.FileName;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QString::fromLatin1(choice.suffix);

    QString why;
    const bool failed = choice.scale == 0 ? exportSvg(path, design, &why) : exportPng(path, design, choice.scale, &why);
    if (failed)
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
