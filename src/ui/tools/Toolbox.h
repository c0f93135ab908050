#pragma once
#include <QWidget>

class LineFigure;
class PictureImage;
class QPushButton;
class QRadioButton;
class RoundedShape;

// The toolbox "ツールボックス": one row per tool (hackle, body, tail and the
// disabled wing) with its picture, its option button and, for the first
// three, the button that opens the tool's settings dialog. The index of
// Option1, Image1 and Shape1 is the tool number.
class Toolbox : public QWidget {
    Q_OBJECT
public:
    explicit Toolbox(QWidget *parent = nullptr);

    // Controls, by their form names.
    PictureImage *Image1[4] = {};
    QRadioButton *Option1[4] = {};
    RoundedShape *Shape1[4] = {};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    LineFigure *Line2[6] = {}; // indexes 1, 2, 4 and 5

    // Places the highlight frames around the pictures.
    void Load();

protected:
private:
    void Option1Click(int index);
    void Image1Click(int index);
    void settingsClick(int index);
    void setFrameShown(int index, bool shown);
};

// Creates the toolbox as a minimised child window of the main window (runs Load).
void loadToolbox();
// The toolbox (the child window's content), or null before loadToolbox().
QWidget *toolboxWindow();
