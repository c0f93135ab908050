#pragma once
// The tying sheet's file dialog: the file types it offers, and its choice
// below the file type:
//   ﾎﾞｰﾄﾞ:  [ ] 白地に描く(&W)
// which a black design's boards take to be drawn on white, to spare ink.
// Choosing another type changes the suffix of the name in the dialog.
#include <QPointer>
#include "core/sheet/Sheet.h"
#include "ui/platform/CommonDialog.h"

class QCheckBox;

// The file types in the dialog's order, as CommonDialog's Filter, and the
// format and suffix of each, FilterIndex counting from 1.
QString sheetFileTypes();
SheetFormat sheetFormatAt(int filterIndex);
QString sheetSuffix(SheetFormat format);

class SheetPanel : public DialogChoices {
public:
    // A white design's boards are white already: the choice is then off.
    explicit SheetPanel(bool blackDesign);

    void addRows(QWidget *parent, const AddRow &addRow) override;
    // The name offered follows the type: "fly-sheet.pdf" becomes
    // "fly-sheet.html" when the page is chosen.
    void typeChosen(int filterIndex) override;
    const SheetOptions &options() const { return options_; }

    QPointer<QCheckBox> chkWHITE;

private:
    QPointer<QWidget> dialog_;
    bool black_;
    SheetOptions options_;
};
