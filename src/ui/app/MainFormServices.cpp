// The main window's services to the other windows (MainFormServices).
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "ui/app/MainForm.h"
#include "core/raster/ImageSurface.h"

QRectF MAINFORM::twips() const { return placement_.twips(this); }

void MAINFORM::setTwips(const QRectF &twips) { placement_.place(this, twips); }

QMdiSubWindow *MAINFORM::addChildWindow(QWidget *content)
{
    QMdiSubWindow *sub = mdiArea_->addSubWindow(content);
    // Child windows live to the end: a design window is reused for its slot,
    // the toolbox and colour window only ever minimise.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // Fixed single border: a minimise button and a close box, no maximise.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The window menu's keys close and cycle the child windows; the same keys
    // on each child's own menu would make every press ambiguous.
    for (QAction *a : sub->systemMenu()->actions())
        a->setShortcuts({});
    sub->installEventFilter(this);
    return sub;
}

void MAINFORM::setToolLabel(const QString &caption) { lblOPT->setText(caption); }

void MAINFORM::setColourSwatch(double colour)
{
    if (!pctCOLOR)
        return;
    QPalette p = pctCOLOR->palette();
    p.setColor(QPalette::Window, ImageSurface::toQColor(colour));
    pctCOLOR->setPalette(p);
}

void MAINFORM::setSaveItemsEnabled(bool enabled)
{
    OVERSAVE_W->setEnabled(enabled);
    NAMESAVE_W->setEnabled(enabled);
}
