/*
 * Builds the path a save dialog starts from. A design with a file gives its folder and base name;
 * one without gives the documents folder, with a name cleaned by fileNameOfDesign() where a name
 * is wanted.
 */
#include "ui/design/SuggestedName.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QStandardPaths>

#include "ui/design/FOOK.h"

QString fileNameOfDesign(const QString &designName)
{
    QString name = designName.trimmed();
    // Characters no desktop's file system takes in a name, nor one of ours.
    for (QChar &c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    // Leading dots would make a hidden file on Unix. A name of dots alone ends up empty and takes
    // the fallback below.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("無題") : name;
}

namespace {
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
} // namespace

QString suggestedFile(const FOOK &window, const QString &ending)
{
    const QString designFile = window.lblFILENAME->text().trimmed();
    if (!designFile.isEmpty()) {
        const QFileInfo info(designFile);
        // Only the last suffix is dropped: "a.b.qrw" with ending "-sheet.pdf" gives
        // "a.b-sheet.pdf".
        return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + ending;
    }
    return documentsFolder() + QLatin1Char('/') + fileNameOfDesign(window.Text1->text()) + ending;
}

QString suggestedFolderFile(const FOOK &window, const QString &ending)
{
    if (window.lblFILENAME->text().trimmed().isEmpty())
        return documentsFolder() + QLatin1Char('/');
    return suggestedFile(window, ending);
}
