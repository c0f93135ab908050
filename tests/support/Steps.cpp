/*
 * Builds step records and file bytes from lists of words, and appends steps to the shared
 * STEPTABLE.
 */
#include "support/Steps.h"

#include "app/SharedState.h"

STEPREC stepRecord(std::initializer_list<int16_t> words)
{
    int16_t w[11] = {};
    int i = 0;
    for (int16_t v : words)
        if (i < 11)
            w[i++] = v;
    return stepFromWords(w);
}

QByteArray leWords(std::initializer_list<int> words)
{
    QByteArray b;
    for (int w : words) {
        // Low byte first: 258 gives 02 01, and -2 gives FE FF.
        b.append(char(w & 0xff));
        b.append(char((w >> 8) & 0xff));
    }
    return b;
}

void putSteps(int slot, const std::vector<STEPREC> &steps) { STEPTABLE.appendRows(slot, steps); }
