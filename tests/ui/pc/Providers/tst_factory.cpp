/*
 * Checks what a Providers::Factory and its ConfigXML make of a simulated signed-in session: flags
 * read from numbered configuration keys, helpers that exist only under certain settings, and votes
 * that enable or disable actions. A ConfiguredSession signs in with a map of keys and, where a
 * case needs them, named parts such as "media" or "presence"; the factory or provider under test
 * is then built on that session. The session is declared first in these tests, so it outlives what
 * points to it. Changes made later through the simulated session or status must reach the objects
 * already built. One client and one temporary data directory serve the whole run.
 */
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Providers/profile_picture_helper.h"
#include "Providers/provider_configuration.h"
#include "Providers/scrape_preview_provider.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/presence_helper.h"
#include "Utils/url_loader.h"
#include "Utils/vesto_url_loader.h"

#include <configured_session.h>
#include <env_guard.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::ConfiguredSession;
using TestSupport::simService;
using Config = QMap<int, QVariant>;

namespace {
// Takes the contacts manager from the same session, so the session must not be null. The factory
// gets no parent; the unique_ptr alone owns it.
std::unique_ptr<Providers::Factory> makeFactory(Zelq::Sessions::SessionManagerBase* session)
{
    return std::make_unique<Providers::Factory>(session, session->contactsManager(), nullptr);
}
} // namespace

class TestFactory : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. The variable is pointed at the temporary directory before
    // the client is created, so that the client never starts with the user's own data directory.
    void initTestCase()
    {
        m_DataHome = std::make_unique<TestSupport::EnvGuard>("XDG_DATA_HOME", QFile::encodeName(m_Data.path()));
        m_Client = std::make_unique<TestSupport::SimClient>();
    }
    // Drops the client while the environment guard and the directory still exist; those two go
    // later, with the test object.
    void cleanupTestCase() { m_Client.reset(); }

    // A row sets only the keys its property depends on, names the property as text and gives the
    // value expected from it.
    void configurationFlags_data()
    {
        QTest::addColumn<Config>("configuration");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        // Key 114 is text mapped to a number: "talk-first" gives 1, "blind" 2 and "full" 3. The
        // match is exact, so "Talk-First" gives 0, the same as an empty text.
        QTest::newRow("talk-first") << Config{{114, "talk-first"}} << "callTransferType" << QVariant(1);
        QTest::newRow("blind") << Config{{114, "blind"}} << "callTransferType" << QVariant(2);
        QTest::newRow("full") << Config{{114, "full"}} << "callTransferType" << QVariant(3);
        QTest::newRow("letter case") << Config{{114, "Talk-First"}} << "callTransferType" << QVariant(0);
        QTest::newRow("empty transfer") << Config{{114, ""}} << "callTransferType" << QVariant(0);
        QTest::newRow("playing file") << Config{{126, true}} << "playingFileIntoCall" << QVariant(true);
        QTest::newRow("offline indicator") << Config{{161, true}} << "offlineMsgIndicatorEnabled" << QVariant(true);
        QTest::newRow("bridge") << Config{{106, true}} << "conferenceBridgeAutoDetect" << QVariant(true);
        QTest::newRow("yrv") << Config{{96, true}} << "roomsUseYRV" << QVariant(true);
        QTest::newRow("moderator") << Config{{108, true}} << "conferenceModeratorControls" << QVariant(true);
        QTest::newRow("presence") << Config{{12, true}} << "presenceEnabled" << QVariant(true);
        QTest::newRow("location") << Config{{427, true}} << "locationEnabled" << QVariant(true);
        QTest::newRow("project rooms") << Config{{98, true}} << "projectRoomsEnabled" << QVariant(true);
        QTest::newRow("my room") << Config{{97, true}} << "myRoomEnabled" << QVariant(true);
        QTest::newRow("cross launch") << Config{{506, true}} << "crossLaunchRoomEnabled" << QVariant(true);
        QTest::newRow("visual voicemail") << Config{{154, true}} << "visualVoiceMailEnabled" << QVariant(true);
        QTest::newRow("xmpp") << Config{{390, true}} << "xmppEnabled" << QVariant(true);
        QTest::newRow("chat") << Config{{158, true}} << "chatEnabled" << QVariant(true);
        // Needs 158, 125, 12 and 363 to be off together. They are written out as false, so no
        // default decides the outcome; the next row turns on 363 alone and the result flips.
        QTest::newRow("qorx only") << Config{{158, false}, {125, false}, {12, false}, {363, false}}
                                   << "isQorxOnly" << QVariant(true);
        QTest::newRow("not qorx only") << Config{{158, false}, {125, false}, {12, false}, {363, true}}
                                       << "isQorxOnly" << QVariant(false);
        QTest::newRow("im sync") << Config{{173, true}} << "chatImSyncEnabled" << QVariant(true);
        QTest::newRow("audio") << Config{{125, true}} << "audioCallsEnabled" << QVariant(true);
        QTest::newRow("transfer") << Config{{196, true}} << "transferButtonEnabled" << QVariant(true);
        QTest::newRow("conference") << Config{{197, true}} << "conferenceButtonEnabled" << QVariant(true);
        QTest::newRow("park") << Config{{198, true}} << "callParkButtonEnabled" << QVariant(true);
        QTest::newRow("retention") << Config{{176, 30}} << "messageRetentionTimeDays" << QVariant(30);
        // Key 499 counts only together with 158: the next row keeps 499 on, turns 158 off and
        // expects false.
        QTest::newRow("group messaging") << Config{{158, true}, {499, true}} << "groupMessagingEnabled" << QVariant(true);
        QTest::newRow("499 without chat") << Config{{158, false}, {499, true}} << "groupMessagingEnabled" << QVariant(false);
        QTest::newRow("rings max") << Config{{258, 9}} << "numberOfRingsRangeMax" << QVariant(9);
        QTest::newRow("rings min") << Config{{259, 2}} << "numberOfRingsRangeMin" << QVariant(2);
        QTest::newRow("keywords") << Config{{195, QStringList{"a", "b"}}} << "contactsNameReplaceKeywords"
                                  << QVariant(QStringList{"a", "b"});
        QTest::newRow("cloud chat") << Config{{177, true}} << "isPluvoOnlyChat" << QVariant(true);
        QTest::newRow("tessaro") << Config{{500, true}} << "groupMessagingUseTessaroStyleParticipantManagement"
                                 << QVariant(true);
        QTest::newRow("share") << Config{{363, true}} << "shareEnabled" << QVariant(true);
        // With 468 on, the height comes from 471 and not from 426, so 60 wins over 40 although 424
        // is on too. With 468 off and 424 on, 426 supplies the 40.
        QTest::newRow("portal banner height") << Config{{468, true}, {424, true}, {470, "https://portal.example/b"},
                                                        {471, 60}, {426, 40}}
                                              << "bannerHeight" << QVariant(60);
        QTest::newRow("plain banner height") << Config{{468, false}, {424, true}, {425, "https://example/b"}, {426, 40}}
                                             << "bannerHeight" << QVariant(40);
        // The 40 stored under 426 is ignored when neither banner is on, and the height is 0.
        QTest::newRow("no banner") << Config{{468, false}, {424, false}, {426, 40}} << "bannerHeight" << QVariant(0);
    }

    void configurationFlags()
    {
        QFETCH(Config, configuration);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        ConfiguredSession signedIn(configuration);
        QVERIFY(signedIn.session());
        Providers::ConfigXML config(signedIn.session(), nullptr);
        // Reads through the meta-object by name. An unknown name yields an invalid QVariant, so a
        // property that is renamed fails its row here instead of failing to compile.
        QCOMPARE(config.property(property.toLatin1().constData()), expected);
    }

    // The first row turns on both banners and expects the address from 470, which shows that the
    // portal banner goes before the plain one from 425.
    void bannerLoaders_data()
    {
        QTest::addColumn<Config>("configuration");
        QTest::addColumn<QString>("kind"); // "vesto", "plain" or ""
        QTest::addColumn<QString>("url");
        QTest::newRow("both") << Config{{468, true}, {424, true}, {470, "https://portal.example/p"},
                                        {425, "https://plain.example/b"}}
                              << "vesto" << "https://portal.example/p";
        QTest::newRow("plain") << Config{{468, false}, {424, true}, {425, "https://plain.example/b"}} << "plain"
                               << "https://plain.example/b";
        QTest::newRow("none") << Config{{468, false}, {424, false}} << "" << "";
    }

    void bannerLoaders()
    {
        QFETCH(Config, configuration);
        QFETCH(QString, kind);
        QFETCH(QString, url);
        ConfiguredSession signedIn(configuration);
        Providers::ConfigXML config(signedIn.session(), nullptr);
        auto* loader = qobject_cast<Utils::UrlLoader*>(config.bannerUrlLoader());
        // An empty kind means no loader at all. The cast also yields null for a loader of another
        // class, so such a loader fails the rows that expect one.
        QCOMPARE(loader != nullptr, !kind.isEmpty());
        if (!loader)
            return;
        // The class of the loader and its own isVesto() answer are compared separately, so that
        // the two cannot drift apart.
        QCOMPARE(qobject_cast<Utils::VestoUrlLoader*>(loader) != nullptr, kind == QLatin1String("vesto"));
        QCOMPARE(loader->isVesto(), kind == QLatin1String("vesto"));
        // The portal's loader appends its query items.
        QCOMPARE(loader->getUrl().adjusted(QUrl::RemoveQuery), QUrl(url));
        // No event loop runs between building the provider and this line, so the loader has to
        // report success straight away.
        QCOMPARE(loader->getState(), Utils::UrlLoader::ESuccess);
    }

    // The flag is already true under an empty configuration. Setting true again must therefore
    // emit nothing, while setting false emits once and carries the new value as its first
    // argument.
    void voiceMailFlagFollowsTheCore()
    {
        ConfiguredSession signedIn({});
        Providers::ConfigXML config(signedIn.session(), nullptr);
        QCOMPARE(config.voiceMailEnabled(), true);
        QSignalSpy changed(&config, &QML::ConfigXML::voiceMailEnabledChanged);
        TestSupport::simSession().setVoiceMailEnabled(true);
        QCOMPARE(changed.count(), 0);
        TestSupport::simSession().setVoiceMailEnabled(false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), false);
        QCOMPARE(config.voiceMailEnabled(), false);
    }

    // Either 125 or 132 is enough for a helper, but only when the session has a media handler: the
    // last row has both keys on, lacks the handler and expects none.
    void mediaAudioHelper_data()
    {
        QTest::addColumn<Config>("configuration");
        QTest::addColumn<bool>("media");
        QTest::addColumn<bool>("made");
        QTest::newRow("audio calls") << Config{{125, true}, {132, false}} << true << true;
        QTest::newRow("call type choice") << Config{{125, false}, {132, true}} << true << true;
        QTest::newRow("neither") << Config{{125, false}, {132, false}} << true << false;
        QTest::newRow("no handler") << Config{{125, true}, {132, true}} << false << false;
    }

    void mediaAudioHelper()
    {
        QFETCH(Config, configuration);
        QFETCH(bool, media);
        QFETCH(bool, made);
        ConfiguredSession signedIn(configuration, media ? QStringList{"media"} : QStringList());
        auto factory = makeFactory(signedIn.session());
        QCOMPARE(factory->getMediaAudioHelper() != nullptr, made);
        // The other helpers do not depend on media, so they must be there in the rows without an
        // audio helper as well.
        QVERIFY(factory->getConfigXml());
        QVERIFY(factory->getProfilePictureHelper());
        QVERIFY(factory->getCommunicationSessionUiHelper());
    }

    // Carries a volume of 17 from one session to the next. The inner block ends the first factory
    // and then its session before the second one signs in, so the value can only come from what
    // storeVolume() saved.
    void volumeIsKeptBetweenSessions()
    {
        const Config audio{{125, true}};
        {
            ConfiguredSession first(audio, {"media"});
            auto factory = makeFactory(first.session());
            QVERIFY(factory->getMediaAudioHelper());
            first.session()->callController()->GetMediaHandlerAudio()->setOutputVolume(17);
            // What the application's close announcement has the helper do.
            factory->getMediaAudioHelper()->storeVolume();
        }
        ConfiguredSession second(audio, {"media"});
        Zelq::MediaEngine::IMediaHandlerAudio* handler = second.session()->callController()->GetMediaHandlerAudio();
        // Set to 80 before the factory exists: if the handler reads 17 afterwards, building the
        // factory has put the stored volume back, and the 17 is no leftover of the handler.
        handler->setOutputVolume(80);
        auto factory = makeFactory(second.session());
        QCOMPARE(handler->getOutputVolume(), 17);
        QCOMPARE(factory->getMediaAudioHelper()->getSystemVolume(), 17);
    }

    // The handler is created with new so that it can be deleted halfway through, while the helper
    // that points to it lives on.
    void audioHelperFollowsTheHandler()
    {
        auto* handler = new Zelq::MediaEngine::IMediaHandlerAudio;
        Providers::MediaAudioHelper helper(handler, nullptr);
        QSignalSpy volume(&helper, &Providers::MediaAudioHelper::systemVolumeChanged);
        QSignalSpy mute(&helper, &Providers::MediaAudioHelper::systemMuteChanged);
        QSignalSpy headset(&helper, &Providers::MediaAudioHelper::usingHeadsetChanged);
        // Picks a volume that differs from the current one, since setting the same value might not
        // count as a change: a current 30 leads to 31, anything else to 30.
        helper.setSystemVolume(helper.getSystemVolume() == 30 ? 31 : 30);
        helper.setSystemMute(true);
        helper.setIsUsingHeadset(true);
        QCOMPARE(volume.count(), 1);
        QCOMPARE(mute.count(), 1);
        QCOMPARE(headset.count(), 1);
        QVERIFY(helper.isUsingHeadset());

        // From here on the helper has no handler. The getters must fall back to 0 and false, and
        // the setters must do nothing, so the signal counts stay at 1.
        delete handler;
        QCOMPARE(helper.getSystemVolume(), 0);
        QCOMPARE(helper.getSystemMute(), false);
        helper.setIsUsingHeadset(false);
        helper.setSystemVolume(5);
        QCOMPARE(headset.count(), 1);
        QCOMPARE(volume.count(), 1);
    }

    // Key 12 alone decides whether there is a helper; the second row shows that it is made without
    // a presence controller too.
    void presenceHelper_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("controller");
        QTest::addColumn<bool>("made");
        QTest::newRow("presence on") << true << true << true;
        QTest::newRow("no controller") << true << false << true;
        QTest::newRow("presence off") << false << true << false;
    }

    void presenceHelper()
    {
        QFETCH(bool, configured);
        QFETCH(bool, controller);
        QFETCH(bool, made);
        ConfiguredSession signedIn(Config{{12, configured}}, controller ? QStringList{"presence"} : QStringList());
        auto factory = makeFactory(signedIn.session());
        QCOMPARE(factory->getPresenceHelper() != nullptr, made);
    }

    // Without a contacts manager there is no own presence, and so no helper.
    void noOwnPresenceNoHelper()
    {
        ConfiguredSession signedIn(Config{{12, true}}, {"presence"});
        // The empty braces pass a null contacts manager. The same key and part do give a helper in
        // presenceHelper(), so only the missing manager makes the difference.
        Providers::Factory factory(signedIn.session(), {}, nullptr);
        QVERIFY(!factory.getPresenceHelper());
    }

    // The availability choices follow the chat connection, or stay usable while offline.
    void availabilityMenuVote()
    {
        ConfiguredSession signedIn(Config{{12, true}}, {"presence"});
        auto factory = makeFactory(signedIn.session());
        Utils::PresenceHelper* helper = factory->getPresenceHelper();
        QVERIFY(helper);
        Utils::Menu::MenuItem* available = nullptr;
        // The menu item is recognised by its data, 12, which has nothing to do with configuration
        // key 12 above.
        for (Utils::Menu::MenuItem* item : helper->getMenuModel()->getItems())
            if (item->getData() == QVariant(12))
                available = item;
        QVERIFY(available);
        // The item's state may change only once events have been processed, so the checks in this
        // test poll with QTRY_VERIFY.
        QTRY_VERIFY(available->isEnabled());

        TestSupport::simSession().setSubSessionState(1, 2); // XMPP connecting
        QTRY_VERIFY(!available->isEnabled());
        // Offline mode enables the item although the chat is still connecting. Leaving it must
        // disable the item again, which shows that the connection state was not forgotten
        // meanwhile.
        TestSupport::simStatus().setOfflineMode(true);
        QTRY_VERIFY(available->isEnabled());
        TestSupport::simStatus().setOfflineMode(false);
        QTRY_VERIFY(!available->isEnabled());
        TestSupport::simSession().setSubSessionState(1, 3);
        QTRY_VERIFY(available->isEnabled());
    }

    // The handler's own servicesReady brings the vote, without a direct call.
    void callSettingsVoteFollowsTheHandler()
    {
        // With 401 off the vote goes against the action. That makes the vote visible, because the
        // action starts out enabled and stays so until a vote arrives.
        ConfiguredSession signedIn(Config{{240, true}, {241, true}, {401, false}, {245, true}});
        Zelq::Services::CallSettingsHandler* handler = signedIn.session()->getCallSettingsHandler();
        QVERIFY(handler);
        auto factory = makeFactory(signedIn.session());
        QAction action(nullptr);
        factory->getCallSettingsEnabler()->aggregate(&action);
        QVERIFY(action.isEnabled());
        QSignalSpy ready(handler, &Zelq::Services::CallSettingsHandler::servicesReady);
        // The handler may have become ready before the spy was attached; waiting for a signal that
        // has already gone by would time out, hence the check of isReady() first.
        QVERIFY(handler->isReady() || ready.wait());
        QVERIFY(!action.isEnabled());
    }

    // A service key from 242 to 250 is not enough by itself: rows that turn off 240 or 401 expect
    // a disabled action although 245 is on.
    void callSettingsVote_data()
    {
        QTest::addColumn<Config>("configuration");
        QTest::addColumn<bool>("enabled");
        const Config all{{240, true}, {241, true}, {401, true}};
        // QMap::unite() changes the map it is called on, so the rows work on a copy and leave the
        // shared map as it was for the rows below.
        QTest::newRow("all and one service") << (Config(all).unite(Config{{245, true}})) << true;
        QTest::newRow("last service") << (Config(all).unite(Config{{250, true}})) << true;
        Config none = all;
        // Writes false for the nine keys 242 to 250, so the row does not lean on their defaults.
        for (int key = 242; key <= 250; ++key)
            none.insert(key, false);
        QTest::newRow("no service") << none << false;
        QTest::newRow("401 off") << Config{{240, true}, {241, true}, {401, false}, {245, true}} << false;
        QTest::newRow("240 off") << Config{{240, false}, {241, true}, {401, true}, {245, true}} << false;
    }

    void callSettingsVote()
    {
        QFETCH(Config, configuration);
        QFETCH(bool, enabled);
        ConfiguredSession signedIn(configuration);
        auto factory = makeFactory(signedIn.session());
        QAction action(nullptr);
        factory->getCallSettingsEnabler()->aggregate(&action);
        QVERIFY(action.isEnabled()); // no vote before the services are ready
        // Called directly to get the vote without waiting for the handler;
        // callSettingsVoteFollowsTheHandler() covers the signal's path.
        factory->onCallSettingsServicesReady();
        QCOMPARE(action.isEnabled(), enabled);
        // Reconnecting disables the action whatever the vote was. Afterwards the earlier vote
        // applies again, so a row that expects false must not end up enabled.
        TestSupport::simSession().setReconnecting(true);
        QVERIFY(!action.isEnabled());
        TestSupport::simSession().setReconnecting(false);
        QCOMPARE(action.isEnabled(), enabled);
    }

    void scrapePreviewsNeedTheShareLibrary()
    {
        ConfiguredSession signedIn({});
        auto factory = makeFactory(signedIn.session());
        // The create method hands the object to its caller, so the unique_ptr deletes it, and does
        // so before the factory goes.
        std::unique_ptr<Providers::ScrapePreviewProvider> previews(factory->createScrapePreviewProvider());
        QVERIFY(previews);
    }

    void profilePhotosFollowTheMenu()
    {
        ConfiguredSession signedIn({});
        auto factory = makeFactory(signedIn.session());
        Providers::ProfilePictureHelper* helper = factory->getProfilePictureHelper();
        QCOMPARE(helper->getShowProfilePictures(), 1);
        QSignalSpy changed(helper, &Providers::ProfilePictureHelper::showProfilePicturesChanged);
        factory->showProfilePhotosTriggered(false);
        QCOMPARE(changed.count(), 1);
        // A second helper, built fresh on the same session, must read 0 too: the choice has been
        // stored and does not live only in the factory's own helper.
        QCOMPARE(Providers::ProfilePictureHelper(signedIn.session(), nullptr).getShowProfilePictures(), 0);
        // Turns the photos on again, so the stored choice ends as the test found it.
        factory->showProfilePhotosTriggered(true);
    }

    // With no window manager the question about the window must simply be answered with false.
    void alwaysOnTopWithoutWindowManager()
    {
        ConfiguredSession signedIn({});
        auto factory = makeFactory(signedIn.session());
        QVERIFY(!factory->getCommsWindowManager());
        QVERIFY(!factory->isWindowAlwaysOnTop());
    }

private:
    // Declared in the order of need: the directory must exist before the guard takes its path, and
    // as members are destroyed in reverse, it goes last.
    QTemporaryDir m_Data;
    std::unique_ptr<TestSupport::EnvGuard> m_DataHome;
    std::unique_ptr<TestSupport::SimClient> m_Client;
};

// Creates the application and runs the private slots. The .moc include below is needed because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestFactory)
#include "tst_factory.moc"
