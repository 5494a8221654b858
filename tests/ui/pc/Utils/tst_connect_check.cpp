// What a refused connection and a missing receiver leave in the log.

#include "Utils/connect_check.h"

#include <log_capture.h>

#include <QObject>
#include <QTest>
#include <QTimer>

using TestSupport::LogCapture;

// Checks the text CHECKED_CONNECT logs when no connection is made. That text quotes the macro's
// arguments as written in the source, so renaming m_Missing or rewording a call below changes the
// expected strings.
class TestConnectCheck : public QObject
{
    Q_OBJECT

private slots:
    void refusedConnectionLogsItsText_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("expected");
        QTest::newRow("slot") << 0
                              << "QObject::connect( (m_Missing), (&QTimer::timeout), (this), "
                                 "(&TestConnectCheck::deleteLater) ) failed";
        QTest::newRow("queued") << 1
                                << "QObject::connect( (m_Missing), (&QTimer::timeout), (this), "
                                   "(&TestConnectCheck::deleteLater), Qt::QueuedConnection ) failed";
        // The preprocessor splits macro arguments at commas inside square brackets, so this lambda
        // reaches the macro in several pieces. The log must still show it as one callable.
        QTest::newRow("callable with commas")
            << 2
            << "QObject::connect( (m_Missing), (&QTimer::timeout), (this), "
               "([this, first = 1, second = 2] { setProperty(\"sum\", first + second); }) ) failed";
    }
    void refusedConnectionLogsItsText()
    {
        QFETCH(int, form);
        QFETCH(QString, expected);
        // Qt itself warns about the null sender. The message is expected here, and the test fails
        // if it does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid nullptr parameter")));
        LogCapture log;
        QMetaObject::Connection made;
        switch (form) {
        case 0:
            made = CHECKED_CONNECT(m_Missing, &QTimer::timeout, this, &TestConnectCheck::deleteLater);
            break;
        case 1:
            made = CHECKED_CONNECT(m_Missing, &QTimer::timeout, this, &TestConnectCheck::deleteLater,
                                   Qt::QueuedConnection);
            break;
        default:
            made = CHECKED_CONNECT(m_Missing, &QTimer::timeout, this,
                                   [this, first = 1, second = 2] { setProperty("sum", first + second); });
            break;
        }
        QVERIFY(!made);
        // Comparing the whole list also rules out a second entry.
        QCOMPARE(log.texts(4), QStringList{expected});
    }

    // A missing receiver is named and skipped; no connection is attempted.
    void nullReceiverIsSkipped()
    {
        QTimer timer;
        // Named like a member because the logged text quotes the argument's name.
        QObject* m_Target = nullptr;
        LogCapture log;
        const QMetaObject::Connection made = CHECKED_CONNECT(&timer, &QTimer::timeout, m_Target, &QObject::deleteLater);
        QVERIFY(!made);
        QCOMPARE(log.texts(4),
                 QStringList{"(m_Target) failed. Signal receiver must not be NULL because it causes a crash."});
    }

private:
    // Stays null throughout, so each connect that uses it as sender is refused.
    QTimer* m_Missing = nullptr;
};

// Timers and plain objects need no GUI application, so a core application is enough.
QTEST_GUILESS_MAIN(TestConnectCheck)
#include "tst_connect_check.moc"
