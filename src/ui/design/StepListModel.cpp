#include "ui/design/StepListModel.h"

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
