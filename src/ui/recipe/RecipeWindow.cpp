/*
 * Keeps a dialog and its design in step, in both directions. Typing goes out through setRecipeText
 * and setStepText, and signals from the design and its slot bring changes back through showTexts,
 * the model and followSelection. The two directions would chase each other, so each handler acts
 * only on a difference or with signals blocked. The run number run_ parts one spell of typing from
 * the next. g_windows finds the open dialog of a design, so that openRecipe makes no second one.
 */
#include "ui/recipe/RecipeWindow.h"

#include <QAction>
#include <QFormLayout>
#include <QUndoStack>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <map>

#include "ui/design/ActiveDesign.h"
#include "ui/design/FOOK.h"
#include "ui/design/SlotModel.h"
#include "ui/platform/ListBox.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/recipe/RecipeModel.h"
#include "ui/state/SharedState.h"

namespace {
// The key is only compared, not followed. A closed window deletes itself and its QPointer turns
// null, so an entry left behind reads as no window.
std::map<const FOOK *, QPointer<RecipeWindow>> g_windows;

// One line of text per edit box; notes take a few.
constexpr int kNotesLines = 4;
} // namespace

RecipeWindow::RecipeWindow(FOOK &design, QWidget *parent) : QDialog(parent), design_(&design)
{
    setObjectName(QStringLiteral("RECIPE"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    txtHOOK = new QLineEdit(this);
    txtHOOK->setObjectName(QStringLiteral("txtHOOK"));
    txtHOOK->setPlaceholderText(QStringLiteral("TMC 100 #14"));
    txtTHREAD = new QLineEdit(this);
    txtTHREAD->setObjectName(QStringLiteral("txtTHREAD"));
    txtNOTES = new QPlainTextEdit(this);
    txtNOTES->setObjectName(QStringLiteral("txtNOTES"));
    // Tab moves on to the next control instead of being typed into the notes.
    txtNOTES->setTabChangesFocus(true);
    txtNOTES->setFixedHeight(txtNOTES->fontMetrics().lineSpacing() * kNotesLines + 12);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ﾌｯｸ(&H):"), txtHOOK);
    form->addRow(QStringLiteral("ｽﾚｯﾄﾞ(&T):"), txtTHREAD);
    form->addRow(QStringLiteral("ﾒﾓ(&N):"), txtNOTES);

    // The model is made for the slot the design has now. The lambda tests design_ because the
    // QPointer turns null if the design is destroyed first.
    model_ = new RecipeModel(
        design.slot(),
        [this](int row, StepText which, const QString &text) {
            if (design_)
                setStepText(*design_, row, which, text);
        },
        this);
    grdSTEPS = new QTableView(this);
    grdSTEPS->setObjectName(QStringLiteral("grdSTEPS"));
    grdSTEPS->setModel(model_);
    grdSTEPS->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdSTEPS->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSTEPS->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    grdSTEPS->verticalHeader()->hide();
    grdSTEPS->horizontalHeader()->setSectionResizeMode(RecipeModel::Number, QHeaderView::ResizeToContents);
    grdSTEPS->horizontalHeader()->setSectionResizeMode(RecipeModel::Colour, QHeaderView::ResizeToContents);
    grdSTEPS->horizontalHeader()->setSectionResizeMode(RecipeModel::Element, QHeaderView::ResizeToContents);
    grdSTEPS->horizontalHeader()->setSectionResizeMode(RecipeModel::Material, QHeaderView::Stretch);
    grdSTEPS->horizontalHeader()->setSectionResizeMode(RecipeModel::Note, QHeaderView::Stretch);
    auto *steps = new QLabel(QStringLiteral("ｽﾃｯﾌﾟ(&S):"), this);
    steps->setBuddy(grdSTEPS);

    cmdCLOSE = new QPushButton(QStringLiteral("閉じる"), this);
    cmdCLOSE->setObjectName(QStringLiteral("cmdCLOSE"));
    // A push button in a dialog is an auto default one unless told otherwise, and Enter in a line
    // edit would then press it and close the window.
    cmdCLOSE->setAutoDefault(false);
    connect(cmdCLOSE, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(steps);
    layout->addWidget(grdSTEPS, 1);
    layout->addWidget(cmdCLOSE, 0, Qt::AlignRight);
    resize(560, 440);

    // Each keystroke goes to the design at once: a save from the main
    // window while the box has the focus saves what it shows.
    const auto follow = [this](QLineEdit *box, RecipeText which) {
        // textEdited comes from the user's typing and not from setText, so showTexts can fill the
        // box without recording an edit.
        connect(box, &QLineEdit::textEdited, this, [this, which](const QString &text) {
            if (design_)
                setRecipeText(*design_, which, text, run_);
        });
        box->installEventFilter(this);
    };
    follow(txtHOOK, RecipeText::Hook);
    follow(txtTHREAD, RecipeText::Thread);
    // A plain text edit has no textEdited; textChanged comes for setPlainText too, which is why
    // showTexts blocks it.
    connect(txtNOTES, &QPlainTextEdit::textChanged, this, [this] {
        if (design_)
            setRecipeText(*design_, RecipeText::Notes, txtNOTES->toPlainText(), run_);
    });
    // The filter is how eventFilter learns that the box has lost the focus.
    txtNOTES->installEventFilter(this);

    // Outside the text boxes, which take back their own typing first, the
    // keys walk the design's history as in the main window.
    const auto walk = [this](QList<QKeySequence> keys, bool back) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, back] {
            if (!design_)
                return;
            if (back)
                design_->history()->undo();
            else
                design_->history()->redo();
        });
        // A shortcut works only once its action belongs to a widget; here that is the dialog.
        addAction(action);
    };
    walk({QKeySequence(Qt::CTRL | Qt::Key_Z)}, true);
    walk({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, false);

    const int slot = design.slot();
    // Steps drawn, switched, moved, pasted, or taken back.
    connect(&slotSignals(), &SlotSignals::stepsChanged, this, [this, slot](int changed) {
        // The signal names the slot that changed, and the other slots' changes are no concern of
        // this window.
        if (changed == slot)
            model_->rebuild();
    });
    connect(&slotSignals(), &SlotSignals::stepRecorded, this, [this, slot](int changed, int) {
        if (changed == slot)
            model_->rebuild();
    });
    connect(design_, &FOOK::stepsAltered, model_, &RecipeModel::rebuild);
    connect(&slotSignals(), &SlotSignals::extrasChanged, this, [this, slot](int changed) {
        if (changed != slot)
            return;
        showTexts();
        model_->textsChanged();
    });
    // A row chosen here selects its step in the design window, whose board
    // outlines it; a step selected there is the row chosen here.
    connect(grdSTEPS->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!design_ || !current.isValid())
                    return;
                const int row = model_->stepRow(current.row());
                // The comparison ends the round trip: when followSelection has just chosen this
                // row for the design, the rows agree and nothing is sent back. stepItems turns the
                // slot row into the list's item.
                if (row > 0 && design_->selectedRow() != row)
                    design_->setListIndex(design_->stepItems().itemOf(row));
            });
    // A click in the list moves its current item before it selects it.
    connect(design_->lstSTEP->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { followSelection(); });
    // Both signals may call followSelection for one click; the second call finds the row already
    // chosen and does nothing.
    connect(design_->lstSTEP->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { followSelection(); });
    // A reset clears the table's current cell, so it is set again from the design. This connection
    // is made after setModel, so the view has dealt with the reset before the slot runs.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { followSelection(); });
    connect(design_, &FOOK::closing, this, &QWidget::close);
    connect(design.Text1, &QLineEdit::textChanged, this, [this] { showCaption(); });
    // The signals tell only of later changes, so the first state is shown by hand.
    showTexts();
    showCaption();
    followSelection();
}

FOOK *RecipeWindow::design() const { return design_; }

bool RecipeWindow::eventFilter(QObject *watched, QEvent *e)
{
    // Typing in the hook box with run 1, leaving it and coming back gives run 2 or later, so the
    // two spells are recorded as separate changes. The event itself goes on to the box as usual.
    if (e->type() == QEvent::FocusOut)
        ++run_;
    return QDialog::eventFilter(watched, e);
}

void RecipeWindow::showTexts()
{
    if (!design_)
        return;
    const DesignExtras &extras = STEPTABLE.extras(design_->slot());
    // Only what differs: the box being typed in keeps its cursor.
    if (txtHOOK->text() != extras.hook)
        txtHOOK->setText(extras.hook);
    if (txtTHREAD->text() != extras.thread)
        txtTHREAD->setText(extras.thread);
    if (txtNOTES->toPlainText() != extras.notes) {
        // Without the blocker, setPlainText would emit textChanged and record the design's own
        // text as a new edit, even in the middle of an undo.
        const QSignalBlocker quiet(txtNOTES);
        txtNOTES->setPlainText(extras.notes);
    }
}

void RecipeWindow::followSelection()
{
    if (!design_)
        return;
    // tableRow gives -1 both for no selection and for a step that is not live.
    const int row = model_->tableRow(design_->selectedRow());
    const QModelIndex current = grdSTEPS->currentIndex();
    if (row < 0) {
        // A deleted step, or none: no row stands for it.
        if (current.isValid())
            grdSTEPS->setCurrentIndex(QModelIndex());
        return;
    }
    // Only the row follows the design. A user in the note column stays in that column, and the
    // material column is taken when no cell was current. Leaving a matching row alone also ends
    // the round trip with the currentChanged handler.
    if (!current.isValid() || current.row() != row)
        grdSTEPS->setCurrentIndex(model_->index(row, current.isValid() ? current.column() : RecipeModel::Material));
}

void RecipeWindow::showCaption()
{
    if (design_)
        setWindowTitle(QStringLiteral("ﾚｼﾋﾟ - ") + design_->Text1->text());
}

RecipeWindow *recipeWindowOf(const FOOK &design)
{
    const auto it = g_windows.find(&design);
    return it == g_windows.end() ? nullptr : it->second.data();
}

RecipeWindow *openRecipe(FOOK &design)
{
    // Null covers both a design that never had a recipe window and one whose window has been
    // closed.
    RecipeWindow *window = recipeWindowOf(design);
    if (!window) {
        QWidget *main = mainFormWidget();
        window = new RecipeWindow(design, main);
        // Replaces the null pointer that a closed window left under the same design.
        g_windows[&design] = window;
        // Beside the main window where the screen has room, so that the
        // board stays in sight while the recipe is written.
        if (main && main->screen()) {
            const QRect room = main->screen()->availableGeometry();
            // topRight is the last column inside the frame, so one more is the first column beside
            // it. A main window ending at x = 999 puts the dialog at 1000, and at 560 wide it
            // needs room up to 1559.
            const QPoint beside = main->frameGeometry().topRight() + QPoint(1, 0);
            // When it does not fit whole, the dialog is not moved and opens where it is placed by
            // default.
            if (room.contains(QRect(beside, window->frameGeometry().size())))
                window->move(beside);
        }
    }
    // These run for a window already open as well, which brings it to the front with its contents
    // and position kept.
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void RECIPE_W_Click()
{
    // A null answer means there is no design to open a recipe for, and the click ends there.
    if (FOOK *window = activeDesignOrRefuse(QStringLiteral("ﾚｼﾋﾟを開くﾃﾞｻﾞｲﾝを選択してください"),
                                            QStringLiteral("ﾚｼﾋﾟ")))
        openRecipe(*window);
}
