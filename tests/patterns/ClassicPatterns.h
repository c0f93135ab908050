#pragma once
// The classic patterns the program ships as templates (data/patterns/),
// each as a tier draws it on a design window's board, step by step in tying
// order: the tool's settings and colour as its dialogs and the colour window
// set them, and the drag on the board in its pixels; then its recipe (hook,
// thread, notes, each step's material and note) as a tier writes it in the
// recipe window. Drawing and writing them through the real windows records
// exactly what the files hold.
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class FOOK;

struct PatternStep {
    int16_t tool = 0; // Tools
    std::array<int16_t, 3> colour{};
    int16_t shape = 0;             // a body's BodyShapes, a tail's TailStyles
    int16_t angle = 0, pitch = 0;  // a hackle's
    int16_t count = 0, length = 0; // a tail's fibres and their length, pixels
    int16_t upper = 0, lower = 0;  // a tail's spreads, pixels
    QPoint from, to;               // the drag; a tail is a click at from
    const char *material = "";     // as tiers name it, in Japanese
    const char *note = "";
};

struct ClassicPattern {
    const char *file; // its file in data/patterns/, without ".qrw"
    const char *name; // in Japanese, then its usual English name
    int16_t background = 0;
    const char *hook, *thread, *notes;
    std::vector<PatternStep> steps;
};

struct DesignExtras;
// The recipe the pattern's template holds.
DesignExtras patternExtras(const ClassicPattern &pattern);

// Every template, in the order of a fly box: streamers and wet flies,
// nymphs, soft hackles, dry flies, and the worm.
const std::vector<ClassicPattern> &classicPatterns();

// Draws the pattern on the window's board as the user does: its name typed
// into the name box, its background clicked, and each step's tool set up and
// dragged or clicked with the mouse. False, with the reason, when a step's
// settings lie outside what the tools' dialogs offer or its drag recorded
// no step.
bool drawPattern(FOOK *window, const ClassicPattern &pattern, QString *why);
// Writes the pattern's recipe for the drawn pattern as the user does: the
// recipe window opened from the edit menu, the hook, thread and notes typed
// into their boxes, and each step's material and note into its row's cells
// (F2, the text, Enter), then the window closed. False, with the reason,
// when the design does not hold the recipe afterwards.
bool writeRecipe(FOOK *window, const ClassicPattern &pattern, QString *why);
