#include "ui/elements/BodyDialog.h"

#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/DialogHelpers.h"
#include "ui/state/SharedState.h"
#include "core/base/Fonts.h"
#include "ui/platform/Twips.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/elements/EditingForm.h"
#include "ui/elements/Renderers.h"

BodyDialog::BodyDialog(QWidget *parent)
    : SettingsDialog(parent, "BODY", QString::fromUtf8("ボディー"), "body", 2016, 2496)
{
    makeLabel(this, QString::fromUtf8("形 状"), 435, 105, 630, 255, layoutFont("ＭＳ ゴシック", 10.8));
    new LineFigure(this, 285, 330, 1125, 330);

    // The buttons' column, narrower than the buttons: only their circles show.
    auto *Picture2 = new QWidget(this);
    placeTwips(Picture2, 555, 555, 240, 1230);
    Picture2->setBackgroundRole(QPalette::Button);
    Picture2->setAutoFillBackground(true);
    static const double tops[4] = {-12, 312, 636, 975};
    for (int i = 0; i < 4; ++i) {
        Option2[i] = new QRadioButton(Picture2);
        placeTwips(Option2[i], 0, tops[i], i == 3 ? 315 : 312, i == 3 ? 270 : 264);
    }
    Option2[0]->setChecked(true);
    static const char *const shapeTips[4] = {"楕円", "右端が平らな楕円", "左端が平らな楕円", "四角"};
    for (int i = 0; i < 4; ++i) {
        Option2[i]->setToolTip(QString::fromUtf8(shapeTips[i]));
        Option2[i]->setAccessibleName(QString::fromUtf8(shapeTips[i])); // a picture, no caption
    }

    // The samples: an oval, its left part flat on the right, its right part
    // flat on the left, a rectangle.
    new BodySample(this, BodySample::Oval, QRectF(975, 570, 675, 225), QRectF(975, 570, 675, 225));
    new BodySample(this, BodySample::Oval, QRectF(975, 870, 1230, 225), QRectF(975, 870, 675, 225), 1635);
    new BodySample(this, BodySample::Oval, QRectF(405, 1200, 1230, 225), QRectF(990, 1200, 645, 225), 990);
    new BodySample(this, BodySample::Rectangle, QRectF(990, 1530, 630, 210), QRectF(990, 1530, 630, 210));

    Close = addOkButton(780, 2085);
    new PictureImage(this, "body", 48, 1920, 384, 384);

    for (int i = 0; i < 4; ++i)
        connect(Option2[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on)
                BODYSHAPE = int16_t(i);
        });

    // A shape outside the four (only a design file can carry one) selects
    // none of them, and leaves the shape as it is until the user picks one.
    if (BODYSHAPE >= BodyShapes::Oval && BODYSHAPE <= BodyShapes::Box) {
        Option2[BODYSHAPE]->setChecked(true);
    } else {
        Option2[0]->setAutoExclusive(false);
        Option2[0]->setChecked(false);
        Option2[0]->setAutoExclusive(true);
    }
    CENTERFORM(this);
}

void showBodyDialog()
{
    BodyDialog dialog(mainFormWidget());
    dialog.exec();
}

namespace {
class BodyTool final : public ElementTool {
public:
    BodyTool() : ElementTool(bodyElement()) {}
    STEPREC settings() const override
    {
        STEPREC step;
        step.P1 = BODYSHAPE;
        return step;
    }
    bool draw(DesignCanvas window) const override { return !DRAWBODY(window); }
    void showDialog() const override { showBodyDialog(); }
    void putSettings(const STEPREC &step) const override { BODYSHAPE = step.P1; }
    bool editDialog(double &colour) const override { return editInForm<BodyDialog>(colour); }
};
} // namespace

const ElementTool &bodyTool()
{
    static const BodyTool tool;
    return tool;
}
