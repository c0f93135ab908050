#pragma once
#include <QString>
#include <cstdint>

// The numeric value of a text: blanks, tabs and line feeds anywhere are
// ignored; the longest leading number is taken (sign, digits, decimal point,
// exponent, or "&h" and hexadecimal digits); no number gives 0. Digits,
// signs, points and blanks typed in full width count as their ASCII forms.
double numericValue(const QString &text);

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double v);
// The same, held to the 16-bit range (and 0 for a value that is not a number).
int16_t roundToInt16(double v);
// A value written as a plain decimal integer: no sign for 0, no blanks.
QString plainInteger(double v);
