/*
 * Asks for a file name, through the installed hook or else a Qt file dialog, and leaves the answer
 * in FileName. The filter string is first turned into the form Qt expects.
 */
#include "platform/CommonDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
CommonDialog::Hook g_hook;
}

void CommonDialog::setHook(Hook hook) { g_hook = std::move(hook); }

QStringList CommonDialog::nameFilters(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    // Descriptions and patterns alternate, and a last part without a partner is dropped.
    // "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(';', ' ');
        // The toolkit reads the patterns from the last brackets of the entry.
        if (description.endsWith('(' + patterns + ')'))
            out << description;
        else
            out << description + QStringLiteral(" (") + patterns + ')';
    }
    return out;
}

bool CommonDialog::show(Mode mode, QWidget *parent)
{
    std::optional<QString> chosen;
    if (g_hook) {
        chosen = g_hook(mode, *this);
    } else {
        QFileDialog d(parent, DialogTitle);
        d.setAcceptMode(mode == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // The open dialog takes any name; the command itself reports a missing file.
        d.setFileMode(QFileDialog::AnyFile);
        d.setNameFilters(nameFilters(Filter));
        // Starts in the folder of the name already set, with that name filled in.
        if (!FileName.isEmpty()) {
            const QFileInfo last(FileName);
            d.setDirectory(last.absolutePath());
            d.selectFile(last.fileName());
        }
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            chosen = d.selectedFiles().first();
    }
    // On cancel FileName stays as it was, and true is returned only if CancelError is set; without
    // it the result looks the same as a choice.
    if (!chosen)
        return CancelError;
    FileName = *chosen;
    return false;
}
