/*
 * Drives the main window over a simulated service and checks which number or contact a call ends
 * up with, whether it comes from the dial shortcut, the dial pad, the test call or the executive
 * menu. A test builds a MainWindowFixture from a configuration map, makes and activates the
 * window, and then feeds it input directly or through simService(). Results are read from the
 * requests the service recorded, from the session's last dialled number and from the one ad hoc
 * contact in the window's contacts source. Configuration, language and call history are set before
 * the window is made. Shortcut calls are queued, so events must be delivered before a result,
 * above all an empty one, means anything.
 */
#include "libqml/components/main_window.h"

#include "Utils/Menu/menu_item.h"

#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Simulation/Service.h>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <message_boxes.h>
#include <language_guard.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <user_setting_guard.h>
#include <x11_fake_keys.h>

using TestSupport::MainWindowFixture;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Config = QMap<int, QVariant>;

namespace {
// Audio calls; 418 adds calls from another device.
const Config kAudio{{125, true}};

// The dial shortcut of the session, connected to the window as the application connects it.
class ShortcutDial
{
public:
    // The controller is initialised with the session before the session receives a pointer to it,
    // and the signal is connected last, so the whole path from service to window stands before a
    // test sends an address. The window must already be made, as it is the receiving end.
    ShortcutDial(Zelq::Sessions::SessionManagerBase* session, QML::MainWindow* window)
    {
        m_Controller.init(session);
        session->setShortcutDialController(&m_Controller);
        QObject::connect(&m_Controller, &Zelq::Services::ShortcutDialController::callToAddress, window,
                         &QML::MainWindow::onShortcutCallTriggered);
    }
    // The pointer stays owned by this helper and is good only as long as the ShortcutDial lives.
    Zelq::Services::ShortcutDialController* controller() { return &m_Controller; }

private:
    Zelq::Services::ShortcutDialController m_Controller;
};

// Asks the session and not the window: the window's getLastDialedNumber() can also answer with
// dial-pad text, which would not prove that a call was placed.
QString lastDialed(MainWindowFixture& fixture)
{
    return fixture.session()->commsSessionController()->getLastDialedNumber();
}

// The call actions the program asked the service for, by action id.
QList<int> placedActions()
{
    QList<int> actions;
    // One entry is added for each recorded request, so tests can compare the whole list: an empty
    // one means nothing was placed, and {4} means action 4 was placed once and nothing else was.
    for (const QVariantMap& call : requestsNamed(QStringLiteral("comms.createCall")))
        actions << call.value(QStringLiteral("action")).toInt();
    return actions;
}

// Null unless the source holds exactly one object and that object is a contact. One pointer check
// therefore shows both that the ad hoc contact was added and that nothing else stands beside it.
// After reset() the result is null until something adds the contact again.
Zelq::Contacts::IContact* adHocSource(QML::MainWindow* window)
{
    const QList<QObject*> sources = window->getContactsSource()->getSources();
    return sources.size() == 1 ? qobject_cast<Zelq::Contacts::IContact*>(sources.first()) : nullptr;
}

// The tests read the number under keys 20 and 75 and the e-mail address under 79. A property
// without a value gives an empty string. The contact is used without a null check, so verify it
// first.
QString field(Zelq::Contacts::IContact* contact, int key)
{
    return contact->getProperty(Zelq::Contacts::Properties::Key(key)).toString();
}
} // namespace

// Each slot builds its own fixture. The exact counts of requests compared here hold only while a
// new fixture starts with an empty record, so state must not be carried from one test or data row
// to the next.
class TestMainWindowCalls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row, also when a check failed and left the slot early.
    // Without it a box left open would be counted by the next row that expects exactly one.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // An empty second column marks an address that cannot be called. In the second row the spaces,
    // brackets, hyphen and the letters "ext" go, while +, #, the comma and * stay, which gives
    // +15551234567#12,3*. An address that starts with lower-case "sip:" passes unchanged, dots and
    // letters included.
    void shortcutCleansTheAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("dialled");
        QTest::newRow("punctuated number") << "(555) 123-4567" << "5551234567";
        QTest::newRow("keeps + * # ,") << "+1 (555) 123-4567 ext#12,3*" << "+15551234567#12,3*";
        QTest::newRow("sip address") << "sip:alice.smith@example.com" << "sip:alice.smith@example.com";
        QTest::newRow("prefix is case-sensitive") << "SIP:bob" << "";
        QTest::newRow("letters only") << "call me later" << "";
    }

    // The address is always taken; an uncallable one is only logged.
    void shortcutCleansTheAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, dialled);
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        // The checks expect action 4, so the default is set to it and not left to whatever the
        // window starts with.
        window->setDefaultCallAction(Zelq::Actions::Action::Id(4));
        ShortcutDial dial(fixture.session(), window);

        // Capturing starts before the address is sent, so the message logged while the queued call
        // is handled cannot be missed.
        TestSupport::LogCapture log;
        QVERIFY(simService()->highlightToCall(address));
        // The call is queued behind the event that brought the address.
        QVERIFY(placedActions().isEmpty());
        // Delivers the queued call now. Without this the branch for uncallable addresses would
        // find no call simply because nothing had been handled yet.
        QCoreApplication::sendPostedEvents();
        if (dialled.isEmpty()) {
            // The message carries the address as it was received, not what is left of it after
            // cleaning.
            QVERIFY(log.texts(3).contains(QStringLiteral("Not callable address: ") + address));
            QVERIFY(placedActions().isEmpty());
        } else {
            // The list is compared as a whole, so a call placed twice fails as well as a wrong
            // action.
            QTRY_COMPARE(placedActions(), QList<int>{4});
            QCOMPARE(lastDialed(fixture), dialled);
        }
    }

    // The hot key turned on is grabbed for the desktop: pressed on the keyboard, it calls the
    // text highlighted last; turned off, it is given back.
    void hotKeyCallsTheHighlightedText()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("The desktop hot key needs an X11 display");
        TestSupport::X11FakeKeys keyboard;
        if (!keyboard.isAvailable())
            QSKIP("The X server offers no XTEST");
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->setDefaultCallAction(Zelq::Actions::Action::Id(4));
        ShortcutDial dial(fixture.session(), window);
        TestSupport::UserSettingGuard on(fixture.session(), Zelq::Setting::UserKey::HighlightToCall);
        TestSupport::UserSettingGuard keys(fixture.session(), Zelq::Setting::UserKey::HighlightToCallKeys);
        on.set(true);
        keys.set(QStringLiteral("Ctrl+Shift+M"));
        // Called after both settings are written, because the registration is checked straight
        // after it. The same call further down, after the setting is turned off, releases the key
        // again.
        dial.controller()->shortcutKeySequenceChanged();
        QVERIFY(dial.controller()->isHotKeyRegistered());
        // Only the newest report counts, since others may have been recorded while the controller
        // and the settings were being set up.
        QCOMPARE(requestsNamed(QStringLiteral("shortcutDial.keySequenceChanged")).last().value("registered").toBool(),
                 true);

        // On X11 highlighted text is the primary selection, hence the Selection mode; text put on
        // the ordinary clipboard would not stand for a highlight. The number (555) 010-0200 is
        // expected to be dialled as 5550100200.
        QGuiApplication::clipboard()->setText(QStringLiteral("(555) 010-0200"), QClipboard::Selection);
        QVERIFY(keyboard.click(QKeySequence(QStringLiteral("Ctrl+Shift+M"))));
        // The key press travels through the X server and comes back as an event, so the call can
        // only be waited for.
        QTRY_COMPARE(placedActions(), QList<int>{4});
        QCOMPARE(lastDialed(fixture), QStringLiteral("5550100200"));

        on.set(false);
        dial.controller()->shortcutKeySequenceChanged();
        QVERIFY(!dial.controller()->isHotKeyRegistered());
    }

    // The default is a wish, and the configuration decides. Default 5 falls back to 4 because the
    // configuration offers no video. Default 4 becomes 6 when 125 is off and 418 is on. With both
    // off there is no call action left and the list stays empty.
    void shortcutTakesTheFirstCallAction_data()
    {
        QTest::addColumn<Config>("configuration");
        QTest::addColumn<int>("defaultCall");
        QTest::addColumn<QList<int>>("placed");
        QTest::newRow("audio") << kAudio << 4 << QList<int>{4};
        QTest::newRow("video not offered: audio") << kAudio << 5 << QList<int>{4};
        QTest::newRow("other device first") << Config{{125, true}, {418, true}} << 6 << QList<int>{6};
        QTest::newRow("only other device") << Config{{125, false}, {418, true}} << 4 << QList<int>{6};
        QTest::newRow("no call action") << Config{{125, false}, {418, false}} << 4 << QList<int>{};
    }

    // The last two checks hold for every row, also the one without a call action: the number
    // reaches the ad hoc contact, 555 0100 as 5550100, whether or not a call can be placed.
    void shortcutTakesTheFirstCallAction()
    {
        QFETCH(Config, configuration);
        QFETCH(int, defaultCall);
        QFETCH(QList<int>, placed);
        MainWindowFixture fixture(configuration);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->setDefaultCallAction(Zelq::Actions::Action::Id(defaultCall));
        ShortcutDial dial(fixture.session(), window);

        QVERIFY(simService()->highlightToCall(QStringLiteral("555 0100")));
        // The first call delivers the queued shortcut call, the second handles what that call set
        // off. The list is then compared once without retrying, because a retrying check would
        // accept the empty list of the last row at once, before a wrong call had time to appear.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(placedActions(), placed);
        QVERIFY(adHocSource(window));
        QCOMPARE(field(adHocSource(window), 20), QStringLiteral("5550100"));
    }

    // Asked first: Cancel (focused) drops the call, "Call" places the cleaned number.
    void shortcutWithConfirmation()
    {
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->setDefaultCallAction(Zelq::Actions::Action::Id(4));
        ShortcutDial dial(fixture.session(), window);

        // Cancel is answered first and Call second, and the actions are compared only after both
        // rounds. Had Cancel placed a call as well, the list would have two entries and not the
        // single 4.
        for (const QString& answer : {QStringLiteral("Cancel"), QStringLiteral("Call")}) {
            QVERIFY(simService()->highlightToCall(QStringLiteral("(555) 123-4567"), true));
            // In the second round a size of one also shows that the cancelled box is no longer on
            // screen.
            QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
            Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::ShownBoxes).first();
            QCOMPARE(box->windowTitle(), QStringLiteral("Confirm your call"));
            QCOMPARE(box->text(), QStringLiteral("Do you want to call 5551234567"));
            QCOMPARE(TestSupport::buttonTexts(box, TestSupport::SortedTexts), (QStringList{"Call", "Cancel"}));
            // With the focus on Cancel, a stray key press in the new box does not start a call.
            QCOMPARE(box->focusWidget(), box->buttonBox()->button(QDialogButtonBox::Cancel));
            QVERIFY(TestSupport::clickButton(box, answer));
            // Delivers whatever the answer queued before the next address is sent, so that the two
            // rounds do not mix.
            QCoreApplication::sendPostedEvents();
        }
        QTRY_COMPARE(placedActions(), QList<int>{4});
        QCOMPARE(lastDialed(fixture), QStringLiteral("5551234567"));
    }

    // The last column tells whether the contact is back in the source afterwards, which fails only
    // for empty text. Text that is no valid number, such as "12" or "abc", still adds the contact
    // but leaves its number empty. In "+44 20 7946.0958" the spaces and the dot go and the plus
    // stays.
    void dialpadNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("added");
        QTest::newRow("punctuated") << "(555) 123-4567" << "5551234567" << true;
        QTest::newRow("international") << "+44 20 7946.0958" << "+442079460958" << true;
        QTest::newRow("star and hash") << "*72#" << "*72#" << true;
        QTest::newRow("too short") << "12" << "" << true;
        QTest::newRow("letters") << "abc" << "" << true;
        QTest::newRow("empty") << "" << "" << false;
    }

    // Dial-pad text goes into the ad hoc contact as a normalised number, or as none when it
    // is no valid number; an earlier e-mail address goes.
    void dialpadNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QFETCH(bool, added);
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        // Gives the contact an e-mail address first, so that its removal by the dial-pad text can
        // be seen, and brings the contact into the source, where its pointer can be fetched.
        window->setEmailAddressForPluvoChat(QStringLiteral("ines@example.com"));
        Zelq::Contacts::IContact* contact = adHocSource(window);
        QVERIFY(contact);
        QCOMPARE(field(contact, 79), QStringLiteral("ines@example.com"));
        // Empties the source while the contact itself lives on, as the checks below still read it.
        // From here only the dial-pad text can bring it back, which is what the last check looks
        // at.
        window->getContactsSource()->reset();

        window->setDialpadLastDialedNumber(typed);
        // The window keeps the text exactly as typed; only the contact gets the normalised number.
        QCOMPARE(window->property("dialpadText").toString(), typed);
        QCOMPARE(field(contact, 20), number);
        QCOMPARE(field(contact, 75), number);
        QCOMPARE(field(contact, 79), QString());
        // For empty text the source stays empty, so the helper returns null and the comparison is
        // false. For the other rows it must be the same contact object as before, not a new one.
        QCOMPARE(adHocSource(window) == contact, added);
    }

    // The reverse of dialpadNumber: an e-mail address takes the place of the number in the same ad
    // hoc contact. An empty address is refused, which leaves the contact as it was, adds nothing
    // to the source and logs one failure.
    void emailAddress()
    {
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->setDialpadLastDialedNumber(QStringLiteral("5550100"));
        Zelq::Contacts::IContact* contact = adHocSource(window);
        QVERIFY(contact);
        window->setEmailAddressForPluvoChat(QStringLiteral("hugo@example.com"));
        QCOMPARE(field(contact, 20), QString());
        QCOMPARE(field(contact, 75), QString());
        QCOMPARE(field(contact, 79), QStringLiteral("hugo@example.com"));

        // Without this the contact from the first half would still be in the source, and the check
        // for an empty source could not tell that the empty address added nothing.
        window->getContactsSource()->reset();
        TestSupport::LogCapture log;
        window->setEmailAddressForPluvoChat(QString());
        QCOMPARE(field(contact, 79), QStringLiteral("hugo@example.com"));
        QVERIFY(window->getContactsSource()->getSources().isEmpty());
        QVERIFY(log.texts(4).filter(QStringLiteral("failed")).size() == 1);
    }

    // Before any call the dial-pad text is the last number; then the number placed.
    void lastDialedNumber()
    {
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->setDefaultCallAction(Zelq::Actions::Action::Id(4));
        QCOMPARE(window->getLastDialedNumber(), QString());
        window->setDialpadLastDialedNumber(QStringLiteral("555 0199"));
        // Dial-pad text comes back as typed, with its space. The number of a placed call comes
        // back cleaned, so 555 0142 below is read as 5550142.
        QCOMPARE(window->getLastDialedNumber(), QStringLiteral("555 0199"));

        ShortcutDial dial(fixture.session(), window);
        QVERIFY(simService()->highlightToCall(QStringLiteral("555 0142")));
        QTRY_COMPARE(placedActions(), QList<int>{4});
        QCOMPARE(window->getLastDialedNumber(), QStringLiteral("5550142"));
    }

    // Without a call placed in this session the server's newest outgoing call comes first.
    void lastDialedFromServerLogs()
    {
        MainWindowFixture fixture({{125, true}, {240, true}});
        // Dated one and two days ahead, both entries are newer than anything dated up to now. The
        // later one, 5550188, has the other direction and must be passed over. That leaves 5550177
        // as the newest outgoing call, and it wins over the dial-pad text 5550199. The entries are
        // added before the window is made.
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "5550177"}, {"direction", 0},
                                                 {"time", QDateTime::currentDateTime().addDays(1)}});
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "5550188"}, {"direction", 1},
                                                 {"time", QDateTime::currentDateTime().addDays(2)}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->setDialpadLastDialedNumber(QStringLiteral("5550199"));
        QCOMPARE(window->getLastDialedNumber(), QStringLiteral("5550177"));
    }

    // The number of the user's language is preferred. Italian has no pair at all and German has
    // one with an empty number, so both end at the first pair that does hold a number, the French
    // 5550001.
    void testCallLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dialled");
        QTest::newRow("English: its own") << "en" << "5550002";
        QTest::newRow("Italian: first with a number") << "it" << "5550001";
        QTest::newRow("German: its number is empty") << "de" << "5550001";
    }

    void testCallLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, dialled);
        TestSupport::LanguageGuard languageGuard;
        // Written before the fixture and the window are made, so that both start up with this
        // language.
        Zelq::Setting::Settings(1).setValue(TestSupport::LanguageGuard::key(), language);
        // The pair with the empty number stands first, so code that simply took the first pair
        // would fail the Italian and the German row.
        const QVariantList pairs{QVariantList{"de", ""}, QVariantList{"fr", "5550001"},
                                 QVariantList{"en", "5550002"}};
        MainWindowFixture fixture({{125, true}, {111, pairs}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->testCallTriggered();
        QTRY_COMPARE(placedActions(), QList<int>{4});
        QCOMPARE(lastDialed(fixture), dialled);
    }

    // The only pair has the right language but an empty number, so there is nothing to fall back
    // to and no call may be placed.
    void noTestCallWithoutNumber()
    {
        MainWindowFixture fixture({{125, true}, {111, QVariantList{QVariantList{"en", ""}}}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->testCallTriggered();
        // Gives a wrongly queued call the chance to show itself before the list is checked.
        QCoreApplication::processEvents();
        QVERIFY(placedActions().isEmpty());
    }

    // The contact's id is known only once the fixture exists, so an invalid variant in the first
    // row stands for it and the test fills it in. An empty text in the last column means that the
    // log is not checked.
    void executiveItems_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("logged");
        QTest::newRow("executive") << QVariant() << true << "";
        QTest::newRow("not a number") << QVariant(QStringLiteral("Elsa")) << false << "";
        QTest::newRow("unknown id") << QVariant(987654) << false << "no contact found with id: 987654";
    }

    void executiveItems()
    {
        QFETCH(QVariant, data);
        QFETCH(bool, chosen);
        QFETCH(QString, logged);
        MainWindowFixture fixture({{125, true}, {489, true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        Zelq::Contacts::ContactPtr elsa =
            fixture.session()->contactsManager()->getContactByJid(QStringLiteral("elsa.nettlecombe@kestrov.invalid"));
        QVERIFY(elsa);
        Utils::Menu::MenuItem item(QStringLiteral("Elsa Nettlecombe"), nullptr, 0);
        // The menu item carries the contact's id as its data, and that is what the window looks
        // the contact up by; the visible text plays no part in the rows that fail.
        item.setData(data.isValid() ? data : QVariant(elsa->getId()));
        // A chosen contact must give exactly one change signal and one request to the service, a
        // refused item neither. The spy is made before the trigger so that the signal is counted.
        QSignalSpy changed(window, &QML::MainWindow::executiveCallContactChanged);

        TestSupport::LogCapture log;
        window->callAsExecutiveMenuTriggered(&item);
        QCOMPARE(window->getExecutiveCallContact(), chosen ? static_cast<QObject*>(elsa.Ptr()) : nullptr);
        QCOMPARE(changed.count(), chosen ? 1 : 0);
        QCOMPARE(requestsNamed(QStringLiteral("executive.setExecutiveCallContact")).size(), chosen ? 1 : 0);
        if (!logged.isEmpty())
            QVERIFY(log.texts(4).contains(logged));
    }

    // Writing the property: a contact becomes the executive; null changes nothing.
    void executiveProperty()
    {
        MainWindowFixture fixture({{125, true}, {489, true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        Zelq::Contacts::ContactPtr elsa =
            fixture.session()->contactsManager()->getContactByJid(QStringLiteral("elsa.nettlecombe@kestrov.invalid"));
        QVERIFY(elsa);
        QSignalSpy changed(window, &QML::MainWindow::executiveCallContactChanged);
        // Goes through Qt's property system, as QML does. It returns true only if the property is
        // declared and the value fits its type, which is why the contact is wrapped as a plain
        // QObject pointer.
        QVERIFY(window->setProperty("executiveCallContact", QVariant::fromValue<QObject*>(elsa.Ptr())));
        QCOMPARE(window->property("executiveCallContact").value<QObject*>(), static_cast<QObject*>(elsa.Ptr()));
        // Null does not clear the executive: the contact stays, and the signal count remains at
        // the one from the first write.
        window->setExecutiveCallContact(nullptr);
        QCOMPARE(window->getExecutiveCallContact(), static_cast<QObject*>(elsa.Ptr()));
        QCOMPARE(changed.count(), 1);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is declared in a source
// file and not in a header.
KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowCalls)
#include "tst_main_window_calls.moc"
