/*
 * Turns a palette number into a packed colour value.
 */
#include "core/surface/Surface.h"

double PALETTE16(int number)
{
    // The standard 16-colour palette, as red, green, blue.
    static const unsigned char table[16][3] = {
        {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
        {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
    };
    // Only the low four bits count, so 16 gives entry 0 and -1 gives entry 15.
    const auto &c = table[number & 15];
    return rgbColour(c[0], c[1], c[2]);
}
