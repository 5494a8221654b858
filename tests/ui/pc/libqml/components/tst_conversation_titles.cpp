// Conversation titles and call states as the running client shows them: in the main window's
// list of active conversations and in the header of a conversation's own window.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <visual_items.h>

#include "Providers/factory.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Zelq/Actions/CallServicesEnabler.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Service.h>

#include <QQuickItem>
#include <QTest>
#include <sim_part.h>

using TestSupport::AppCallSession;
using TestSupport::findVisualItem;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;

namespace {
// A contact of the test account, by the seed's address and display name.
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kInesName = QStringLiteral("Ines Lindqvale");
const QString kRoom = QStringLiteral("titles@conference.kestrov.invalid");
// Stand for the service's codes in the rows; the test puts the enabler's codes in.
const QString kRetrieveCode = QStringLiteral("<retrieve code>");
const QString kPullCode = QStringLiteral("<pull code>");

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// The running client with conversations opening in windows of their own, audio calls too.
struct TitleViews
{
    explicit TitleViews(ZULKApplication* app)
        : app(app)
        , fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                        {Zelq::Configuration::KAudioCallsEnabled, true},
                        {Zelq::Configuration::KOpenUiForAudioCall, true}})
    {
    }
    Zelq::Actions::CallServicesEnabler* codes() const
    {
        Providers::Factory* factory = app->getProvidersFactory();
        return factory ? factory->getCallServicesEnabler() : nullptr;
    }
    Session* make(const QString& jid, const QVariantMap& opts) const
    {
        if (TestSupport::simConversations().createConversation(jid, opts).isEmpty())
            return nullptr;
        for (Session* made : fixture.session()->commsSessionController()->getSessions())
            if (made->jid() == jid)
                return made;
        return nullptr;
    }
    // The main window's row of the conversation, found by its title.
    QQuickItem* mainRowName() const
    {
        QQuickItem* root = app->mainWindow() ? app->mainWindow()->contentItem() : nullptr;
        QQuickItem* row = findVisualItem(root, QStringLiteral("activeCommunication"));
        return row ? findVisualItem(row, QStringLiteral("activeCommunicationName")) : nullptr;
    }
    QQuickItem* mainRowState() const
    {
        QQuickItem* root = app->mainWindow() ? app->mainWindow()->contentItem() : nullptr;
        QQuickItem* row = findVisualItem(root, QStringLiteral("activeCommunication"));
        return row ? findVisualItem(row, QStringLiteral("activeCommunicationState")) : nullptr;
    }
    QQuickItem* inWindow(Session* conversation, const QString& name) const
    {
        QML::CommunicationsWindow* window = conversation ? fixture.comms()->getWindow(conversation) : nullptr;
        return window ? findVisualItem(window->contentItem(), name) : nullptr;
    }

    TestSupport::QtWarningCollector warnings;
    ZULKApplication* app;
    AppCallSession fixture;
};
} // namespace

class TestConversationTitles : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // Each kind of conversation named in the main window's list and in its window's header.
    void titlesInTheViews_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<QString>("title");
        const int audio = CallBasePtr::Audio;
        QTest::newRow("call to the retrieve code") << kRetrieveCode << QVariantMap{{"call", audio}} << "Retrieve Parked Call";
        QTest::newRow("call to the pull code") << kPullCode << QVariantMap{{"call", audio}} << "Pull Call";
        QTest::newRow("consultation call") << kInes << QVariantMap{{"call", audio}, {"associatedFirstCall", true}}
                                           << "Transfer Call: " + kInesName;
        QTest::newRow("another user's room")
            << kRoom << QVariantMap{{"kind", "myRoom"}, {"contact", kInes}, {"chat", true}} << "Room (" + kInesName + ")";
        QTest::newRow("owned broadcast")
            << kRoom
            << QVariantMap{{"kind", "group"}, {"chat", true}, {"broadcast", true}, {"subject", "News"}, {"owner", true}}
            << "News (Owner)";
    }
    void titlesInTheViews()
    {
        QFETCH(QString, jid);
        QFETCH(QVariantMap, opts);
        QFETCH(QString, title);
        TitleViews views(app);
        QVERIFY(views.fixture.session());
        QVERIFY(views.codes());
        const QString retrieve = views.codes()->getRetrieveCallParkCode();
        const QString pull = views.codes()->getCallPullCode();
        QVERIFY(!retrieve.isEmpty() && !pull.isEmpty());
        const QString dialled = jid == kRetrieveCode ? retrieve : jid == kPullCode ? pull : jid;
        // A call's party is the address dialled.
        if (opts.contains("call") && !opts.contains("contact"))
            opts.insert("contact", dialled);
        Session* conversation = views.make(dialled, opts);
        QVERIFY(conversation);
        QTRY_COMPARE(textOf(views.mainRowName()), title);
        QTRY_COMPARE(textOf(views.inWindow(conversation, QStringLiteral("conversationTitle"))), title);
        QVERIFY2(views.warnings.lines().isEmpty(), qPrintable(views.warnings.lines().join(QLatin1Char('\n'))));
    }

    // A call's state reads the same in the list and in its window, and follows the call.
    void callStateInTheViews()
    {
        TitleViews views(app);
        QVERIFY(views.fixture.session());
        Session* conversation = views.make(kInes, {{"call", int(CallBasePtr::Audio)}, {"contact", kInes}});
        QVERIFY(conversation);
        TestSupport::simCalls().setCallState(kInes, CallBasePtr::Connected);
        QTRY_COMPARE(textOf(views.inWindow(conversation, QStringLiteral("callStateText"))), QStringLiteral("In a Call"));
        QTRY_VERIFY(textOf(views.mainRowState()).startsWith(QStringLiteral("In a Call")));
        TestSupport::simCalls().setCallState(kInes, CallBasePtr::RemoteHold);
        QTRY_COMPARE(textOf(views.inWindow(conversation, QStringLiteral("callStateText"))), QStringLiteral("On Hold"));
        QTRY_VERIFY(textOf(views.mainRowState()).startsWith(QStringLiteral("On Hold")));
        // A consultation call's title changes in the window when the call becomes one.
        TestSupport::simConversations().setHasAssociatedFirstCall(kInes, true);
        QTRY_COMPARE(textOf(views.inWindow(conversation, QStringLiteral("conversationTitle"))),
                     QStringLiteral("Transfer Call: ") + kInesName);
        QTRY_COMPARE(textOf(views.mainRowName()), QStringLiteral("Transfer Call: ") + kInesName);
        QVERIFY2(views.warnings.lines().isEmpty(), qPrintable(views.warnings.lines().join(QLatin1Char('\n'))));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestConversationTitles, ZULKApplication, Initialized)

#include "tst_conversation_titles.moc"
