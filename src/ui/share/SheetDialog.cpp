/*
 * Supplies the file types of the sheet's save dialog and the row it adds below them. One table
 * drives the filter string, the lookup by filter index and the suffix, so the three agree.
 * SheetPanel remembers the dialog given to addRows, rewrites the suffix in its name field when the
 * type changes, and copies the check box into options_, which can be read after the widgets are
 * gone.
 */
#include "ui/share/SheetDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

namespace {
struct SheetChoice {
    const char *filter;
    const char *suffix;
    SheetFormat format;
};
// The order here is the order in the dialog: FilterIndex 1 is the first row. Moving a row changes
// what an index means.
const SheetChoice kSheetChoices[] = {
    {"PDF 文書 (*.pdf)", "pdf", SheetFormat::Pdf},
    {"SVG 画像 (*.svg)", "svg", SheetFormat::Svg},
    {"PNG 画像 ページごとのファイル (*.png)", "png", SheetFormat::Png},
    {"HTML ページ 手順をひとつずつ (*.html)", "html", SheetFormat::Html},
};
constexpr int kSheetChoiceCount = int(sizeof(kSheetChoices) / sizeof(kSheetChoices[0]));
} // namespace

QString sheetFileTypes()
{
    QStringList types;
    for (const SheetChoice &c : kSheetChoices)
        types << QString::fromUtf8(c.filter) << QStringLiteral("*.") + QString::fromLatin1(c.suffix);
    return types.join(QLatin1Char('|'));
}

SheetFormat sheetFormatAt(int filterIndex)
{
    // An index out of range takes the nearest row: 0 gives PDF and 9 gives HTML.
    return kSheetChoices[std::clamp(filterIndex, 1, kSheetChoiceCount) - 1].format;
}

QString sheetSuffix(SheetFormat format)
{
    for (const SheetChoice &c : kSheetChoices)
        if (c.format == format)
            return QString::fromLatin1(c.suffix);
    return QString();
}

SheetPanel::SheetPanel(bool blackDesign) : black_(blackDesign) {}

void SheetPanel::typeChosen(int filterIndex)
{
    // The name field is found by its object name. Before addRows has run, or once the dialog is
    // destroyed, dialog_ is null and nothing is changed.
    auto *name = dialog_ ? dialog_->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name)
        return;
    // Only a sheet's own suffix is changed; any other name is the user's.
    const QString text = name->text();
    const std::optional<SheetFormat> now = sheetFormatOf(text);
    // A name that already ends in the chosen suffix, in capitals or not, stays as typed.
    if (!now || text.endsWith(QLatin1Char('.') + sheetSuffix(sheetFormatAt(filterIndex)), Qt::CaseInsensitive))
        return;
    // Only what follows the last dot is replaced: with type 1 chosen, "a.b.svg" keeps "a.b." and
    // becomes "a.b.pdf".
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    name->setText(text.left(dot + 1) + sheetSuffix(sheetFormatAt(filterIndex)));
}

void SheetPanel::addRows(QWidget *parent, const AddRow &addRow)
{
    dialog_ = parent;
    chkWHITE = new QCheckBox(QStringLiteral("白地に描く(&W)"), parent);
    chkWHITE->setObjectName(QStringLiteral("chkWHITE"));
    chkWHITE->setToolTip(QStringLiteral("黒地のﾃﾞｻﾞｲﾝのﾎﾞｰﾄﾞを白地に描きます (ｲﾝｸの節約)"));
    chkWHITE->setEnabled(black_);
    chkWHITE->setChecked(options_.whiteBoards);
    // The lambda writes into this panel, so the panel must outlive the check box; the connection
    // itself ends with the box.
    QObject::connect(chkWHITE, &QCheckBox::toggled, chkWHITE, [this](bool on) { options_.whiteBoards = on; });
    addRow(QStringLiteral("ﾎﾞｰﾄﾞ:"), chkWHITE, chkWHITE);
}
