/*
 * Raises a flag when the session manager asks for data to be saved, and lowers it at the next key
 * or mouse press, seen through a filter on the whole application.
 */
#include "ui/platform/SessionEnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

SessionEnd::SessionEnd(QObject *parent, std::function<void()> commit) : QObject(parent), commit_(std::move(commit))
{
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { begin(); });
}

SessionEnd::~SessionEnd()
{
    if (ending_ && qApp)
        qApp->removeEventFilter(this);
}

void SessionEnd::begin()
{
    if (!ending_) {
        ending_ = true;
        qApp->installEventFilter(this);
    }
    // The flag is already up, so ending() is true while commit runs; a repeated request commits
    // again.
    if (commit_)
        commit_();
}

bool SessionEnd::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        ending_ = false;
        qApp->removeEventFilter(this);
        break;
    default:
        break;
    }
    return false;
}
