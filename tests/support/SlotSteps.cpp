/*
 * Hands the steps on to the one table the whole program shares, so a test's rows are appended by
 * the table's own code.
 */
#include "support/SlotSteps.h"

#include "ui/state/SharedState.h"

void putSteps(int slot, const std::vector<STEPREC> &steps) { STEPTABLE.appendRows(slot, steps); }
