#include "ui/dialogs/DialogHelpers.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <algorithm>
#include <cmath>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "ui/platform/MainFormAccess.h"
#include "core/base/Numeric.h"
#include "ui/platform/ScrollBar.h"
#include "ui/platform/Twips.h"
#include "ui/platform/WindowFrame.h"

void SELECTALL(QLineEdit *box)
{
    const QString t = box->text();
    box->setCursorPosition(0);
    if (t == QLatin1String("    /  /  ") || t == QLatin1String("  :  "))
        return;
    box->setSelection(0, int(t.size()));
}

void centredPlace(double mainLeft, double mainTop, double mainWidth, double mainHeight, double formWidth,
                  double formHeight, double &left, double &top)
{
    left = mainLeft + (mainWidth - formWidth) / 2;
    top = mainTop + (mainHeight - formHeight) / 2;
}

void CENTERFORM(QWidget *form)
{
    // The outer rectangle is what stands centred, so the place follows the
    // frame as the window system comes to know it.
    placeByOuterRect(form, [form](const QMargins &frame) {
        const QRectF m = mainFormTwips();
        const double frameW = (frame.left() + frame.right()) * 15.0;
        const double frameH = (frame.top() + frame.bottom()) * 15.0;
        double width = form->width() * 15.0 + frameW, height = form->height() * 15.0 + frameH;
        bool hasW = false, hasH = false;
        const double clientW = form->property("clientTwipsWidth").toDouble(&hasW);
        const double clientH = form->property("clientTwipsHeight").toDouble(&hasH);
        if (hasW && hasH) {
            width = clientW + frameW;
            height = clientH + frameH;
        }
        double left, top;
        centredPlace(m.left(), m.top(), m.width(), m.height(), width, height, left, top);
        // Screen places are whole pixels; the exact place in twips stays readable.
        form->setProperty("twipsLeft", left);
        form->setProperty("twipsTop", top);
        return QPoint(int(std::lround(left / 15.0)), int(std::lround(top / 15.0)));
    });
}

void setFormTwipsSize(QWidget *form, double width, double height)
{
    form->setFixedSize(twipsToPixels(width), twipsToPixels(height));
    form->setProperty("clientTwipsWidth", width);
    form->setProperty("clientTwipsHeight", height);
}

void NumericEntry::commit(QLineEdit *box, ScrollBar *bar, double lower, double upper)
{
    if (numericValue(box->text()) > upper)
        box->setText(plainInteger(upper));
    if (numericValue(box->text()) < lower)
        box->setText(plainInteger(lower));
    bar->setValueVb(roundToInt16(numericValue(box->text())));
}

namespace {
// The box's own context menu, or another application taking the
// activation, leaves the focus with the box as far as the user can tell: the
// box does not commit. A window of the program's own is another control.
bool focusLeavesTheProgram(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || (reason == Qt::ActiveWindowFocusReason && !QApplication::activeWindow());
}

class NumericEntryFilter : public QObject {
public:
    NumericEntryFilter(QLineEdit *box, ScrollBar *bar, NumericEntry::Bound lower, NumericEntry::Bound upper,
                       bool selectAll)
        : QObject(box), box_(box), bar_(bar), lower_(std::move(lower)), upper_(std::move(upper)), selectAll_(selectAll)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                NumericEntry::commit(box_, bar_, lower_(), upper_());
                return true; // the key itself never reaches the box
            }
            break;
        }
        case QEvent::FocusOut:
            away_ = focusLeavesTheProgram(static_cast<QFocusEvent *>(e)->reason());
            if (!away_)
                NumericEntry::commit(box_, bar_, lower_(), upper_());
            break;
        case QEvent::FocusIn:
            // Coming back from the menu or the other application is no new
            // arrival: the text and its selection stay as the user left them.
            if (away_)
                away_ = false;
            else if (selectAll_) {
                // After the box has placed its own caret for the click.
                QTimer::singleShot(0, box_, [b = box_] { SELECTALL(b); });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit *box_;
    ScrollBar *bar_;
    NumericEntry::Bound lower_, upper_;
    bool selectAll_;
    bool away_ = false;
};
} // namespace

void NumericEntry::attach(QLineEdit *box, ScrollBar *bar, Bound lower, Bound upper, bool selectAllOnFocus)
{
    box->installEventFilter(new NumericEntryFilter(box, bar, std::move(lower), std::move(upper), selectAllOnFocus));
}
