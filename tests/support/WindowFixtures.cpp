/*
 * Works the program's windows with synthetic mouse events and reads back what their lists show.
 * Everything is looked up afresh at each call, so no state is kept here. doubleClickStep waits for
 * the redraws it causes, but dragHackle returns right after the release.
 */
#include "support/WindowFixtures.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include "ui/design/FOOK.h"
#include "ui/design/RedrawRequests.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/ListBox.h"
#include "ui/platform/MainFormAccess.h"

// Searches only the direct items of the top menus, not submenus. The caption must equal the
// action's text exactly, and the first match wins; null means no main window or no match.
QAction *menuItem(const QString &caption)
{
    auto *main = qobject_cast<QMainWindow *>(mainFormWidget());
    if (!main)
        return nullptr;
    for (QAction *top : main->menuBar()->actions())
        if (QMenu *m = top->menu())
            for (QAction *a : m->actions())
                if (a->text() == caption)
                    return a;
    return nullptr;
}

QStringList stepListItems(const FOOK *window)
{
    QStringList items;
    const QAbstractItemModel *m = window->lstSTEP->model();
    for (int i = 0; i < m->rowCount(); ++i)
        items << m->index(i, 0).data().toString();
    return items;
}

int stepListCount(const FOOK *window) { return window->lstSTEP->model()->rowCount(); }

int stepListCurrentRow(const FOOK *window) { return window->lstSTEP->currentIndex().row(); }

void doubleClickStep(FOOK *window, int row)
{
    QWidget *list = window->lstSTEP->viewport();
    // visualRect is in the viewport's coordinates, so the clicks go to the viewport and not to the
    // list widget.
    const QPoint at = window->lstSTEP->visualRect(window->lstSTEP->model()->index(row, 0)).center();
    QTest::mouseDClick(list, Qt::LeftButton, {}, at);
    QTest::mouseRelease(list, Qt::LeftButton, {}, at);
    // A failure here leaves only this helper: the calling test is marked failed but runs on.
    QVERIFY(waitForRedraws());
}

bool waitForRedraws()
{
    // qWaitFor keeps the event loop running, so queued work can finish; it gives up after 60
    // seconds.
    return QTest::qWaitFor([] { return !redrawsPending(); }, 60000);
}

void dragHackle(FOOK *window)
{
    QWidget *board = window->Picture1;
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    // Built by hand so that the move carries the left button as held. The button that changed is
    // NoButton, as is usual for a move.
    QMouseEvent move(QEvent::MouseMove, QPointF(160, 110), board->mapToGlobal(QPointF(160, 110)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &move);
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, QPoint(160, 110));
}
