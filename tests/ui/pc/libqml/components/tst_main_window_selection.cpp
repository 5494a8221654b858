#include "libqml/components/main_window.h"

#include "Utils/active_selection_handler.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"
#include "register_types.h"

#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <message_boxes.h>
#include <main_window_fixture.h>

using TestSupport::MainWindowFixture;
using TestSupport::simService;
using Config = QMap<int, QVariant>;

namespace {
using TestSupport::contextObject;
using TestSupport::rowNamed;

// Audio calls, chat and the chat connection.
const Config kCallsAndChat{{125, true}, {158, true}, {390, true}};


// An activated window whose default call is an audio call, with that contact selected.
QML::MainWindow* openOnContact(MainWindowFixture& fixture, const QString& name)
{
    QML::MainWindow* window = fixture.make();
    if (!window->activate())
        return nullptr;
    window->setDefaultCallAction(Zelq::Actions::Action::Id(4));
    auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
    contacts->select(rowNamed(contacts, name), Qt::NoModifier);
    return window;
}
} // namespace

class TestMainWindowSelection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
    }

    // A plain click in the conversations drops the selected contact; Control keeps both.
    void activeSelectionAndContacts_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("contactsLeft");
        QTest::newRow("plain") << int(Qt::NoModifier) << 0;
        QTest::newRow("control") << int(Qt::ControlModifier) << 1;
    }

    void activeSelectionAndContacts()
    {
        QFETCH(int, modifiers);
        QFETCH(int, contactsLeft);
        MainWindowFixture fixture(kCallsAndChat);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        auto* active = contextObject<Utils::ActiveSelectionHandler>(window, "activeSelectionHandler");
        QVERIFY(contacts && active);

        const int ines = rowNamed(contacts, QStringLiteral("Ines Lindqvale"));
        QVERIFY(ines >= 0);
        contacts->select(ines, Qt::NoModifier);
        QCOMPARE(window->getContactsSource()->getSources().size(), 1);

        simService()->incomingCall(QStringLiteral("hugo.harrowby@kestrov.invalid"));
        QTRY_VERIFY(active->getModel()->rowCount() > 0);
        active->select(0, modifiers);
        QCOMPARE(window->getActiveCommsSource()->getSources().size(), 1);
        QCOMPARE(window->getContactsSource()->getSources().size(), contactsLeft);
        QCOMPARE(contacts->getSelection().size(), contactsLeft);
    }

    // An empty history selection empties the contact sources even after a contact.
    void emptyHistorySelectionResetsContacts()
    {
        MainWindowFixture fixture(kCallsAndChat);
        simService()->addHistoryEntry({{"type", 0}, {"party", "ines.lindqvale@kestrov.invalid"}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        auto* history = contextObject<Utils::TimelineSelectionHandler>(window, "timelineSelectionHandler");
        QVERIFY(contacts && history);
        QTRY_VERIFY(history->getModel()->rowCount() > 0);
        history->select(0, Qt::NoModifier);
        contacts->select(rowNamed(contacts, QStringLiteral("Ines Lindqvale")), Qt::ControlModifier);
        QVERIFY(!window->getContactsSource()->getSources().isEmpty());
        history->clearSelection();
        QVERIFY(window->getContactsSource()->getSources().isEmpty());
    }

    // UCaaS with chat: Enter on a contact whose default is an audio call asks first; a
    // selection change closes the question; a second question replaces the first.
    void callsOnlyUserIsAskedFirst()
    {
        MainWindowFixture fixture(kCallsAndChat, {}, true, QStringLiteral("ucaas"));
        QML::MainWindow* window = openOnContact(fixture, QStringLiteral("Ines Lindqvale"));
        QVERIFY(window);
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");

        window->handleDefaultAction();
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::ShownBoxes).first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Call (Ines Lindqvale)"));
        QVERIFY(box->text().contains(QStringLiteral("This user is configured to accept calls only.")));
        QCOMPARE(TestSupport::buttonTexts(box, TestSupport::SortedTexts), (QStringList{"Call Now", "Cancel"}));
        QPointer<Dialogs::MessageWindow> first(box);
        QCOMPARE(fixture.session()->callController()->callCount(), 0);

        window->handleDefaultAction();
        QTRY_VERIFY(!first);
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        QPointer<Dialogs::MessageWindow> second(TestSupport::messageBoxes(TestSupport::ShownBoxes).first());

        contacts->select(rowNamed(contacts, QStringLiteral("Hugo Harrowby")), Qt::NoModifier);
        QTRY_VERIFY(!second);
    }

    void callNowCalls()
    {
        MainWindowFixture fixture(kCallsAndChat, {}, true, QStringLiteral("ucaas"));
        QML::MainWindow* window = openOnContact(fixture, QStringLiteral("Ines Lindqvale"));
        QVERIFY(window);
        window->handleDefaultAction();
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        QVERIFY(TestSupport::clickButton(TestSupport::messageBoxes(TestSupport::ShownBoxes).first(),
                                         QStringLiteral("Call Now")));
        QTRY_COMPARE(fixture.session()->callController()->callCount(), 1);
    }

    // Without the chat connection the call starts at once.
    void withoutChatTheCallStarts()
    {
        MainWindowFixture fixture({{125, true}, {158, true}, {390, false}}, {}, true, QStringLiteral("ucaas"));
        QML::MainWindow* window = openOnContact(fixture, QStringLiteral("Ines Lindqvale"));
        QVERIFY(window);
        window->handleDefaultAction();
        QTRY_COMPARE(fixture.session()->callController()->callCount(), 1);
        QVERIFY(TestSupport::messageBoxes(TestSupport::ShownBoxes).isEmpty());
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowSelection)
#include "tst_main_window_selection.moc"
