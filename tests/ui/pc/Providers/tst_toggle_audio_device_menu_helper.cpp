// The headset / speakers menu: its check marks follow the audio handler, whichever side
// changes it, and only choosing the other device switches it.
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Providers/toggle_audio_device_menu_helper.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <configured_session.h>
#include <language_guard.h>
#include <marking_translator.h>
#include <sandboxed_sim.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Providers::ToggleAudioDeviceMenuHelper;
using TestSupport::simService;
using Utils::Menu::MenuItem;

namespace {
// Where a menu shows its texts and checks: the QMenu an adapter keeps in step with the item.
struct AdaptedMenu
{
    // The starting device is read while this runs, so a test sets it on the handler before
    // constructing the menu.
    explicit AdaptedMenu(Providers::MediaAudioHelper* audio, bool contextTitle = true)
        : helper(new ToggleAudioDeviceMenuHelper(contextTitle, audio, nullptr))
    {
        item = helper->getCreateToggleAudioDeviceMenu();
        // From here on a model signal that breaks the rules of QAbstractItemModel fails the
        // running test.
        tester = std::make_unique<QAbstractItemModelTester>(item->getCreateMenuModel(false),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        new Utils::Menu::MenuAdapter(item, &menu, unsigned(-1));
    }
    // The body runs before the members are destroyed, so the helper goes while the tester and the
    // menu still exist.
    ~AdaptedMenu() { delete helper; }
    // An index outside the menu gives a null pointer, so callers stay with 0 for Headset and 1 for
    // Speakers.
    QAction* entry(int i) const { return menu.actions().value(i); }
    // "Headset" and "Speakers", each with a "*" when checked.
    QStringList marks() const
    {
        // Reads the QActions and not the items, so a comparison covers the whole way from the
        // audio helper through item and adapter to the menu.
        QStringList out;
        for (const QAction* action : menu.actions())
            out << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
        return out;
    }

    // Declared first and therefore destroyed last, after the tester.
    QMenu menu;
    ToggleAudioDeviceMenuHelper* helper;
    MenuItem* item = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Whole lists are compared, so a menu with both entries checked, or neither, fails as well.
const QStringList kHeadsetChecked = {QStringLiteral("Headset*"), QStringLiteral("Speakers")};
const QStringList kSpeakersChecked = {QStringLiteral("Headset"), QStringLiteral("Speakers*")};
} // namespace

// Each test function and each data row gets a new session and factory, while the simulated client
// is shared by all. Tests that depend on the device in use therefore set it themselves first.
class TestToggleAudioDeviceMenuHelper : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::ConfiguredSession> m_Session;
    std::unique_ptr<Providers::Factory> m_Factory;

    // Fetched from the current session on every call, so no pointer is carried over into the next
    // test, whose session is another one.
    Zelq::MediaEngine::IMediaHandlerAudio* handler() const
    {
        return m_Session->session()->callController()->GetMediaHandlerAudio();
    }
    Providers::MediaAudioHelper* audio() const { return m_Factory->getMediaAudioHelper(); }

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(
            QMap<int, QVariant>{{Zelq::Configuration::KAudioCallsEnabled, true}}, QStringList{"media"});
        m_Factory = std::make_unique<Providers::Factory>(m_Session->session(),
                                                         m_Session->session()->contactsManager(), nullptr);
        // A failed check in init() keeps the test function from running, so no menu is built on a
        // null audio helper.
        QVERIFY(audio());
    }
    void cleanup()
    {
        // The factory was built from the session's objects and has to go before them.
        m_Factory.reset();
        m_Session.reset();
    }

    // Pressing an entry of the menu, from either device in use.
    void pressingAnEntry_data()
    {
        QTest::addColumn<bool>("headsetFirst");
        QTest::addColumn<int>("pressed"); // 0 Headset, 1 Speakers
        QTest::addColumn<bool>("headsetAfter");
        // Only the two rows that press the device not in use may emit a change; the other two
        // expect none.
        QTest::newRow("headset, headset pressed") << true << 0 << true;
        QTest::newRow("headset, speakers pressed") << true << 1 << false;
        QTest::newRow("speakers, speakers pressed") << false << 1 << false;
        QTest::newRow("speakers, headset pressed") << false << 0 << true;
    }
    void pressingAnEntry()
    {
        QFETCH(bool, headsetFirst);
        QFETCH(int, pressed);
        QFETCH(bool, headsetAfter);
        handler()->setUsingHeadset(headsetFirst);
        AdaptedMenu m(audio());
        QCOMPARE(m.marks(), headsetFirst ? kHeadsetChecked : kSpeakersChecked);
        // Created after the starting device is set, so that call isn't counted.
        QSignalSpy changed(audio(), &Providers::MediaAudioHelper::usingHeadsetChanged);

        // Triggering a checkable QAction outside an exclusive group flips its check by itself.
        // Pressing the device in use could thus leave it unchecked, which the last comparison of
        // the marks rules out.
        m.entry(pressed)->trigger();
        QCOMPARE(handler()->isUsingHeadset(), headsetAfter);
        QCOMPARE(changed.count(), headsetFirst == headsetAfter ? 0 : 1);
        QCOMPARE(m.marks(), headsetAfter ? kHeadsetChecked : kSpeakersChecked);
    }

    // The items themselves: unchecking the device in use checks it again; checking the other
    // one switches the audio helper.
    void checkingAnItem_data()
    {
        QTest::addColumn<bool>("headsetFirst");
        QTest::addColumn<int>("item"); // 0 Headset, 1 Speakers
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("headsetAfter");
        // Two starting devices with four actions each make eight rows. Unchecking expects the
        // starting device again, checking expects the device of that item.
        for (bool headset : {true, false}) {
            const char* first = headset ? "headset" : "speakers";
            QTest::addRow("%s, headset unchecked", first) << headset << 0 << false << headset;
            QTest::addRow("%s, speakers unchecked", first) << headset << 1 << false << headset;
            QTest::addRow("%s, headset checked", first) << headset << 0 << true << true;
            QTest::addRow("%s, speakers checked", first) << headset << 1 << true << false;
        }
    }
    void checkingAnItem()
    {
        QFETCH(bool, headsetFirst);
        QFETCH(int, item);
        QFETCH(bool, checked);
        QFETCH(bool, headsetAfter);
        handler()->setUsingHeadset(headsetFirst);
        AdaptedMenu m(audio());
        auto* model = m.item->getCreateMenuModel(false);
        QCOMPARE(model->getCount(), 2);
        // Goes to the item directly, past the QMenu. With the headset in use, unchecking item 0
        // must be undone, while unchecking item 1 changes nothing, since it is already unchecked.
        model->getItemAt(item)->setIsChecked(checked);
        QCOMPARE(handler()->isUsingHeadset(), headsetAfter);
        // Exactly one of the two items is checked afterwards, whatever was done to them.
        QCOMPARE(model->getItemAt(0)->isChecked(), headsetAfter);
        QCOMPARE(model->getItemAt(1)->isChecked(), !headsetAfter);
        QCOMPARE(m.marks(), headsetAfter ? kHeadsetChecked : kSpeakersChecked);
    }

    // A change made outside the client moves the check in every open menu.
    void outsideChangeMovesEveryCheck()
    {
        // Both menus are built on the same audio helper, so one change has to reach each of them.
        handler()->setUsingHeadset(false);
        AdaptedMenu one(audio());
        AdaptedMenu two(audio(), false);
        QSignalSpy changed(audio(), &Providers::MediaAudioHelper::usingHeadsetChanged);
        simService()->setUsingHeadset(true);
        // Waits in the event loop for the signal. The marks are then compared without waiting, so
        // the menus must have followed by the time it is seen.
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toBool(), true);
        QVERIFY(audio()->isUsingHeadset());
        QCOMPARE(one.marks(), kHeadsetChecked);
        QCOMPARE(two.marks(), kHeadsetChecked);
        simService()->setUsingHeadset(false);
        QTRY_COMPARE(changed.count(), 2);
        QCOMPARE(one.marks(), kSpeakersChecked);
        QCOMPARE(two.marks(), kSpeakersChecked);
    }

    void titles_data()
    {
        QTest::addColumn<bool>("contextTitle");
        QTest::addColumn<QString>("title");
        QTest::newRow("context menu") << true << QStringLiteral("Set Audio Device");
        QTest::newRow("toolbar") << false << QStringLiteral("Audio Device");
    }
    void titles()
    {
        QFETCH(bool, contextTitle);
        QFETCH(QString, title);
        AdaptedMenu m(audio(), contextTitle);
        QCOMPARE(m.item->getText(), title);
        QCOMPARE(m.menu.title(), title);
        // Asking again returns the same item and adds no further entries to its model.
        QCOMPARE(m.helper->getCreateToggleAudioDeviceMenu(), m.item);
        QCOMPARE(m.item->getCreateMenuModel(false)->getCount(), 2);

        // Declared outside the block so that it outlives the translator, which is gone when the
        // block ends.
        TestSupport::LanguageGuard language;
        {
            // The argument is the translation context, the qualified class name that tr() uses, so
            // it has to change if the class is renamed or moved to another namespace.
            TestSupport::MarkingTranslator marking("Providers::ToggleAudioDeviceMenuHelper");
            QTRY_COMPARE(m.item->getText(), QStringLiteral("T:") + title);
            QCOMPARE(m.menu.title(), QStringLiteral("T:") + title);
            QCOMPARE(m.entry(0)->text(), QStringLiteral("T:Headset"));
            QCOMPARE(m.entry(1)->text(), QStringLiteral("T:Speakers"));
        }
        // With the translator gone the plain texts must come back in the existing item and
        // entries, without building the menu again.
        QTRY_COMPARE(m.item->getText(), title);
        QCOMPARE(m.entry(0)->text(), QStringLiteral("Headset"));
    }
};

QTEST_MAIN(TestToggleAudioDeviceMenuHelper)
#include "tst_toggle_audio_device_menu_helper.moc"
