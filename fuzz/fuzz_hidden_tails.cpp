// A design of any steps drawn as the outputs draw it, each heavy tail as only
// what no later tail covers, must be the same picture as every tail drawn
// whole: on the board's image and on a painter, at the pixel ratio the first
// byte picks. The rest of the bytes are step records, 22 bytes each, as a
// design file holds them. An input that runs past the timeout is a pile of
// tails that no output should take so long over.
#include <cstring>

#include "FuzzSupport.h"
#include "support/WholeTails.h"

namespace {
constexpr std::size_t kMostSteps = 40;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInitQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const double ratios[] = {1.0, 2.0, 1.5, 3.0};
    const double ratio = ratios[(data[0] >> 1) % 4];
    DesignData design;
    design.background = int16_t(data[0] & 1);
    for (std::size_t at = 1; at + sizeof(STEPREC) <= size && design.steps.size() < kMostSteps;
         at += sizeof(STEPREC)) {
        STEPREC r;
        std::memcpy(&r, data + at, sizeof r);
        design.steps.push_back(r);
    }
    FUZZ_CHECK(boardImage(design, ratio, false) == boardImage(design, ratio, true));
    FUZZ_CHECK(painterPicture(design, ratio, false) == painterPicture(design, ratio, true));
    return 0;
}
