#include "Utils/communication_session_ui_helper.h"

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QTest>

class TestCommunicationSessionUiHelper : public QObject
{
    Q_OBJECT

private slots:
    // The line under a call's title, for every core call state and for numbers no state has.
    void callStateTexts_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        const QString calling = QStringLiteral("Calling");
        const QString incoming = QStringLiteral("Incoming Call");
        const QString inCall = QStringLiteral("In a Call");
        const QString onHold = QStringLiteral("On Hold");
        const QString disconnected = QStringLiteral("Disconnected");
        const QList<QPair<int, QString>> table = {
            {-1, disconnected}, {0, disconnected}, {1, calling},   {2, incoming}, {3, inCall},
            {4, calling},       {5, inCall},       {6, disconnected}, {7, onHold}, {8, onHold},
            {9, onHold},        {10, onHold},      {11, calling},  {12, incoming}, {13, disconnected},
            {99, disconnected}};
        for (const auto& row : table)
            QTest::addRow("state %d", row.first) << row.first << row.second;
    }
    void callStateTexts()
    {
        QFETCH(int, state);
        Utils::CommunicationSessionUiHelper helper(nullptr, nullptr, nullptr, nullptr);
        QTEST(helper.getCallStateText(state), "text");
    }

    // Without a window manager no conversation has a window or a state object.
    void withoutWindowManager()
    {
        Utils::CommunicationSessionUiHelper helper(nullptr, nullptr, nullptr, nullptr);
        Zelq::Controllers::CommunicationSession conversation(QStringLiteral("bob@example.test"));
        QVERIFY(!helper.isSessionInWin(&conversation));
        QVERIFY(!helper.getSessionUiData(&conversation));
        QVERIFY(!helper.isSessionInWin(nullptr));
    }
};

QTEST_GUILESS_MAIN(TestCommunicationSessionUiHelper)
#include "tst_communication_session_ui_helper.moc"
