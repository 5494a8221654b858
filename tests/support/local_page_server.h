/*
 * Answers over plain HTTP from the event loop, whatever path is asked for, and closes each
 * connection after its reply. Events must keep running in the server's thread while a page loads.
 */
#pragma once

// Serves one HTML page to every request on 127.0.0.1 while it lives.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace TestSupport {

class LocalPageServer : public QObject
{
public:
    explicit LocalPageServer(const QByteArray& html) : m_Html(html)
    {
        // With no port given the system picks a free one, which url() reads back.
        m_Server.listen(QHostAddress::LocalHost);
        connect(&m_Server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* socket = m_Server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // One page for every request; the header block is all a browser sends here.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // The length counts bytes, not characters: a UTF-8 é adds 2.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                                  + QByteArray::number(m_Html.size()) + "\r\nConnection: close\r\n\r\n" + m_Html);
                    // Closes only after the pending bytes are written.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    bool isListening() const { return m_Server.isListening(); }
    QString url(const QString& path = QStringLiteral("/")) const
    {
        // The path goes in last, so an escape such as %20 in it is not taken for a place marker.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_Server.serverPort()).arg(path);
    }

private:
    QTcpServer m_Server;
    QByteArray m_Html;
};

} // namespace TestSupport
