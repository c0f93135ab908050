#pragma once
#include <cstdint>
#include "ui/dialogs/DialogFigures.h"
#include "ui/elements/ElementTool.h"

class CanvasWidget;
class FrameBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ScrollBar;

// The tail settings dialog "テール": style, spreads, length and fibre count,
// shown at once in a preview that the tail renderer draws. Constructing it
// is its Load; its first showing is its Activate.
class TailDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit TailDialog(QWidget *parent);

    // Controls, by their form names.
    FrameBox *Frame1 = nullptr;
    QRadioButton *Option1[4] = {};
    PictureImage *Image2[4] = {};
    RoundedShape *Shape1[4] = {};
    CanvasWidget *Picture1 = nullptr; // the preview (inner area)
    ScrollBar *VScroll1[2] = {};      // upper and lower spread
    ScrollBar *HScroll1 = nullptr;    // length
    QLineEdit *Text1 = nullptr;       // fibre count, typed
    ScrollBar *VScroll2 = nullptr;    // fibre count, spinner
    QPushButton *Close = nullptr;

    // The ordinate of the tail's origin in the preview, in twips.
    int16_t previewY() const { return PREVIEWY; }
    // The abscissa of the origin for the current style and length.
    static float previewX();

protected:
    void Activate() override;

private:
    void HScroll1Change();
    void VScroll1Change(int index);
    void VScroll2Change();
    void Option1Click(int index);
    void Image2Click(int index);
    void drawPreview(double colour);
    void frameStyle(int style, QPalette::ColorRole role);

    int16_t PREVIEWY = 0;
};

// Loads the dialog anew, shows it modally and unloads it when OK or the
// close box ends the modal loop.
void showTailDialog();
// The tail's tool: style, count, length and spreads, and this dialog.
const ElementTool &tailTool();
