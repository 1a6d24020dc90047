#include "startup/oneprogram.h"

#include <QCryptographicHash>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

const QByteArray kFront = QByteArrayLiteral("al frente\n");
constexpr int kPatience = 2000; // milliseconds a running one has to answer

} // namespace

QString OneProgram::socketName()
{
    // The abstract namespace is shared by every user of the machine: the name carries the
    // user and the session's runtime folder.
    const QByteArray runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toUtf8();
    return QStringLiteral("bolicanto-programa-%1-%2")
        .arg(::getuid())
        .arg(QString::fromLatin1(QCryptographicHash::hash(runtime, QCryptographicHash::Sha256).toHex().left(16)));
}

bool OneProgram::askRunningOne()
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(kPatience))
        return false;
    socket.write(kFront);
    socket.waitForBytesWritten(kPatience);
    socket.disconnectFromServer();
    return true;
}

bool OneProgram::claim()
{
    server_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* asking = server_.nextPendingConnection()) {
            connect(asking, &QLocalSocket::disconnected, asking, &QObject::deleteLater);
            connect(asking, &QLocalSocket::readyRead, this, [this, asking] {
                if (asking->readAll().contains(kFront.trimmed()))
                    emit frontAsked();
            });
        }
    });
    // The name is taken only if nobody holds it: a running one keeps it to its end.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (server_.listen(socketName()))
            return true;
        if (askRunningOne())
            return false;
    }
    // Neither listening nor answered (a socket the system refuses): run all the same.
    return true;
}
