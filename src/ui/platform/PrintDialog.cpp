#include "ui/platform/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include "ui/platform/NoMinimise.h"

namespace {
PrintDialogHook g_printDialogHook;
}

bool askPrinter(QPrinter &printer, const QString &title, QWidget *owner)
{
    if (g_printDialogHook)
        return g_printDialogHook(printer, title, owner);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(title);
    keepFromMinimising(&dialog);
    // Every page, whatever range the dialog would offer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}

void setPrintDialogHook(PrintDialogHook hook) { g_printDialogHook = std::move(hook); }
