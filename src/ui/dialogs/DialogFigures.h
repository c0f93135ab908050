#pragma once
// The small decorations the settings dialogs are built from: lines, framed
// boxes, the rounded highlight frames, pictures that can be clicked, the body
// samples, and the dialogs' common window frame.
#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QRectF>
#include <QWidget>
#include <functional>

class CanvasWidget;
class QPushButton;

// A 1-pixel straight line in the window-text colour, from (x1, y1) to
// (x2, y2) in twips within its parent. Horizontal or vertical only.
class LineFigure : public QWidget {
public:
    LineFigure(QWidget *parent, double x1, double y1, double x2, double y2);

protected:
    void paintEvent(QPaintEvent *) override;
};

// A rounded rectangle outline whose border colour can change; it lets the
// mouse through to whatever lies beneath.
class RoundedShape : public QWidget {
public:
    RoundedShape(QWidget *parent, double left, double top, double width, double height, const QColor &border);
    void setBorderColor(const QColor &c);
    QColor borderColor() const { return border_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor border_;
};

// A picture of the program at its twip place; Click runs on a left click.
class PictureImage : public QLabel {
public:
    PictureImage(QWidget *parent, const char *picture, double left, double top, double width, double height);
    std::function<void()> Click;

protected:
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    bool pressed_ = false;
};

// One of the body dialog's sample figures: an ellipse or a rectangle in the
// given bounds (twips, in the parent), of which only the part inside `shown`
// is drawn; `flatX` >= 0 closes that part with a vertical line at that x.
class BodySample : public QWidget {
public:
    enum Kind { Oval, Rectangle };
    BodySample(QWidget *parent, Kind kind, const QRectF &figure, const QRectF &shown, double flatX = -1);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Kind kind_;
    QRectF figure_; // in pixels, relative to this widget
    double flatX_;  // in pixels, relative to this widget, or < 0
};

// A picture box with the standard sunken border. Children placed with
// placeInside() take twips from its inner top-left corner.
class BorderedBox : public QFrame {
public:
    BorderedBox(QWidget *parent, double left, double top, double width, double height, QPalette::ColorRole ground);
    static constexpr double kBorderTwips = 30; // 2 pixels each side
    void placeInside(QWidget *child, double left, double top, double width, double height);
    // A drawing canvas filling the inner area (white, persistent drawing).
    CanvasWidget *addCanvas();
    double innerWidth() const { return width_ - 2 * kBorderTwips; }
    double innerHeight() const { return height_ - 2 * kBorderTwips; }

private:
    double width_, height_;
};

// A transparent label in the window-text colour at its twip place.
QLabel *makeLabel(QWidget *parent, const QString &caption, double left, double top, double width, double height,
                  const QFont &font);

// The settings dialogs' window: a fixed tool-window frame with a close box
// only, the client area of the given twip size, the program's icon.
// Escape does nothing; the dialogs close with OK or the close box.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(QWidget *parent, const char *formName, const QString &caption, const char *icon, double clientWidth,
                   double clientHeight);

    // The editing form, for changing one recorded step: a strip below the
    // dialog's own controls with the step's colour, a button that takes the
    // colour window's colour (current() gives it), and "キャンセル" beside
    // "OK"; Escape cancels. OK accepts the dialog, キャンセル and the close
    // box reject it.
    void enterEditingForm(double colour, std::function<double()> current);
    double editedColour() const { return colour_; }
    QPushButton *okButton() const { return ok_; }
    QPushButton *cancelButton() const { return cancel_; }
    QPushButton *takeColourButton() const { return takeColour_; }

protected:
    // The "OK" button at its twip place, which unloads the dialog. It is not
    // a default button: Enter presses it only while it has the focus.
    QPushButton *addOkButton(double left, double top);
    void keyPressEvent(QKeyEvent *) override;
    void showEvent(QShowEvent *) override;
    // Runs once, when the freshly loaded dialog is first shown.
    virtual void Activate() = 0;

private:
    void showColour();
    bool activated_ = false;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QPushButton *takeColour_ = nullptr;
    QWidget *swatch_ = nullptr;
    double colour_ = 0;
};
