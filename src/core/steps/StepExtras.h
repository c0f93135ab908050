#pragma once
// What a tier writes beside a design so that it can be tied from: the hook,
// the thread, notes, and a material and a note for each step. None of it
// changes what the board draws.
#include <QString>
#include <cstddef>
#include <vector>

struct StepExtras {
    QString material; // "Whiting grizzly saddle", "Danville 6/0 olive"
    QString note;
    bool isEmpty() const { return material.isEmpty() && note.isEmpty(); }
    bool operator==(const StepExtras &o) const { return material == o.material && note == o.note; }
    bool operator!=(const StepExtras &o) const { return !(*this == o); }
};

struct DesignExtras {
    QString hook; // free text: "TMC 100 #14"
    QString thread;
    QString notes;
    // steps[i] belongs to the design's step i (row i + 1 of its slot); a
    // list shorter than the steps leaves the rest without extras.
    std::vector<StepExtras> steps;

    // The extras of step i, empty ones beyond the list.
    const StepExtras &step(std::size_t i) const;
    // Nothing written: saving such a design keeps the first format's bytes.
    bool isEmpty() const;
    // The same text everywhere; trailing empty steps do not count.
    bool operator==(const DesignExtras &o) const;
    bool operator!=(const DesignExtras &o) const { return !(*this == o); }
};
