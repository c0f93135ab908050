#include "ui/design/FOOK.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUndoStack>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "ui/dialogs/DialogHelpers.h"
#include "ui/platform/Accessibility.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/DesignChanges.h"
#include "core/elements/ElementTable.h"
#include <QKeyEvent>
#include "ui/design/RedrawProgress.h"
#include "ui/design/Drag.h"
#include "ui/design/RedrawRequests.h"
#include "ui/design/SlotModel.h"
#include "ui/design/StepListModel.h"
#include "ui/platform/CanvasWidget.h"
#include "core/base/Fonts.h"
#include "ui/platform/FrameBox.h"
#include "ui/platform/Icons.h"
#include "ui/platform/MdiArrange.h"
#include "ui/platform/ListBox.h"
#include "ui/platform/Twips.h"

namespace {
const char *const kUntitled = "無題";
FOOK::CloseQuestion g_closeQuestion;
} // namespace

void FOOK::setCloseQuestion(CloseQuestion ask) { g_closeQuestion = std::move(ask); }

namespace {
FOOK::ContextCommands g_contextCommands;
}

void FOOK::setContextCommands(ContextCommands add) { g_contextCommands = std::move(add); }

void FOOK::contextMenuEvent(QContextMenuEvent *e)
{
    if (!g_contextCommands) {
        e->ignore();
        return;
    }
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("FOOK_MENU"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    g_contextCommands(*menu, *this);
    menu->popup(e->globalPos());
}

FOOK::FOOK(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FOOK"));
    setWindowIcon(programIcon("fly"));
    setFormTwipsSize(this, 6552, 3732);
    history_ = new QUndoStack(this);
    history_->setUndoLimit(kHistoryLimit);
    connect(history_, &QUndoStack::cleanChanged, this, [this] { updateChanged(); });
    connect(history_, &QUndoStack::indexChanged, this, [this] {
        updateChanged();
        if (loaded_)
            emit edited();
    });
    buildControls();
    // A step the drag recorded is the design's newest change.
    connect(&slotSignals(), &SlotSignals::stepRecorded, this, [this](int changedSlot, int row) {
        if (loaded_ && changedSlot == slot() && row >= 1 && row <= STEPTABLE.lastRow()) {
            record(new RecordStep(*this, row, STEPTABLE.at(changedSlot, row)));
            showSelection(); // listed before it was recorded
        }
    });
}

FOOK::~FOOK()
{
    // The history goes after the window's own part: it must not tell it.
    QObject::disconnect(history_, nullptr, this, nullptr);
    for (auto &form : DESIGNFORM)
        if (form == this)
            form = nullptr;
}

void FOOK::buildControls()
{
    Label1 = new QLabel(QString::fromUtf8("名前:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(Label1, 255, 180, 495, 270);

    Text1 = new QLineEdit(QString::fromUtf8(kUntitled), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QString::fromUtf8("デザインの名前"));
    placeTwips(Text1, 765, 150, 3828, 264);
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    // Only the user's editing changes the design; the name a new window or
    // an opened file gives it does not. A run of typing is one change, made
    // when the box is left.
    connect(Text1, &QLineEdit::textEdited, this, [this] { nameEdited(); });
    connect(Text1, &QLineEdit::editingFinished, this, [this] { commitName(); });

    // The board's sunken border lies outside its inner area of 4500 x 3000.
    auto *boardBorder = new QFrame(this);
    boardBorder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    boardBorder->setLineWidth(2);
    boardBorder->setGeometry(twipsRect(105, 540, 4500, 3000).adjusted(-2, -2, 2, 2));

    Picture1 = new CanvasWidget(this, 105, 540, 4500, 3000, 16777215.0);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QString::fromUtf8("ボード"));
    Picture1->setCursor(Qt::CrossCursor);
    Picture1->surface().setDrawStyle(DrawStyles::InsideSolid);
    Picture1->surface().setFillStyle(FillStyles::Solid);
    // A press gives the board the keyboard focus, for the keys of its steps.
    Picture1->setFocusPolicy(Qt::ClickFocus);
    Picture1->MouseDown = [this](int b, int s, double x, double y) {
        if (b == 1)
            keepBoardBeforeDrag();
        boardMouseDown(canvas(), b, s, x, y);
    };
    Picture1->MouseMove = [this](int b, int s, double x, double y) { boardMouseMove(canvas(), b, s, x, y); };
    Picture1->MouseUp = [this](int b, int s, double x, double y) { boardMouseUp(canvas(), b, s, x, y); };
    Picture1->MouseLost = [this] { boardDragLost(canvas()); };

    // Line1: the rule between the board and the controls on its right.
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameStyle(QFrame::VLine | QFrame::Plain);
    Line1->setLineWidth(2);
    Line1->setGeometry(twipsToPixels(4860) - 1, twipsToPixels(105), 2, twipsToPixels(3615 - 105));

    Frame1 = new FrameBox(QString::fromUtf8("背景色"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(layoutFont("ＭＳ ゴシック", 9));
    placeTwips(Frame1, 5085, 285, 1152, 912);
    Option1[0] = new QRadioButton(QString::fromUtf8(" 白 "), Frame1);
    placeTwips(Option1[0], 288, 264, 696, 264);
    Option1[1] = new QRadioButton(QString::fromUtf8(" 黒 "), Frame1);
    placeTwips(Option1[1], 285, 540, 690, 270);
    Option1[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        Option1[i]->setAccessibleName(Option1[i]->text().trimmed()); // the caption without its blanks
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                backgroundToggled(i);
        });
        // The user's choice, not the background an opened file selects.
        connect(Option1[i], &QRadioButton::clicked, this, [this] { backgroundClicked(); });
    }

    steps_ = new StepListModel(this);
    lstSTEP = new ListBox(this);
    lstSTEP->setObjectName(QStringLiteral("lstSTEP"));
    lstSTEP->setAccessibleName(QString::fromUtf8("ステップの一覧"));
    lstSTEP->setModel(steps_);
    lstSTEP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    placeTwips(lstSTEP, 5070, 1365, 1290, 2040);
    lstSTEP->viewport()->installEventFilter(this);
    // The step selected shows on the board, in the drag's inverted pixels.
    connect(lstSTEP->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { showSelection(); });
    connect(lstSTEP->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showSelection(); });
    lstSTEP->installEventFilter(this);
    lstSTEP->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstSTEP, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (ListIndex() < 0)
            return;
        QMenu menu(this);
        connect(menu.addAction(QString::fromUtf8("ｽﾃｯﾌﾟの編集(&E)...")), &QAction::triggered, this,
                [this] { emit stepEditAsked(); });
        menu.exec(lstSTEP->viewport()->mapToGlobal(at));
    });
    Picture1->installEventFilter(this);

    lblFILENAME = new QLabel(this);
    lblFILENAME->setObjectName(QStringLiteral("lblFILENAME"));
    placeTwips(lblFILENAME, 5055, 3450, 765, 240);
    lblFILENAME->hide();
    lblCOUNT = new QLabel(QStringLiteral("0"), this);
    lblCOUNT->setObjectName(QStringLiteral("lblCOUNT"));
    placeTwips(lblCOUNT, 6015, 3480, 495, 210);
    lblCOUNT->hide();
    // They hold the window's data; a screen reader has nothing to read there.
    leaveHiddenControlsOut(this);
}

void FOOK::loadForm()
{
    if (loaded_)
        return;
    if (!sub_) {
        sub_ = addChildWindow(this);
        if (sub_) {
            sub_->setWindowIcon(windowIcon());
            connect(sub_, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates before, Qt::WindowStates now) {
                        if (loaded_ && !(before & Qt::WindowActive) && (now & Qt::WindowActive))
                            Form_Activate();
                        // Another window became the active one during a drag here.
                        if ((before & Qt::WindowActive) && !(now & Qt::WindowActive))
                            boardDragLost(canvas());
                    });
        }
    }

    // The initial contents of the form; putting them back raises no events.
    {
        const QSignalBlocker b0(Text1), b1(Option1[0]), b2(Option1[1]);
        Text1->setText(QString::fromUtf8(kUntitled));
        Option1[0]->setChecked(true);
    }
    setCaption(QString::fromUtf8(kUntitled));
    nameBytes_.reset();
    rebuilding_ = false;
    rebuildBase_ = -1;
    Clear();
    Picture1->setOverlay(nullptr);
    lblFILENAME->clear();
    lblCOUNT->setText(QStringLiteral("0"));
    // A closed window told that it was unchanged as it went; its history
    // ended with it.
    history_->clear();
    forcedChanged_ = onDisk_ = toldChanged_ = typing_ = false;
    shownName_ = previousName_ = QString::fromUtf8(kUntitled);
    shownBytes_.reset();
    previousBytes_.reset();
    background_ = 0;
    backgroundBefore_ = -1;
    redrawFrom_ = INT_MAX;
    kept_.forget();
    loaded_ = true;
    Form_Load();
}

void FOOK::showForm()
{
    show(); // a closed window's content was hidden with it
    if (!sub_)
        return;
    if (sub_->isMinimized())
        sub_->showNormal();
    else
        sub_->show();
    placeNewChildWindow(sub_); // a reused slot's window too is placed as a new one
    if (QMdiArea *area = sub_->mdiArea())
        area->setActiveSubWindow(sub_);
}

Surface &FOOK::board() { return Picture1->surface(); }

int FOOK::slot() const { return lblCOUNT->text().toInt(); }

void FOOK::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    if (sub_)
        sub_->setWindowTitle(caption);
}

int FOOK::checkedBackground() const { return Option1[0]->isChecked() ? 0 : 1; }

bool FOOK::isChanged() const
{
    if (!loaded_)
        return false;
    return forcedChanged_ || !history_->isClean() || (typing_ && Text1->text() != nameBefore_)
           || (!onDisk_ && STEPTABLE.count(slot()) > 0);
}

void FOOK::markChanged()
{
    forcedChanged_ = true;
    updateChanged();
    emit edited();
}

void FOOK::markUnchanged()
{
    commitName();
    history_->setClean();
    forcedChanged_ = false;
    onDisk_ = true;
    backgroundBefore_ = -1;
    updateChanged();
}

void FOOK::record(DesignChange *change)
{
    if (!loaded_) {
        delete change;
        return;
    }
    commitName();
    history_->push(change);
}

void FOOK::nameEdited()
{
    if (!typing_) {
        // The text before this edit, whichever of the box's two signals came first.
        const bool told = shownName_ == Text1->text();
        nameBefore_ = told ? previousName_ : shownName_;
        bytesBefore_ = told ? previousBytes_ : shownBytes_;
        typing_ = true;
    }
    updateChanged();
    emit edited();
}

void FOOK::commitName()
{
    if (!typing_)
        return;
    typing_ = false;
    if (Text1->text() != nameBefore_)
        history_->push(new Rename(*this, nameBefore_, bytesBefore_, Text1->text()));
    updateChanged();
}

void FOOK::showName(const QString &name, const std::optional<QByteArray> &bytes)
{
    typing_ = false;
    Text1->setText(name);
    nameBytes_ = bytes;
    shownBytes_ = bytes;
}

void FOOK::backgroundToggled(int index)
{
    if (!showingBackground_)
        backgroundBefore_ = background_;
    background_ = index;
    Option1_Click(index);
}

void FOOK::backgroundClicked()
{
    const int now = checkedBackground();
    if (backgroundBefore_ >= 0 && backgroundBefore_ != now)
        record(new ChooseBackground(*this, backgroundBefore_, now));
    backgroundBefore_ = -1;
}

void FOOK::showBackground(int index)
{
    if (index == checkedBackground())
        return;
    showingBackground_ = true;
    // The option repaints the board of the current design: this one's.
    const int16_t current = CURDESIGN;
    CURDESIGN = int16_t(slot());
    Option1[index == 0 ? 0 : 1]->setChecked(true);
    CURDESIGN = current;
    showingBackground_ = false;
}

void FOOK::updateChanged()
{
    const bool now = isChanged();
    if (now == toldChanged_)
        return;
    toldChanged_ = now;
    emit changedChanged(now);
}

void FOOK::paintBoard()
{
    if (Option1[0]->isChecked())
        DRAWBOARD(board(), kWhiteBoard);
    else
        DRAWBOARD(board(), kBlackBoard);
}

// Event handlers.

void FOOK::Form_Load()
{
    DRAWBOARD(board(), kWhiteBoard);
    setSaveItemsEnabled(true);
}

void FOOK::Form_Activate() { emit activated(slot()); }

void FOOK::Text1_Change()
{
    nameBytes_.reset();
    previousName_ = shownName_;
    previousBytes_ = shownBytes_;
    shownName_ = Text1->text();
    shownBytes_.reset();
    setCaption(Text1->text());
}

void FOOK::Option1_Click(int index)
{
    if (index == 0)
        DRAWBOARD(board(), kWhiteBoard);
    else
        DRAWBOARD(board(), kBlackBoard);
    REDRAWSTEPS(canvas());
}

void FOOK::lstSTEP_DblClick()
{
    const int i = ListIndex();
    if (i < 0)
        return;
    const int row = steps_->rowOf(i);
    if (row < 1 || row > STEPTABLE.count(slot()) || row > STEPTABLE.lastRow())
        return;
    record(new ToggleStep(*this, row, true));
}

int FOOK::selectedRow() const { return std::max(0, steps_->rowOf(ListIndex())); }

void FOOK::showSelection()
{
    const int row = rebuilding_ ? 0 : selectedRow();
    const Element *element = nullptr;
    if (loaded_ && row >= 1 && row <= STEPTABLE.count(slot()) && row <= STEPTABLE.lastRow())
        element = elementOf(STEPTABLE.at(slot(), row).KIND);
    if (!element) {
        if (Picture1->hasOverlay())
            Picture1->setOverlay(nullptr);
        return;
    }
    const STEPREC step = STEPTABLE.at(slot(), row);
    const BoardGeometry geometry = currentBoard();
    Picture1->setOverlay([element, step, geometry](Surface &board) { element->outline(board, geometry, step); });
}

void FOOK::stepsChanged(int firstRow, int selectRow)
{
    redrawFrom_ = std::min(redrawFrom_, std::max(firstRow, 1));
    redrawSelect_ = selectRow;
    emit stepsAltered();
    // The board follows once the event loop is free: on a design that takes
    // a while to draw, quick double-clicks are drawn in one redraw, not one
    // redraw after another.
    requestRedraw(this, [this] { redrawChangedSteps(); });
}

void FOOK::keepBoardBeforeDrag()
{
    const int n = std::min<int>(STEPTABLE.count(slot()), STEPTABLE.lastRow());
    if (redrawFrom_ != INT_MAX || n < 0)
        return; // the board does not show the steps yet
    kept_.keepNow(Picture1->surface(), currentBoard(), n > 0 ? STEPTABLE.rowsThrough(slot(), n) + 1 : nullptr, n);
}

void FOOK::redrawChangedSteps()
{
    if (!loaded_ || redrawFrom_ == INT_MAX)
        return;
    const int first = redrawFrom_;
    const int select = redrawSelect_;
    redrawFrom_ = INT_MAX;
    // The selection and the scroll position of the last double-click.
    const int item = ListIndex();
    const int top = TopIndex();

    dropDrag();
    ImageSurface &surface = Picture1->surface();
    const int s = slot();
    const int count = std::max(0, std::min<int>(STEPTABLE.count(s), STEPTABLE.lastRow()));
    BoardGeometry geometry;
    StepsDrawn drawn;
    kept_.changedFrom(first - 1);
    const int done = kept_.begin(surface, Option1[0]->isChecked() ? kWhiteBoard : kBlackBoard, first - 1, geometry,
                                 drawn);
    setCurrentBoard(geometry);
    dropDrag();

    rebuilding_ = true;
    rebuildBase_ = steps_->firstItemFrom(done + 1);
    pending_.clear();
    pendingIndexSet_ = false;
    if (count > done) {
        // In stretches short enough for a stop to take effect at once; once
        // stopped, the rest is listed, not drawn.
        constexpr int kStretch = 64;
        const STEPREC *rows = STEPTABLE.rowsThrough(s, count) + 1;
        RedrawProgress progress(count - done);
        bool drawing = true;
        for (int at = done; at < count; at += kStretch) {
            const int n = std::min(kStretch, count - at);
            drawing = drawing && progress.carryOn(at - done);
            if (drawing) {
                kept_.draw(surface, this, geometry, rows, at, at + n, count, drawn);
            } else {
                kept_.changedFrom(at);
                const StepsDrawn part = listSteps(*this, geometry, rows + at, n, at + 1);
                if (part.anyRect)
                    drawn = part;
            }
        }
    }
    endRebuild();

    // What the steps' drawing leaves, as REDRAWSTEPS leaves it.
    if (drawn.anyRect) {
        DRAGX1 = drawn.lastRect.x1;
        DRAGY1 = drawn.lastRect.y1;
    }
    DRAGX2 = -1;
    DRAGY2 = -1;

    if (select == kKeepListPlace) {
        setListIndex(item);
        setTopIndex(top);
    } else if (select > 0) {
        setListIndex(steps_->itemOf(select));
        if (ListIndex() >= 0)
            lstSTEP->scrollTo(lstSTEP->currentIndex());
    } else {
        int last = -1;
        for (int i = steps_->rowCount() - 1; i >= 0 && last < 0; --i)
            if (steps_->data(steps_->index(i)).toString() != QString::fromUtf8(StepTexts::Deleted))
                last = i;
        setListIndex(last);
        if (last >= 0)
            lstSTEP->scrollTo(lstSTEP->currentIndex());
    }
    showSelection(); // a nudge or an edit keeps the selection, not the step
}

void FOOK::closeEvent(QCloseEvent *e)
{
    // QueryUnload: work not saved is asked about first and may keep the
    // window open; then the slot is freed.
    if (loaded_ && g_closeQuestion && !g_closeQuestion(*this)) {
        e->ignore();
        return;
    }
    if (loaded_) {
        loaded_ = false;
        emit closing(slot());
        updateChanged();
        // Its history and pictures go with the window.
        history_->clear();
        kept_.forget();
    }
    e->accept();
}

bool FOOK::nudgeSelected(int dx, int dy)
{
    const int row = selectedRow();
    if (row < 1 || row > STEPTABLE.count(slot()) || row > STEPTABLE.lastRow())
        return false;
    const STEPREC before = STEPTABLE.at(slot(), row);
    const Element *element = elementOf(before.KIND);
    if (!element)
        return false;
    STEPREC after = before;
    const auto moved = [](int16_t v, int by, double most) { return int16_t(std::clamp<double>(v + by, 0, most)); };
    const double w = Picture1->surface().ScaleWidth(), h = Picture1->surface().ScaleHeight();
    after.V1 = moved(after.V1, dx, w);
    after.V2 = moved(after.V2, dy, h);
    if (element->placement() == Placement::Rectangle) {
        after.V3 = moved(after.V3, dx, w);
        after.V4 = moved(after.V4, dy, h);
        // It stops where it still draws as it stands: off the shank, or
        // beyond its stretch, the drawing would cut it down or leave it out.
        const ElementDrawn was = element->measure(currentBoard(), before);
        const ElementDrawn out = element->measure(currentBoard(), after);
        const int mx = after.V1 - before.V1, my = after.V2 - before.V2;
        if (!out.drew || out.rect.x1 - was.rect.x1 != mx || out.rect.x2 - was.rect.x2 != mx
            || out.rect.y1 - was.rect.y1 != my || out.rect.y2 - was.rect.y2 != my || after.V3 - before.V3 != mx
            || after.V4 - before.V4 != my)
            return true;
    } else if (!element->measure(currentBoard(), after).drew) {
        return true;
    }
    if (std::memcmp(&before, &after, sizeof after) != 0)
        record(new ReplaceStep(*this, ReplaceStep::Nudge, row, before, after));
    return true;
}

bool FOOK::eventFilter(QObject *o, QEvent *e)
{
    if (o == lstSTEP && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F2) && ListIndex() >= 0) {
            emit stepEditAsked();
            return true;
        }
    }
    if (o == Picture1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // A pixel, or with Shift a grid unit.
        const int by = k->modifiers() & Qt::ShiftModifier ? int(std::lround(currentBoard().gridUnit)) : 15;
        const Qt::KeyboardModifiers others = k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (others == Qt::NoModifier) {
            switch (k->key()) {
            case Qt::Key_Left:
                return nudgeSelected(-by, 0);
            case Qt::Key_Right:
                return nudgeSelected(by, 0);
            case Qt::Key_Up:
                return nudgeSelected(0, -by);
            case Qt::Key_Down:
                return nudgeSelected(0, by);
            default:
                break;
            }
        }
    }
    if (o == lstSTEP->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::LeftButton) {
            // The item double-clicked is the one selected, as its first press
            // would have made it.
            const QModelIndex under = lstSTEP->indexAt(m->position().toPoint());
            if (under.isValid() && under != lstSTEP->currentIndex())
                lstSTEP->setCurrentIndex(under);
            lstSTEP_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The step list.

void FOOK::AddItem(const char *text)
{
    // An element drawn on the board is recorded as the slot's next step.
    AddItemOfRow(text, STEPTABLE.count(slot()) + 1);
}

void FOOK::AddItemOfRow(const char *text, int row)
{
    const StepListModel::Item item{steps_->codeOf(text), uint16_t(std::clamp(row, 0, int(MAXSTEPS)))};
    if (rebuilding_)
        pending_.push_back(item);
    else
        steps_->append(item);
}

int FOOK::ListCount() const
{
    return (rebuilding_ && rebuildBase_ >= 0 ? rebuildBase_ : steps_->rowCount()) + int(pending_.size());
}

int FOOK::ListIndex() const
{
    if (rebuilding_ && pendingIndexSet_)
        return pendingIndex_;
    const QModelIndex current = lstSTEP->currentIndex();
    return current.isValid() && lstSTEP->selectionModel()->isSelected(current) ? current.row() : -1;
}

void FOOK::setListIndex(int index)
{
    if (rebuilding_) {
        pendingIndex_ = index;
        pendingIndexSet_ = true;
        return;
    }
    if (index < 0 || index >= steps_->rowCount()) {
        lstSTEP->setCurrentIndex(QModelIndex());
        lstSTEP->clearSelection();
        return;
    }
    lstSTEP->setCurrentIndex(steps_->index(index));
}

void FOOK::Clear()
{
    pending_.clear();
    pendingIndex_ = -1;
    pendingIndexSet_ = false;
    steps_->clear();
}

void FOOK::beginRebuild()
{
    // The list keeps showing what it holds until the rebuild hands it the
    // new items; a long redraw lets it be painted meanwhile. Whoever
    // rebuilds the whole list draws the whole board: its kept pictures no
    // longer tell what it shows.
    rebuilding_ = true;
    rebuildBase_ = -1;
    kept_.forget();
}

void FOOK::endRebuild()
{
    if (!rebuilding_)
        return;
    rebuilding_ = false;
    if (rebuildBase_ >= 0)
        steps_->replaceFrom(rebuildBase_, std::move(pending_));
    else
        steps_->setItems(std::move(pending_));
    rebuildBase_ = -1;
    pending_.clear();
    if (pendingIndexSet_)
        setListIndex(pendingIndex_);
    pendingIndexSet_ = false;
    showSelection();
}

int FOOK::TopIndex() const { return lstSTEP->verticalScrollBar()->value(); }

void FOOK::setTopIndex(int index)
{
    lstSTEP->doItemsLayout(); // the scroll range follows the items only once laid out
    lstSTEP->verticalScrollBar()->setValue(index);
}
