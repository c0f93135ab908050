#include "ui/app/HandOver.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

namespace {
// What starts a hand-over, so that nothing else talking to the socket is
// taken for one; and the one byte that answers it.
constexpr quint32 kHello = 0x51424f31; // "QBO1"
constexpr char kTaken = 'k';
// More than any list of paths a file manager hands over.
constexpr qint64 kMostBytes = 4 * 1024 * 1024;

QByteArray message(const QStringList &files)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kHello << files;
    return bytes;
}

// The files of a whole message; false while it is not all there or when it
// is no hand-over at all (then bad is set).
bool readMessage(const QByteArray &bytes, QStringList &files, bool &bad)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 hello = 0;
    in >> hello;
    if (in.status() != QDataStream::Ok)
        return false;
    if (hello != kHello) {
        bad = true;
        return false;
    }
    in >> files;
    return in.status() == QDataStream::Ok;
}
} // namespace

bool handToRunningProgram(const QString &socketName, const QStringList &files, int patience)
{
    if (socketName.isEmpty())
        return false;
    QDeadlineTimer deadline(patience);
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(message(files));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    while (socket.bytesAvailable() < 1)
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

// The server's half that lives in its thread: the socket, and each start
// answered as soon as its message is whole.
class HandOverServer::Listener : public QObject {
public:
    explicit Listener(HandOverServer *owner) : owner_(owner) {}
    bool listen(const QString &socketName)
    {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &Listener::take);
        return server_->listen(socketName);
    }

private:
    void take();
    HandOverServer *owner_;
    QLocalServer *server_ = nullptr;
};

HandOverServer::HandOverServer(const QString &socketName)
{
    if (socketName.isEmpty())
        return;
    // A program that answers keeps its name: listening would take it over
    // (a socket is put in place whatever was there; on Windows a second
    // pipe of the name would share the starts with it).
    QLocalSocket probe;
    probe.connectToServer(socketName);
    if (probe.waitForConnected(500))
        return;
    // A socket nobody answers on is what a program that was killed left.
    QLocalServer::removeServer(socketName);
    listener_ = new Listener(this);
    listener_->moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        listener_, [this, socketName] { listening_ = listener_->listen(socketName); }, Qt::BlockingQueuedConnection);
}

HandOverServer::HandOverServer(const QString &socketName, std::function<void(const QStringList &)> received)
    : HandOverServer(socketName)
{
    deliverTo(std::move(received));
}

HandOverServer::~HandOverServer()
{
    if (!listener_)
        return;
    // The socket closes in its own thread, before the thread ends.
    QMetaObject::invokeMethod(listener_, [this] { delete listener_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void HandOverServer::deliverTo(std::function<void(const QStringList &)> received)
{
    received_ = std::move(received);
    while (received_ && !waiting_.empty()) {
        const QStringList files = std::move(waiting_.front());
        waiting_.pop_front();
        received_(files);
    }
}

void HandOverServer::arrived(const QStringList &files)
{
    if (received_ && waiting_.empty())
        received_(files);
    else
        waiting_.push_back(files);
}

void HandOverServer::Listener::take()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        auto read = [this, socket, buffer] {
            buffer->append(socket->readAll());
            QStringList files;
            bool bad = buffer->size() > kMostBytes;
            if (!bad && !readMessage(*buffer, files, bad)) {
                if (bad)
                    socket->abort();
                return;
            }
            if (bad) {
                socket->abort();
                return;
            }
            buffer->clear();
            // The owner's thread opens them, later: opening may ask the
            // user, and the start that handed them goes once answered. They
            // are on their way before it is told so.
            HandOverServer *owner = owner_;
            QMetaObject::invokeMethod(owner, [owner, files] { owner->arrived(files); }, Qt::QueuedConnection);
            socket->putChar(kTaken);
            socket->flush();
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, socket, read);
        if (socket->bytesAvailable() > 0)
            read();
    }
}
