/*
 * Serves a step list to Qt views from items of two small numbers each, looking up the shown text
 * only when a view asks for it. Codes are indexes into texts_, which only grows, so a code from
 * codeOf() stays valid for the model's life. The lookups between items and step rows need the
 * items in ascending row order; callers must keep it, as nothing here sorts.
 */
#include "ui/design/StepListModel.h"

#include <algorithm>

#include "core/elements/ElementTable.h"

StepListModel::StepListModel(QObject *parent) : QAbstractListModel(parent)
{
    for (const Element *element : elements())
        texts_ << QString::fromUtf8(element->stepText());
    texts_ << QString::fromUtf8(StepTexts::Deleted);
}

int StepListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(items_.size()); }

QVariant StepListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(items_.size()))
        return QVariant();
    return texts_[items_[std::size_t(index.row())].code];
}

// A text's code is its index in texts_, and an unknown text is added when first asked for. Codes
// have 16 bits, so growth stops at 65,536 texts; from then on an unknown text gets code 0 and
// shows as the first one.
uint16_t StepListModel::codeOf(const char *text)
{
    const QString t = QString::fromUtf8(text);
    qsizetype i = texts_.indexOf(t);
    if (i < 0 && texts_.size() < 65536) {
        texts_ << t; // no renderer lists any other text, but the list takes one
        i = texts_.size() - 1;
    }
    return uint16_t(std::max<qsizetype>(i, 0));
}

void StepListModel::append(Item item)
{
    const int row = int(items_.size());
    beginInsertRows(QModelIndex(), row, row);
    items_.push_back(item);
    endInsertRows();
}

void StepListModel::setItems(std::vector<Item> items)
{
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

int StepListModel::rowOf(int item) const
{
    return item >= 0 && item < int(items_.size()) ? items_[std::size_t(item)].row : -1;
}

// Binary search for the first item whose row is not below the one asked for: with rows 1, 3, 5,
// row 2 gives item 1 and row 6 gives 3, the item count.
int StepListModel::firstItemFrom(int row) const
{
    const auto it = std::lower_bound(items_.begin(), items_.end(), row,
                                     [](const Item &item, int r) { return int(item.row) < r; });
    return int(it - items_.begin());
}

int StepListModel::itemOf(int row) const
{
    const int i = firstItemFrom(row);
    return i < int(items_.size()) && items_[std::size_t(i)].row == row ? i : -1;
}

void StepListModel::replaceFrom(int firstItem, std::vector<Item> tail)
{
    firstItem = std::clamp(firstItem, 0, int(items_.size()));
    const int old = int(items_.size());
    // The same rows, some of them with other texts (a step switched): the
    // items stay and their texts change.
    if (int(tail.size()) == old - firstItem
        && std::equal(tail.begin(), tail.end(), items_.begin() + firstItem,
                      [](const Item &a, const Item &b) { return a.row == b.row; })) {
        int first = -1, last = -1;
        for (int i = 0; i < int(tail.size()); ++i) {
            Item &item = items_[std::size_t(firstItem + i)];
            if (item.code != tail[std::size_t(i)].code) {
                item.code = tail[std::size_t(i)].code;
                first = first < 0 ? firstItem + i : first;
                last = firstItem + i;
            }
        }
        // One range runs from the first changed item to the last, so unchanged items between them
        // are redrawn too.
        if (first >= 0)
            emit dataChanged(index(first), index(last));
        return;
    }
    // Only the rows that differ are told, so a view keeps its place.
    int same = 0;
    // With 5 items, firstItem 2 and a tail of 4 whose first item matches, same becomes 1: items 3
    // and 4 are removed, then 3 to 5 inserted.
    while (same < int(tail.size()) && firstItem + same < old
           && items_[std::size_t(firstItem + same)].code == tail[std::size_t(same)].code
           && items_[std::size_t(firstItem + same)].row == tail[std::size_t(same)].row)
        ++same;
    const int from = firstItem + same;
    if (from < old) {
        beginRemoveRows(QModelIndex(), from, old - 1);
        items_.resize(std::size_t(from));
        endRemoveRows();
    }
    if (same < int(tail.size())) {
        beginInsertRows(QModelIndex(), from, firstItem + int(tail.size()) - 1);
        items_.insert(items_.end(), tail.begin() + same, tail.end());
        endInsertRows();
    }
}
