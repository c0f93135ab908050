#pragma once
#include <QWidget>
#include <functional>
#include "ui/dialogs/DialogFigures.h"

class LineFigure;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class ScrollBar;

// A picture box that only shows its background colour (a colour value) and
// reports button presses: 1 left, 2 right, 4 middle.
class ColourBox : public BorderedBox {
public:
    ColourBox(QWidget *parent, double left, double top, double width, double height);
    double colour() const { return colour_; }
    void setColour(double colour);
    std::function<void(int button)> MouseDown;
    // The context menu asked for at a place on the screen.
    std::function<void(const QPoint &global)> ContextMenu;

protected:
    void mousePressEvent(QMouseEvent *) override;
    void contextMenuEvent(QContextMenuEvent *) override;

private:
    double colour_ = 0;
};

// The colour window "色設定": red, green and blue scroll bars with their
// boxes, a preview of the colour they make, and 24 palette swatches kept in
// the settings file. The current drawing colour is DRAWRGB.
class ColorSet : public QWidget {
    Q_OBJECT
public:
    explicit ColorSet(QWidget *parent = nullptr);

    // Controls, by their form names.
    QLabel *Label3 = nullptr; // index 1, the heading
    LineFigure *Line2 = nullptr;
    QLabel *Label2[3] = {};
    ScrollBar *HScroll2[3] = {};
    QLineEdit *Text2[3] = {};
    ColourBox *Picture2 = nullptr;
    LineFigure *Line1[2] = {}; // one line of width 2
    ColourBox *Picture1[24] = {};
    BorderedBox *Picture3 = nullptr;
    QPushButton *Command1[2] = {};
    QPushButton *close0 = nullptr;

    // Sets the controls from DRAWRGB and loads the palette.
    void Load();
    // A swatch's context menu: naming the material of its colour.
    QMenu *swatchMenu(int index);

protected:
private:
    double scrollColour() const;
    void HScroll2Change(int index);
    void HScroll2Scroll(int index);
    void Picture1MouseDown(int index, int button);
    void Command1Click(int index);
    void closeClick();
    // A swatch shows a new colour: its name follows it, and its tip says it.
    void showSwatch(int index, double colour);
    void askSwatchName(int index);
};

// Palette texts: six upper-case hexadecimal digits reading blue, green, red.
QString paletteText(double colour);
double colourFromPaletteText(const QString &text);

// Creates the colour window as a minimised child window (runs Load, which
// reads the palette).
void loadColorSet();
QWidget *colorSetWindow();
