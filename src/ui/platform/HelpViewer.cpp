#include "ui/platform/HelpViewer.h"

#include <QAction>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/platform/MenuKeys.h"

namespace {
// The owner's menu keys, in the viewer: each does there what it does in the
// owner, which comes to the front first, since what it opens opens there.
// Keys the viewer has for itself stay its own.
void takeOwnersKeys(QWidget *viewer, QWidget *owner)
{
    QList<QKeySequence> own;
    for (const QAction *a : viewer->actions())
        own += a->shortcuts();
    for (QAction *source : owner->actions()) {
        QList<QKeySequence> keys = source->shortcuts();
        keys.removeIf([&own](const QKeySequence &k) { return own.contains(k); });
        if (keys.isEmpty())
            continue;
        auto *key = new QAction(viewer);
        key->setShortcuts(keys);
        key->setEnabled(source->isEnabled());
        QObject::connect(source, &QAction::changed, key, [key, source] { key->setEnabled(source->isEnabled()); });
        QObject::connect(key, &QAction::triggered, source, [owner, source] {
            owner->raise();
            owner->activateWindow();
            source->trigger();
        });
        viewer->addAction(key);
    }
}
} // namespace

HelpViewer::HelpViewer(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QString::fromUtf8("Quobrint ヘルプ"));
    if (owner)
        setWindowIcon(owner->windowIcon());
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    browser_->setAccessibleName(QString::fromUtf8("ヘルプの本文"));
    browser_->verticalScrollBar()->setAccessibleName(QString::fromUtf8("ヘルプの縦のスクロール"));
    browser_->horizontalScrollBar()->setAccessibleName(QString::fromUtf8("ヘルプの横のスクロール"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 480);

    // The window menu's keys for closing a window close the viewer here.
    auto *closing = new QAction(this);
    closing->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    connect(closing, &QAction::triggered, this, &QWidget::close);
    addAction(closing);
    if (owner)
        takeOwnersKeys(this, owner);
    new MenuKeys(this);
}

HelpViewer *HelpViewer::of(QWidget *owner)
{
    return owner ? owner->findChild<HelpViewer *>(QStringLiteral("HelpViewer"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool HelpViewer::showFile(const QString &file, const QString &anchor)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) {
        browser_->setSource(QUrl());
        browser_->setHtml(
            QString::fromUtf8("<h3>ヘルプ ファイルが見つかりません</h3>"
                              "<p>次のファイルを開けませんでした。</p><p><tt>%1</tt></p>"
                              "<p>プログラムと同じフォルダーに QUOBRINT.hlp があるか確かめてください。</p>")
                .arg(file.toHtmlEscaped()));
        return false;
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // The help file keeps its old extension; its content is HTML.
    browser_->setSource(url, QTextDocument::HtmlResource);
    if (!anchor.isEmpty())
        browser_->scrollToAnchor(anchor);
    return true;
}

bool WinHelp(QWidget *owner, const QString &file, int command, int)
{
    HelpViewer *viewer = HelpViewer::of(owner);
    if (command == HELP_QUIT) {
        if (viewer)
            viewer->close();
        return true;
    }
    if (!viewer) {
        viewer = new HelpViewer(owner);
        if (owner) // first opened beside its owner's top left, not over it all
            viewer->move(owner->frameGeometry().topLeft() + QPoint(48, 48));
    }
    const bool shown = viewer->showFile(file, QStringLiteral("contents"));
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return shown;
}
