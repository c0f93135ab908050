#pragma once
#include "ui/dialogs/DialogFigures.h"
#include "ui/elements/ElementTool.h"

class CanvasWidget;
class QLineEdit;
class QPushButton;
class ScrollBar;
class Surface;

// The hackle settings dialog "ハックル": fibre angle (left half) and fibre
// spacing (right half), each with a scroll bar, a numeric box and a preview.
// Constructing it is its Load; its first showing is its Activate.
class HackleDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit HackleDialog(QWidget *parent);

    // Controls, by their form names.
    CanvasWidget *Picture1 = nullptr; // angle preview (inner area)
    CanvasWidget *Picture2 = nullptr; // spacing preview (inner area)
    ScrollBar *HScroll1 = nullptr;
    ScrollBar *HScroll2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QPushButton *Close = nullptr;

protected:
    void Activate() override;

private:
    void HScroll1Change();
    void HScroll2Change();
    void drawAngle(double colour);
    void drawSpacing(double colour);
    Surface &angleBox();
    Surface &spacingBox();
};

// Loads the dialog anew, shows it modally and unloads it when OK or the
// close box ends the modal loop.
void showHackleDialog();
// The hackle's tool: its angle and spacing, and this dialog.
const ElementTool &hackleTool();
