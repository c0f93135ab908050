/*
 * Asks stat, which follows links, so a link and its target give the same pair.
 */
#include "core/files/FileIdentity.h"

#include <QFile>
#include <sys/stat.h>

std::optional<std::pair<quint64, quint64>> fileIdentity(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::make_pair(quint64(st.st_dev), quint64(st.st_ino));
}
