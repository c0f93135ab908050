#pragma once
// Steps for tests, benchmarks and fuzz seeds: a record from its words, the
// words as design files store them, and steps put into a slot.
#include <QByteArray>
#include <cstdint>
#include <initializer_list>
#include <vector>
#include "design/StepTable.h"

// A step record from its words in file order (KIND, V1..V5, RED, GREEN,
// BLUE, P1, P2); words left out are 0.
STEPREC stepRecord(std::initializer_list<int16_t> words);
// 16-bit little-endian words, as design files store them.
QByteArray leWords(std::initializer_list<int> words);
// Appends the steps to a slot of STEPTABLE by the growth rule.
void putSteps(int slot, const std::vector<STEPREC> &steps);
