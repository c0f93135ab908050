#pragma once
// The changes a design takes, each one a command of its window's history
// (FOOK::history()), so that undo and redo walk them. A change keeps only
// what it changed. A new kind of change is a class here: it does its work in
// redo() and takes it back in undo(), and the window records it with
// FOOK::record(); the first redo of a change the user has already made on
// screen (a drawn step, a typed name) does nothing.
#include <QByteArray>
#include <QString>
#include <QUndoCommand>
#include <optional>
#include <vector>
#include "core/steps/StepTable.h"

class FOOK;

class DesignChange : public QUndoCommand {
public:
    DesignChange(FOOK &window, const QString &text, bool alreadyDone);
    void redo() final;
    void undo() final { takeBack(); }

protected:
    virtual void apply() = 0;
    virtual void takeBack() = 0;
    FOOK &window_;

private:
    bool skipRedo_;
};

// A step drawn on the board, recorded at the end of the design.
class RecordStep : public DesignChange {
public:
    RecordStep(FOOK &window, int row, const STEPREC &step);

protected:
    void apply() override;
    void takeBack() override;

private:
    int row_;
    STEPREC step_;
    StepExtras extras_; // the material its colour named
};

// A step switched between live and deleted (the double-click, Delete).
class ToggleStep : public DesignChange {
public:
    // keepListPlace: the list keeps the selected item and its scroll place
    // after the first redraw, as a double-click leaves it.
    ToggleStep(FOOK &window, int row, bool keepListPlace);

protected:
    void apply() override;
    void takeBack() override { apply(); }

private:
    int row_;
    bool keepListPlace_;
};

// A step's words replaced: an edit of its settings, or a nudge on the board;
// nudges of one step in a row are one change.
class ReplaceStep : public DesignChange {
public:
    enum Kind { Edit = 1, Nudge = 2 };
    ReplaceStep(FOOK &window, Kind kind, int row, const STEPREC &before, const STEPREC &after);
    int id() const override { return kind_ == Nudge ? 0x5121 : -1; }
    bool mergeWith(const QUndoCommand *other) override;

protected:
    void apply() override { put(after_); }
    void takeBack() override { put(before_); }

private:
    void put(const STEPREC &step);
    Kind kind_;
    int row_;
    STEPREC before_, after_;
};

// A step moved one place earlier or later in the sequence.
class MoveStep : public DesignChange {
public:
    MoveStep(FOOK &window, int row, int toRow);

protected:
    void apply() override { swapTo(row_, to_); }
    void takeBack() override { swapTo(to_, row_); }

private:
    void swapTo(int from, int to);
    int row_, to_;
};

// Steps appended at the end, as a paste does.
class AppendSteps : public DesignChange {
public:
    AppendSteps(FOOK &window, int firstRow, std::vector<STEPREC> steps, std::vector<StepExtras> extras = {});

protected:
    void apply() override;
    void takeBack() override;

private:
    int first_;
    std::vector<STEPREC> steps_;
    std::vector<StepExtras> extras_;
};

// A text of the design's recipe: its hook, thread or notes, or a step's
// material or note. A run of typing in one box is one change.
class EditRecipe : public DesignChange {
public:
    enum Field { Hook, Thread, Notes, Material, Note };
    // row: the step's row for Material and Note. run: typing with the same
    // number in the same box merges into one change; 0 never merges.
    EditRecipe(FOOK &window, Field field, int row, const QString &after, int run = 0);
    int id() const override { return 0x5122; }
    bool mergeWith(const QUndoCommand *other) override;
    // Nothing to change: the text is already there.
    bool isEmptyChange() const { return before_ == after_; }

protected:
    void apply() override { put(after_); }
    void takeBack() override { put(before_); }

private:
    QString &text() const;
    void put(const QString &value);
    Field field_;
    int row_, run_;
    QString before_, after_;
};

// Every text of the recipe taken away, as the old version saves it.
class ClearRecipe : public DesignChange {
public:
    explicit ClearRecipe(FOOK &window);

protected:
    void apply() override;
    void takeBack() override;

private:
    DesignExtras before_;
};

// The background chosen.
class ChooseBackground : public DesignChange {
public:
    ChooseBackground(FOOK &window, int before, int after);

protected:
    void apply() override;
    void takeBack() override;

private:
    int before_, after_;
};

// The design's name, as one run of typing left it.
class Rename : public DesignChange {
public:
    Rename(FOOK &window, const QString &before, const std::optional<QByteArray> &beforeBytes, const QString &after);

protected:
    void apply() override;
    void takeBack() override;

private:
    QString before_, after_;
    std::optional<QByteArray> beforeBytes_;
};

// What the history shows for a step: its element's name ("テール").
QString stepWord(const STEPREC &step);
