#pragma once
// The elements the program draws, by kind: the hackle, the body and the
// tail, and any registered since. Everything that handles a step of any kind
// (the board, the step list, the tying sheet's recipe) asks this table.
#include <vector>
#include "core/elements/Element.h"

// The element of a step's KIND; null for a kind no element draws (a deleted
// step, the wing's, a foreign file's).
const Element *elementOf(int16_t kind);
// Every element, the program's own first.
const std::vector<const Element *> &elements();
// Adds an element to the table, before anything draws or lists a step (the
// table is read from every thread that draws, and is not locked). Returns
// true on success; false, adding nothing, when its kind is taken.
bool registerElement(const Element &element);

// A live step is one an element draws.
inline bool isLiveKind(int16_t kind) { return elementOf(kind) != nullptr; }
// A step the step list shows as deleted: one of the toolbox's four tools
// (KIND 10..13, the wing's among them), or of an element registered since.
bool listedAsDeleted(int16_t kind);
