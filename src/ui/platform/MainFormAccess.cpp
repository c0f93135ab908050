/*
 * Passes each call on to the one registered main window, held in a single pointer that is not
 * owned here and starts out null.
 */
#include "ui/platform/MainFormAccess.h"

namespace {
MainFormServices *g_form = nullptr;
}

void registerMainForm(MainFormServices *form) { g_form = form; }

void unregisterMainForm(MainFormServices *form)
{
    // Only the window now registered can withdraw: an older one that goes after its successor has
    // registered leaves the new pointer alone.
    if (g_form == form)
        g_form = nullptr;
}

QWidget *mainFormWidget() { return g_form ? g_form->widget() : nullptr; }

QRectF mainFormTwips() { return g_form ? g_form->twips() : QRectF(); }

void setMainFormTwips(const QRectF &twips)
{
    if (g_form)
        g_form->setTwips(twips);
}

QMdiSubWindow *addChildWindow(QWidget *content) { return g_form ? g_form->addChildWindow(content) : nullptr; }

QWidget *activeChildContent() { return g_form ? g_form->activeChildContent() : nullptr; }

void setToolLabel(const QString &caption)
{
    if (g_form)
        g_form->setToolLabel(caption);
}

void setColourSwatch(double colour)
{
    if (g_form)
        g_form->setColourSwatch(colour);
}

void setSaveItemsEnabled(bool enabled)
{
    if (g_form)
        g_form->setSaveItemsEnabled(enabled);
}
