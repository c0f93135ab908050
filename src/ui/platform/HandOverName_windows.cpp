#include "ui/platform/HandOverName.h"

#include <QCryptographicHash>

#include <windows.h>

#include "core/files/StateFolder.h"

QString handOverSocketName()
{
    // A pipe's name is seen by every user: the user's own name and the
    // session make it this user's, and the server admits this user alone.
    wchar_t user[257] = {};
    DWORD size = DWORD(sizeof user / sizeof user[0]);
    if (!GetUserNameW(user, &size))
        return QString();
    DWORD session = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session))
        return QString();
    QString name = QString::fromWCharArray(user);
    // A pipe's name takes every character but the backslash.
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    // Programs that keep their recovery copies in different folders are
    // different programs, as two displays are on Linux; the folder's name
    // is Windows' own, whatever its case.
    const QByteArray state = QCryptographicHash::hash(stateHome().toLower().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("quobrint-%1-%2-%3").arg(name).arg(session).arg(QString::fromLatin1(state.toHex().left(12)));
}

HandOverTurn::HandOverTurn(const QString &socketName, int patience)
{
    if (socketName.isEmpty())
        return;
    // A mutex of the session's own namespace; one its holder left by
    // ending without letting it go is handed on all the same.
    const std::wstring name = (QStringLiteral("Local\\") + socketName + QStringLiteral("-turn")).toStdWString();
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex)
        return;
    const DWORD waited = WaitForSingleObject(mutex, DWORD(patience < 0 ? 0 : patience));
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        handle_ = reinterpret_cast<SystemHandle>(mutex);
        return;
    }
    CloseHandle(mutex);
}

void HandOverTurn::release()
{
    if (handle_ == kNoHandle)
        return;
    HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    handle_ = kNoHandle;
}
