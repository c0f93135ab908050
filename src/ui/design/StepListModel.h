#pragma once
// The items of a design window's step list, two small numbers each: which of
// the few texts the renderers list ("Haccle", "Body", "Tail", "DELETE") the
// item shows, and the row of the step table it stands for. A full design's
// 32,767 items cost 128 KB, not an object each.
#include <QAbstractListModel>
#include <QStringList>
#include <cstdint>
#include <vector>

class StepListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit StepListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    struct Item {
        uint16_t code; // the text shown, by codeOf()
        uint16_t row;  // the step's row in its slot, 1..32,767
    };

    // The number that stands for a text in the list.
    uint16_t codeOf(const char *text);
    void append(Item item);
    // Replaces every item at once.
    void setItems(std::vector<Item> items);
    void clear() { setItems({}); }
    // The step row that item i stands for, or -1 when there is no item i.
    int rowOf(int item) const;
    // The first item that stands for the row or a later one (the items go
    // in row order); rowCount() when there is none.
    int firstItemFrom(int row) const;
    // The item of the row, or -1 when the row is not listed.
    int itemOf(int row) const;
    // Replaces the items from firstItem on, keeping those before it.
    void replaceFrom(int firstItem, std::vector<Item> tail);

private:
    QStringList texts_;
    std::vector<Item> items_;
};
