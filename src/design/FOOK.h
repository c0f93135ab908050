#pragma once
#include <QWidget>
#include "render/Surface.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QGroupBox;
class QFrame;
class CanvasWidget;

// The design window: name box, board, background choice and step list.
// It only routes its controls' events to the procedures that do the work.
class FOOK : public QWidget, public StepList {
    Q_OBJECT
public:
    explicit FOOK(QWidget *parent = nullptr);
    ~FOOK() override;

    // Loads the window with the initial contents of its form (runs Load).
    void loadForm();
    bool isLoaded() const { return loaded_; }

    // Controls, by their form names.
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    CanvasWidget *Picture1 = nullptr;
    QFrame *Line1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1[2] = {nullptr, nullptr};
    QListWidget *lstSTEP = nullptr;
    QLabel *lblFILENAME = nullptr;
    QLabel *lblCOUNT = nullptr;

    // The board and the step list, as the renderers see them.
    Surface &board();
    DesignCanvas canvas() { return DesignCanvas{board(), *this}; }

    // StepList
    void AddItem(const char *text) override;
    int ListCount() const override;
    void setListIndex(int index) override;

    // The slot written in lblCOUNT.
    int slot() const;

protected:
    void closeEvent(QCloseEvent *) override;
    bool event(QEvent *) override;

private:
    void buildControls();
    bool loaded_ = false;
};
