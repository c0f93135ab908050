#include "ui/platform/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "ui/platform/MessageBox.h"
#include "ui/platform/NoMinimise.h"

namespace {
PrintDialogHook g_printDialogHook;

// Whether the print dialog has anything to print to. The toolkit's own
// dialog always offers a PDF file; Windows' offers only its printers, and
// with none it ends without a word.
bool somewhereToPrint()
{
#ifdef Q_OS_WIN
    return !QPrinterInfo::availablePrinterNames().isEmpty();
#else
    return true;
#endif
}
} // namespace

bool askPrinter(QPrinter &printer, const QString &title, QWidget *owner)
{
    if (g_printDialogHook)
        return g_printDialogHook(printer, title, owner);
    if (!somewhereToPrint()) {
        MsgBox(QStringLiteral("印刷できません\nﾌﾟﾘﾝﾀがｲﾝｽﾄｰﾙされていません"), MsgStyle::Critical, title);
        return false;
    }
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(title);
    keepFromMinimising(&dialog);
    // Every page, whatever range the dialog would offer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}

void setPrintDialogHook(PrintDialogHook hook) { g_printDialogHook = std::move(hook); }
