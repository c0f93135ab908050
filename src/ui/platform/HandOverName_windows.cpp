#include "ui/platform/HandOverName.h"

#include <windows.h>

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
    return QStringLiteral("quobrint-%1-%2").arg(name).arg(session);
}
