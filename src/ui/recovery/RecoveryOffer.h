#pragma once
// At start: the designs that programs gone without saving left as recovery
// copies are offered back. Restored, each opens in a design window of its
// own after those open, changed and not yet saved, as many as there are free
// slots; the rest wait for the next start. Discarded, they are removed.
// Asked later, they stay for the next start.
class RecoveryKeeper;

void offerLeftDesigns(RecoveryKeeper &keeper);
