/*
 * Builds and paints a modal about box whose labels are child widgets and whose panel lines are
 * drawn by hand. Positions are given in twips, both for the widgets and for the painting, so the
 * two line up. Closing requests are swallowed, which leaves the button's accept as the way out of
 * the modal loop.
 */
#include "ui/app/About.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "ui/dialogs/DialogHelpers.h"
#include "ui/platform/MainFormAccess.h"
#include "core/base/Fonts.h"
#include "ui/platform/Icons.h"
#include "ui/platform/NoMinimise.h"
#include "ui/platform/Twips.h"

namespace {
// Fifteen twips make one logical pixel, and fractions are kept: 1188 becomes 79.2.
QPointF twipPoint(double x, double y) { return QPointF(x / 15.0, y / 15.0); }
} // namespace

AboutBox::AboutBox(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QString::fromUtf8("バージョン情報"));
    setModal(true);
    setFormTwipsSize(this, 4008, 2856);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    placeTwips(Image1, 348, 288, 384, 384);
    // The picture is requested at the label's width, so the label has to be placed first.
    Image1->setPixmap(programPicture("vice", Image1->width(), devicePixelRatioF()));

    Label1 = new QLabel(QStringLiteral("Quobrint"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(layoutFont("Times New Roman", 15, true));
    placeTwips(Label1, 930, 315, 2550, 360);

    Label2 = new QLabel(QStringLiteral("Version 1.0b"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(layoutFont("Times New Roman", 10.8, true));
    placeTwips(Label2, 2448, 756, 1224, 252);

    lblCredit = new QLabel(QString::fromUtf8("毛鉤（フライ）の仕上がりを\n描いて確かめるためのプログラム"), this);
    lblCredit->setObjectName(QStringLiteral("lblCredit"));
    lblCredit->setAlignment(Qt::AlignCenter);
    placeTwips(lblCredit, 225, 1590, 3528, 720);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(layoutFont("ＭＳ Ｐゴシック", 9));
    Command1->setDefault(true);
    placeTwips(Command1, 1305, 2475, 1560, 285);
    // Goes straight to accept, since reject is emptied below and would leave the box open.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // No control box: a window manager's own minimise button leaves it shown.
    keepFromMinimising(this);

    // Load
    CENTERFORM(this);
}

// QDialog turns Escape into a call to reject; with an empty body the key does nothing.
void AboutBox::reject() {}

// Ignoring the event keeps the box on screen when the window system asks it to close.
void AboutBox::closeEvent(QCloseEvent *e) { e->ignore(); }

void AboutBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Shape1: the title panel's grey border, two pixels inside its outline.
    p.setPen(QPen(QColor(128, 128, 128), 2));
    p.setBrush(Qt::NoBrush);
    // The panel spans 246 by 70 pixels from (9, 10). A pen 2 wide straddles its path, so pulling
    // the path in by 1 keeps the whole stroke inside that outline.
    const QRectF shape(twipPoint(135, 150), twipPoint(135 + 3690, 150 + 1050));
    p.drawRect(shape.adjusted(1, 1, -1, -1));

    // Line2(0..3): a light edge inside the panel's bottom and right borders.
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(twipPoint(150, 1170), twipPoint(3810, 1170));
    p.drawLine(twipPoint(120, 1188), twipPoint(3825, 1188));
    p.drawLine(twipPoint(3804, 1176), twipPoint(3804, 120));
    p.drawLine(twipPoint(3795, 1191), twipPoint(3795, 135));

    // Line1: the separator in the active title bar's colour.
    p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
    // The colour is read from the palette at each painting, so a changed theme shows at the next
    // repaint.
    p.drawLine(twipPoint(225, 1440), twipPoint(3753, 1440));
}

void showAboutBox()
{
    // The box lives on the stack: exec blocks until it is accepted, and it is destroyed on return.
    AboutBox box(mainFormWidget());
    box.exec();
}
