// The design file reader on arbitrary bytes, both versions; a design it
// accepts is written again and must read back the same, extras and all, and
// written once more give the same bytes; its steps are drawn onto a board as
// the Open command draws them.
#include <cstring>

#include "FuzzSupport.h"
#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "core/design/DesignFile.h"
#include "core/raster/ImageSurface.h"
#include "support/RecordingSurface.h"

namespace {
bool sameSteps(const std::vector<STEPREC> &a, const std::vector<STEPREC> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(STEPREC)) != 0)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInitQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DesignData design;
    if (!readDesignBytes(fuzzBytes(data, size), design))
        return 0;
    FUZZ_CHECK(design.steps.size() <= std::size_t(kMaxDesignRecords));
    FUZZ_CHECK(design.background == 0 || design.background == 1);

    QByteArray written;
    if (writeDesignBytes(design, written)) {
        DesignData again;
        FUZZ_CHECK(readDesignBytes(written, again));
        FUZZ_CHECK(again.name == design.name);
        FUZZ_CHECK(again.background == design.background);
        FUZZ_CHECK(sameSteps(again.steps, design.steps));
        FUZZ_CHECK(again.extras == design.extras);
        QByteArray rewritten;
        FUZZ_CHECK(writeDesignBytes(again, rewritten));
        FUZZ_CHECK(rewritten == written);
    }

    // The shared state as a freshly painted board leaves it, then the steps
    // in slot 0 as the current design.
    fuzzStartValues();
    STEPTABLE.appendRows(0, design.steps);

    // Screens of every kind: the pixel ratio follows the input's length.
    const qreal ratios[] = {1.0, 2.0, 1.5};
    ImageSurface board(4500, 3000, ratios[size % 3]);
    board.setDrawStyle(DrawStyles::InsideSolid);
    board.setFillStyle(FillStyles::Solid);
    if (design.background == 1)
        DRAWBOARD(board, kBlackBoard);
    else
        DRAWBOARD(board, kWhiteBoard);
    NullList list;
    REDRAWSTEPS(DesignCanvas{board, list});
    FUZZ_CHECK(!list.outOfRange);
    FUZZ_CHECK(list.ListCount() <= int(design.steps.size()));
    return 0;
}
