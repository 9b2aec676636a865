#include "ui/qt/SingleInstance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <unistd.h>

#include <utility>

namespace {

// A message is a 32-bit length, then that many bytes of UTF-8; the answer is one byte.
constexpr char kTaken = '1';
// How often the server checks that it still listens.
constexpr int kListenCheckMs = 1000;

} // namespace

CSingleInstance::CSingleInstance(QObject* parent)
    : QObject(parent), m_pServer(new QLocalServer(this)) {
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnConnection);
    auto* check = new QTimer(this);
    connect(check, &QTimer::timeout, this, &CSingleInstance::KeepListening);
    check->start(kListenCheckMs);
}

bool CSingleInstance::IsListening() const {
    return m_pServer->isListening();
}

void CSingleInstance::StopListeningForTest() {
    m_pServer->close();
}

void CSingleInstance::KeepListening() {
    if (m_bListened && !m_pServer->isListening()) Listen();
}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::ServerName() {
    QString chosen = qEnvironmentVariable(kInstanceNameVariable);
    if (!chosen.isEmpty()) return chosen;
    // The runtime folder belongs to the user alone; elsewhere the name carries the user id.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return runtime + QStringLiteral("/korvanel-instance");
    return QStringLiteral("korvanel-instance-%1").arg(getuid());
}

bool CSingleInstance::HandOff(const QString& path, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(timeoutMs)) return false;
    const QByteArray bytes = path.toUtf8();
    if (bytes.size() > kMaxMessage) return false;
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << static_cast<quint32>(bytes.size());
    message += bytes;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

bool CSingleInstance::Listen() {
    const QString name = ServerName();
    if (m_pServer->listen(name)) return m_bListened = true;
    if (m_pServer->serverError() != QAbstractSocket::AddressInUseError) return false;
    // A socket left by a program that ended without closing it answers nobody.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) return false;
    QLocalServer::removeServer(name);
    if (m_pServer->listen(name)) m_bListened = true;
    return m_pServer->isListening();
}

void CSingleInstance::OnConnection() {
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        if (m_nOpen >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_nOpen;
        connect(socket, &QObject::destroyed, this, [this] { --m_nOpen; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        // A sender that announces more than it sends is not held forever.
        QTimer::singleShot(kMessageTimeoutMs, socket, [socket] {
            if (socket->state() != QLocalSocket::UnconnectedState) socket->abort();
            socket->deleteLater();
        });
        OnReadable(socket);
    }
}

void CSingleInstance::Deliver() {
    m_bDeliverySet = false;
    if (m_bDelivering) return; // the batch being opened hands on the rest when done
    m_bDelivering = true;
    while (!m_queued.isEmpty()) {
        const QStringList batch = std::exchange(m_queued, {});
        emit filesReceived(batch);
    }
    m_bDelivering = false;
}

void CSingleInstance::OnReadable(QLocalSocket* socket) {
    constexpr qint64 kHeader = sizeof(quint32);
    if (socket->bytesAvailable() < kHeader) return;
    quint32 size = 0;
    QDataStream(socket->peek(kHeader)) >> size;
    // Nothing longer than a path is read; the sender is cut off.
    if (size > kMaxMessage) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeader + size) return;
    socket->read(kHeader);
    const QString path = QString::fromUtf8(socket->read(size));
    socket->write(&kTaken, 1);
    socket->flush();
    socket->disconnectFromServer();
    if (path.isEmpty() || path.contains(QChar(0))) return;
    m_queued.append(path);
    if (!m_bDeliverySet) {
        m_bDeliverySet = true;
        QTimer::singleShot(0, this, &CSingleInstance::Deliver);
    }
}
