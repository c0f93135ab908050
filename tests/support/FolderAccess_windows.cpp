#include "support/FolderAccess.h"

#include <QDir>
#include <QFileInfo>
#include <aclapi.h>
#include <memory>
#include <sddl.h>
#include <string>
#include <vector>
#include <windows.h>
#include <winioctl.h>

namespace {
std::wstring native(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

QString systemSays(DWORD code)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString said = text ? QString::fromWCharArray(text).trimmed() : QString();
    LocalFree(text);
    return QStringLiteral("error %1: %2").arg(code).arg(said);
}

struct LocalFreer {
    void operator()(void *p) const { LocalFree(p); }
};

QString userSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return QString();
    BYTE user[SECURITY_MAX_SID_SIZE + sizeof(TOKEN_USER)];
    DWORD size = sizeof user;
    const bool got = GetTokenInformation(token, TokenUser, user, size, &size);
    CloseHandle(token);
    LPWSTR text = nullptr;
    if (!got || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(user)->User.Sid, &text))
        return QString();
    const QString sid = QString::fromWCharArray(text);
    LocalFree(text);
    return sid;
}

// A security descriptor of the user's and the system's entries, then the
// SDDL entries given, protected from what the folder above hands down.
std::unique_ptr<void, LocalFreer> descriptor(const QString &othersEntries)
{
    const QString sddl = QStringLiteral("D:P(A;OICI;FA;;;%1)(A;OICI;FA;;;SY)").arg(userSid()) + othersEntries;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.toStdWString().c_str(), SDDL_REVISION_1, &sd,
                                                              nullptr))
        return nullptr;
    return std::unique_ptr<void, LocalFreer>(sd);
}

// The number of entries in the folder's access list that let someone in.
int allowedEntries(const QString &folder)
{
    std::wstring path = native(folder);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (GetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                              &sd)
        != ERROR_SUCCESS)
        return -1;
    const std::unique_ptr<void, LocalFreer> held(sd);
    int allowed = 0;
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACE_HEADER *ace = nullptr;
        if (GetAce(dacl, i, reinterpret_cast<void **>(&ace)) && ace->AceType == ACCESS_ALLOWED_ACE_TYPE
            && reinterpret_cast<ACCESS_ALLOWED_ACE *>(ace)->Mask != 0)
            ++allowed;
    }
    return dacl ? allowed : -1;
}

// Sets the folder's access list; read back, as a system may say yes and
// keep another (Wine keeps a list only as far as the mode bits go, and
// takes no bit away that the list leaves out).
QString setAccessList(const QString &folder, const QString &othersEntries, int entries)
{
    const std::unique_ptr<void, LocalFreer> sd = descriptor(othersEntries);
    if (!sd)
        return systemSays(GetLastError());
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    GetSecurityDescriptorDacl(sd.get(), &present, &dacl, &defaulted);
    std::wstring path = native(folder);
    const DWORD set = SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT,
                                            DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                            nullptr, dacl, nullptr);
    if (set != ERROR_SUCCESS)
        return systemSays(set);
    return allowedEntries(folder) == entries ? QString() : QStringLiteral("the access list set was not kept");
}

// Whether what stands at the path is a reparse point (a junction or a link).
bool isReparsePoint(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
} // namespace

QString makeFolderPrivate(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(path).isDir())
        return setAccessList(path, QString(), 2);
    // Made with its list, as the program makes its own, and so are the
    // folders above it that are missing.
    const QString above = QFileInfo(path).absolutePath();
    if (!QFileInfo(above).isDir())
        if (const QString whyNot = makeFolderPrivate(above); !whyNot.isEmpty())
            return whyNot;
    const std::unique_ptr<void, LocalFreer> sd = descriptor(QString());
    SECURITY_ATTRIBUTES attributes{sizeof attributes, sd.get(), FALSE};
    if (!sd || !CreateDirectoryW(native(path).c_str(), &attributes))
        return systemSays(GetLastError());
    return QString();
}

QString openFolderToEveryone(const QString &folder)
{
    return setAccessList(folder, QStringLiteral("(A;OICI;FA;;;WD)"), 3);
}

QString giveFolderToAdministrators(const QString &folder)
{
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size))
        return systemSays(GetLastError());
    std::wstring path = native(folder);
    const DWORD set = SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, administrators,
                                            nullptr, nullptr, nullptr);
    if (set != ERROR_SUCCESS)
        return systemSays(set);
    // Read back: a system may say yes and keep the owner it had.
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    const DWORD got = GetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                            nullptr, nullptr, &sd);
    const std::unique_ptr<void, LocalFreer> held(sd);
    if (got != ERROR_SUCCESS)
        return systemSays(got);
    return EqualSid(owner, administrators) ? QString() : QStringLiteral("the owner set was not kept");
}

QString plantJunction(const QString &target, const QString &at)
{
    if (!CreateDirectoryW(native(at).c_str(), nullptr))
        return systemSays(GetLastError());
    const HANDLE h = CreateFileW(native(at).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        RemoveDirectoryW(native(at).c_str());
        return systemSays(e);
    }
    // A mount point's reparse data: the target as the system names it, then
    // as it is shown, each ending in a zero.
    const std::wstring substitute = L"\\??\\" + native(QDir::cleanPath(target)),
                       shown = native(QDir::cleanPath(target));
    const WORD names = WORD((substitute.size() + 1 + shown.size() + 1) * sizeof(wchar_t));
    std::vector<BYTE> data(8 + 8 + names);
    const WORD fields[] = {WORD(8 + names),
                           0,
                           0,
                           WORD(substitute.size() * sizeof(wchar_t)),
                           WORD((substitute.size() + 1) * sizeof(wchar_t)),
                           WORD(shown.size() * sizeof(wchar_t))};
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    memcpy(data.data(), &tag, sizeof tag);
    memcpy(data.data() + 4, fields, sizeof fields);
    memcpy(data.data() + 16, substitute.c_str(), (substitute.size() + 1) * sizeof(wchar_t));
    memcpy(data.data() + 16 + (substitute.size() + 1) * sizeof(wchar_t), shown.c_str(),
           (shown.size() + 1) * sizeof(wchar_t));
    DWORD returned = 0;
    const bool set = DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, data.data(), DWORD(data.size()), nullptr, 0, &returned,
                                     nullptr);
    const DWORD e = GetLastError();
    CloseHandle(h);
    if (!set || !isReparsePoint(at)) {
        RemoveDirectoryW(native(at).c_str());
        return set ? QStringLiteral("the junction was not kept") : systemSays(e);
    }
    return QString();
}

QString plantFileLink(const QString &target, const QString &at)
{
    if (!CreateSymbolicLinkW(native(at).c_str(), native(target).c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return systemSays(GetLastError());
    // Read back: a system may say yes and make nothing.
    return isReparsePoint(at) ? QString() : QStringLiteral("the link was not made");
}
