#pragma once
// One desktop program per user: a second start with a file hands the file's
// path to the running program and ends. The running program listens on a local
// socket only its user can reach; what arrives is only ever a path to open.

#include <QObject>
#include <QString>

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

    explicit CSingleInstance(QObject* parent = nullptr);
    ~CSingleInstance() override;

    // The socket name: from the environment when set, else from the user id.
    static QString ServerName();
    // Sends path to a running program; true when it took it.
    static bool HandOff(const QString& path, int timeoutMs = 3000);
    // Starts listening; false when the socket cannot be opened (the program
    // then runs on its own).
    bool Listen();

signals:
    // A second start handed over this path (absolute, as it gave it).
    void fileReceived(const QString& path);

private:
    void OnConnection();
    void OnReadable(QLocalSocket* socket);

    QLocalServer* m_pServer;
};
