#include "support/Fixtures.h"

#include <QStandardPaths>
#include <cstdlib>

TempConfig::TempConfig()
{
    hadOld_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    old_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(false);
}

TempConfig::~TempConfig()
{
    if (hadOld_)
        qputenv("XDG_CONFIG_HOME", old_);
    else
        qunsetenv("XDG_CONFIG_HOME");
}
