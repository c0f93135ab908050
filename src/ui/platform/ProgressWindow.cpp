#include "ui/platform/ProgressWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include "ui/platform/NoMinimise.h"
#include "ui/platform/WindowFrame.h"

ProgressWindow::ProgressWindow(QWidget *owner, const QString &text, int total)
    : dialog_(std::make_unique<QProgressDialog>(text, QStringLiteral("中止"), 0, total, owner))
{
    dialog_->setWindowTitle(QStringLiteral("Quobrint"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    keepFromMinimising(dialog_.get());
    // It is made only once the work has run long: shown at once, and left up
    // until it is destroyed.
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->adjustSize();
    centreOverOwner(dialog_.get());
    dialog_->show();
}

namespace {
QElapsedTimer g_sinceLastClosed; // invalid until one has closed
} // namespace

ProgressWindow::~ProgressWindow() { g_sinceLastClosed.start(); }

bool ProgressWindow::closedWithin(int milliseconds)
{
    return g_sinceLastClosed.isValid() && !g_sinceLastClosed.hasExpired(milliseconds);
}

bool ProgressWindow::update(int done)
{
    dialog_->setValue(done);
    // The toolkit takes the window's events in setValue() only now and then.
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}
