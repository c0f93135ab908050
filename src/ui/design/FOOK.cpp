#include "ui/design/FOOK.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "ui/dialogs/DialogHelpers.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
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
    buildControls();
    connect(&slotSignals(), &SlotSignals::stepsChanged, this, [this](int changedSlot) {
        if (loaded_ && changedSlot == slot())
            markChanged();
    });
}

FOOK::~FOOK()
{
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
    placeTwips(Text1, 765, 150, 3828, 264);
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    // Only the user's editing changes the design; the name a new window or
    // an opened file gives it does not.
    connect(Text1, &QLineEdit::textEdited, this, [this] { markChanged(); });

    // The board's sunken border lies outside its inner area of 4500 x 3000.
    auto *boardBorder = new QFrame(this);
    boardBorder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    boardBorder->setLineWidth(2);
    boardBorder->setGeometry(twipsRect(105, 540, 4500, 3000).adjusted(-2, -2, 2, 2));

    Picture1 = new CanvasWidget(this, 105, 540, 4500, 3000, 16777215.0);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setCursor(Qt::CrossCursor);
    Picture1->surface().setDrawStyle(DrawStyles::InsideSolid);
    Picture1->surface().setFillStyle(FillStyles::Solid);
    Picture1->MouseDown = [this](int b, int s, double x, double y) { boardMouseDown(canvas(), b, s, x, y); };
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
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
        // The user's choice, not the background an opened file selects.
        connect(Option1[i], &QRadioButton::clicked, this, [this] {
            if (checkedBackground() != unchangedBackground_)
                markChanged();
        });
    }

    steps_ = new StepListModel(this);
    lstSTEP = new ListBox(this);
    lstSTEP->setObjectName(QStringLiteral("lstSTEP"));
    lstSTEP->setModel(steps_);
    lstSTEP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    placeTwips(lstSTEP, 5070, 1365, 1290, 2040);
    lstSTEP->viewport()->installEventFilter(this);

    lblFILENAME = new QLabel(this);
    lblFILENAME->setObjectName(QStringLiteral("lblFILENAME"));
    placeTwips(lblFILENAME, 5055, 3450, 765, 240);
    lblFILENAME->hide();
    lblCOUNT = new QLabel(QStringLiteral("0"), this);
    lblCOUNT->setObjectName(QStringLiteral("lblCOUNT"));
    placeTwips(lblCOUNT, 6015, 3480, 495, 210);
    lblCOUNT->hide();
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
    Clear();
    lblFILENAME->clear();
    lblCOUNT->setText(QStringLiteral("0"));
    // A closed window told that it was unchanged as it went.
    changed_ = onDisk_ = toldChanged_ = false;
    unchangedBackground_ = 0;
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
    return changed_ || (!onDisk_ && STEPTABLE.count(slot()) > 0);
}

void FOOK::markChanged()
{
    changed_ = true;
    updateChanged();
    emit edited();
}

void FOOK::markUnchanged()
{
    changed_ = false;
    onDisk_ = true;
    unchangedBackground_ = checkedBackground();
    updateChanged();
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
        DRAWBOARD(board(), 0, 7, 15);
    else
        DRAWBOARD(board(), 7, 8, 0);
}

// Event handlers.

void FOOK::Form_Load()
{
    DRAWBOARD(board(), 0, 7, 15);
    setSaveItemsEnabled(true);
}

void FOOK::Form_Activate() { emit activated(slot()); }

void FOOK::Text1_Change()
{
    nameBytes_.reset();
    setCaption(Text1->text());
}

void FOOK::Option1_Click(int index)
{
    if (index == 0)
        DRAWBOARD(board(), 0, 7, 15);
    else
        DRAWBOARD(board(), 7, 8, 0);
    REDRAWSTEPS(canvas());
}

void FOOK::lstSTEP_DblClick()
{
    const int i = ListIndex();
    if (i < 0)
        return;
    if (toggleStep(steps_->rowOf(i)))
        return;
    // The board follows once the event loop is free: on a design that takes
    // a while to draw, quick double-clicks are drawn in one redraw, not one
    // redraw after another.
    requestRedraw(this, [this] { redrawToggledSteps(); });
}

void FOOK::redrawToggledSteps()
{
    if (!loaded_)
        return;
    // The selection and the scroll position of the last double-click.
    const int i = ListIndex();
    const int top = TopIndex();
    // REDRAWSTEPS draws the current design's slot: this window's, although
    // another may have become the active one since the double-click.
    const int16_t current = CURDESIGN;
    CURDESIGN = int16_t(slot());
    paintBoard();
    REDRAWSTEPS(canvas());
    CURDESIGN = current;
    setListIndex(i);
    setTopIndex(top);
}

void FOOK::closeEvent(QCloseEvent *e)
{
    // QueryUnload: work not saved is asked about first and may keep the
    // window open; then the slot is freed.
    if (loaded_ && g_closeQuestion && g_closeQuestion(*this)) {
        e->ignore();
        return;
    }
    if (loaded_) {
        loaded_ = false;
        emit closing(slot());
        updateChanged();
    }
    e->accept();
}

bool FOOK::eventFilter(QObject *o, QEvent *e)
{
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

int FOOK::ListCount() const { return steps_->rowCount() + int(pending_.size()); }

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
    // new items; a long redraw lets it be painted meanwhile.
    rebuilding_ = true;
}

void FOOK::endRebuild()
{
    if (!rebuilding_)
        return;
    rebuilding_ = false;
    steps_->setItems(std::move(pending_));
    pending_.clear();
    if (pendingIndexSet_)
        setListIndex(pendingIndex_);
    pendingIndexSet_ = false;
}

int FOOK::TopIndex() const { return lstSTEP->verticalScrollBar()->value(); }

void FOOK::setTopIndex(int index)
{
    lstSTEP->doItemsLayout(); // the scroll range follows the items only once laid out
    lstSTEP->verticalScrollBar()->setValue(index);
}
