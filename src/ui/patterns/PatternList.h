#pragma once
// The designs of the template chooser and the pattern book, shown and kept
// up to date: the templates and, for the book, a folder's designs, listed
// and drawn off the window's thread, those on the screen first.
#include <QWidget>
#include "ui/patterns/PatternModel.h"

class PatternView;
class ThumbnailLoader;

class PatternList : public QWidget {
    Q_OBJECT
public:
    explicit PatternList(QWidget *parent = nullptr);
    ~PatternList() override;

    // The folders shown; an empty text shows none. Each is listed anew.
    void setTemplatesFolder(const QString &folder);
    void setFolder(const QString &folder);
    QString folder() const { return folder_; }
    // Lists both folders again, the files changed meanwhile drawn again.
    void refresh();

    PatternView *view() const { return view_; }
    PatternFilter *filter() const { return filter_; }
    PatternModel *model() const { return model_; }
    // Whether the folders' listings have come.
    bool listed() const { return listedTemplates_ && listedFolder_; }

signals:
    // A design chosen by Enter or a double-click.
    void chosen(const QString &path, bool isTemplate);
    // The counts changed: listed, drawn, or could not be read.
    void progressChanged();

private:
    void list(const QString &folder, bool templates);
    void designsListed(const QString &folder, const QVector<ListedDesign> &designs);
    void requestWaiting();
    void preferVisible();

    PatternModel *model_;
    PatternFilter *filter_;
    PatternView *view_;
    ThumbnailLoader *loader_;
    QString templates_, folder_;
    bool listedTemplates_ = true, listedFolder_ = true;
};
