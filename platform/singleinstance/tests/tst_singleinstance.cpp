/*
 * Tests QtSingleApplication from two sides. Some tests start the probe program as separate
 * processes, learn each one's role from its first output line, and so cover message delivery, a
 * clean quit and the takeover of a stale lock. The others use the application object of this
 * process, which is itself a primary, and write raw bytes to its local server to see which frames
 * are accepted. The probes get a new runtime folder per test, apart from the one main sets up for
 * this process.
 */
#include <QtSingleApplication.h>

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QtEndian>

#include <memory>

namespace {
// A new id per call keeps a test from meeting a primary of another test or data row.
QString uniqueId()
{
    return QStringLiteral("tst-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Writes the frame here rather than through SingleInstanceFrame::encode, so an accidental change
// of the wire format makes a test fail.
QByteArray frameFor(const QString& text)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << text;
    return frame;
}

// Only the length field, so a test can announce a size that the bytes after it do not match.
QByteArray header(quint32 length)
{
    QByteArray h(4, '\0');
    qToBigEndian(length, h.data());
    return h;
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    // Runtime folder shared by the probes of one test, so each test has its own locks.
    std::unique_ptr<QTemporaryDir> m_ChildRuntime;
    // The test object is their parent, but cleanup deletes them after each test instead of leaving
    // them until the end.
    QList<QProcess*> m_Processes;

    QProcess* startProbe(const QStringList& args)
    {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_ChildRuntime->path());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p->setProcessEnvironment(env);
        // Log output on stderr must not mix with stdout, which the tests compare byte for byte.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        m_Processes.append(p);
        p->start(QStringLiteral(SINGLEINSTANCE_PROBE), args);
        return p;
    }

    // Waits for the first output line ("primary" / "secondary").
    static QByteArray firstLine(QProcess* p)
    {
        // A read may bring only part of a line, hence the loop. A time-out or an ended process
        // gives an empty array, which fails the caller's comparison.
        while (!p->canReadLine())
            if (!p->waitForReadyRead(10000))
                return QByteArray();
        return p->readLine();
    }

    QLocalServer* server() const
    {
        return qApp->findChild<QLocalServer*>();
    }

    // With expectDropped the primary has to close the connection without a reply; otherwise this
    // side disconnects, which is what ends an incomplete frame.
    void sendRaw(const QByteArray& bytes, bool expectDropped)
    {
        QLocalSocket socket;
        socket.connectToServer(server()->fullServerName());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(5000));
        if (expectDropped) {
            // The server runs in this thread, so wait through the event loop.
            QSignalSpy closed(&socket, &QLocalSocket::disconnected);
            // If the connection is already closed, no further signal will come and the wait would
            // fail, so the state is checked first.
            if (socket.state() != QLocalSocket::UnconnectedState)
                QVERIFY(closed.wait(5000));
            QCOMPARE(socket.bytesAvailable(), 0); // no ack for a dropped frame
        } else {
            socket.disconnectFromServer();
        }
    }

private slots:
    void init()
    {
        // Runs before each data row too, so rows do not share locks either.
        m_ChildRuntime.reset(new QTemporaryDir);
        QVERIFY(m_ChildRuntime->isValid());
    }

    // Also runs after a failed check, when a primary may still be waiting for a message. The
    // processes must end before the folder with their lock files is removed.
    void cleanup()
    {
        for (QProcess* p : qAsConst(m_Processes)) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        m_Processes.clear();
        m_ChildRuntime.reset();
    }

    void messageArrivesUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("hello");
        QTest::newRow("blanks") << QStringLiteral("  two  blanks and a trailing one ");
        QTest::newRow("non-ASCII") << QString::fromUtf8("grüße 日本 € \xF0\x9F\x98\x80");
        QTest::newRow("empty") << QString();
    }

    // The primary's first line has to arrive before the second probe starts, or chance would
    // decide which of them takes the lock. The sender's exit code 0 means the message was
    // acknowledged.
    void messageArrivesUnchanged()
    {
        QFETCH(QString, text);
        const QString id = uniqueId();
        QProcess* primary = startProbe({id});
        QCOMPARE(firstLine(primary), QByteArray("primary\n"));

        QProcess* secondary = startProbe({id, text});
        QVERIFY(secondary->waitForFinished(10000));
        QCOMPARE(secondary->readAllStandardOutput(), QByteArray("secondary\n"));
        QCOMPARE(secondary->exitStatus(), QProcess::NormalExit);
        QCOMPARE(secondary->exitCode(), 0);

        QVERIFY(primary->waitForFinished(10000));
        QCOMPARE(primary->exitCode(), 0);
        QCOMPARE(QString::fromUtf8(primary->readAllStandardOutput()), text + QLatin1Char('\n'));
    }

    // A clean exit releases the lock: the next start becomes primary and can be reached.
    void nextStartAfterPrimaryQuitBecomesPrimary()
    {
        const QString id = uniqueId();
        QProcess* first = startProbe({id});
        QCOMPARE(firstLine(first), QByteArray("primary\n"));
        QProcess* sender = startProbe({id, QStringLiteral("bye")});
        QVERIFY(sender->waitForFinished(10000));
        QCOMPARE(sender->exitCode(), 0);
        // The old primary must be gone before the next start, which would otherwise come up as
        // secondary.
        QVERIFY(first->waitForFinished(10000));

        QProcess* second = startProbe({id});
        QCOMPARE(firstLine(second), QByteArray("primary\n"));
        QProcess* sender2 = startProbe({id, QStringLiteral("again")});
        QVERIFY(sender2->waitForFinished(10000));
        QCOMPARE(sender2->exitCode(), 0);
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->readAllStandardOutput(), QByteArray("again\n"));
    }

    // A killed primary leaves its lock file and socket behind; both are taken over.
    void staleLockIsTakenOver()
    {
        const QString id = uniqueId();
        QProcess* crashed = startProbe({id});
        QCOMPARE(firstLine(crashed), QByteArray("primary\n"));
        crashed->kill();
        QVERIFY(crashed->waitForFinished(10000));
        // Proves that the kill really left a lock file; without it the test could pass with
        // nothing stale to take over.
        QCOMPARE(QDir(m_ChildRuntime->path()).entryList({QStringLiteral("*.lock")}, QDir::Files).size(), 1);

        QProcess* next = startProbe({id});
        QCOMPARE(firstLine(next), QByteArray("primary\n"));
        QProcess* sender = startProbe({id, QStringLiteral("after crash")});
        QVERIFY(sender->waitForFinished(10000));
        QCOMPARE(sender->exitCode(), 0);
        QVERIFY(next->waitForFinished(10000));
        QCOMPARE(next->readAllStandardOutput(), QByteArray("after crash\n"));
    }

    // The application object here is the primary: its server listens, yet sendMessage must report
    // failure instead of delivering to itself.
    void primaryHasNoOneToSendTo()
    {
        auto* app = qobject_cast<QtSingleApplication*>(qApp);
        QVERIFY(!app->isRunning());
        QVERIFY(server() && server()->isListening());
        QVERIFY(!app->sendMessage(QStringLiteral("x"), 100));
    }

    // Frames from a local peer that must be dropped without a signal; the server keeps serving.
    void badFrameIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("dropped"); // closed by the primary (vs. left incomplete by us)
        // One UTF-16 unit over the limit. Only 4 payload bytes follow, so the refusal has to come
        // from the header alone.
        QTest::newRow("oversize length") << header(QtSingleApplication::MaxMessageBytes + 2) + "abcd" << true;
        // Even, and one below the null marker 0xffffffff, so it is judged as a size.
        QTest::newRow("huge length") << header(0xfffffffeu) << true;
        // All 3 announced bytes are present, which leaves the odd length as the only reason to
        // refuse.
        QTest::newRow("odd length") << header(3) + "abc" << true;
        // 10 bytes announced, 2 sent: incomplete but not malformed, so the primary keeps waiting
        // for the rest.
        QTest::newRow("truncated frame") << header(10) + "ab" << false;
        // The explicit size keeps the zero bytes, which would otherwise end the string at once.
        QTest::newRow("short header") << QByteArray("\x00\x00", 2) << false;
    }

    void badFrameIsIgnored()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, dropped);
        auto* app = qobject_cast<QtSingleApplication*>(qApp);
        QSignalSpy spy(app, &QtSingleApplication::messageReceived);
        sendRaw(bytes, dropped);
        QCoreApplication::processEvents();

        // A good frame afterwards still gets through, so the bad one caused no lasting harm.
        sendRaw(frameFor(QStringLiteral("ok")), false);
        // A count of exactly 1, with the good text, also shows that the bad frame raised no
        // signal.
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("ok"));
    }

    // MaxMessageBytes / 2 characters of two bytes each fill the limit without passing it. sendRaw
    // would not do here, because the socket must stay open for the ack.
    void sizeLimitBoundary()
    {
        auto* app = qobject_cast<QtSingleApplication*>(qApp);
        QSignalSpy spy(app, &QtSingleApplication::messageReceived);
        const QString largest(int(QtSingleApplication::MaxMessageBytes / 2), QLatin1Char('x'));
        QLocalSocket socket;
        socket.connectToServer(server()->fullServerName());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(frameFor(largest));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString().size(), largest.size());
        QTRY_COMPARE(socket.bytesAvailable(), 1); // the ack
    }
};

int main(int argc, char** argv)
{
    // Own runtime folder before the application takes its lock; UTF-8 so argv keeps non-ASCII.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // The fresh UUID means no other process holds this id, so the application becomes the primary
    // that the in-process tests rely on.
    QtSingleApplication app(QStringLiteral("tst-singleinstance-") + QUuid::createUuid().toString(), argc, argv);
    TestSingleInstance test;
    // There is no exec(): the tests spin the event loop themselves whenever the server has to act.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
