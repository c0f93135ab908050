#include "design/Export.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <utility>

#include "app/MainFormAccess.h"
#include "app/SharedState.h"
#include "design/Board.h"
#include "design/FOOK.h"
#include "platform/Fonts.h"
#include "platform/ImageSurface.h"
#include "platform/MessageBox.h"
#include "platform/PainterSurface.h"
#include "platform/SvgSurface.h"
#include "render/NullSurface.h"

namespace {

const QString kExportTitle = QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力");
const QString kPrintTitle = QStringLiteral("印刷");

// The file dialog's choices: format and, for PNG, the scale.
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

void copySettings(Surface &to, const Surface &from)
{
    to.setDrawMode(from.drawMode());
    to.setDrawWidth(from.drawWidth());
    to.setDrawStyle(from.drawStyle());
    to.setFillStyle(from.fillStyle());
    to.setFillColor(from.fillColor());
}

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

FOOK *activeDesign() { return qobject_cast<FOOK *>(activeChildContent()); }

} // namespace

void renderDesign(Surface &board, const DesignData &design)
{
    const int count = int(std::min<std::size_t>(design.steps.size(), std::size_t(MAXSTEPS)));
    const STEPREC *steps = design.steps.data();

    // A new design window's board canvas.
    board.setDrawMode(DrawModes::CopyPen);
    board.setDrawWidth(1);
    board.setDrawStyle(DrawStyles::InsideSolid);
    board.setFillStyle(FillStyles::Solid);
    board.setFillColor(0);
    if (design.background == 1) {
        // Opening a black design draws its steps twice: once when the black
        // option is selected and once more by the open command. The second
        // pass covers every figure of the first, but starts with the canvas
        // settings the first left behind (a body's fill colour), so the first
        // runs on a canvas that keeps only those settings.
        NullSurface first(board.ScaleWidth(), board.ScaleHeight());
        copySettings(first, board);
        drawSteps(first, nullptr, paintBoard(first, 7, 8, 0), steps, count);
        copySettings(board, first);
        drawSteps(board, nullptr, paintBoard(board, 7, 8, 0), steps, count);
    } else {
        drawSteps(board, nullptr, paintBoard(board, 0, 7, 15), steps, count);
    }
}

QImage designImage(const DesignData &design, int scale)
{
    ImageSurface board(kBoardWidthTwips, kBoardHeightTwips, qreal(scale));
    renderDesign(board, design);
    return board.image();
}

QByteArray designSvg(const DesignData &design)
{
    SvgSurface board(kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(board, design);
    return board.document(design.name);
}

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

bool printDesign(QPrinter &printer, const DesignData &design)
{
    QPainter p;
    if (!p.begin(&printer))
        return true;
    const QRectF page(0, 0, p.device()->width(), p.device()->height());
    const QFont font = layoutFont("ＭＳ ゴシック", 16);
    const QFontMetricsF metrics(font, p.device());
    p.setFont(font);
    p.setPen(Qt::black);
    const QRectF heading(page.left(), page.top(), page.width(), metrics.height());
    p.drawText(heading, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               metrics.elidedText(design.name, Qt::ElideRight, page.width()));

    // The board under the heading, as wide as the page allows and never taller
    // than what is left of it.
    const double top = heading.bottom() + metrics.height() / 2;
    const double scale = std::min(page.width() / kBoardWidthTwips,
                                  std::max(0.0, page.height() - top) / kBoardHeightTwips);
    p.translate(page.left(), top);
    p.scale(scale, scale);
    PainterSurface board(p, kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(board, design);
    // A hairline edge, so that a white board does not fade into the paper.
    p.setPen(QPen(Qt::darkGray, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips));
    return !p.end();
}

DesignData windowDesign(const FOOK &window)
{
    DesignData d;
    d.name = window.Text1->text();
    d.background = window.Option1[1]->isChecked() ? 1 : 0;
    const int slot = window.slot();
    if (slot >= 0 && slot < SLOTCOUNT && STEPTABLE.lastRow() >= 0) {
        const int count = std::min<int>(STEPTABLE.count(slot), STEPTABLE.lastRow());
        for (int r = 1; r <= count; ++r)
            d.steps.push_back(STEPTABLE.at(slot, r));
    }
    return d;
}

void EXPORT_W_Click()
{
    FOOK *window = activeDesign();
    if (!window) {
        MsgBox(QStringLiteral("出力するﾃﾞｻﾞｲﾝを選択してください"), MsgStyle::Critical, kExportTitle);
        return;
    }
    const DesignData design = windowDesign(*window);

    QFileDialog dialog(mainFormWidget(), kExportTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const ExportChoice &c : kChoices)
        filters << QString::fromUtf8(c.filter);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromLatin1(kChoices[0].suffix));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString &f) {
        const qsizetype i = filters.indexOf(f);
        if (i >= 0)
            dialog.setDefaultSuffix(QString::fromLatin1(kChoices[i].suffix));
    });
    // Beside the design's own file, under its name, when it has one.
    const QString designFile = window->lblFILENAME->text().trimmed();
    if (!designFile.isEmpty()) {
        const QFileInfo info(designFile);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.completeBaseName() + QStringLiteral(".png"));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
    const ExportChoice &choice = kChoices[chosen];
    // The file type chosen decides the format; a name typed bare gets its suffix.
    QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QString::fromLatin1(choice.suffix);

    QString why;
    const bool failed = choice.scale == 0 ? exportSvg(path, design, &why)
                                          : exportPng(path, design, choice.scale, &why);
    if (failed)
        MsgBox(QStringLiteral("画像ﾌｧｲﾙを保存できません\n") + path + QStringLiteral("\n") + why,
               MsgStyle::Critical, kExportTitle);
}

void PRINT_W_Click()
{
    FOOK *window = activeDesign();
    if (!window) {
        MsgBox(QStringLiteral("印刷するﾃﾞｻﾞｲﾝを選択してください"), MsgStyle::Critical, kPrintTitle);
        return;
    }
    const DesignData design = windowDesign(*window);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(design.name);
    QPrintDialog dialog(&printer, mainFormWidget());
    dialog.setWindowTitle(kPrintTitle);
    // One page, whatever range the dialog would offer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printDesign(printer, design))
        MsgBox(QStringLiteral("印刷できません"), MsgStyle::Critical, kPrintTitle);
}
