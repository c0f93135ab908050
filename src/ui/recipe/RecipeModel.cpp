/*
 * Shows the live steps of one slot as a table, reading their contents from STEPTABLE whenever a
 * view asks. The model itself holds only rows_, the slot rows of the live steps, which rebuild
 * fills and the two row lookups translate in either direction. Edits are not stored here: setData
 * passes them to the callback given at construction, and the owner calls textsChanged or rebuild
 * once the table has changed.
 */
#include "ui/recipe/RecipeModel.h"

#include <QColor>
#include <algorithm>

#include "core/elements/ElementTable.h"
#include "core/sheet/SheetRecipe.h"
#include "core/surface/TwipFigures.h"
#include "ui/state/SharedState.h"

RecipeModel::RecipeModel(int slot, Edit edit, QObject *parent)
    : QAbstractTableModel(parent), slot_(slot), edit_(std::move(edit))
{
    rebuild();
}

void RecipeModel::rebuild()
{
    beginResetModel();
    rows_.clear();
    const int count = std::min<int>(STEPTABLE.count(slot_), STEPTABLE.lastRow());
    // Slot rows count from 1 and table rows from 0. With step 3 of 4 not live, rows_ is 1, 2, 4,
    // so table row 2 shows step 4. The ascending order matters to tableRow.
    for (int r = 1; r <= count; ++r)
        if (isLiveKind(STEPTABLE.at(slot_, r).KIND))
            rows_.push_back(r);
    endResetModel();
}

void RecipeModel::textsChanged()
{
    // Unlike a reset, this leaves a view's current cell alone. An empty table has no last row to
    // name.
    if (!rows_.empty())
        emit dataChanged(index(0, Material), index(rowCount() - 1, Note));
}

int RecipeModel::stepRow(int tableRow) const
{
    return tableRow >= 0 && tableRow < int(rows_.size()) ? rows_[std::size_t(tableRow)] : -1;
}

int RecipeModel::tableRow(int stepRow) const
{
    // A binary search, which needs rows_ sorted. With rows 1, 2, 4, a search for 3 stops at 4,
    // which differs, and gives -1.
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), stepRow);
    return at != rows_.end() && *at == stepRow ? int(at - rows_.begin()) : -1;
}

int RecipeModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int RecipeModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RecipeModel::data(const QModelIndex &index, int role) const
{
    const int row = stepRow(index.row());
    if (row < 0)
        return QVariant();
    const STEPREC &step = STEPTABLE.at(slot_, row);
    // The extras count steps from 0, the table from 1.
    const StepExtras &extras = STEPTABLE.extras(slot_).step(std::size_t(row - 1));
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    switch (index.column()) {
    case Number:
        // Numbers the live steps without gaps, so it can differ from the slot row.
        return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
    case Colour: {
        const RecipeRow words = recipeRow(step, index.row() + 1);
        if (role == Qt::DecorationRole)
            return TwipFigures::toQColor(words.colour);
        return role == Qt::ToolTipRole ? QVariant(words.colourText) : QVariant();
    }
    case Element:
        return role == Qt::DisplayRole ? QVariant(elementName(step.KIND)) : QVariant();
    case Material:
        return text ? QVariant(extras.material) : QVariant();
    case Note:
        return text ? QVariant(extras.note) : QVariant();
    }
    return QVariant();
}

bool RecipeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int row = stepRow(index.row());
    if (role != Qt::EditRole || row < 0 || (index.column() != Material && index.column() != Note))
        return false;
    // True means only that the edit was passed on; the new text shows once the owner calls
    // textsChanged.
    edit_(row, index.column() == Material ? StepText::Material : StepText::Note, value.toString());
    return true;
}

Qt::ItemFlags RecipeModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == Material || index.column() == Note)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RecipeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titles[ColumnCount] = {"番号", "色", "要素", "素材", "ﾒﾓ"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}
