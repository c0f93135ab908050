#pragma once
// Steps for tests, benchmarks and fuzz seeds: a record from its words and the
// words as design files store them (steps put into a slot: SlotSteps.h).
#include <QByteArray>
#include <cstdint>
#include <initializer_list>
#include <vector>
#include "core/steps/StepTable.h"

// A step record from its words in file order (KIND, V1..V5, RED, GREEN,
// BLUE, P1, P2); words left out are 0.
STEPREC stepRecord(std::initializer_list<int16_t> words);
// 16-bit little-endian words, as design files store them.
QByteArray leWords(std::initializer_list<int> words);

// The crafted designs of 32,767 tails of 32,767 fibres each that froze the
// program: curved fibres spread 100 px up and down, 190 px long; all four
// styles spread 30 and 30, 100 px long; lengths and spreads of 32,767 px
// (WidestBlack: the same, to be drawn on the black board); and the slowest
// tails a search of 9,000 random ones found: curved fibres spread 32,767 px,
// 202 px long; straight ones of 7,441 fibres fanned from 32,768 px below to
// 1,244 px above, 379 px long; and those two again with no two tails alike
// but for their colour (a fibre fewer every few hundred steps). The first n
// steps, each with its origin, colour and style changing from step to step,
// or (same) one tail over and over.
enum Crafted { CurvedWide, FourStyles, Widest, WidestBlack, WorstCurved, WorstStraight, WorstCurvedUnlike,
               WorstStraightUnlike };
std::vector<STEPREC> craftedTails(int kind, int n, bool same = false);
