#include "core/files/PrivateFolder.h"

#include <cerrno>

#include "core/files/FileFailure.h"

PrivateFolder openOrMakeChildren(PrivateFolder at, const QStringList &names, FolderRefusal *why)
{
    for (const QString &name : names) {
        FolderRefusal refused;
        PrivateFolder next = at.openChild(name, &refused);
        if (!next.isOpen() && at.entry(name) == PrivateFolder::Entry::Missing) {
            int e = 0;
            next = at.makeChild(name, &e);
            if (!next.isOpen() && e == EEXIST)
                next = at.openChild(name, &refused); // made by another program meanwhile
            else if (!next.isOpen())
                refused = FolderRefusal{at.pathOf(name), failureFromErrno(e, true).reason()};
        } else if (!next.isOpen()) {
            // Missing when opened and there now: made by another thread or
            // program between the two looks, and judged as it is.
            next = at.openChild(name, &refused);
        }
        if (!next.isOpen()) {
            if (why)
                *why = refused;
            return PrivateFolder();
        }
        at = std::move(next);
    }
    return at;
}

bool PrivateFolder::removeFile(const QString &name) const
{
    switch (entry(name)) {
    case Entry::Missing:
        return true;
    case Entry::PlainFile:
        return unlinkPlainFile(name);
    default:
        return false;
    }
}
