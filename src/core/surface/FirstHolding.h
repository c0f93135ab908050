#pragma once
// Finding where a test starts to hold, by halving.

// The first of from..to for which the test holds, when it holds for a run at
// the end of them (and for none before it); to + 1 when it holds for none.
template <typename Test>
int firstHolding(int from, int to, const Test &holds)
{
    int lo = from, hi = to + 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}
