#pragma once
#include "ui/dialogs/DialogFigures.h"
#include "ui/elements/ElementTool.h"

class QPushButton;
class QRadioButton;

// The body settings dialog "ボディー": four option buttons, each beside a
// sample of its shape. Constructing it is its Load.
class BodyDialog : public SettingsDialog {
    Q_OBJECT
public:
    explicit BodyDialog(QWidget *parent);

    // Controls, by their form names.
    QRadioButton *Option2[4] = {};
    QPushButton *Close = nullptr;

protected:
    void Activate() override {}
};

// Loads the dialog anew, shows it modally and unloads it when OK or the
// close box ends the modal loop.
void showBodyDialog();
// The body's tool: its shape, and this dialog.
const ElementTool &bodyTool();
