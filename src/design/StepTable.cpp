/*
 * Stores the steps of all slots in shared rows, one record per slot in each, with a slot's own
 * steps in rows 1 up to its count.
 */
#include "design/StepTable.h"

void StepTable::reset()
{
    rows_.assign(1, std::array<STEPREC, SLOTCOUNT>{});
}

void StepTable::growTo(int r)
{
    if (rows_.empty())
        reset();
    if (r > lastRow())
        rows_.resize(std::size_t(r) + 1); // value-initialised: new rows are zeros
}

int StepTable::appendRow(int slot)
{
    if (rows_.empty())
        reset();
    const int16_t n = count(slot);
    if (n >= MAXSTEPS)
        return -1;
    const int row = n + 1;
    // The row may already exist and is then not cleared, so the caller must write the whole
    // record.
    growTo(row);
    setCount(slot, int16_t(row));
    return row;
}
