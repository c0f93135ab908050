/*
 * Builds step records and raw file words for tests. craftedTails gives each tail common values
 * first, lets the kind override spreads, length, style, origin or count, and packs the result
 * through stepRecord.
 */
#include "support/Steps.h"

STEPREC stepRecord(std::initializer_list<int16_t> words)
{
    // Words past the eleventh are dropped, so the array can't overflow.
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
        // Low byte first: 300 (0x012C) becomes 2C 01, and -1 becomes FF FF.
        b.append(char(w & 0xff));
        b.append(char((w >> 8) & 0xff));
    }
    return b;
}


std::vector<STEPREC> craftedTails(int kind, int n, bool same)
{
    std::vector<STEPREC> steps;
    for (int i = 0; i < n; ++i) {
        // With same, k stays 0, so origin, colour, style and count repeat exactly.
        const int k = same ? 0 : i;
        // FourStyles has no branch below: it keeps these values, its style running 0, 1, 2, 3 and
        // round again.
        int16_t upper = 30, lower = 30, length = 100, style = int16_t(k % 4);
        if (kind == CurvedWide) {
            upper = lower = 100;
            length = 190;
            style = int16_t(k % 2 ? 3 : 1);
        } else if (kind == Widest || kind == WidestBlack) {
            upper = lower = length = 32767;
        }
        int16_t x = int16_t(600 + (k * 7) % 3300), y = int16_t(300 + (k * 13) % 2400), count = 32767;
        if (kind == WorstCurved || kind == WorstCurvedUnlike) {
            upper = lower = 32767;
            length = 202;
            style = int16_t(k % 2 ? 1 : 3);
            x = int16_t(2938 - (k * 7) % 600);
            y = int16_t(1322 + (k * 13) % 600);
            // Step 600 has the origin of step 0 but 32766 fibres instead of 32767, so the two
            // still differ.
            if (kind == WorstCurvedUnlike) // the origins repeat every 600 steps
                count = int16_t(32767 - k / 600);
        } else if (kind == WorstStraight || kind == WorstStraightUnlike) {
            upper = -32768;
            lower = -1244;
            length = 379;
            style = 2;
            count = 7441;
            x = int16_t(1800 + (k * 7) % 300);
            y = 1531;
            if (kind == WorstStraightUnlike) // the origins repeat every 300 steps
                count = int16_t(7441 - k / 300);
        }
        steps.push_back(stepRecord(
            {2, x, y, upper, lower, length, int16_t((k * 37) % 256), int16_t((k * 11) % 256), 0, style, count}));
    }
    return steps;
}
