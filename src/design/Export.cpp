#include "design/Export.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <utility>

#include "app/MainFormAccess.h"
#include "app/SharedState.h"
#include "design/Board.h"
#include "design/FOOK.h"
#include "platform/AtomicFile.h"
#include "platform/Fonts.h"
#include "platform/ImageSurface.h"
#include "platform/MessageBox.h"
#include "platform/PainterSurface.h"
#include "platform/SvgSurface.h"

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

// An export has no step list to rebuild; REDRAWSTEPS still gets one to fill.
class UnlistedSteps : public StepList {
public:
    void AddItem(const char *) override { ++count_; }
    int ListCount() const override { return count_; }
    void setListIndex(int) override {}

private:
    int count_ = 0;
};

// A canvas that draws nothing and keeps only its settings.
class StateOnlySurface : public Surface {
public:
    StateOnlySurface(double width, double height) : width_(width), height_(height) {}
    void Line(double, double, double, double, double) override {}
    void LineBox(double, double, double, double, double) override {}
    void Circle(double, double, double, double, double) override {}
    void CircleArc(double, double, double, double, double, double, double) override {}
    void setBackColor(double colour) override { backColor_ = colour; }
    double backColor() const override { return backColor_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }

private:
    double width_, height_;
    double backColor_ = 16777215.0;
};

void copySettings(Surface &to, const Surface &from)
{
    to.setDrawMode(from.drawMode());
    to.setDrawWidth(from.drawWidth());
    to.setDrawStyle(from.drawStyle());
    to.setFillStyle(from.fillStyle());
    to.setFillColor(from.fillColor());
}

// Everything that painting a board changes in the shared state, put back when
// the painting is done: DRAWBOARD measures the board and disarms the drag,
// REDRAWSTEPS loads each step into the drag and tool variables, and the
// design's steps stand in the step table meanwhile.
class SharedStateKeeper {
public:
    SharedStateKeeper()
        : toolNo_(TOOLNO), hackleAngle_(HACKLEANGLE), hacklePitch_(HACKLEPITCH), bodyShape_(BODYSHAPE),
          tailStyle_(TAILSTYLE), tailCount_(TAILCOUNT), tailLength_(TAILLENGTH), tailUpper_(TAILUPPER),
          tailLower_(TAILLOWER), twipsPerPixel_(TWIPSPERPIXEL), gridUnit_(GRIDUNIT), shankX_(SHANKX),
          shankY_(SHANKY), bendY_(BENDY), shankLen_(SHANKLEN), dragX1_(DRAGX1), dragY1_(DRAGY1),
          dragX2_(DRAGX2), dragY2_(DRAGY2), curDesign_(CURDESIGN), table_(std::move(STEPTABLE))
    {
        std::copy(DRAWRGB, DRAWRGB + 3, drawRgb_);
        std::copy(CANVASSIZE, CANVASSIZE + 2, canvasSize_);
        STEPTABLE = StepTable();
    }
    ~SharedStateKeeper()
    {
        TOOLNO = toolNo_;
        std::copy(drawRgb_, drawRgb_ + 3, DRAWRGB);
        HACKLEANGLE = hackleAngle_;
        HACKLEPITCH = hacklePitch_;
        BODYSHAPE = bodyShape_;
        TAILSTYLE = tailStyle_;
        TAILCOUNT = tailCount_;
        TAILLENGTH = tailLength_;
        TAILUPPER = tailUpper_;
        TAILLOWER = tailLower_;
        TWIPSPERPIXEL = twipsPerPixel_;
        GRIDUNIT = gridUnit_;
        std::copy(canvasSize_, canvasSize_ + 2, CANVASSIZE);
        SHANKX = shankX_;
        SHANKY = shankY_;
        BENDY = bendY_;
        SHANKLEN = shankLen_;
        DRAGX1 = dragX1_;
        DRAGY1 = dragY1_;
        DRAGX2 = dragX2_;
        DRAGY2 = dragY2_;
        CURDESIGN = curDesign_;
        STEPTABLE = std::move(table_);
    }
    SharedStateKeeper(const SharedStateKeeper &) = delete;
    SharedStateKeeper &operator=(const SharedStateKeeper &) = delete;

private:
    int16_t toolNo_;
    int16_t drawRgb_[3];
    float hackleAngle_;
    int16_t hacklePitch_, bodyShape_, tailStyle_, tailCount_;
    float tailLength_, tailUpper_, tailLower_;
    float twipsPerPixel_, gridUnit_;
    int16_t canvasSize_[2];
    double shankX_, shankY_, bendY_;
    int16_t shankLen_;
    int16_t dragX1_, dragY1_, dragX2_, dragY2_;
    int16_t curDesign_;
    StepTable table_;
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return true;
}

// Writes the file whole or not at all: a failure leaves whatever the path
// held before and never a part of the new file.
bool saveWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error)
{
    AtomicFile file(path);
    if (const FileFailure why = file.begin())
        return fail(error, why.lines());
    // A device failure is the reason to give; the writer's own comes second.
    if (write(file) && !file.failure()) {
        file.discard();
        return fail(error, QStringLiteral("画像を作れませんでした"));
    }
    if (const FileFailure why = file.commit())
        return fail(error, why.lines());
    return false;
}

FOOK *activeDesign() { return qobject_cast<FOOK *>(activeChildContent()); }

} // namespace

void renderDesign(Surface &board, const DesignData &design)
{
    const SharedStateKeeper keep;
    TWIPSPERPIXEL = 15;
    CURDESIGN = 0;
    STEPTABLE.reset();
    const int count = int(std::min<std::size_t>(design.steps.size(), std::size_t(MAXSTEPS)));
    STEPTABLE.growTo(count);
    STEPTABLE.setCount(0, int16_t(count));
    for (int r = 1; r <= count; ++r)
        STEPTABLE.at(0, r) = design.steps[std::size_t(r - 1)];

    // A new design window's board canvas.
    board.setDrawMode(DrawModes::CopyPen);
    board.setDrawWidth(1);
    board.setDrawStyle(DrawStyles::InsideSolid);
    board.setFillStyle(FillStyles::Solid);
    board.setFillColor(0);
    UnlistedSteps list;
    if (design.background == 1) {
        // Opening a black design draws its steps twice: once when the black
        // option is selected and once more by the open command. The second
        // pass covers every figure of the first, but starts with the canvas
        // settings the first left behind (a body's fill colour), so the first
        // runs on a canvas that keeps only those settings.
        StateOnlySurface first(board.ScaleWidth(), board.ScaleHeight());
        copySettings(first, board);
        DRAWBOARD(first, 7, 8, 0);
        REDRAWSTEPS(DesignCanvas{first, list});
        copySettings(board, first);
        DRAWBOARD(board, 7, 8, 0);
    } else {
        DRAWBOARD(board, 0, 7, 15);
    }
    REDRAWSTEPS(DesignCanvas{board, list});
}

QImage designImage(const DesignData &design, int scale)
{
    ImageSurface board(kBoardWidthTwips, kBoardHeightTwips, qreal(scale));
    renderDesign(board, design);
    return board.image();
}

// Streamed as it is drawn: nothing of the picture is kept but the bytes.
static bool writeDesignSvg(QIODevice &device, const DesignData &design)
{
    SvgSurface board(device, kBoardWidthTwips, kBoardHeightTwips, design.name);
    renderDesign(board, design);
    return board.finish();
}

QByteArray designSvg(const DesignData &design)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeDesignSvg(buffer, design);
    return bytes;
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
    return saveWhole(path, [&](QIODevice &device) { return writeDesignSvg(device, design); }, error);
}

namespace {
// One page: the design's name as a heading, then the board under it.
bool paintPage(QPaintDevice &device, const DesignData &design)
{
    QPainter p;
    if (!p.begin(&device))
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
} // namespace

bool printDesign(QPrinter &printer, const DesignData &design, QString *error)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return paintPage(printer, design);
    // A PDF file is written by the safe writer, so that a full disk keeps the
    // old file; the page is the one the printer was set up with.
    return saveWhole(printer.outputFileName(), [&](QIODevice &device) {
        QPdfWriter pdf(&device);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(printer.resolution());
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        return paintPage(pdf, design);
    }, error);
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
    QString why;
    if (printDesign(printer, design, &why)) {
        const QString file = printer.outputFileName();
        MsgBox(QStringLiteral("印刷できません") + (file.isEmpty() ? QString() : QStringLiteral("\n") + file)
                   + (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
               MsgStyle::Critical, kPrintTitle);
    }
}
