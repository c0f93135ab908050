#include "ui/patterns/PatternModel.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

#include "core/base/ShownText.h"
#include "ui/patterns/ThumbnailLoader.h"

namespace {
// A design never named keeps the name a new window gives it.
bool untitled(const QString &name)
{
    static const QRegularExpression kUntitled(QStringLiteral("^無題(:[0-9]*)?$"));
    return name.trimmed().isEmpty() || kUntitled.match(name).hasMatch();
}

QPixmap blank(QColor ground)
{
    QPixmap p(PatternModel::iconSize());
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(200, 200, 200));
    painter.setBrush(ground);
    painter.drawRoundedRect(QRectF(p.rect()).adjusted(8.5, 8.5, -8.5, -8.5), 4, 4);
    return p;
}

// A design still being drawn: an empty card.
QPixmap waitingCard() { return blank(QColor(242, 242, 242)); }

// A file that could not be read: the card with the warning sign on it.
QPixmap damagedCard()
{
    QPixmap p = blank(QColor(250, 236, 236));
    QPainter painter(&p);
    const QIcon warning = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QRect at(QPoint(0, 0), QSize(32, 32));
    painter.drawPixmap(at.translated(p.rect().center() - at.center()), warning.pixmap(32, 32));
    return p;
}
} // namespace

QPixmap PatternModel::shownThumbnail(const QImage &thumbnail)
{
    const QSize box = iconSize();
    // A taller one (another program's, in the shared cache) is made smaller.
    const QImage fitted = thumbnail.width() > box.width() || thumbnail.height() > box.height()
                              ? thumbnail.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : thumbnail;
    QPixmap shown(box);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.drawImage(QPoint((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2), fitted);
    return shown;
}

PatternModel::PatternModel(QObject *parent)
    : QAbstractListModel(parent), collator_(QLocale(QLocale::Japanese, QLocale::Japan))
{
    collator_.setNumericMode(true);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    waiting_ = waitingCard();
    damagedMark_ = damagedCard();
}

void PatternModel::setTemplates(const QVector<ListedDesign> &designs) { replace(true, designs); }

void PatternModel::setFolderDesigns(const QVector<ListedDesign> &designs) { replace(false, designs); }

void PatternModel::replace(bool templates, const QVector<ListedDesign> &designs)
{
    beginResetModel();
    QVector<Entry> kept;
    for (Entry &e : entries_)
        if (e.isTemplate != templates)
            kept.push_back(std::move(e));
    for (const ListedDesign &d : designs) {
        Entry e;
        e.path = d.path;
        e.isTemplate = templates;
        e.modified = d.modified;
        setName(e, d.name);
        kept.push_back(std::move(e));
    }
    entries_ = std::move(kept);
    rows_.clear();
    drawn_ = damaged_ = cached_ = 0;
    for (int i = 0; i < entries_.size(); ++i) {
        rows_.insert(entries_[i].path, i);
        drawn_ += entries_[i].state == State::Drawn;
        damaged_ += entries_[i].state == State::Damaged;
        cached_ += entries_[i].cached;
    }
    endResetModel();
}

void PatternModel::thumbnailsLoaded(const QVector<LoadedThumbnail> &batch)
{
    for (const LoadedThumbnail &t : batch) {
        const auto row = rows_.constFind(t.path);
        if (row == rows_.constEnd())
            continue;
        Entry &e = entries_[*row];
        if (e.state != State::Waiting)
            continue;
        const bool renamed = !t.name.isEmpty() && t.name != e.name;
        if (t.image.isNull()) {
            e.state = State::Damaged;
            e.reason = t.reason;
            ++damaged_;
        } else {
            e.state = State::Drawn;
            e.thumbnail = shownThumbnail(t.image);
            if (renamed)
                setName(e, t.name);
            ++drawn_;
            e.cached = t.cached;
            cached_ += t.cached;
        }
        // A name the header did not give (a picture carrying a design)
        // moves the entry in the order; a thumbnail alone does not.
        QList<int> roles{Qt::DecorationRole, Qt::ToolTipRole, StateRole};
        if (renamed)
            roles << Qt::DisplayRole << LabelRole << SearchRole;
        emit dataChanged(index(*row), index(*row), roles);
    }
}

int PatternModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(entries_.size()); }

int PatternModel::folderCount() const
{
    return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry &e) { return !e.isTemplate; }));
}

QString PatternModel::labelOf(const QString &path, const QString &name)
{
    // A design is shown by its file's name until it has a name of its own.
    return untitled(name) ? QFileInfo(path).completeBaseName() : name;
}

void PatternModel::setName(Entry &e, const QString &name) const
{
    e.name = name;
    e.label = labelOf(e.path, name);
}

int PatternModel::compareNames(int left, int right) const
{
    // The collator's own comparison, not its sort keys: on Windows Qt keeps
    // the system's key bytes as UTF-16 text, half of it never written, and
    // its order is not the names' ("broken" came after "エルク").
    const int byName = collator_.compare(entries_[left].label, entries_[right].label);
    if (byName != 0)
        return byName;
    return QString::compare(entries_[left].path, entries_[right].path);
}

QVariant PatternModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size())
        return QVariant();
    const Entry &e = entries_[index.row()];
    switch (role) {
    case Qt::DisplayRole: {
        // A template's English name on a line of its own.
        QString shown = shownText(e.label);
        const qsizetype open = shown.lastIndexOf(QStringLiteral(" ("));
        if (open > 0 && shown.endsWith(QLatin1Char(')')))
            shown[open] = QLatin1Char('\n');
        return shown;
    }
    case LabelRole:
        return e.label;
    case Qt::DecorationRole:
        return e.state == State::Drawn ? e.thumbnail : e.state == State::Damaged ? damagedMark_ : waiting_;
    case Qt::ToolTipRole: {
        QString tip = shownText(e.label);
        if (e.state == State::Damaged)
            tip += QStringLiteral("\n開けません: ")
                   + shownText(e.reason).replace(QLatin1Char('\n'), QStringLiteral(" "));
        if (e.isTemplate)
            tip += QStringLiteral("\nﾃﾝﾌﾟﾚｰﾄ");
        else
            tip += QLatin1Char('\n') + shownText(QDir::toNativeSeparators(e.path)) + QStringLiteral("\n更新: ")
                   + e.modified.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
        return tip;
    }
    case PathRole:
        return e.path;
    case TemplateRole:
        return e.isTemplate;
    case DateRole:
        return e.modified;
    case StateRole:
        return int(e.state);
    case SearchRole:
        return PatternFilter::folded(e.name + QLatin1Char('\n') + QFileInfo(e.path).fileName());
    default:
        return QVariant();
    }
}

PatternFilter::PatternFilter(QObject *parent) : QSortFilterProxyModel(parent)
{
    setFilterRole(PatternModel::SearchRole);
    setSortRole(PatternModel::LabelRole);
    setDynamicSortFilter(true);
}

QString PatternFilter::folded(const QString &text)
{
    // Half-width kana and full-width letters as their usual forms, capitals
    // as small letters, hiragana as katakana: ｳｰﾘｰ, ウーリー and うーりー
    // all find the Woolly Bugger.
    QString t = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    for (QChar &c : t)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    return t;
}

void PatternFilter::setText(const QString &text)
{
    const QString f = folded(text.trimmed());
    if (f == text_)
        return;
    text_ = f;
    invalidateFilter();
}

void PatternFilter::setTemplatesShown(bool shown)
{
    if (shown == templates_)
        return;
    templates_ = shown;
    invalidateFilter();
}

void PatternFilter::setOrder(Order order)
{
    if (order == order_)
        return;
    order_ = order;
    setSortRole(order == Order::Name ? int(PatternModel::LabelRole) : int(PatternModel::DateRole));
    invalidate();
}

bool PatternFilter::filterAcceptsRow(int row, const QModelIndex &parent) const
{
    const QModelIndex i = sourceModel()->index(row, 0, parent);
    if (!templates_ && i.data(PatternModel::TemplateRole).toBool())
        return false;
    return text_.isEmpty() || i.data(PatternModel::SearchRole).toString().contains(text_);
}

bool PatternFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const bool lt = left.data(PatternModel::TemplateRole).toBool(),
               rt = right.data(PatternModel::TemplateRole).toBool();
    if (lt != rt)
        return lt;
    // The newest first, the templates by their names; one time by the names.
    if (order_ == Order::Date && !lt) {
        const QDateTime a = left.data(PatternModel::DateRole).toDateTime(),
                        b = right.data(PatternModel::DateRole).toDateTime();
        if (a != b)
            return a > b;
    }
    const auto *model = static_cast<const PatternModel *>(sourceModel());
    return model->compareNames(left.row(), right.row()) < 0;
}
