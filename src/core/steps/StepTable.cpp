/*
 * Keeps the rows of the ten slots, storing for each slot only the rows it has needed while
 * lastRow_ says how far all of them reach. Writing access stretches a slot's storage and reading
 * access falls back on one shared zero row. Appending goes through the count in row 0, and setting
 * that count also sizes the extras.
 */
#include "core/steps/StepTable.h"

#include <algorithm>
#include <cstring>

namespace {
const STEPREC kZeroRow{};
}

void StepTable::reset()
{
    lastRow_ = 0;
    for (auto &rows : slots_)
        rows.assign(1, STEPREC{});
    extras_.fill(DesignExtras());
}

void StepTable::growTo(int r)
{
    if (lastRow_ < 0)
        reset();
    // Rows a slot has not stored yet read as zeros, so growing is only a count.
    if (r > lastRow_)
        lastRow_ = r;
}

STEPREC &StepTable::at(int slot, int row)
{
    // Storage can grow here without lastRow_ moving, so appendRow() calls growTo() first. The
    // resize may move the rows, which ends references handed out earlier.
    if (lastRow_ < 0)
        reset();
    auto &rows = slots_[std::size_t(slot)];
    if (std::size_t(row) >= rows.size())
        rows.resize(std::size_t(row) + 1); // value-initialised: zeros
    return rows[std::size_t(row)];
}

const STEPREC &StepTable::at(int slot, int row) const
{
    const auto &rows = slots_[std::size_t(slot)];
    return std::size_t(row) < rows.size() ? rows[std::size_t(row)] : kZeroRow;
}

void StepTable::setCount(int slot, int16_t n)
{
    at(slot, 0).KIND = n;
    // A negative count leaves no extras.
    extras_[std::size_t(slot)].steps.resize(std::size_t(std::max<int16_t>(n, 0)));
}

int StepTable::appendRow(int slot)
{
    const int16_t n = count(slot);
    if (n >= MAXSTEPS)
        return -1;
    // n is at most 32766 here, so the new row still fits the 16-bit count.
    const int row = n + 1;
    growTo(row);
    setCount(slot, int16_t(row));
    extras_[std::size_t(slot)].steps.back() = StepExtras();
    return row;
}

int StepTable::appendRows(int slot, const std::vector<STEPREC> &steps) { return appendRows(slot, steps, {}); }

int StepTable::appendRows(int slot, const std::vector<STEPREC> &steps, const std::vector<StepExtras> &extras)
{
    auto &rows = slots_[std::size_t(slot)];
    // Row 0, the steps present and the new ones: with 5 stored and 3 to add, 9 rows.
    const std::size_t room = std::size_t(count(slot)) + 1 + std::min<std::size_t>(steps.size(), MAXSTEPS);
    if (rows.capacity() < room)
        rows.reserve(room);
    int appended = 0;
    for (const STEPREC &step : steps) {
        const int row = appendRow(slot);
        if (row < 0)
            break;
        at(slot, row) = step;
        // Steps past the end of extras keep the blank entry appendRow() gave them.
        if (std::size_t(appended) < extras.size())
            extras_[std::size_t(slot)].steps.back() = extras[std::size_t(appended)];
        ++appended;
    }
    return appended;
}

const STEPREC *StepTable::rowsThrough(int slot, int row)
{
    at(slot, row); // stores the rows up to it
    // The pointer lasts only until the slot's storage grows again.
    return slots_[std::size_t(slot)].data();
}

bool StepTable::operator==(const StepTable &other) const
{
    if (lastRow_ != other.lastRow_)
        return false;
    if (extras_ != other.extras_)
        return false;
    // Eleven 16-bit words fill the 22 bytes without padding, so comparing bytes compares values;
    // slots stored to different depths can still match, as missing rows read as zeros.
    for (int s = 0; s < SLOTCOUNT; ++s)
        for (int r = 0; r <= lastRow_; ++r)
            if (std::memcmp(&at(s, r), &other.at(s, r), sizeof(STEPREC)) != 0)
                return false;
    return true;
}
