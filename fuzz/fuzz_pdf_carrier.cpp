// The PDF reader of carried designs on arbitrary bytes, its answers checked
// as every picture reader's are.
#include "FuzzSupport.h"
#include "core/carrier/PdfCarrier.h"
#include "support/CraftedPictures.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInitQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzReadPicture(fuzzBytes(data, size), Container::Pdf, findDesignInPdf);
    return 0;
}
