/*
 * Lets a test act on dialogs that would otherwise block it in their own event loops. A timer
 * started before the dialog opens keeps firing inside that loop, finds the active modal dialog and
 * hands it to the test's step. The other helpers are what such steps call: they find widgets by
 * object name and work them with simulated keys and clicks, so the dialog's own handlers run as
 * they would for a user. The object names are therefore a contract between the dialogs and this
 * code.
 */
#include "support/DialogTesting.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include "ui/platform/ScrollBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QVBoxLayout>
#include <QTimer>
#include <QtTest>

#include "ui/state/SharedState.h"

void setStartupParameters()
{
    setStartValues();
    // A board larger than any preview, as the first design window leaves it.
    CANVASSIZE = {9000, 6000};
}

bool runModal(const std::function<void()> &open, const std::function<void(QDialog *)> &inside, QStringList *strays)
{
    return runModals(open, {inside}, strays) == 1;
}

// The call to open() blocks in the dialog's loop, so the steps run from a timer callback nested
// inside it. The callback holds references to locals here, which is sound because both timers are
// locals too and stop when the function returns.
int runModals(const std::function<void()> &open, const std::vector<std::function<void(QDialog *)>> &steps,
              QStringList *strays)
{
    std::size_t ran = 0;
    // A guarded pointer, since a step may close and destroy its dialog; it then reads as null
    // instead of dangling.
    QPointer<QDialog> handled;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A dialog already handled can still be the active one while it closes, and must not use
        // up the next step.
        if (!d || d == handled)
            return;
        if (ran == steps.size()) {
            // Only watched for when strays are asked for.
            *strays << d->windowTitle() + QLatin1Char(' ') + QString::fromLatin1(d->metaObject()->className());
            d->done(QDialog::Rejected);
            return;
        }
        handled = d;
        poll.stop(); // dialogs that a step itself opens are that step's own
        // The count goes up before the step's body runs, so it tells how many steps were started,
        // not how many succeeded.
        steps[ran++](d);
        // Ended, not rejected: dialogs without a cancel ignore reject().
        if (handled && handled->isVisible())
            handled->done(QDialog::Rejected);
        // The next dialog comes up once this one's loop has ended.
        if (strays || ran < steps.size())
            poll.start();
    });
    // Whatever happens, no modal loop outlives the test by long.
    QTimer watchdog;
    // Fires once, 20 seconds after the start of the whole call, however many steps there are.
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->done(QDialog::Rejected);
    });
    poll.start();
    watchdog.start(20000);
    open();
    return int(ran);
}

// Each key press moves the list by one entry, and the bounds in both loops end them at the list's
// ends. With three types and type 5 asked for, the index stops at 2 and the result is false.
bool chooseFileType(QFileDialog *dialog, int type)
{
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    if (!types)
        return false;
    types->setFocus();
    while (types->currentIndex() < type && types->currentIndex() + 1 < types->count())
        QTest::keyClick(types, Qt::Key_Down);
    while (types->currentIndex() > type && types->currentIndex() > 0)
        QTest::keyClick(types, Qt::Key_Up);
    return types->currentIndex() == type;
}

// For "/tmp/a/b.pdf" the dialog is moved to "/tmp/a" and only "b.pdf" is typed; a relative path is
// typed just as given. True means that the keys were sent, not that the dialog accepted the name.
bool typeFileName(QFileDialog *dialog, const QString &typed)
{
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name)
        return false;
    const QFileInfo target(typed);
    if (target.isAbsolute())
        dialog->setDirectory(target.absolutePath());
    name->setFocus();
    name->clear();
    QTest::keyClicks(name, target.isAbsolute() ? target.fileName() : typed);
    QTest::keyClick(name, Qt::Key_Return);
    return true;
}

QStringList shownFileTypes(QFileDialog *dialog)
{
    QStringList shown;
    if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
    return shown;
}

namespace {
// Set by standInPrintDialog() and looked for by printToFile(), which accepts a missing printer
// list only from a dialog of this name.
const QString kStandInPrintDialog = QStringLiteral("standInPrintDialog");
}

void printToFile(QDialog *w, const QString &pdf)
{
    auto *printers = w->findChild<QComboBox *>(QStringLiteral("printers"));
    auto *file = w->findChild<QLineEdit *>(QStringLiteral("filename"));
    auto *buttons = w->findChild<QDialogButtonBox *>();
    // The stand-in prints to a file alone.
    const bool standIn = w->objectName() == kStandInPrintDialog;
    // Closing here ends the modal loop, so the code that opened the dialog gets control back.
    if ((!printers && !standIn) || !file || !buttons || !buttons->button(QDialogButtonBox::Ok)) {
        w->close();
        return;
    }
    if (printers)
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
    file->setText(pdf);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

bool standInPrintDialog(QPrinter &printer, const QString &title, QWidget *owner)
{
    QDialog dialog(owner);
    dialog.setObjectName(kStandInPrintDialog);
    dialog.setWindowTitle(title);
    auto *file = new QLineEdit(&dialog);
    // The same object name that printToFile() looks up, so it must not change on one side alone.
    file->setObjectName(QStringLiteral("filename"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(file);
    layout->addWidget(buttons);
    // Cancelling, or pressing OK with no file name, returns before the printer is touched.
    if (dialog.exec() != QDialog::Accepted || file->text().isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file->text());
    return true;
}

bool showActive(QWidget *dialog)
{
    dialog->show();
    dialog->activateWindow();
    // Widgets get keyboard focus only in the active window, so this result matters before typing
    // into the dialog.
    return QTest::qWaitForWindowActive(dialog);
}

bool typeInto(QLineEdit *box, const QString &text)
{
    // Setting the focus on a box that already has it sends no focus event, and nothing would be
    // selected.
    if (box->hasFocus())
        box->clearFocus();
    QCoreApplication::processEvents();
    box->setFocus(Qt::TabFocusReason);
    // The box selects its text once it has placed its caret.
    QCoreApplication::processEvents();
    // Must be read before typing, which replaces the selection. An empty box counts as selected,
    // both texts being empty.
    const bool selected = box->selectedText() == box->text();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    return selected;
}


// Margins turn negative where the outer rectangle reaches past the other, and the comparison still
// holds. With main spanning 0 to 99 and outer -10 to 110, they are -10 and -11, which differ by 1
// and pass.
bool centredOver(const QRect &outer, const QRect &main)
{
    const int left = outer.left() - main.left(), right = main.right() - outer.right();
    const int top = outer.top() - main.top(), bottom = main.bottom() - outer.bottom();
    return std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The style works out the thumb from this option alone, so the range, position and page step are
// all copied from the bar first; the page step against the range sets the thumb's length.
QPoint thumbCentre(ScrollBar *bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar).center();
}
