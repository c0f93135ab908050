#include "ui/app/HandOver.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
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

HandOverServer::HandOverServer(const QString &socketName, std::function<void(const QStringList &)> received)
    : received_(std::move(received))
{
    if (socketName.isEmpty())
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A program that answers keeps its name: listening would take it over
    // (a socket is put in place whatever was there).
    QLocalSocket probe;
    probe.connectToServer(socketName);
    if (probe.waitForConnected(500))
        return;
    // A socket nobody answers on is what a program that was killed left.
    QLocalServer::removeServer(socketName);
    server_->listen(socketName);
    connect(server_, &QLocalServer::newConnection, this, &HandOverServer::take);
}

bool HandOverServer::listening() const { return server_ && server_->isListening(); }

void HandOverServer::take()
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
            socket->putChar(kTaken);
            socket->flush();
            socket->disconnectFromServer();
            // Opening may ask the user; the start that handed the files is
            // answered first and goes.
            QTimer::singleShot(0, this, [this, files] { received_(files); });
        };
        connect(socket, &QLocalSocket::readyRead, socket, read);
        if (socket->bytesAvailable() > 0)
            read();
    }
}
