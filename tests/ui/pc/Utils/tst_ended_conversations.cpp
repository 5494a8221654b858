// Conversations that end or are closed while the program still shows them. Closing one from
// its window or its tab frees its state object, views, models and media. Run under the
// sanitizer build as well, where a holder that reads an object after its deletion is a use
// after free.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <visual_items.h>

#include "Models/Chat/message_model.h"
#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Controllers/Search/DirectorySynchronizer.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QPointer>
#include <QQuickItem>
#include <QTest>

using TestSupport::AppCallSession;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;
using UiData = Utils::CommunicationSessionUiData;
using Zelq::Controllers::Search::ContactSyncResult;

namespace {

const QString kPeer = QStringLiteral("ada@example.test");

// Configuration: conversations in windows of their own ("always") or in the main window's tabs,
// audio calls with a conversation view of their own, the party looked up in the directory.
QMap<int, QVariant> configuration(bool inWindow)
{
    QMap<int, QVariant> values{{Zelq::Configuration::KAudioCallsEnabled, true},
                               {Zelq::Configuration::KOpenUiForAudioCall, true},
                               {Zelq::Configuration::KDirectorySync, QStringLiteral("automatic")}};
    if (inWindow)
        values.insert(Zelq::Configuration::KWindowPolicy, QStringLiteral("always"));
    return values;
}

Session* conversationWith(AppCallSession& fixture, const QString& peer)
{
    Zelq::Controllers::CommsSessionController* comms = fixture.session()->commsSessionController();
    Session* found = nullptr;
    const bool made = QTest::qWaitFor([&] {
        found = comms->getSession(peer) ? comms->getSession(peer) : comms->getChatSession(peer);
        return found && fixture.comms()->getUiData(found);
    });
    return made ? found : nullptr;
}

// A conversation of the kind with kPeer, opened and shown; null when a step fails.
Session* openConversation(AppCallSession& fixture, TestSupport::ManualTime& clock, const QString& kind)
{
    Session* conversation = nullptr;
    if (kind == QLatin1String("call")) {
        conversation = fixture.ring(kPeer);
        clock.advance(0);
        if (!conversation || !fixture.answerFromActions(conversation))
            return nullptr;
        clock.advance(simService()->timing().serverRoundTrip);
    } else {
        if (kind == QLatin1String("chat"))
            simService()->incomingChat(kPeer, QStringLiteral("Hello"));
        else
            simService()->incomingShare(kPeer);
        clock.advance(simService()->timing().shareStart);
        conversation = conversationWith(fixture, kPeer);
        if (!conversation)
            return nullptr;
        fixture.comms()->showCommsUi(conversation, true);
    }
    return conversation;
}

// The close button of the conversation's tab in the main window, shown.
QQuickItem* tabCloseButton(QQuickWindow* main, QObject* uiData)
{
    for (QQuickItem* tab : TestSupport::itemsNamed(main->contentItem(), QStringLiteral("communicationTab")))
        if (tab->property("tabData").value<QObject*>() == uiData)
            return TestSupport::findVisualItem(tab, QStringLiteral("tabCloseButton"));
    return nullptr;
}

} // namespace

class TestEndedConversations : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // A conversation closed from its window or from its tab's close button: the conversation,
    // its state object, window, message model, call or share and its party's directory lookup
    // are deleted, and nothing of it is left in the main window's tabs.
    void closingFreesTheConversation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inWindow");
        for (const char* kind : {"call", "chat", "share"}) {
            QTest::addRow("%s in a window", kind) << QString::fromLatin1(kind) << true;
            QTest::addRow("%s in a tab", kind) << QString::fromLatin1(kind) << false;
        }
    }
    void closingFreesTheConversation()
    {
        QFETCH(QString, kind);
        QFETCH(bool, inWindow);
        TestSupport::QtWarningCollector warnings;
        AppCallSession fixture(app, configuration(inWindow));
        // Closing a call ends it without asking.
        fixture.userSetting(Zelq::Setting::AskBeforeEndingCommunication)->set(false);
        TestSupport::ManualTime clock;
        QPointer<Session> conversation = openConversation(fixture, clock, kind);
        QVERIFY(conversation);
        QPointer<UiData> uiData = fixture.comms()->getUiData(conversation);
        QVERIFY(uiData);
        QTRY_COMPARE(uiData->getUiShowMode(), inWindow ? Utils::CommsUIDefs::ShownInWindow : Utils::CommsUIDefs::ShownInTab);
        QTRY_VERIFY(uiData->getMessageModel() || kind != QLatin1String("chat"));
        QPointer<Models::Chat::MessageModel> messages = uiData->getMessageModel();
        QPointer<QObject> media = kind == QLatin1String("call")    ? static_cast<QObject*>(conversation->getCall())
                                  : kind == QLatin1String("share") ? static_cast<QObject*>(conversation->getShare())
                                                                   : nullptr;
        QVERIFY(media || kind == QLatin1String("chat"));
        Models::TabbedCommunicationsModel* tabs = fixture.comms()->getTabbedCommunicationsModel();
        const int tabsBefore = tabs->rowCount();

        QPointer<QML::CommunicationsWindow> window;
        if (inWindow) {
            QTRY_VERIFY((window = fixture.comms()->getWindow(conversation)));
            QVERIFY(QTest::qWaitForWindowExposed(window.data()));
            window->close();
        } else {
            QML::MainWindow* main = app->mainWindow();
            main->show();
            QVERIFY(QTest::qWaitForWindowExposed(main));
            QQuickItem* close = nullptr;
            QTRY_VERIFY((close = tabCloseButton(main, uiData)) && TestSupport::settledInPlace(close));
            QVERIFY(TestSupport::clickItem(close));
        }

        QTRY_VERIFY(!conversation);
        QTRY_VERIFY(!uiData && !window && !messages && !media);
        // A caller is looked up; the answer went with its asker.
        QCOMPARE(requestsNamed(QStringLiteral("search.requestContactSync")).isEmpty(), kind != QLatin1String("call"));
        QTRY_VERIFY(fixture.session()->directorySynchronizer()->findChildren<ContactSyncResult*>().isEmpty());
        QCOMPARE(tabs->rowCount(), inWindow ? tabsBefore : tabsBefore - 1);
        QVERIFY(fixture.comms()->getUiDatas().isEmpty());
        QCOMPARE(requestsNamed(QStringLiteral("comms.close")).size(), 1);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestEndedConversations, ZULKApplication, Initialized)

#include "tst_ended_conversations.moc"
