#include "FuzzSupport.h"

#include <QGuiApplication>
#include <cstdio>

#include "app/SharedState.h"
#include <cstdlib>

void fuzzInitQt()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quobrint-fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
}

void fuzzFail(const char *what)
{
    std::fprintf(stderr, "expectation failed: %s\n", what);
    std::abort();
}

void fuzzStartValues()
{
    clearSharedState();
    DRAWRGB[0] = 150, DRAWRGB[1] = 75, DRAWRGB[2] = 0;
    HACKLEANGLE = 5, HACKLEPITCH = 2;
    TAILCOUNT = 3, TAILLENGTH = 100, TAILUPPER = 30, TAILLOWER = 30;
    TWIPSPERPIXEL = 15;
    STEPTABLE.reset();
}
