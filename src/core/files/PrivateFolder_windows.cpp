// PrivateFolder.h on Windows: folders held open as handles that share no
// removal, so that nobody renames or removes them (nor puts another folder
// in their place) while they are held: Windows works in a folder by its
// path, so each folder also holds those it was opened in. Names are looked
// at as they stand: a reparse point (a link or a junction) is never
// followed. A folder is this user's alone when the user owns it and its
// access list lets nobody else in but the system itself.
#include "core/files/PrivateFolder.h"

#include <QByteArray>
#include <aclapi.h>
#include <cerrno>
#include <memory>
#include <sddl.h>
#include <windows.h>

#include "core/files/FileFailure.h"
#include "core/files/FileFailure_windows.h"

namespace {
long g_ownerForTests = -1;

HANDLE asHandle(SystemHandle h) { return reinterpret_cast<HANDLE>(h); }
SystemHandle fromHandle(HANDLE h) { return h == INVALID_HANDLE_VALUE ? kNoHandle : reinterpret_cast<SystemHandle>(h); }

// One name in a folder: never a way up, across or down, and nothing the
// system would take for another name (a stream, a trailing dot or blank).
bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return !name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' '));
}

PrivateFolder refuse(FolderRefusal *why, const QString &folder, const QString &reason)
{
    if (why)
        *why = FolderRefusal{folder, reason};
    return PrivateFolder();
}

QString systemReason(DWORD code) { return failureFromSystemCode(code, false).reason(); }

// The folder's own handle, shared with readers and writers but not with
// removal: while it is open, nobody (this program neither) may rename or
// remove the folder. It asks no removal itself, which every other open of
// the folder would then have to share: a move into the folder opens it
// sharing only reading and writing. The reparse point itself where there is
// one, never what it leads to.
HANDLE openFolderHandle(const QString &path, bool followLinks)
{
    return CreateFileW(nativePath(path).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
}

// Another handle of the same open, which keeps its sharing.
SystemHandle duplicated(SystemHandle h)
{
    HANDLE copy = nullptr;
    return DuplicateHandle(GetCurrentProcess(), asHandle(h), GetCurrentProcess(), &copy, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)
               ? reinterpret_cast<SystemHandle>(copy)
               : kNoHandle;
}

void closeAll(std::vector<SystemHandle> &handles)
{
    for (const SystemHandle h : handles)
        CloseHandle(asHandle(h));
    handles.clear();
}

// This folder and those it holds, held again for a folder opened in it.
std::vector<SystemHandle> heldAbove(SystemHandle handle, const std::vector<SystemHandle> &above)
{
    std::vector<SystemHandle> held;
    for (const SystemHandle h : above)
        if (const SystemHandle copy = duplicated(h); copy != kNoHandle)
            held.push_back(copy);
    if (const SystemHandle copy = duplicated(handle); copy != kNoHandle)
        held.push_back(copy);
    return held;
}

struct LocalFreer {
    void operator()(void *p) const { LocalFree(p); }
};

// The user this program runs as.
std::unique_ptr<BYTE[]> ownUser()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::unique_ptr<BYTE[]> user(new BYTE[size ? size : 1]);
    const bool ok = size && GetTokenInformation(token, TokenUser, user.get(), size, &size);
    CloseHandle(token);
    return ok ? std::move(user) : nullptr;
}

PSID sidOf(const std::unique_ptr<BYTE[]> &user) { return reinterpret_cast<TOKEN_USER *>(user.get())->User.Sid; }

bool isWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type)
{
    BYTE known[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof known;
    return CreateWellKnownSid(type, nullptr, known, &size) && EqualSid(sid, known);
}

QString accountName(PSID sid)
{
    wchar_t name[256], domain[256];
    DWORD nameSize = 256, domainSize = 256;
    SID_NAME_USE use;
    if (LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use))
        return QString::fromWCharArray(name);
    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return QStringLiteral("?");
    const QString s = QString::fromWCharArray(text);
    LocalFree(text);
    return s;
}

// Why an opened folder is not this user's alone; empty when it is.
QString unsafeBecause(HANDLE folder)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(folder, &info))
        return systemReason(GetLastError());
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return QStringLiteral("ﾌｫﾙﾀﾞではありません");
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    const DWORD got = GetSecurityInfo(folder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                      &owner, nullptr, &dacl, nullptr, &sd);
    if (got != ERROR_SUCCESS)
        return systemReason(got);
    const std::unique_ptr<void, LocalFreer> held(sd);
    const std::unique_ptr<BYTE[]> user = ownUser();
    if (!user)
        return systemReason(GetLastError());
    if (g_ownerForTests >= 0 || !owner || !EqualSid(owner, sidOf(user)))
        return QStringLiteral("ほかのﾕｰｻﾞｰ (%1) のﾌｫﾙﾀﾞです").arg(owner ? accountName(owner) : QStringLiteral("?"));
    // No list at all lets everybody in; an entry that lets someone in who is
    // neither the user nor the system (nor its administrators, who may
    // anyway) is another user's way in.
    if (!dacl)
        return QStringLiteral("ほかのﾕｰｻﾞｰも使えるﾌｫﾙﾀﾞです (ｱｸｾｽ制御ﾘｽﾄがありません)");
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        ACE_HEADER *ace = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void **>(&ace)) || ace->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        const auto *allowed = reinterpret_cast<ACCESS_ALLOWED_ACE *>(ace);
        PSID sid = const_cast<DWORD *>(&allowed->SidStart);
        // An entry only for what is made inside is no way into the folder.
        if (ace->AceFlags & INHERIT_ONLY_ACE)
            continue;
        if (allowed->Mask == 0 || EqualSid(sid, sidOf(user)) || isWellKnown(sid, WinLocalSystemSid)
            || isWellKnown(sid, WinBuiltinAdministratorsSid) || isWellKnown(sid, WinCreatorOwnerSid))
            continue;
        return QStringLiteral("ほかのﾕｰｻﾞｰも使えるﾌｫﾙﾀﾞです (%1)").arg(accountName(sid));
    }
    return QString();
}

// What stands at a name that did not open as a private folder.
QString notOpenedBecause(const QString &path, DWORD error)
{
    const DWORD attributes = GetFileAttributesW(nativePath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return QStringLiteral("ﾌｫﾙﾀﾞではなくﾘﾝｸです");
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return QStringLiteral("ﾌｫﾙﾀﾞではありません");
    }
    return systemReason(error);
}

// Makes the folder and those above it as needed, as the user's own
// folders are made there. Returns 0, or the system's error code.
DWORD makeFolders(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(nativePath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : ERROR_DIRECTORY;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && !path.left(slash).endsWith(QLatin1Char(':')))
        if (const DWORD e = makeFolders(path.left(slash)))
            return e;
    if (!CreateDirectoryW(nativePath(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return GetLastError();
    return 0;
}

// The system's own name for what a handle holds open.
bool sameObject(const BY_HANDLE_FILE_INFORMATION &x, const BY_HANDLE_FILE_INFORMATION &y)
{
    return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh
           && x.nFileIndexLow == y.nFileIndexLow;
}
} // namespace

void setPrivateFolderOwnerForTests(long uid)
{
    // No user id is a Windows user: set, it makes every folder another's.
    g_ownerForTests = uid;
}

PrivateFolder::~PrivateFolder()
{
    if (isOpen())
        CloseHandle(asHandle(handle_));
    closeAll(above_);
}

PrivateFolder::PrivateFolder(PrivateFolder &&other) noexcept
    : handle_(other.handle_), path_(std::move(other.path_)), above_(std::move(other.above_))
{
    other.handle_ = kNoHandle;
    other.path_.clear();
    other.above_.clear();
}

PrivateFolder &PrivateFolder::operator=(PrivateFolder &&other) noexcept
{
    if (this != &other) {
        if (isOpen())
            CloseHandle(asHandle(handle_));
        closeAll(above_);
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        above_ = std::move(other.above_);
        other.handle_ = kNoHandle;
        other.path_.clear();
        other.above_.clear();
    }
    return *this;
}

PrivateFolder PrivateFolder::checked(SystemHandle handle, const QString &path, FolderRefusal *why)
{
    PrivateFolder folder(handle, path);
    if (const QString unsafe = unsafeBecause(asHandle(handle)); !unsafe.isEmpty())
        return refuse(why, path, unsafe);
    return folder;
}

PrivateFolder PrivateFolder::openChild(const QString &name, FolderRefusal *why) const
{
    const QString path = pathOf(name);
    if (!isOpen() || !isPlainName(name))
        return refuse(why, path, systemReason(ERROR_INVALID_NAME));
    const HANDLE h = openFolderHandle(path, false);
    if (h == INVALID_HANDLE_VALUE)
        return refuse(why, path, notOpenedBecause(path, GetLastError()));
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(h);
        return refuse(why, path, QStringLiteral("ﾌｫﾙﾀﾞではなくﾘﾝｸです"));
    }
    PrivateFolder child = checked(fromHandle(h), path, why);
    if (child.isOpen())
        child.above_ = heldAbove(handle_, above_);
    return child;
}

PrivateFolder PrivateFolder::openParent(FolderRefusal *why) const
{
    const QString path = path_.left(std::max<qsizetype>(path_.lastIndexOf(QLatin1Char('/')), 1));
    const HANDLE h = isOpen() ? openFolderHandle(path, true) : INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE)
        return refuse(why, path, systemReason(isOpen() ? GetLastError() : ERROR_INVALID_HANDLE));
    return checked(fromHandle(h), path, why);
}

PrivateFolder PrivateFolder::makeChild(const QString &name, int *error) const
{
    const auto fail = [error](DWORD code) {
        if (error)
            *error = errnoFromSystemCode(code) ? errnoFromSystemCode(code) : EINVAL;
        return PrivateFolder();
    };
    if (!isOpen() || !isPlainName(name))
        return fail(ERROR_INVALID_NAME);
    const std::unique_ptr<BYTE[]> user = ownUser();
    LPWSTR sidText = nullptr;
    if (!user || !ConvertSidToStringSidW(sidOf(user), &sidText))
        return fail(GetLastError());
    // The user alone, and the system; nothing taken over from the folder above.
    const QString sddl = QStringLiteral("D:P(A;OICI;FA;;;%1)(A;OICI;FA;;;SY)").arg(QString::fromWCharArray(sidText));
    LocalFree(sidText);
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, FALSE};
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.toStdWString().c_str(), SDDL_REVISION_1,
                                                              &sa.lpSecurityDescriptor, nullptr))
        return fail(GetLastError());
    const std::unique_ptr<void, LocalFreer> descriptor(sa.lpSecurityDescriptor);
    const QString path = pathOf(name);
    if (!CreateDirectoryW(nativePath(path).c_str(), &sa))
        return fail(GetLastError());
    const HANDLE h = openFolderHandle(path, false);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        RemoveDirectoryW(nativePath(path).c_str());
        return fail(e);
    }
    PrivateFolder child(fromHandle(h), path);
    if (!unsafeBecause(h).isEmpty()) {
        removeChild(name, std::move(child));
        return fail(ERROR_ACCESS_DENIED);
    }
    child.above_ = heldAbove(handle_, above_);
    return child;
}

PrivateFolder::Entry PrivateFolder::entry(const QString &name) const
{
    if (!isOpen() || !isPlainName(name))
        return Entry::Missing;
    const DWORD attributes = GetFileAttributesW(nativePath(pathOf(name)).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Entry::Missing;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return Entry::Other;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Entry::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return Entry::Other;
    return Entry::PlainFile;
}

QStringList PrivateFolder::entries() const
{
    QStringList names;
    if (!isOpen())
        return names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(nativePath(pathOf(QStringLiteral("*"))).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const QString n = QString::fromWCharArray(found.cFileName);
        if (n != QLatin1String(".") && n != QLatin1String(".."))
            names << n;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool PrivateFolder::unlinkPlainFile(const QString &name) const
{
    return DeleteFileW(nativePath(pathOf(name)).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool PrivateFolder::removeChild(const QString &name, PrivateFolder child) const
{
    BY_HANDLE_FILE_INFORMATION held;
    if (!isOpen() || !child.isOpen() || !isPlainName(name) || !GetFileInformationByHandle(asHandle(child.handle()), &held))
        return false;
    // The child's handle shares no removal: it is let go first, and the
    // folder at the name is removed through its own handle, opened for
    // removal, only when it is still the one the child held.
    child = PrivateFolder();
    const HANDLE here = CreateFileW(nativePath(pathOf(name)).c_str(), DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (here == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    FILE_DISPOSITION_INFO gone{TRUE};
    const bool removed = GetFileInformationByHandle(here, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                         && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && sameObject(info, held)
                         && SetFileInformationByHandle(here, FileDispositionInfo, &gone, sizeof gone);
    // Another handle open on it (one that shares removal), the folder goes
    // when that one closes.
    CloseHandle(here);
    return removed;
}

PrivateFolder openPrivateFolders(const QString &base, const QStringList &names, FolderRefusal *why)
{
    if (const DWORD e = makeFolders(base))
        return refuse(why, base, failureFromSystemCode(e, true).reason());
    const HANDLE h = openFolderHandle(base, true);
    if (h == INVALID_HANDLE_VALUE)
        return refuse(why, base, systemReason(GetLastError()));
    return openOrMakeChildren(PrivateFolder(fromHandle(h), base), names, why);
}
