/*
 * Listens on a free local port, parses the head of each incoming request and replies with the next
 * scripted answer for its path. A socket's bytes gather in m_Buffers until the blank line that
 * ends the headers; then readRequest records the request, picks the answer and passes it to
 * respond through a timer. Everything runs on signals and timers, so the event loop must keep
 * turning while a test waits for a reply.
 */
#pragma once

// An HTTP/1.1 server on 127.0.0.1 (ephemeral port) that answers each path from a script and
// records every request it saw: path, query and headers. One request per connection.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace TestSupport {

struct HttpAnswer
{
    // The factories below fill the fields by position, so their order matters.
    int status = 200;
    QByteArray body;
    // Extra header lines, "Name: value".
    QList<QByteArray> headers;
    // Answered this long after the request came; the connection stays open meanwhile.
    int delayMs = 0;
    // The body goes in two writes, split here, the second a moment after the first.
    int splitAt = -1;

    static HttpAnswer json(const QByteArray& body, int status = 200) { return HttpAnswer{status, body, {}, 0, -1}; }
    static HttpAnswer basicChallenge()
    {
        return HttpAnswer{401, QByteArray(), {"WWW-Authenticate: Basic realm=\"verification\""}, 0, -1};
    }
    // Not answered while the test runs.
    static HttpAnswer held() { return HttpAnswer{200, "{}", {}, 600000, -1}; }
};

struct HttpRequestSeen
{
    QString path;
    QUrlQuery query;
    // Header names in lower case.
    QMap<QByteArray, QByteArray> headers;
};

class ScriptedHttpServer : public QObject
{
public:
    ScriptedHttpServer()
    {
        // No port is given, so the system picks one; url() reads it back.
        m_Server.listen(QHostAddress::LocalHost);
        connect(&m_Server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, hence the loop.
            while (QTcpSocket* socket = m_Server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { readRequest(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool isListening() const { return m_Server.isListening(); }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_Server.serverPort()).arg(path);
    }

    // The answers to a path, in turn; the last one repeats. Unscripted paths get 404.
    void script(const QString& path, const QList<HttpAnswer>& answers) { m_Script.insert(path, answers); }

    QList<HttpRequestSeen> requests(const QString& path = QString()) const
    {
        QList<HttpRequestSeen> seen;
        // A null path matches every request; an empty but non-null one is compared like any other.
        for (const HttpRequestSeen& request : m_Requests)
            if (path.isNull() || request.path == path)
                seen << request;
        return seen;
    }

private:
    void readRequest(QTcpSocket* socket)
    {
        QByteArray& buffer = m_Buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        // The head may arrive in pieces; what came so far stays buffered for the next readyRead.
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        m_Buffers.remove(socket);
        // For "GET /a?x=1 HTTP/1.1" the target is "/a?x=1", mark is 2, the path "/a" and the query
        // "x=1".
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        const QByteArray target = first.value(1);
        const int mark = target.indexOf('?');
        HttpRequestSeen request;
        request.path = QString::fromUtf8(mark < 0 ? target : target.left(mark));
        if (mark >= 0)
            request.query = QUrlQuery(QString::fromUtf8(target.mid(mark + 1)));
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        m_Requests << request;
        // Chosen on arrival, not when the delay ends, so a slow answer still uses up its turn.
        const HttpAnswer answer = nextAnswer(request.path);
        const QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(answer.delayMs, socket, [this, guarded, answer] {
            if (guarded)
                respond(guarded, answer);
        });
    }

    HttpAnswer nextAnswer(const QString& path)
    {
        QList<HttpAnswer>& answers = m_Script[path];
        if (answers.isEmpty())
            return HttpAnswer{404, QByteArray(), {}, 0, -1};
        // Answers 503 then 200 give 503, 200, 200 and so on: the last is never taken out.
        return answers.size() > 1 ? answers.takeFirst() : answers.first();
    }

    static void respond(QTcpSocket* socket, const HttpAnswer& answer)
    {
        // Content-Length counts the whole body even when it is split, so the client knows more is
        // coming after the first part.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n"
                          "Content-Type: application/json\r\nContent-Length: "
                          + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n";
        for (const QByteArray& header : answer.headers)
            head += header + "\r\n";
        head += "\r\n";
        if (answer.splitAt < 0) {
            socket->write(head + answer.body);
            socket->disconnectFromHost();
            return;
        }
        socket->write(head + answer.body.left(answer.splitAt));
        // Pushes the first part out now, so that it does not wait in Qt's buffer and leave
        // together with the rest.
        socket->flush();
        const QByteArray rest = answer.body.mid(answer.splitAt);
        const QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(100, socket, [guarded, rest] {
            if (!guarded)
                return;
            guarded->write(rest);
            // Closes only after the pending bytes are written.
            guarded->disconnectFromHost();
        });
    }

    QTcpServer m_Server;
    QMap<QString, QList<HttpAnswer>> m_Script;
    QList<HttpRequestSeen> m_Requests;
    QHash<QTcpSocket*, QByteArray> m_Buffers;
};

} // namespace TestSupport
