/*
 * Takes file drags for one window through a filter on the whole application, because drag events
 * go to the widget under the cursor. Events without URLs pass on to that widget. Otherwise the
 * local paths are gathered, and a drop queues them for open_.
 */
#include "ui/platform/FileDrops.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

FileDrops::FileDrops(QWidget *window, Open open) : QObject(window), window_(window), open_(std::move(open))
{
    // A drag goes to the nearest widget that takes drops: the window, unless
    // a control of its own takes text.
    window_->setAcceptDrops(true);
    qApp->installEventFilter(this);
}

FileDrops::~FileDrops()
{
    // qApp is null once the application object is gone.
    if (qApp)
        qApp->removeEventFilter(this);
}

QStringList FileDrops::localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

bool FileDrops::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // A dialog owned by window_ is its own window(), so its drags pass through.
    if (!widget || widget->window() != window_)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    if (!drop->mimeData() || !drop->mimeData()->hasUrls())
        return false; // plain text still goes into a text box
    const QStringList files = localFiles(drop->mimeData());
    // With web links alone the drag is refused but still consumed, so no text box inserts the
    // address.
    if (files.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, files] { open_(files); }, Qt::QueuedConnection);
    return true;
}
