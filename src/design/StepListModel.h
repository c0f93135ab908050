#pragma once
// The items of a design window's step list, one small number each: which of
// the few texts the renderers list ("Haccle", "Body", "Tail", "DELETE") the
// item shows. A full design's 32,767 items cost 64 KB, not an object each.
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

    // The number that stands for a text in the list.
    uint16_t codeOf(const char *text);
    void append(uint16_t code);
    // Replaces every item at once.
    void setItems(std::vector<uint16_t> codes);
    void clear() { setItems({}); }

private:
    QStringList texts_;
    std::vector<uint16_t> items_;
};
