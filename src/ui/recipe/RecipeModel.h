#pragma once
// The rows of a recipe window: one for each live step of a slot, in drawing
// order, with its number, colour, element, material and note.
#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "ui/recipe/RecipeEdits.h"

class RecipeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Colour, Element, Material, Note, ColumnCount };
    // An edit of a row's material or note, with the step's row in the slot.
    using Edit = std::function<void(int row, StepText which, const QString &text)>;
    RecipeModel(int slot, Edit edit, QObject *parent = nullptr);

    // Reads the slot's steps again.
    void rebuild();
    // The slot's extras changed: the texts are shown again.
    void textsChanged();
    // The step's row in the slot that a table row shows.
    int stepRow(int tableRow) const;
    // The table row that shows the step's row in the slot, or -1.
    int tableRow(int stepRow) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int slot_;
    Edit edit_;
    std::vector<int> rows_; // the live steps' rows in the slot
};
