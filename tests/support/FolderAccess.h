#pragma once
// What another user, or a mistake, can leave in a Windows folder, made the
// way the system makes it: access lists, owners, junctions and symbolic
// links. Each returns an empty text when done, or why the system would not
// (a junction where the file system has none, a link or an owner that takes
// a privilege the test lacks), for the test to say when it skips.
#include <QString>

// The folder (made where missing) open to the user and the system alone,
// nothing inherited from above: as the program makes its own.
QString makeFolderPrivate(const QString &folder);
// The folder's access list lets everyone in, to read and to write.
QString openFolderToEveryone(const QString &folder);
// The folder owned by the Administrators group instead of the user.
QString giveFolderToAdministrators(const QString &folder);
// A junction at the path (which must not exist) leading to the folder,
// which need not exist: the link any user may make.
QString plantJunction(const QString &target, const QString &at);
// A symbolic link to a file at the path, where the test may make one.
QString plantFileLink(const QString &target, const QString &at);
