#include "ui/platform/HelpViewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QString::fromUtf8("Quobrint ヘルプ"));
    if (owner)
        setWindowIcon(owner->windowIcon());
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 480);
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
