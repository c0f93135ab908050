#pragma once
// One running program: a later start hands its files to the program already
// running, which opens them and comes to the front.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

// Hands the files to the program listening under the name. Returns true when
// it took them (an empty list asks it to come to the front); false when none
// listens, or it does not answer within the patience (milliseconds): this
// start then runs as a program of its own.
bool handToRunningProgram(const QString &socketName, const QStringList &files, int patience = 2000);

// Listens under the name for later starts and passes what each hands in to
// received, from the event loop, after the start that handed them has had
// its answer. A socket left by a program that is gone is taken over.
class HandOverServer : public QObject {
public:
    HandOverServer(const QString &socketName, std::function<void(const QStringList &)> received);
    // False when the name could not be had (another program took it first).
    bool listening() const;

private:
    void take();
    QLocalServer *server_ = nullptr;
    std::function<void(const QStringList &)> received_;
};
