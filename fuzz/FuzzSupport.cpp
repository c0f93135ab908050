/*
 * Gives the fuzz targets one process-wide Qt application, a reset of the shared state, and a
 * failure report that ends in an abort.
 */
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
    // QGuiApplication keeps references to argc and argv, so both must live as long as it does.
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
    setStartValues();
}
