// A chat started on the running application opens in a window of its own, where the user
// writes to the peer and reads the answer, as a new user meets it.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <visual_items.h>

#include "Utils/communications_window_manager.h"
#include "libqml/components/communications_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Simulation/Service.h>

#include <QQuickItem>
#include <QTest>

using TestSupport::AppCallSession;
using TestSupport::findVisualItem;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");

QString plainTextOf(QQuickItem* textEdit)
{
    QString text;
    if (textEdit)
        QMetaObject::invokeMethod(textEdit, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                  Q_ARG(int, textEdit->property("length").toInt()));
    return text;
}

// The newest row of the history.
QQuickItem* lastRow(QQuickItem* ui)
{
    QQuickItem* list = ui ? findVisualItem(ui, QStringLiteral("history")) : nullptr;
    const int count = list ? list->property("count").toInt() : 0;
    QQuickItem* row = nullptr;
    if (count > 0)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, count - 1));
    return row;
}
} // namespace

class TestConversationChatApp : public QObject
{
    Q_OBJECT

public:
    ZULKApplication* app = nullptr;

private slots:
    void chatInItsOwnWindow()
    {
        TestSupport::QtWarningCollector warnings;
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KChatEnabled, true}});
        QVERIFY(fixture.session());

        QVERIFY(!simService()->createConversation(kPeer, {{QStringLiteral("chat"), true}}).isEmpty());

        Zelq::Controllers::CommunicationSession* conversation =
            fixture.session()->commsSessionController()->getSession(kPeer);
        QVERIFY(conversation);
        QML::CommunicationsWindow* window = nullptr;
        QTRY_VERIFY((window = fixture.comms()->getWindow(conversation)));
        QTRY_VERIFY(window->isVisible());
        QQuickItem* ui = nullptr;
        QTRY_VERIFY((ui = window->contentItem()->findChild<QQuickItem*>(QStringLiteral("communicationUi")))
                    && ui->property("usedInCommsWindow").toBool());
        QQuickItem* input = ui->findChild<QQuickItem*>(QStringLiteral("chatMessageInput"));
        QVERIFY(input);
        QTRY_VERIFY(input->isVisible() && input->isEnabled());
        QQuickItem* text = input->findChild<QQuickItem*>(QStringLiteral("messageTextArea"));
        QVERIFY(text);
        window->requestActivate();
        text->forceActiveFocus();
        QTRY_VERIFY(text->hasActiveFocus());
        simService()->clearRequests();

        for (const QChar c : QStringLiteral("See you at noon"))
            QTest::keyClick(window, c.toLatin1());
        QTest::keyClick(window, Qt::Key_Return);

        QCOMPARE(requestsNamed(QStringLiteral("chat.send")).size(), 1);
        QTRY_COMPARE(plainTextOf(findVisualItem(lastRow(ui), QStringLiteral("messageText"))),
                     QStringLiteral("See you at noon"));

        simService()->incomingMessage(kPeer, kPeer, QStringLiteral("Noon it is"));

        QTRY_COMPARE(plainTextOf(findVisualItem(lastRow(ui), QStringLiteral("messageText"))),
                     QStringLiteral("Noon it is"));
        QQuickItem* name = findVisualItem(lastRow(ui), QStringLiteral("nameLabel"));
        QQuickItem* time = findVisualItem(lastRow(ui), QStringLiteral("timeLabel"));
        QVERIFY(name && name->isVisible());
        QVERIFY(time && time->isVisible());
        QVERIFY(!name->property("text").toString().isEmpty());
        QVERIFY(!time->property("text").toString().isEmpty());
        QCOMPARE(warnings.lines().join(QLatin1Char('\n')), QString());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestConversationChatApp, ZULKApplication, Initialized)

#include "tst_conversation_chat_app.moc"
