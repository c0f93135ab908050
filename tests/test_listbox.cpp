// The list box behaves as a QListView in list mode with uniform items does:
// the two are driven side by side through the same clicks, keys and wheel
// turns, and must agree on the current and selected items, the scroll
// range and place, what lies under the pointer, and the picture they paint.
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QtTest>
#include <memory>

#include "ui/platform/ListBox.h"
#include "ui/platform/Twips.h"
#include "support/Images.h"

namespace {
// A list in a window of its own, the only control there, as the design
// window's step list is the only list: the box or the view it is held to.
struct Shown {
    QWidget host;
    QStringListModel model;
    // Not owned through this pointer: the constructor makes it a child of host, which deletes it
    // when the Shown goes out of scope.
    QAbstractItemView *list = nullptr;

    Shown(QAbstractItemView *made, int count)
    {
        QStringList items;
        const char *const texts[] = {"Haccle", "Body", "Tail", "DELETE"};
        // The step of 7 mixes the texts while keeping them the same for both lists: rows 0, 1, 2,
        // 3 take texts 0, 3, 2, 1 (Haccle, DELETE, Tail, Body), and the pattern repeats from row
        // 4.
        for (int i = 0; i < count; ++i)
            items << QString::fromLatin1(texts[(i * 7) % 4]);
        model.setStringList(items);
        host.resize(200, 200);
        list = made;
        // Done before host.show(), which then shows the list as well; a child added to a window
        // already on screen stays hidden until shown itself.
        list->setParent(&host);
        // The design window's step list: 1290 x 2040 twips.
        list->setGeometry(10, 10, twipsToPixels(1290), twipsToPixels(2040));
        list->setModel(&model);
        // The string model's items are editable, so without this a double-click or a key could
        // open an editor over a row.
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        host.show();
    }
};

QAbstractItemView *listView()
{
    auto *view = new QListView;
    view->setUniformItemSizes(true);
    // Makes the scroll bar count rows rather than pixels, so its value, range and page step can be
    // compared as whole items.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    return view;
}

// What the list holds, as one line that can be compared and printed on failure. With no current
// item the row reads -1, and with nothing selected the brackets are empty.
QString stateOf(QAbstractItemView *v)
{
    QStringList selected;
    for (const QModelIndex &i : v->selectionModel()->selectedIndexes())
        selected << QString::number(i.row());
    const QScrollBar *s = v->verticalScrollBar();
    return QStringLiteral("current %1, selected [%2], scroll %3 of %4..%5 page %6, across %7")
        .arg(v->currentIndex().row())
        .arg(selected.join(','))
        .arg(s->value())
        .arg(s->minimum())
        .arg(s->maximum())
        .arg(s->pageStep())
        .arg(v->horizontalScrollBar()->maximum());
}

// Probes a column of points 20 pixels in, every 3 pixels from just above the viewport to just
// below it, noting the row hit and that row's rectangle. A point over no item gives -1 and no
// rectangle, so the empty space after the last row is compared too.
QString geometryOf(QAbstractItemView *v)
{
    QStringList out;
    for (int y = -2; y < v->viewport()->height() + 4; y += 3) {
        const QModelIndex i = v->indexAt(QPoint(20, y));
        out << QString::number(i.row());
        if (i.isValid()) {
            const QRect r = v->visualRect(i);
            out << QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
    }
    return out.join(' ');
}

// The point is in viewport coordinates and moves with the scrolling, so a row out of view gives a
// point outside the viewport: click and drag actions should name rows in view at that moment.
QPoint rowCentre(QAbstractItemView *v, int row) { return v->visualRect(v->model()->index(row, 0)).center(); }

// Plays one action, written as a name and up to two arguments parted by single spaces, such as
// "drag 2 6". A missing or non-numeric argument reads as 0, and an unknown name does nothing but
// let pending events run, so a misspelt action passes unnoticed.
void act(QAbstractItemView *v, const QString &action)
{
    const QStringList w = action.split(' ');
    const QString what = w[0];
    const int n = w.value(1).toInt();
    if (what == "click") {
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, rowCentre(v, n));
    } else if (what == "ctrl-click") {
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(v, n));
    } else if (what == "dclick") {
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, rowCentre(v, n));
    } else if (what == "click-at") {
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(20, n));
    } else if (what == "drag") {
        const int to = w.value(2).toInt();
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, rowCentre(v, n));
        // Built by hand so that the left button counts as held during the move: no button changes
        // state, yet Qt::LeftButton is among those down, which is what makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(rowCentre(v, to)),
                         v->viewport()->mapToGlobal(QPointF(rowCentre(v, to))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &move);
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, rowCentre(v, to));
    } else if (what == "key") {
        static const QMap<QString, Qt::Key> keys = {
            {"down", Qt::Key_Down},   {"up", Qt::Key_Up},   {"pagedown", Qt::Key_PageDown}, {"pageup", Qt::Key_PageUp},
            {"home", Qt::Key_Home},   {"end", Qt::Key_End}, {"left", Qt::Key_Left},         {"right", Qt::Key_Right},
            {"space", Qt::Key_Space}, {"t", Qt::Key_T}};
        v->setFocus();
        // The repeat count is the third word: "key down 3" presses three times, while "key end"
        // has none, reads as 0 and is raised to one press.
        for (int i = 0; i < std::max(1, w.value(2).toInt()); ++i)
            QTest::keyClick(v, keys.value(w.value(1)));
    } else if (what == "wheel") {
        // The turn is in eighths of a degree, 120 to a notch of a common wheel; negative values
        // scroll towards the end, so -360 is three notches down.
        QWheelEvent e(QPointF(20, 20), v->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, n),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v->viewport(), &e);
    } else if (what == "current") {
        v->setCurrentIndex(v->model()->index(n, 0));
    } else if (what == "none") {
        v->setCurrentIndex(QModelIndex());
        v->clearSelection();
    } else if (what == "scroll") {
        static const QMap<QString, QAbstractItemView::ScrollHint> hints = {
            {"top", QAbstractItemView::PositionAtTop},
            {"bottom", QAbstractItemView::PositionAtBottom},
            {"centre", QAbstractItemView::PositionAtCenter},
            {"ensure", QAbstractItemView::EnsureVisible}};
        v->scrollTo(v->model()->index(n, 0), hints.value(w.value(2)));
    } else if (what == "top") {
        // The scroll bar holds the value to its range, so a row too near the end to stand at the
        // top gives the last scroll place instead.
        v->verticalScrollBar()->setValue(n);
    }
    // Lets posted events, such as a delayed layout or repaint, take effect before the caller notes
    // the state.
    QCoreApplication::processEvents();
}
} // namespace

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    void behavesAsAListView_data();
    void behavesAsAListView();
};

void TestListBox::behavesAsAListView_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("few items, clicks") << 3
                                       << QStringList{"click 1", "click 2", "ctrl-click 2", "click 0", "click-at 120"};
    // Only click-at can click here, since there is no row whose centre could be found.
    QTest::newRow("no items") << 0 << QStringList{"click-at 5", "key down", "key end", "wheel -120"};
    QTest::newRow("keys down a long list")
        << 40 << QStringList{"click 0", "key down 3",   "key pagedown", "key pagedown", "key pageup",
                             "key end", "key pageup 2", "key home",     "key left",     "key right",
                             "key up",  "key space",    "key t"};
    QTest::newRow("paging near both ends")
        << 40 << QStringList{"current 37", "key pagedown", "key pagedown", "current 2", "key pageup",
                             "key pageup", "current 35",   "key pageup",   "current 5", "key pagedown"};
    QTest::newRow("wheel and scroll bar")
        << 40 << QStringList{"wheel -120", "wheel -240", "click 12", "wheel 120", "top 30", "click 33", "top 0"};
    QTest::newRow("scrolled to") << 40 << QStringList{"scroll 30 ensure", "scroll 20 top",   "scroll 25 bottom",
                                                      "scroll 26 centre", "scroll 2 ensure", "scroll 39 ensure",
                                                      "current 10",       "current 0"};
    QTest::newRow("drag and double-click") << 40 << QStringList{"drag 2 6", "dclick 4", "none", "dclick 7"};
    // The last row is 32766; the jumps from end to end and into the middle test row arithmetic at
    // this length.
    QTest::newRow("a full design's list")
        << 32767 << QStringList{"current 32766", "key pageup", "key home", "key pagedown 3",
                                "wheel -360",    "click 5",    "key end",  "scroll 16000 centre"};
}

void TestListBox::behavesAsAListView()
{
    QFETCH(int, count);
    QFETCH(QStringList, actions);
    // Each list goes through the same actions in turn, noting after each
    // what it shows; the notes must agree, picture included.
    struct Note {
        QString state, geometry;
        QImage picture;
    };
    // Shows one list in its own window, plays the actions and returns the notes. The window is
    // gone before the next call, so the two lists never compete for activation or focus.
    const auto run = [&](QAbstractItemView *made) {
        std::vector<Note> notes;
        Shown s(made, count);
        // Keys and the look of the selection depend on the window being active. If it never is,
        // the notes come back empty and the size check below fails.
        if (!QTest::qWaitForWindowActive(&s.host))
            return notes;
        QCoreApplication::processEvents();
        const auto note = [&] { notes.push_back({stateOf(s.list), geometryOf(s.list), s.list->grab().toImage()}); };
        note();
        for (const QString &a : actions) {
            act(s.list, a);
            note();
        }
        return notes;
    };
    const std::vector<Note> box = run(new ListBox), view = run(listView());
    // One note at the start and one after each action, so five actions give six notes. Checking
    // both sizes first also keeps the indexing in the loop within bounds.
    QCOMPARE(box.size(), std::size_t(actions.size() + 1));
    QCOMPARE(view.size(), box.size());
    for (std::size_t i = 0; i < box.size(); ++i) {
        // Note i follows the first i actions, so the message gives the whole sequence that led to
        // the difference.
        const QString where = i == 0 ? QStringLiteral("at the start")
                                     : QStringLiteral("after ") + actions.mid(0, int(i)).join(", ");
        QVERIFY2(box[i].state == view[i].state, qPrintable(where + "\n" + box[i].state + "\n" + view[i].state));
        QVERIFY2(box[i].geometry == view[i].geometry,
                 qPrintable(where + "\n" + box[i].geometry + "\n" + view[i].geometry));
        const QString diff = imageDifference(box[i].picture, view[i].picture);
        QVERIFY2(diff.isEmpty(), qPrintable(where + ": " + diff));
    }
}

QTEST_MAIN(TestListBox)
#include "test_listbox.moc"
