#pragma once
// The image export's file dialog: the file types it offers, and its
// choices below the file type:
//   倍率(&Z):  [等倍 v]  300 × 200 ﾋﾟｸｾﾙ
//   ｵﾌﾟｼｮﾝ:   [ ] 方眼なし(&G)  [ ] 切り抜き(&C)  [ ] なめらか(&M)
// The file type is the format; the size shown follows the scale, the crop
// and the type (pixels for PNG, millimetres on the page for SVG and PDF).
#include <QPointer>
#include <QRectF>
#include "core/design/DesignFile.h"
#include "ui/share/ExportChoices.h"
#include "ui/platform/CommonDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The file types in the dialog's order, as CommonDialog's Filter, and the
// format of each, FilterIndex counting from 1.
QString exportFileTypes();
PictureFormat exportFormatAt(int filterIndex);
int exportFilterIndexOf(PictureFormat format);

class ExportPanel : public DialogChoices {
public:
    // The areas a picture of the whole board and a cropped one show, in twips.
    ExportPanel(const ExportChoices &start, const QRectF &whole, const QRectF &cropped);

    void addRows(QWidget *parent, const AddRow &addRow) override;
    void typeChosen(int filterIndex) override;
    // As the user left them.
    const ExportChoices &choices() const { return choices_; }

    // Controls, while the dialog is open.
    QPointer<QComboBox> cboSCALE;
    QPointer<QLabel> lblSIZE;
    QPointer<QCheckBox> chkNOGRID, chkCROP, chkSMOOTH;

private:
    void showState();

    ExportChoices choices_;
    QRectF whole_, cropped_; // the areas a picture shows, in twips
};
