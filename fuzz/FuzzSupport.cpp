#include "FuzzSupport.h"

#include <QGuiApplication>
#include <cstdio>

#include "app/SharedState.h"
#include "design/CarriedText.h"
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

void fuzzCheckFinding(bool found, const QByteArray &design, PictureProblem why)
{
    if (found) {
        FUZZ_CHECK(why == PictureProblem::None);
        FUZZ_CHECK(!design.isEmpty());
        FUZZ_CHECK(design.size() <= kMaxCarriedBytes);
    } else {
        FUZZ_CHECK(why != PictureProblem::None);
        FUZZ_CHECK(design.isEmpty());
    }
}

void fuzzStartValues()
{
    clearSharedState();
    setStartValues();
}
