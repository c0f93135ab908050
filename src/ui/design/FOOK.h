#pragma once
#include <QByteArray>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include "ui/design/StepListModel.h"
#include "core/surface/Surface.h"

class QLabel;
class QLineEdit;
class ListBox;
class QRadioButton;
class FrameBox;
class QFrame;
class QMdiSubWindow;
class QMenu;
class CanvasWidget;

// The design window: name box, board, background choice and step list.
// It only routes its controls' events to the procedures that do the work.
class FOOK : public QWidget, public StepList {
    Q_OBJECT
public:
    explicit FOOK(QWidget *parent = nullptr);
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
    // Asked before a loaded window closes (QueryUnload); true keeps it open.
    // The start-up sets it to the question about unsaved work.
    using CloseQuestion = std::function<bool(FOOK &window)>;
    static void setCloseQuestion(CloseQuestion ask);
    // Fills the window's context menu with the commands of those above it.
    using ContextCommands = std::function<void(QMenu &menu, FOOK &window)>;
    static void setContextCommands(ContextCommands add);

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
    // The design took a change it holds no file of: it is changed now.
    void edited();

protected:
    void closeEvent(QCloseEvent *) override;
    void contextMenuEvent(QContextMenuEvent *) override;
    bool eventFilter(QObject *, QEvent *) override;

private:
    void buildControls();
    // The board and the list after double-clicks switched steps.
    void redrawToggledSteps();
    void setCaption(const QString &caption);
    // Tells of a change of isChanged() since it was last told.
    void updateChanged();
    int checkedBackground() const;

    bool loaded_ = false;
    QMdiSubWindow *sub_ = nullptr;
    StepListModel *steps_ = nullptr;
    // A rebuild's items, handed to the list at its end.
    bool rebuilding_ = false;
    std::vector<StepListModel::Item> pending_;
    int pendingIndex_ = -1;
    bool pendingIndexSet_ = false;
    std::optional<QByteArray> nameBytes_;
    // Work since the last opening or saving, and whether there was one.
    bool changed_ = false;
    bool onDisk_ = false;
    int unchangedBackground_ = 0;
    bool toldChanged_ = false;
};
