/*
 * Gives Qt's accessibility layer its own descriptions of list boxes, canvases and marked forms.
 * Once installed, the factory is asked for an interface when a widget is first queried, and picks
 * one by the widget's type or by a property set on the form. A list box's interface makes item
 * interfaces on demand, keeps their ids by row, and drops them when the rows go or it is itself
 * destroyed. Forms work out their children anew at each question.
 */
#include "ui/platform/Accessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include "ui/platform/CanvasWidget.h"
#include "ui/platform/ListBox.h"

namespace {
// The dynamic property that marks a form: leaveHiddenControlsOut() sets it and factory() reads it.
const char *const kHidesControls = "leavesHiddenControlsOut";

// A form: its children but those it hides.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget *w) : QAccessibleWidget(w) {}

    // The count, child() and indexOfChild() all go by shownChildren(), so their indexes agree as
    // long as no control is shown or hidden in between.
    int childCount() const override { return int(shownChildren().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> shown = shownChildren();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // An object that is no widget casts to null, which the list never holds, so the answer is
        // -1.
        return child && child->object() ? int(shownChildren().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QList<QWidget *> shownChildren() const
    {
        QList<QWidget *> shown;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            // Dialogs owned by the form are among its children too, but are windows of their own
            // and are left out.
            if (w && !w->isWindow() && !w->isHidden())
                shown << w;
        }
        return shown;
    }
};

// One item of a list box, by its row; nothing of it is kept but the row.
class ListItemAccessible : public QAccessibleInterface {
public:
    ListItemAccessible(ListBox *list, int row) : list_(list), row_(row) {}

    // list_ turns null when the list box is destroyed, so an item that outlives it reports itself
    // invalid instead of reaching into it.
    bool isValid() const override { return list_ && list_->model() && row_ < list_->model()->rowCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return QString();
        return index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // visualRect() is in the viewport's coordinates, while a screen reader expects those of
        // the screen.
        const QRect r = list_->visualRect(index());
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = list_->selectionModel() && list_->selectionModel()->isSelected(index());
        // An item has the focus only while the list has it too; the current row alone is not
        // enough.
        s.focused = list_->hasFocus() && list_->currentIndex() == index();
        s.invisible = !list_->isVisible();
        // A row scrolled out of view still exists: with a viewport 200 pixels high, an item at y
        // 640 does not meet it and is marked offscreen.
        s.offscreen = !list_->viewport()->rect().intersects(list_->visualRect(index()));
        return s;
    }

private:
    // Needs a live list with a model, so callers check isValid() first.
    QModelIndex index() const { return list_->model()->index(row_, 0, list_->rootIndex()); }

    QPointer<ListBox> list_;
    int row_;
};

// The list box as a list: its items are its children, one a row.
class ListBoxAccessible : public QAccessibleWidget {
public:
    explicit ListBoxAccessible(ListBox *list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ListBoxAccessible() override { forget(0); }

    int childCount() const override
    {
        // Trims before answering: when the list shrinks from 5 rows to 3, the items of rows 3 and
        // 4 are deleted here, and pointers to them are no longer valid.
        const int n = rows();
        forget(n);
        return n;
    }
    QAccessibleInterface *child(int index) const override
    {
        const int n = rows();
        forget(n);
        if (index < 0 || index >= n)
            return nullptr;
        // A row asked for again gives the same interface, which indexOfChild() relies on when it
        // compares pointers.
        if (const auto it = items_.constFind(index); it != items_.cend())
            return QAccessible::accessibleInterface(*it);
        auto *item = new ListItemAccessible(list(), index);
        // Registering hands the item to Qt, which gives an id for it; it is later deleted through
        // that id, not directly.
        items_.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Searches only the items child() has already made.
        for (auto it = items_.cbegin(); it != items_.cend(); ++it)
            if (QAccessible::accessibleInterface(*it) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // A point over no item gives an invalid index, and so no child.
        const QModelIndex at = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? child(at.row()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = list()->currentIndex();
        return list()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }
private:
    // Items of rows the list no longer has are gone.
    void forget(int fromRow) const
    {
        // erase() returns the next entry, so the iterator moves on by itself only when an item is
        // kept.
        for (auto it = items_.begin(); it != items_.end();) {
            if (it.key() >= fromRow) {
                QAccessible::deleteAccessibleInterface(*it);
                it = items_.erase(it);
            } else {
                ++it;
            }
        }
    }

    ListBox *list() const { return static_cast<ListBox *>(widget()); }
    int rows() const { return list()->model() ? list()->model()->rowCount(list()->rootIndex()) : 0; }

    // Row to id of the item made for it; mutable because the const queries fill and trim it.
    mutable QHash<int, QAccessible::Id> items_;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    // Qt asks with the object's own class name first and then with those of its base classes; only
    // the first is answered here. Null leaves the widget to Qt's other factories.
    if (!w || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto *list = qobject_cast<ListBox *>(w))
        return new ListBoxAccessible(list);
    // A picture box drawn on: the board, the dialogs' previews.
    if (qobject_cast<CanvasWidget *>(w))
        return new QAccessibleWidget(w, QAccessible::Canvas);
    // Read last, so the mark has no effect on a list box or a canvas.
    if (w->property(kHidesControls).toBool())
        return new FormAccessible(w);
    return nullptr;
}
} // namespace

void installAccessibility()
{
    // Further calls do nothing.
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(factory);
    installed = true;
}

// Set this before the form is first queried, since Qt keeps the interface it made for an object.
void leaveHiddenControlsOut(QWidget *form) { form->setProperty(kHidesControls, true); }

