#include "ui/state/Settings.h"

#include <QWidget>
#include <cmath>

#include "ui/platform/MainFormAccess.h"
#include "core/base/Numeric.h"
#include "core/files/PrivateProfile.h"

namespace {
const QString kSection = QStringLiteral("MainFormSize");
// Room for any number the keys may hold; only WindowState has a limit.
constexpr int kWholeValue = 256;

double readTwips(const char *key, const char *defaultValue)
{
    return numericValue(getProfileString(kSection, QString::fromLatin1(key), QString::fromLatin1(defaultValue),
                                         kWholeValue, kSettingsFile));
}
} // namespace

QString sevenDigits(double twips)
{
    const qint64 v = qint64(roundHalfEven(twips));
    const QString digits = QString::number(v < 0 ? -v : v).rightJustified(7, '0');
    return v < 0 ? '-' + digits : digits;
}

void LOADWINDOWSIZE()
{
    QWidget *w = mainFormWidget();
    if (!w)
        return;
    // Each value takes effect as it is read: top, left, then the outer size.
    QRectF r = mainFormTwips();
    r.moveTop(readTwips("Top", "0000000"));
    setMainFormTwips(r);
    r.moveLeft(readTwips("Left", "0000000"));
    setMainFormTwips(r);
    r.setWidth(readTwips("Width", "0008448"));
    setMainFormTwips(r);
    r.setHeight(readTwips("Height", "0005652"));
    setMainFormTwips(r);

    // The window never opens minimised. Applied after the geometry, so that
    // a maximised window restores to the stored place and size.
    QString state = getProfileString(kSection, QStringLiteral("WindowState"), QStringLiteral("0"), 2, kSettingsFile);
    if (state == QLatin1String("1"))
        state = QStringLiteral("0");
    const double s = roundHalfEven(numericValue(state));
    const Qt::WindowStates base = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (s == 2)
        w->setWindowState(base | Qt::WindowMaximized);
    else if (s == 0)
        w->setWindowState(base);
}

void SAVEWINDOWSIZE()
{
    QWidget *w = mainFormWidget();
    if (!w)
        return;
    const int state = w->isMinimized() ? 1 : w->isMaximized() ? 2 : 0;
    writeProfileString(kSection, QStringLiteral("WindowState"), QString::number(state), kSettingsFile);
    if (state != 0)
        return;
    const QRectF r = mainFormTwips();
    writeProfileString(kSection, QStringLiteral("Top"), sevenDigits(r.top()), kSettingsFile);
    writeProfileString(kSection, QStringLiteral("Left"), sevenDigits(r.left()), kSettingsFile);
    writeProfileString(kSection, QStringLiteral("Width"), sevenDigits(r.width()), kSettingsFile);
    writeProfileString(kSection, QStringLiteral("Height"), sevenDigits(r.height()), kSettingsFile);
}
