/*
 * Common ground for the fuzz targets: a single Qt application, a failure that ends the process,
 * and the checks on a picture reader's answer. fuzzReadPicture runs a reader and hands its result
 * to fuzzCheckPictureAnswer, which tests it against the whole-file search and a round trip.
 * fuzzStartValues resets the shared state that one input would otherwise leave to the next.
 */
#include "FuzzSupport.h"

#include <QGuiApplication>
#include <cstdio>

#include "ui/state/SharedState.h"
#include "core/carrier/DesignCarrier.h"
#include "core/carrier/PdfCarrier.h"
#include "core/carrier/PictureBytes.h"
#include "core/carrier/PngCarrier.h"
#include "support/CraftedPictures.h"
#include <cstdlib>

void fuzzInitQt()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, since QGuiApplication keeps references to argc and argv for as long as it lives.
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

void fuzzCheckPictureAnswer(const QByteArray &bytes, Container kind, const PictureReader &read, bool found,
                            const QByteArray &design, PictureProblem why)
{
    if (found) {
        FUZZ_CHECK(why == PictureProblem::None);
        FUZZ_CHECK(!design.isEmpty());
        FUZZ_CHECK(design.size() <= kMaxCarriedBytes);
    } else {
        FUZZ_CHECK(why != PictureProblem::None);
        FUZZ_CHECK(design.isEmpty());
    }
    const bool png = bytes.startsWith(kPngSignature), pdf = bytes.startsWith(kPdfSignature);
    // The whole-file search is compared only where the opening bytes fit this reader: bytes with
    // the PDF signature given to the PNG reader skip it.
    const bool ofTheKind = kind == Container::Png ? png : kind == Container::Pdf ? pdf : !png && !pdf;
    if (ofTheKind && mayCarryDesign(bytes.left(64))) {
        QByteArray whole;
        PictureProblem wholeWhy = PictureProblem::None;
        const CarriedDesign c = findCarriedDesign(bytes, whole, &wholeWhy);
        FUZZ_CHECK((c == CarriedDesign::Found) == found);
        FUZZ_CHECK(whole == design && wholeWhy == why);
    }
    if (!found)
        return;
    PictureBytes again(pictureCarrying(kind, design));
    QByteArray back;
    FUZZ_CHECK(read(again, back, why));
    FUZZ_CHECK(back == design);
}

void fuzzReadPicture(const QByteArray &bytes, Container kind, const PictureReader &read)
{
    PictureBytes picture(bytes);
    QByteArray design;
    PictureProblem why = PictureProblem::None;
    const bool found = read(picture, design, why);
    fuzzCheckPictureAnswer(bytes, kind, read, found, design, why);
}

void fuzzStartValues()
{
    clearSharedState();
    setStartValues();
}
