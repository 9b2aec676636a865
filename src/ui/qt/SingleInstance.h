#pragma once
// One desktop program per user: a second start with a file hands the file's
// path to the running program and ends. The running program listens on a local
// socket only its user can reach; what arrives is only ever a path to open.
// Paths are queued and handed on after the socket handler returns, a batch at
// a time and never while the previous batch is still being opened (an error
// box there runs events), so no number of hand-offs nests. A connection that
// has not sent its whole message within two seconds is dropped, at most 16 are
// open at once, and the server listens again if it ever stops.

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// The environment variable that names the socket instead of the user's own
// name (so a test's programs never meet the user's).
inline constexpr const char* kInstanceNameVariable = "KORV_INSTANCE_NAME";

class CSingleInstance : public QObject {
    Q_OBJECT

public:
    // The longest message accepted: one path, in UTF-8.
    static constexpr qint64 kMaxMessage = 64 * 1024;
    // How long a connection may take to send its message, in milliseconds.
    static constexpr int kMessageTimeoutMs = 2000;
    // Connections served at once; a further one is closed at once.
    static constexpr int kMaxConnections = 16;

    explicit CSingleInstance(QObject* parent = nullptr);
    ~CSingleInstance() override;

    // The socket name: from the environment when set, else from the user id.
    static QString ServerName();
    // Sends path to a running program; true when it took it.
    static bool HandOff(const QString& path, int timeoutMs = 3000);
    // Starts listening; false when the socket cannot be opened (the program
    // then runs on its own).
    bool Listen();

    // Connections open now (for tests).
    int OpenConnections() const { return m_nOpen; }
    bool IsListening() const;
    // Stops listening, as the server does after an error accepting a connection.
    void StopListeningForTest();

signals:
    // Second starts handed over these paths (absolute, as they gave them), in order.
    void filesReceived(const QStringList& paths);

private:
    void OnConnection();
    void OnReadable(QLocalSocket* socket);
    // Hands the queued paths on, unless a batch is being handed on already.
    void Deliver();
    // Listens again when the server stopped (as it does after an accept error).
    void KeepListening();

    QLocalServer* m_pServer;
    QStringList m_queued;
    bool m_bDelivering = false;
    bool m_bDeliverySet = false;
    int m_nOpen = 0;
    bool m_bListened = false; // listening once succeeded: keep listening
};
