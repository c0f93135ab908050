#pragma once
#include <QByteArray>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include "ui/design/StepListModel.h"
#include "core/surface/Surface.h"
#include "core/design/KeptBoard.h"

class QLabel;
class QLineEdit;
class ListBox;
class QRadioButton;
class FrameBox;
class QFrame;
class QMdiSubWindow;
class QMenu;
class CanvasWidget;
class DesignChange;
class QUndoStack;

// The design window: name box, board, background choice and step list.
// It only routes its controls' events to the procedures that do the work.
class FOOK : public QWidget, public StepList {
    Q_OBJECT
public:
    explicit FOOK(QWidget *parent = nullptr);
    // The changes a design's history holds at the most.
    static constexpr int kHistoryLimit = 10000;
    ~FOOK() override;

    // Loads the window with the initial contents of its form (runs Load).
    void loadForm();
    bool isLoaded() const { return loaded_; }
    // Shows the loaded window as a child window of the main window and makes
    // it the active one (runs Activate).
    void showForm();
    // The child window frame around it (null outside a main window).
    QMdiSubWindow *subWindow() const { return sub_; }

    // Controls, by their form names.
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    CanvasWidget *Picture1 = nullptr;
    QFrame *Line1 = nullptr;
    FrameBox *Frame1 = nullptr;
    QRadioButton *Option1[2] = {nullptr, nullptr};
    ListBox *lstSTEP = nullptr; // a view of stepItems()
    QLabel *lblFILENAME = nullptr;
    QLabel *lblCOUNT = nullptr;

    // The board and the step list, as the renderers see them.
    Surface &board();
    DesignCanvas canvas() { return DesignCanvas{board(), *this}; }

    // StepList
    void AddItem(const char *text) override;
    void AddItemOfRow(const char *text, int row) override;
    int ListCount() const override;
    void setListIndex(int index) override;
    void Clear() override;
    void beginRebuild() override;
    void endRebuild() override;
    int ListIndex() const;
    // The first item shown at the top of the list.
    int TopIndex() const;
    void setTopIndex(int index);
    StepListModel &stepItems() { return *steps_; }

    // The slot written in lblCOUNT.
    int slot() const;
    // Paints the board in the colours of the selected background.
    void paintBoard();
    // The name's bytes as the design's file held them, kept until the name
    // box changes, so that an unedited name is saved as it came.
    void keepNameBytes(const QByteArray &bytes) { nameBytes_ = bytes; }
    const std::optional<QByteArray> &nameBytes() const { return nameBytes_; }

    // The design holds work its file does not: since it was opened or last
    // saved a step was recorded or switched, or the user changed its name or
    // background; or it was never saved and holds a step.
    bool isChanged() const;
    // Saved or opened: the design is as its file holds it.
    void markUnchanged();
    // Work its file does not hold: the user's change, or a design restored
    // from a recovery copy.
    void markChanged();
    // Asked before a loaded window closes (QueryUnload); true lets it close.
    // The start-up sets it to the question about unsaved work.
    using CloseQuestion = std::function<bool(FOOK &window)>;
    static void setCloseQuestion(CloseQuestion ask);
    // Fills the window's context menu with the commands of those above it.
    using ContextCommands = std::function<void(QMenu &menu, FOOK &window)>;
    static void setContextCommands(ContextCommands add);

    // The design's history of changes, which undo and redo walk; it ends
    // with the window.
    QUndoStack *history() const { return history_; }
    // Records a change (ui/design/DesignChanges.h): a typed name first, then
    // this one, whose redo runs now unless it shows already.
    void record(DesignChange *change);
    // A run of typing in the name box becomes one change.
    void commitName();
    // The steps from firstRow on changed: the board and the list follow once
    // the event loop is free, redrawn from the board's kept pictures. Then
    // the item of selectRow is selected, or with 0 the last step drawn, as a
    // redraw leaves it, or with kKeepListPlace the item and scroll place the
    // list has then.
    static constexpr int kKeepListPlace = -1;
    void stepsChanged(int firstRow, int selectRow);
    // Shows the background or the name that a change gives back.
    void showBackground(int index);
    void showName(const QString &name, const std::optional<QByteArray> &bytes);
    // The row of the selected step, or 0.
    int selectedRow() const;
    // The board's kept pictures (their memory, in the benchmarks).
    const KeptBoard &keptBoard() const { return kept_; }

    // Event handlers.
    void Form_Load();
    void Form_Activate();
    void Text1_Change();
    void Option1_Click(int index);
    void lstSTEP_DblClick();

signals:
    // Activate: the window became the active one.
    void activated(int slot);
    // QueryUnload: the window is closing.
    void closing(int slot);
    // isChanged() turned to the value given.
    void changedChanged(bool changed);
    // Steps changed in place, moved, appended or taken away by the history.
    void stepsAltered();
    // The design took a change it holds no file of: it is changed now.
    void edited();
    // The user asked to edit the selected step: Enter or F2 in the list, or
    // its context menu.
    void stepEditAsked();

protected:
    void closeEvent(QCloseEvent *) override;
    void contextMenuEvent(QContextMenuEvent *) override;
    bool eventFilter(QObject *, QEvent *) override;

private:
    void buildControls();
    // The board and the list after changes of the steps.
    void redrawChangedSteps();
    // A press on the board begins a drag, whose step may be taken back.
    void keepBoardBeforeDrag();
    void nameEdited();
    // The selected step's outline shown over its board, or none.
    void showSelection();
    // Moves the selected step on the board by twips; true when the key was taken.
    bool nudgeSelected(int dx, int dy);
    void backgroundToggled(int index);
    void backgroundClicked();
    void setCaption(const QString &caption);
    // Tells of a change of isChanged() since it was last told.
    void updateChanged();
    int checkedBackground() const;

    bool loaded_ = false;
    QMdiSubWindow *sub_ = nullptr;
    StepListModel *steps_ = nullptr;
    // A rebuild's items, handed to the list at its end.
    bool rebuilding_ = false;
    // A rebuild of the items from this one on, the earlier ones kept; -1
    // for a rebuild of them all.
    int rebuildBase_ = -1;
    std::vector<StepListModel::Item> pending_;
    int pendingIndex_ = -1;
    bool pendingIndexSet_ = false;
    std::optional<QByteArray> nameBytes_;
    // Work since the last opening or saving: the history away from its clean
    // place, a name being typed, or a change no history holds (a design
    // restored from a recovery copy); and whether there was a file.
    QUndoStack *history_ = nullptr;
    bool forcedChanged_ = false;
    bool onDisk_ = false;
    bool toldChanged_ = false;
    // The name as it stood before the run of typing, and the texts the box
    // held last and before that.
    bool typing_ = false;
    QString nameBefore_;
    std::optional<QByteArray> bytesBefore_;
    QString shownName_, previousName_;
    std::optional<QByteArray> shownBytes_, previousBytes_;
    // The background shown, and the one before a toggle the user's click
    // may record.
    int background_ = 0;
    int backgroundBefore_ = -1;
    bool showingBackground_ = false;
    // Changed steps waiting for their redraw: the first row and what to select.
    int redrawFrom_ = 0;
    int redrawSelect_ = 0;
    KeptBoard kept_;
};
