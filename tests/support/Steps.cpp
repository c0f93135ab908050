#include "support/Steps.h"

#include "app/SharedState.h"

STEPREC stepRecord(std::initializer_list<int16_t> words)
{
    int16_t w[11] = {};
    int i = 0;
    for (int16_t v : words)
        if (i < 11)
            w[i++] = v;
    STEPREC r;
    r.KIND = w[0];
    r.V1 = w[1];
    r.V2 = w[2];
    r.V3 = w[3];
    r.V4 = w[4];
    r.V5 = w[5];
    r.RED = w[6];
    r.GREEN = w[7];
    r.BLUE = w[8];
    r.P1 = w[9];
    r.P2 = w[10];
    return r;
}

QByteArray leWords(std::initializer_list<int> words)
{
    QByteArray b;
    for (int w : words) {
        b.append(char(w & 0xff));
        b.append(char((w >> 8) & 0xff));
    }
    return b;
}

void putSteps(int slot, const std::vector<STEPREC> &steps) { STEPTABLE.appendRows(slot, steps); }
