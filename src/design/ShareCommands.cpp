#include "design/ShareCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/MainFormAccess.h"
#include "design/ActiveDesign.h"
#include "design/Export.h"
#include "design/FOOK.h"
#include "design/PrintChoice.h"
#include "design/PrintLayout.h"
#include "design/Sheet.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBox.h"

namespace {

const QString kExportTitle = QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力");
const QString kSheetTitle = QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄの出力");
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

// The sheet's file types, in the dialog's order.
struct SheetChoice {
    const char *filter;
    const char *suffix;
    SheetFormat format;
};
const SheetChoice kSheetChoices[] = {
    {"PDF 文書 (*.pdf)", "pdf", SheetFormat::Pdf},
    {"SVG 画像 (*.svg)", "svg", SheetFormat::Svg},
    {"PNG 画像 ページごとのファイル (*.png)", "png", SheetFormat::Png},
};

// The name a picture of the window's design is offered under: beside the
// design's own file, under its name, when it has one.
QString besideDesignFile(const FOOK &window, const char *suffix)
{
    const QString designFile = window.lblFILENAME->text().trimmed();
    if (designFile.isEmpty())
        return QString();
    const QFileInfo info(designFile);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.')
        + QString::fromLatin1(suffix);
}

// Asks where a picture of the window's design goes, offering the file types
// of the table, the first one chosen. A dialog of its own each time, so that
// the open and save commands' dialog keeps its own last file. Gives the type
// chosen, which decides the format, and the path (a name typed bare gets
// the type's suffix); nothing for Cancel.
template <typename Choice, std::size_t N>
std::optional<std::pair<const Choice *, QString>> askPictureFile(const FOOK &window, const QString &title,
                                                                 const Choice (&choices)[N])
{
    QStringList filter;
    for (const Choice &c : choices)
        filter << QString::fromUtf8(c.filter) << QStringLiteral("*.") + QString::fromLatin1(c.suffix);
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.DialogTitle = title;
    dialog.Filter = filter.join(QLatin1Char('|'));
    dialog.FilterIndex = 1;
    dialog.DefaultExt = QString::fromLatin1(choices[0].suffix);
    dialog.FileName = besideDesignFile(window, choices[0].suffix);
    if (dialog.ShowSave(mainFormWidget()))
        return std::nullopt;
    const Choice &choice = choices[std::size_t(std::clamp(dialog.FilterIndex, 1, int(N)) - 1)];
    QString path = dialog.FileName;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QString::fromLatin1(choice.suffix);
    return std::make_pair(&choice, path);
}

void refuseFile(const QString &what, const QString &path, const QString &why, const QString &title)
{
    MsgBox(what + QStringLiteral("\n") + path + QStringLiteral("\n") + why, MsgStyle::Critical, title);
}

} // namespace

void EXPORT_W_Click()
{
    FOOK *window = activeDesignOrRefuse(QStringLiteral("出力するﾃﾞｻﾞｲﾝを選択してください"), kExportTitle);
    if (!window)
        return;
    const DesignData design = windowDesign(*window);
    const auto file = askPictureFile(*window, kExportTitle, kChoices);
    if (!file)
        return;
    const auto &[choice, path] = *file;
    QString why;
    const bool failed =
        choice->scale == 0 ? exportSvg(path, design, &why) : exportPng(path, design, choice->scale, &why);
    if (failed)
        refuseFile(QStringLiteral("画像ﾌｧｲﾙを保存できません"), path, why, kExportTitle);
}

void SHEET_W_Click()
{
    FOOK *window = activeDesignOrRefuse(QStringLiteral("出力するﾃﾞｻﾞｲﾝを選択してください"), kSheetTitle);
    if (!window)
        return;
    const DesignData design = windowDesign(*window);
    const auto file = askPictureFile(*window, kSheetTitle, kSheetChoices);
    if (!file)
        return;
    const auto &[choice, path] = *file;
    QString why;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool failed = writeSheet(path, choice->format, design, &why);
    QApplication::restoreOverrideCursor();
    if (failed)
        refuseFile(QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄを保存できません"), path, why, kSheetTitle);
}

void PRINT_W_Click()
{
    FOOK *window = activeDesignOrRefuse(QStringLiteral("印刷するﾃﾞｻﾞｲﾝを選択してください"), kPrintTitle);
    if (!window)
        return;
    const DesignData design = windowDesign(*window);
    const std::optional<PrintSubject> subject = askPrintSubject(mainFormWidget());
    if (!subject)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(design.name);
    QPrintDialog dialog(&printer, mainFormWidget());
    dialog.setWindowTitle(kPrintTitle);
    // Every page, whatever range the dialog would offer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString why;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool failed =
        *subject == PrintSubject::Sheet ? printSheet(printer, design, &why) : printDesign(printer, design, &why);
    QApplication::restoreOverrideCursor();
    if (failed) {
        const QString file = printer.outputFileName();
        MsgBox(QStringLiteral("印刷できません") + (file.isEmpty() ? QString() : QStringLiteral("\n") + file)
                   + (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
               MsgStyle::Critical, kPrintTitle);
    }
}
