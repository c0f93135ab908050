#pragma once
// A tying sheet's words for a design's steps, in Japanese: the element as the
// toolbox names it, its colour as drawn, and its settings as its dialog sets
// them, with the dialog's units.
#include <QString>
#include <QStringList>
#include <vector>
#include "core/design/DesignFile.h"

// The steps a sheet shows: the live ones (those an element draws) in drawing
// order; deleted steps and kinds no element draws are left out.
std::vector<STEPREC> liveSteps(const std::vector<STEPREC> &steps);

struct RecipeRow {
    int number = 0;   // among the live steps, from 1
    QString element;  // the element's word: "ハックル", "ボディー", "テール"
    QString material; // as the tier named it, or else the colour in words: "茶色"
    bool materialNamed = false;
    QString note;       // the tier's note on the step, if any
    double colour = 0;  // as the board draws it
    QString colourText; // "R 140  G 70  B 20"
    QStringList settings; // one phrase a setting: "角度 20 度", "長さ 96 ピクセル（ｼｬﾝｸ長の 0.8 倍）"
};

// The row of a live step, numbered among the live steps, with the tier's
// material and note for it.
RecipeRow recipeRow(const STEPREC &step, int number, const StepExtras &extras = StepExtras());
// The live steps' extras, in the order of liveSteps.
std::vector<StepExtras> liveStepExtras(const DesignData &design);

// A colour in the words a tier shops by: "黒", "暗い赤", "明るい緑", "茶色"...
QString colourInWords(double colour);

// The element's word for a live step's kind, as the toolbox names it.
QString elementName(int16_t kind);
