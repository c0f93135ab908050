#pragma once
// Files dragged from a file manager and dropped anywhere on a window: the
// drop hands their paths on, in the order they were dragged, and no control
// inside the window takes a dragged address as text.
#include <QObject>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

class FileDrops : public QObject {
    Q_OBJECT
public:
    using Open = std::function<void(const QStringList &paths)>;
    // Watches every widget of the window; open runs once the drop is over,
    // so that what it shows does not hold up the file manager.
    FileDrops(QWidget *window, Open open);
    ~FileDrops() override;

    // The local files among the dragged addresses, in order.
    static QStringList localFiles(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    Open open_;
};
