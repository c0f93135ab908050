#include "support/OtherUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
} // namespace

OtherUser::OtherUser()
{
    if (::geteuid() != 0)
        return;
    const int n = ::getgroups(0, nullptr);
    groups_.resize(std::size_t(n > 0 ? n : 0));
    if (n > 0 && ::getgroups(n, groups_.data()) != n)
        groups_.clear();
    // Groups first, while still root; the user last.
    if (::setgroups(0, nullptr) != 0 || ::setegid(kNogroup) != 0 || ::seteuid(kNobody) != 0) {
        ok_ = false;
        whyNot_ = QStringLiteral("cannot act as nobody: ") + QString::fromLocal8Bit(std::strerror(errno));
        // Back to root for the tests after this one; should that fail too, say so.
        if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0)
            whyNot_ += QStringLiteral("; and cannot be root again: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    switched_ = true;
}

OtherUser::~OtherUser()
{
    if (!switched_)
        return;
    // The real user is still root: the effective one may be taken back.
    [[maybe_unused]] const int u = ::seteuid(0);
    [[maybe_unused]] const int g = ::setegid(0);
    [[maybe_unused]] const int s = ::setgroups(groups_.size(), groups_.data());
}

bool searchableByAll(const QString &folder)
{
    QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QByteArray own = QFile::encodeName(at);
    struct stat st;
    if (::stat(own.constData(), &st) != 0 || ::chmod(own.constData(), (st.st_mode & 07777) | 0111) != 0)
        return false;
    // The folders above are the system's: they are looked at, never changed.
    while (at != QLatin1String("/")) {
        at = QFileInfo(at).path();
        if (::stat(QFile::encodeName(at).constData(), &st) != 0 || (st.st_mode & 0001) == 0)
            return false;
    }
    return true;
}
