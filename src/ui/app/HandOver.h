#pragma once
// One running program: a later start hands its files to the program already
// running, which opens them and comes to the front.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <deque>
#include <functional>

// Hands the files to the program listening under the name. Returns true when
// it took them (an empty list asks it to come to the front); false when none
// listens, or it does not answer within the patience (milliseconds): this
// start then runs as a program of its own.
bool handToRunningProgram(const QString &socketName, const QStringList &files, int patience = 2000);

// Listens under the name for later starts. A start is answered from a
// thread of the server's own, at once, whatever the windows are doing
// (starting up, asking a question); what it handed in waits, in the order
// it came, until it is asked for with deliverTo. A socket left by a program
// that is gone is taken over.
class HandOverServer : public QObject {
public:
    explicit HandOverServer(const QString &socketName);
    // Listens and delivers to received from the start.
    HandOverServer(const QString &socketName, std::function<void(const QStringList &)> received);
    ~HandOverServer() override;
    // False when the name could not be had (another program took it first).
    bool listening() const { return listening_; }
    // From now on each start's files go to received, from the event loop;
    // those that came before go first, now.
    void deliverTo(std::function<void(const QStringList &)> received);

private:
    class Listener;
    void arrived(const QStringList &files);

    QThread thread_;
    Listener *listener_ = nullptr; // lives in thread_
    bool listening_ = false;
    std::function<void(const QStringList &)> received_;
    std::deque<QStringList> waiting_;
};
