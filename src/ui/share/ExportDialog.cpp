/*
 * Offers the export's file types and runs the rows of choices shown with them. One table gives the
 * filter string and both conversions between format and filter index. The panel keeps the user's
 * state in choices_: addRows fills the controls from it, their signals write back to it, and
 * showState then derives the size text from it.
 */
#include "ui/share/ExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <algorithm>


namespace {
struct FileType {
    const char *description;
    PictureFormat format;
};
// The order here is the filter order: row 0 is filter index 1. The filter string and both index
// conversions follow it.
const FileType kFileTypes[] = {
    {"PNG 画像 (*.png)", PictureFormat::Png},
    {"SVG 画像 (*.svg)", PictureFormat::Svg},
    {"PDF 文書 (*.pdf)", PictureFormat::Pdf},
};
constexpr int kFileTypeCount = int(sizeof(kFileTypes) / sizeof(kFileTypes[0]));

QString scaleText(int scale) { return scale == 1 ? QStringLiteral("等倍") : QStringLiteral("%1倍").arg(scale); }

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, const QString &tip, bool on)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    box->setChecked(on);
    return box;
}

// A row's controls side by side, as wide as they need, the rest left empty.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> controls)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (QWidget *c : controls) {
        // The holder takes over each control from the parent it was made with, and deletes it with
        // itself.
        c->setParent(holder);
        layout->addWidget(c);
    }
    layout->addStretch(1);
    return holder;
}
} // namespace

QString exportFileTypes()
{
    QStringList parts;
    for (const FileType &t : kFileTypes)
        parts << QString::fromUtf8(t.description) << QStringLiteral("*.") + pictureSuffix(t.format);
    // Descriptions and patterns must alternate, so three types give six parts.
    return parts.join(QLatin1Char('|'));
}

PictureFormat exportFormatAt(int filterIndex)
{
    // An index outside the list takes the nearest type: 0 gives PNG, 9 gives PDF.
    return kFileTypes[std::clamp(filterIndex, 1, kFileTypeCount) - 1].format;
}

int exportFilterIndexOf(PictureFormat format)
{
    for (int i = 0; i < kFileTypeCount; ++i)
        if (kFileTypes[i].format == format)
            return i + 1;
    return 1;
}

ExportPanel::ExportPanel(const ExportChoices &start, const QRectF &whole, const QRectF &cropped)
    : choices_(start), whole_(whole), cropped_(cropped)
{
}

void ExportPanel::addRows(QWidget *parent, const AddRow &addRow)
{
    cboSCALE = new QComboBox(parent);
    cboSCALE->setObjectName(QStringLiteral("cboSCALE"));
    cboSCALE->setAccessibleName(QString::fromUtf8("倍率"));
    for (int s = 1; s <= kMaxPictureScale; ++s)
        cboSCALE->addItem(scaleText(s), s);
    // Item 0 is scale 1, so the starting scale must lie in 1 to kMaxPictureScale, as
    // loadExportChoices ensures. Set before the signals are connected, so filling the controls
    // doesn't write to choices_.
    cboSCALE->setCurrentIndex(choices_.options.scale - 1);
    lblSIZE = new QLabel(parent);
    lblSIZE->setObjectName(QStringLiteral("lblSIZE"));
    addRow(QStringLiteral("倍率(&Z):"), row(parent, {cboSCALE, lblSIZE}), cboSCALE);

    chkNOGRID = checkBox(parent, "chkNOGRID", QStringLiteral("方眼なし(&G)"),
                         QStringLiteral("方眼を描かず、ﾌｯｸとｽﾃｯﾌﾟだけを出力します"), !choices_.options.grid);
    chkCROP = checkBox(parent, "chkCROP", QStringLiteral("切り抜き(&C)"),
                       QStringLiteral("ﾌｯｸとｽﾃｯﾌﾟを囲む範囲だけを出力します"), choices_.options.crop);
    chkSMOOTH = checkBox(parent, "chkSMOOTH", QStringLiteral("なめらか(&M)"),
                         QStringLiteral("線の縁をなめらかに描きます (PNG 画像)"), choices_.options.smooth);
    addRow(QStringLiteral("ｵﾌﾟｼｮﾝ:"), row(parent, {chkNOGRID, chkCROP, chkSMOOTH}), chkNOGRID);

    // Each connection ends with its control, but the lambdas hold this panel, so it must outlive
    // the controls.
    QObject::connect(cboSCALE, &QComboBox::currentIndexChanged, cboSCALE, [this](int index) {
        choices_.options.scale = index + 1;
        showState();
    });
    // Grid and smoothing don't alter the picture's size, so neither refreshes the label.
    QObject::connect(chkNOGRID, &QCheckBox::toggled, chkNOGRID, [this](bool on) { choices_.options.grid = !on; });
    QObject::connect(chkCROP, &QCheckBox::toggled, chkCROP, [this](bool on) {
        choices_.options.crop = on;
        showState();
    });
    QObject::connect(chkSMOOTH, &QCheckBox::toggled, chkSMOOTH, [this](bool on) { choices_.options.smooth = on; });
    showState();
}

void ExportPanel::typeChosen(int filterIndex)
{
    choices_.format = exportFormatAt(filterIndex);
    showState();
}

void ExportPanel::showState()
{
    // The pointers are null before addRows and again once the controls are destroyed; a type
    // chosen then is still kept in choices_.
    if (!lblSIZE || !chkSMOOTH)
        return;
    const QRectF area = choices_.options.crop ? cropped_ : whole_;
    const int scale = choices_.options.scale;
    if (choices_.format == PictureFormat::Png) {
        // At 15 twips a pixel, an area of 4500 × 3000 twips at scale 2 shows 600 × 400.
        lblSIZE->setText(QStringLiteral("%1 × %2 ﾋﾟｸｾﾙ")
                             .arg(qRound(area.width() / 15 * scale))
                             .arg(qRound(area.height() / 15 * scale)));
    } else {
        // A twip is 1/1440 inch.
        const auto mm = [scale](double twips) { return QString::number(twips * scale * 25.4 / 1440, 'f', 1); };
        // The scale enlarges the page too: 1440 twips show as 25.4 mm at scale 1 and 50.8 at scale
        // 2.
        lblSIZE->setText(QStringLiteral("%1 × %2 mm").arg(mm(area.width()), mm(area.height())));
    }
    // Vector pictures are smooth in every viewer; the choice stays as it was for the next PNG.
    chkSMOOTH->setEnabled(choices_.format == PictureFormat::Png);
}
