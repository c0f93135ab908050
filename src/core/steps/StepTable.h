#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/steps/StepExtras.h"

// One step of a design: eleven signed 16-bit words, 22 bytes, stored in
// design files exactly as laid out here.
struct STEPREC {
    int16_t KIND = 0;
    int16_t V1 = 0, V2 = 0, V3 = 0, V4 = 0, V5 = 0;
    int16_t RED = 0, GREEN = 0, BLUE = 0;
    int16_t P1 = 0, P2 = 0;
};
static_assert(sizeof(STEPREC) == 22, "STEPREC must be 22 bytes");

// KIND: the element a step draws (the number of the tool that drew it; the
// toolbox's wing has no element yet); adding Deleted marks the step deleted.
namespace StepKinds {
enum : int16_t { Hackle = 0, Body = 1, Tail = 2, Wing = 3, Deleted = 10 };
}

// A record from its eleven words in file order (KIND, V1..V5, RED, GREEN,
// BLUE, P1, P2).
inline STEPREC stepFromWords(const int16_t *w)
{
    return STEPREC{w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10]};
}

constexpr int SLOTCOUNT = 10;
constexpr int16_t MAXSTEPS = 32767;

// A step counts as deleted when KIND \ 10 is 1 (kinds 10..19).
inline bool isDeletedKind(int16_t kind) { return kind / StepKinds::Deleted == 1; }

// Ten design slots sharing one growing number of rows. Row 0 of a slot holds
// its step count in KIND; rows 1..count hold the steps in drawing order.
// Every slot has rows 0..lastRow(); rows never written read as zeros. Each
// slot keeps its own storage, so appending to one slot touches only its rows.
// Beside its rows a slot keeps the design's extras, one step's for each row
// 1..count: changing the count or appending keeps them in step.
class StepTable {
public:
    // Ten slots of row 0 only, all zero.
    void reset();
    // Highest row index R; every slot has rows 0..R (-1 before the first reset).
    int lastRow() const { return lastRow_; }
    // Grows the table so that R is at least r; new rows are zeros.
    void growTo(int r);
    // Row r (0 <= r <= lastRow()) of a slot, for writing.
    STEPREC &at(int slot, int row);
    const STEPREC &at(int slot, int row) const;
    int16_t count(int slot) const { return at(slot, 0).KIND; }
    // Rows beyond n lose their extras, new rows start without.
    void setCount(int slot, int16_t n);
    // The growth rule: count + 1, grow if needed, and return the new row.
    // Returns -1 (and changes nothing) when the slot already holds MAXSTEPS.
    int appendRow(int slot);
    // Appends the steps in order by the growth rule, room for them made at
    // once; stops when the slot is full. Returns how many were appended.
    int appendRows(int slot, const std::vector<STEPREC> &steps);
    // Appends the steps with their extras (extras[i] for steps[i]).
    int appendRows(int slot, const std::vector<STEPREC> &steps, const std::vector<StepExtras> &extras);
    // The slot's extras; steps[r - 1] belongs to row r.
    DesignExtras &extras(int slot) { return extras_[std::size_t(slot)]; }
    const DesignExtras &extras(int slot) const { return extras_[std::size_t(slot)]; }
    // Rows 0..row of a slot one after another, rows never written as zeros.
    const STEPREC *rowsThrough(int slot, int row);

    // The same rows 0..lastRow() and the same extras in every slot.
    bool operator==(const StepTable &other) const;
    bool operator!=(const StepTable &other) const { return !(*this == other); }

private:
    int lastRow_ = -1;
    std::array<std::vector<STEPREC>, SLOTCOUNT> slots_;
    std::array<DesignExtras, SLOTCOUNT> extras_;
};
