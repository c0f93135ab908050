#include "ui/platform/CommonDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

#include "core/files/DataFiles.h"
#include "ui/platform/NoMinimise.h"

namespace {
CommonDialog::Hook g_hook;

// Names a file's type by its name alone: the toolkit reads into every file
// the dialog lists to name it, which stalls the dialog on one that never
// ends (a device, a pipe; under Wine, the Linux /proc it comes across).
class TypeByName : public QFileIconProvider {
public:
    QString type(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = names_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase names_;
};

// "png" for "Description (*.png)"; empty when the entry has other patterns.
QString singleSuffix(const QString &nameFilter)
{
    const qsizetype open = nameFilter.lastIndexOf('('), close = nameFilter.lastIndexOf(')');
    if (open < 0 || close < open)
        return QString();
    const QString inside = nameFilter.mid(open + 1, close - open - 1).trimmed();
    if (inside.contains(' ') || !inside.startsWith(QLatin1String("*.")) || inside.indexOf('*', 2) >= 0)
        return QString();
    return inside.mid(2);
}

// The choices' rows below the file type, captions and controls in the
// columns of the dialog's own labels and boxes.
void addChoices(QFileDialog &d, DialogChoices &choices)
{
    auto *grid = qobject_cast<QGridLayout *>(d.layout());
    choices.addRows(&d, [&d, grid](const QString &caption, QWidget *controls, QWidget *buddy) {
        auto *label = new QLabel(caption, &d);
        label->setBuddy(buddy);
        if (grid) {
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(controls, row, 1);
        } else if (d.layout()) {
            d.layout()->addWidget(label);
            d.layout()->addWidget(controls);
        }
    });
    const QStringList filters = d.nameFilters();
    const auto tell = [&choices, filters](const QString &filter) {
        choices.typeChosen(int(std::max<qsizetype>(0, filters.indexOf(filter))) + 1);
    };
    tell(d.selectedNameFilter());
    QObject::connect(&d, &QFileDialog::filterSelected, &d, tell);
}

// The file types read as the program names them, whatever patterns the
// toolkit matches them by; a desktop's own dialog shows the patterns.
void showCaptions(QFileDialog &d, const QStringList &captions)
{
    auto *types = d.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    if (!types || types->count() != captions.size())
        return;
    for (int i = 0; i < captions.size(); ++i)
        types->setItemText(i, captions[i]);
}
} // namespace

void CommonDialog::setHook(Hook hook) { g_hook = std::move(hook); }

namespace {
// Each entry's description and its patterns, separated by blanks.
QList<std::pair<QString, QString>> filterEntries(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QList<std::pair<QString, QString>> out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(';', ' ');
        out.append({parts[i].trimmed(), patterns});
    }
    return out;
}

// The entry as the toolkit reads it: its patterns in the last brackets.
QString withPatterns(const QString &description, const QString &patterns)
{
    if (description.endsWith('(' + patterns + ')'))
        return description;
    return description + QStringLiteral(" (") + patterns + ')';
}
} // namespace

QStringList CommonDialog::nameFilters(const QString &filter)
{
    QStringList out;
    for (const auto &[description, patterns] : filterEntries(filter))
        out << withPatterns(description, patterns);
    return out;
}

QStringList CommonDialog::matchingFilters(const QString &filter)
{
    QStringList out;
    for (const auto &[description, patterns] : filterEntries(filter)) {
        // "*.*" is every file, as the platform's own dialogs have always
        // matched it; the toolkit's would hide the names without a dot.
        QStringList matching = patterns.split(' ', Qt::SkipEmptyParts);
        matching.replaceInStrings(QRegularExpression(QStringLiteral("^\\*\\.\\*$")), QStringLiteral("*"));
        const QString own = matching.join(' ');
        if (own == patterns) {
            out << withPatterns(description, patterns);
            continue;
        }
        QString shown = description;
        if (shown.endsWith('(' + patterns + ')'))
            shown = shown.left(shown.size() - patterns.size() - 2).trimmed();
        out << shown + QStringLiteral(" (") + own + ')';
    }
    return out;
}

QString CommonDialog::firstFolder(const QString &programFolder)
{
    // The superuser may write to an installed program's folder too.
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable() && !installedProgram(programFolder))
        return program.absoluteFilePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString CommonDialog::folder() const
{
    if (!FileName.isEmpty())
        return QFileInfo(FileName).absolutePath();
    return firstFolder(QCoreApplication::applicationDirPath());
}

bool CommonDialog::show(Mode mode, QWidget *parent)
{
    std::optional<QString> chosen;
    if (g_hook) {
        chosen = g_hook(mode, *this);
    } else {
        TypeByName types; // outlives the dialog that asks it
        QFileDialog d(parent, DialogTitle);
        // Modal: minimised, it would hide the program behind it.
        keepFromMinimising(&d);
        if (Choices) {
            d.setOption(QFileDialog::DontUseNativeDialog);
            d.setIconProvider(&types);
        }
        d.setAcceptMode(mode == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // The open dialog takes any name; the command itself reports a missing file.
        d.setFileMode(QFileDialog::AnyFile);
        const QStringList captions = nameFilters(Filter), filters = matchingFilters(Filter);
        d.setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            d.selectNameFilter(filters[FilterIndex - 1]);
        if (!DefaultExt.isEmpty() || TypeSuffix) {
            const auto follow = [&d, this](const QString &filter) {
                const QString own = singleSuffix(filter);
                d.setDefaultSuffix(own.isEmpty() ? DefaultExt : own);
            };
            follow(d.selectedNameFilter());
            QObject::connect(&d, &QFileDialog::filterSelected, &d, follow);
        }
        if (Choices)
            addChoices(d, *Choices);
        showCaptions(d, captions);
        d.setDirectory(folder());
        if (!FileName.isEmpty())
            d.selectFile(QFileInfo(FileName).fileName());
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) {
            chosen = d.selectedFiles().first();
            const QString type = d.selectedNameFilter();
            const qsizetype index = filters.contains(type) ? filters.indexOf(type) : captions.indexOf(type);
            FilterIndex = int(std::max<qsizetype>(0, index)) + 1;
        }
    }
    if (!chosen)
        return !CancelError;
    FileName = *chosen;
    return true;
}
