/*
 * Joins the loader, the model, the filter and the view into one list of designs. A folder set here
 * goes to the loader, its listing comes back by signal into the model, and the designs still
 * waiting are then requested in the order the filter shows them. Thumbnails arrive in batches and
 * go into the model. A flag for each of the two folders tells whether its listing has come.
 */
#include "ui/patterns/PatternList.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

#include "ui/patterns/PatternView.h"
#include "ui/patterns/ThumbnailLoader.h"

namespace {
// Folders are compared as text below, so each gets one spelling: "/a/b/../c/" and "/a/c" both
// become "/a/c". An empty text stays empty and means no folder.
QString clean(const QString &folder)
{
    return folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}
} // namespace

PatternList::PatternList(QWidget *parent)
    : QWidget(parent), model_(new PatternModel(this)), filter_(new PatternFilter(this)), view_(new PatternView(this)),
      loader_(new ThumbnailLoader(PatternModel::kThumbnail, this))
{
    filter_->setSourceModel(model_);
    // The proxy keeps the model's own order until a column is sorted once; from then on it sorts
    // by itself.
    filter_->sort(0);
    view_->setModel(filter_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    connect(loader_, &ThumbnailLoader::listed, this, &PatternList::designsListed);
    connect(loader_, &ThumbnailLoader::loaded, this, [this](const QVector<LoadedThumbnail> &batch) {
        model_->thumbnailsLoaded(batch);
        emit progressChanged();
    });
    // What the screen shows is drawn first, whatever moved it there.
    connect(view_, &PatternView::visibleChanged, this, &PatternList::preferVisible);
    // A new filter text or order puts other designs on the screen without any scrolling.
    connect(filter_, &QAbstractItemModel::layoutChanged, view_, &PatternView::visibleMayChange);
    connect(filter_, &QAbstractItemModel::modelReset, view_, &PatternView::visibleMayChange);
    connect(filter_, &QAbstractItemModel::rowsRemoved, view_, &PatternView::visibleMayChange);
    connect(filter_, &QAbstractItemModel::rowsInserted, view_, &PatternView::visibleMayChange);
    // The index is the filter's, which passes the model's roles through, so it needs no mapping
    // back.
    connect(view_, &PatternView::chosen, this, [this](const QModelIndex &i) {
        emit chosen(i.data(PatternModel::PathRole).toString(), i.data(PatternModel::TemplateRole).toBool());
    });
}

PatternList::~PatternList() = default;

void PatternList::setTemplatesFolder(const QString &folder)
{
    templates_ = clean(folder);
    list(templates_, true);
}

void PatternList::setFolder(const QString &folder)
{
    folder_ = clean(folder);
    list(folder_, false);
}

void PatternList::refresh()
{
    // Everything asked for before is stale: the listings come anew.
    loader_->clear();
    list(templates_, true);
    list(folder_, false);
}

// The flag turns true at once where there is nothing to wait for, otherwise when designsListed
// gets the answer. Until then the model keeps its old entries.
void PatternList::list(const QString &folder, bool templates)
{
    (templates ? listedTemplates_ : listedFolder_) = folder.isEmpty();
    // The templates' folder chosen as the book's shows its designs once.
    if (folder.isEmpty() || (!templates && folder == templates_)) {
        (templates ? listedTemplates_ : listedFolder_) = true;
        if (templates)
            model_->setTemplates({});
        else
            model_->setFolderDesigns({});
        emit progressChanged();
        return;
    }
    loader_->list(folder);
    emit progressChanged();
}

void PatternList::designsListed(const QString &folder, const QVector<ListedDesign> &designs)
{
    // A listing of a folder no longer shown is dropped.
    if (folder == templates_) {
        model_->setTemplates(designs);
        listedTemplates_ = true;
    } else if (folder == folder_) {
        model_->setFolderDesigns(designs);
        listedFolder_ = true;
    } else {
        return;
    }
    requestWaiting();
    emit progressChanged();
}

void PatternList::requestWaiting()
{
    // Every design not yet drawn, asked for anew in the order shown, the
    // screen's first: a new listing made the earlier requests stale.
    loader_->clear();
    // Clearing drops the listings still to come as well: if the templates arrive first, the folder
    // is asked for again here.
    if (!listedTemplates_)
        loader_->list(templates_);
    if (!listedFolder_)
        loader_->list(folder_);
    QStringList waiting;
    for (int r = 0; r < filter_->rowCount(); ++r) {
        const QModelIndex i = filter_->index(r, 0);
        // Designs already drawn or found damaged are left out, so one folder's listing does not
        // draw the other's again.
        if (i.data(PatternModel::StateRole).toInt() == int(PatternModel::State::Waiting))
            waiting << i.data(PatternModel::PathRole).toString();
    }
    // Those the filter hides now are drawn last.
    for (int r = 0; r < model_->rowCount(); ++r) {
        const QModelIndex i = model_->index(r, 0);
        const QString path = i.data(PatternModel::PathRole).toString();
        if (i.data(PatternModel::StateRole).toInt() == int(PatternModel::State::Waiting)
            && !filter_->mapFromSource(i).isValid())
            waiting << path;
    }
    loader_->request(waiting);
    preferVisible();
}

// The view is asked afresh each time, so scrolling while thumbnails load changes which come first.
void PatternList::preferVisible() { loader_->prefer(view_->visiblePaths()); }
