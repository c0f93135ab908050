#pragma once
// Which file a path leads to, as the system tells files apart: two paths to
// one file, through links or by other names, give the same identity.
#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>

// The device and inode (POSIX), or the volume and file index (Windows), of
// what stands at the path; nothing when nothing can be found there.
std::optional<std::pair<quint64, quint64>> fileIdentity(const QString &path);
