#include "support/SmallDisk.h"

// Windows mounts no file system for a test: the full disks are Linux's tests.
SmallDisk::SmallDisk(int, bool) : whyNot_(QStringLiteral("no small file system can be mounted on Windows")) {}

SmallDisk::~SmallDisk() = default;

qint64 SmallDisk::freeBytes() const { return -1; }

bool SmallDisk::fill(qint64) { return false; }

QStringList SmallDisk::names() const { return QStringList(); }
