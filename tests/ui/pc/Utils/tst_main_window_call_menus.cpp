// A running call's menus in the main window of the running application, opened with the mouse as
// the user opens them: the call's entry of the Communications menu and the "More" menu of the
// call's row among the active communications.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>

#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <main_window_root.h>
#include <manual_time.h>
#include <menu_bar_view.h>
#include <qt_warnings.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <visual_items.h>
#include <window_context_menu.h>

#include <QPointer>
#include <QQuickItem>
#include <QTest>

using TestSupport::AppCallSession;
using TestSupport::findVisualItem;
using TestSupport::MenuBarView;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Utils::CommsUIDefs;
using Utils::CommunicationSessionUiData;
using Zelq::Controllers::CommunicationSession;

namespace {
namespace Key = Zelq::Configuration;

// A contact of the tests' account seed, and a number that is no one's in it.
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kUnknownNumber = QStringLiteral("5550177");

const QString kCommunications = QStringLiteral("Communications");
const QString kAddToContacts = QStringLiteral("Add to Contacts");

// Conversations as tabs of the main window; audio and video calls, chats; an audio call opens
// no view by itself, so its controls are in its row.
QMap<int, QVariant> configuration()
{
    return {{Key::KWindowPolicy, QStringLiteral("never")}, {Key::KAudioCallsEnabled, true},
            {Key::KDefaultCallTypeChoice, true},           {Key::KChatEnabled, true},
            {Key::KOpenUiForAudioCall, false}};
}

// An audio call from the party, answered; the main window shown and active.
struct RunningCall
{
    RunningCall(ZULKApplication* app, const QString& from) : app(app), fixture(app, configuration())
    {
        QPointer<CommunicationSession> rung = fixture.ring(from, {}, &id);
        clock.advance(0);
        if (!rung || !fixture.answerFromActions(rung))
            return;
        clock.advance(simService()->timing().serverRoundTrip);
        if (QTest::qWaitFor([rung] { return !rung || rung->callActive(); }))
            conversation = rung;
    }

    bool show() const { return conversation && TestSupport::showActiveMainWindow(main(), {1400, 900}); }
    QML::MainWindow* main() const { return app->mainWindow(); }
    CommunicationSessionUiData* uiData() const { return conversation ? fixture.comms()->getUiData(conversation) : nullptr; }
    // The call's entry of the Communications menu, as the user reads it.
    QStringList callMenuPath() const
    {
        return {kCommunications, uiData() ? uiData()->getTitle() : QString()};
    }
    // The shown entries of the call's sub-menu, opened with the mouse and closed again.
    QStringList callMenuEntries(MenuBarView& bar) const
    {
        if (!bar.open(callMenuPath()))
            return {QStringLiteral("(not opened)")};
        const QStringList entries = bar.shownTexts();
        return bar.close() ? entries : QStringList{QStringLiteral("(not closed)")};
    }
    bool ended() const
    {
        const QVariantMap calls = simService()->snapshot().value(QStringLiteral("parts")).toMap()
                                      .value(QStringLiteral("calls")).toMap().value(QStringLiteral("calls")).toMap();
        return calls.value(id).toMap().value(QStringLiteral("ended")).toBool();
    }

    ZULKApplication* app;
    AppCallSession fixture;
    TestSupport::ManualTime clock;
    QString id;
    QPointer<CommunicationSession> conversation;
};

// The shown texts of the window's open context menu, without accelerator marks, once drawn.
QStringList contextMenuEntries(QQuickWindow* window)
{
    QObject* menu = TestSupport::windowContextMenu(window);
    if (!menu || !QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }))
        return {QStringLiteral("(not opened)")};
    QStringList texts;
    for (QQuickItem* item : MenuBarView::items(menu))
        if (item && item->isVisible())
            texts << item->property("text").toString().remove(QLatin1Char('&'));
    return texts;
}

} // namespace

class TestMainWindowCallMenus : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // The running call's entry of the Communications menu offers what a running call offers,
    // its tab never opened: End Call and Start Video, not Audio Call or Video Call. Opened
    // from that menu, the tab starts the conversation's chat, so Chat goes; nothing else
    // changes.
    void runningCallOffersItsEntriesWithOrWithoutItsTab()
    {
        TestSupport::QtWarningCollector warnings;
        RunningCall c(app, kInes);
        QVERIFY(c.show());
        QCOMPARE(c.uiData()->getUiShowMode(), CommsUIDefs::NoUiShown);
        MenuBarView bar(c.main());
        const QStringList before = c.callMenuEntries(bar);
        for (const QString& offered : {QStringLiteral("End Call"), QStringLiteral("Start Video"),
                                       QStringLiteral("Hold Call"), QStringLiteral("Chat")})
            QVERIFY2(before.contains(offered), qPrintable(offered + QLatin1String(": ") + before.join(',')));
        for (const QString& absent : {QStringLiteral("Audio Call"), QStringLiteral("Video Call")})
            QVERIFY2(!before.contains(absent), qPrintable(absent + QLatin1String(": ") + before.join(',')));

        QVERIFY(bar.choose(c.callMenuPath(), QStringLiteral("Open Tab")));
        QTRY_COMPARE(c.uiData()->getUiShowMode(), CommsUIDefs::ShownInTab);
        QTRY_VERIFY(c.uiData()->isActiveTab());
        QVERIFY(c.conversation->chatActive());
        QStringList expected = before;
        expected.removeAll(QStringLiteral("Chat"));
        QTRY_COMPARE(c.callMenuEntries(bar), expected);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // End Call pressed once in the call's entry of the Communications menu ends the call in
    // the service, its tab never opened.
    void endCallEndsTheCall()
    {
        RunningCall c(app, kInes);
        QVERIFY(c.show());
        MenuBarView bar(c.main());
        simService()->clearRequests();
        QVERIFY(bar.choose(c.callMenuPath(), QStringLiteral("End Call")));
        QTRY_VERIFY(c.ended());
        const QList<QVariantMap> ends = requestsNamed(QStringLiteral("call.end"));
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().value(QStringLiteral("id")).toString(), c.id);
        QTRY_VERIFY(!c.conversation || !c.conversation->getCall());
    }

    // Add to Contacts is offered for a caller who is not in the contact list, and only then:
    // in the call's entry of the Communications menu and in the "More" menu of its row.
    void addToContactsOnlyForSomeoneNotInTheList_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("offered");
        QTest::newRow("a contact") << kInes << false;
        QTest::newRow("a number of no contact") << kUnknownNumber << true;
    }
    void addToContactsOnlyForSomeoneNotInTheList()
    {
        QFETCH(QString, caller);
        QFETCH(bool, offered);
        RunningCall c(app, caller);
        QVERIFY(c.show());
        MenuBarView bar(c.main());
        const QStringList barEntries = c.callMenuEntries(bar);
        QVERIFY2(barEntries.contains(QStringLiteral("End Call")), qPrintable(barEntries.join(',')));
        QVERIFY2(barEntries.contains(kAddToContacts) == offered, qPrintable(barEntries.join(',')));

        QQuickItem* root = c.main()->contentItem();
        QQuickItem* more = nullptr;
        QTRY_VERIFY((more = findVisualItem(findVisualItem(root, QStringLiteral("activeCallControls")),
                                           QStringLiteral("callControlMore"))));
        QTRY_VERIFY(TestSupport::activeRowsSettled(root));
        QVERIFY(TestSupport::clickItem(more));
        const QStringList moreEntries = contextMenuEntries(c.main());
        QVERIFY2(moreEntries.contains(QStringLiteral("Show Tab")), qPrintable(moreEntries.join(',')));
        QVERIFY2(moreEntries.contains(kAddToContacts) == offered, qPrintable(moreEntries.join(',')));
        QObject* menu = TestSupport::windowContextMenu(c.main());
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        QTRY_VERIFY(!menu->property("opened").toBool());
    }

    // "Set Audio Device" of the row's "More" menu opens its two devices with the one in use
    // checked; choosing the other switches the call's audio to it.
    void moreMenuSwitchesTheAudioDevice()
    {
        TestSupport::QtWarningCollector warnings;
        RunningCall c(app, kInes);
        QVERIFY(c.show());
        Zelq::MediaEngine::IMediaHandlerAudio* audio = c.fixture.session()->callController()->GetMediaHandlerAudio();
        QVERIFY(audio);
        TestSupport::simCalls().setUsingHeadset(true);
        QTRY_VERIFY(audio->isUsingHeadset());
        QQuickItem* root = c.main()->contentItem();
        QQuickItem* more = nullptr;
        QTRY_VERIFY((more = findVisualItem(findVisualItem(root, QStringLiteral("activeCallControls")),
                                           QStringLiteral("callControlMore"))));
        QTRY_VERIFY(TestSupport::activeRowsSettled(root));
        QVERIFY(TestSupport::clickItem(more));

        QObject* devices = TestSupport::openContextSubMenu(c.main(), QStringLiteral("Set Audio Device"));
        QVERIFY(devices);
        QStringList marks;
        for (QQuickItem* item : MenuBarView::items(devices))
            if (item && item->isVisible())
                marks << item->property("text").toString() + (item->property("checked").toBool() ? "*" : "");
        QCOMPARE(marks, (QStringList{QStringLiteral("Headset*"), QStringLiteral("Speakers")}));
        QVERIFY(TestSupport::chooseFromMenu(devices, QStringLiteral("Speakers")));
        QTRY_VERIFY(!audio->isUsingHeadset());
        QObject* menu = TestSupport::windowContextMenu(c.main());
        QTRY_VERIFY(!menu->property("opened").toBool());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestMainWindowCallMenus, ZULKApplication, Initialized)
#include "tst_main_window_call_menus.moc"
