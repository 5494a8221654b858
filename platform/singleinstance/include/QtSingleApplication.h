#pragma once

#include "SingleInstanceFrame.h"

#include <QApplication>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One running instance per id and user. The first process takes a lock file in the
// runtime folder and listens on a user-only local socket; later processes find the
// lock held, report isRunning() and hand their message to the first one.
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(const QString& id, int& argc, char** argv);
    ~QtSingleApplication() override;

    QString id() const;
    // True when another process holds the lock for this id.
    bool isRunning() const;
    // Sends text to the running instance; true once it acknowledged receipt.
    bool sendMessage(const QString& text, int timeoutMs = 5000);

    // Largest encoded message (UTF-16 bytes) the primary accepts.
    static constexpr quint32 MaxMessageBytes = SingleInstanceFrame::MaxMessageBytes;

signals:
    void messageReceived(const QString& text);

private:
    void startServer();
    void onNewConnection();
    void readFrame(QLocalSocket* socket);

    QString m_Id;
    QString m_BaseName;
    QLockFile* m_Lock = nullptr;
    QLocalServer* m_Server = nullptr;
    bool m_Running = false;
};
