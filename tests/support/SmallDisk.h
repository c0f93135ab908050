#pragma once
// A real, small file system for tests of full disks: a tmpfs of a few KiB
// mounted on a temporary folder while the object lives. Mounting needs root
// (CI runs as root); elsewhere the object says why it could not, for QSKIP.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SmallDisk {
public:
    explicit SmallDisk(int kib, bool readOnly = false);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    // Why there is no disk, to skip with.
    QString whyNot() const { return whyNot_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Writes a filler file until no more than room bytes are free. Returns
    // false when the disk could not be filled so.
    bool fill(qint64 room = 0);
    qint64 freeBytes() const;
    // The names in the disk's folder, hidden ones included, but the filler.
    QStringList names() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString whyNot_;
};

// Skips the test when the disk could not be mounted.
#define REQUIRE_SMALL_DISK(disk)                \
    do {                                        \
        if (!(disk).mounted())                  \
            QSKIP(qPrintable((disk).whyNot())); \
    } while (false)
