/*
 * Checks what the main window does with contacts and voicemails: removal and its question, group
 * changes, sort order, the message waiting switch, and the own contact's picture and card. Most
 * tests fill the simulated people or calls, make and activate the window, and select list rows
 * through the selection handlers it offers to QML. The window's action then works on that
 * selection, and the outcome is read from message boxes and recorded requests. The question about
 * contacts blocks the caller, so its answerer must exist before the action runs. The one about
 * voicemails does not, and is answered afterwards.
 */
#include "libqml/components/main_window.h"

#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_card_data.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/ContactCardModes.h>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QImage>
#include <QPushButton>
#include <QQuickItem>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <message_boxes.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <menu_bar_view.h>
#include <user_setting_guard.h>
#include <visual_items.h>
#include <sim_requests.h>
#include <sim_part.h>

using TestSupport::MainWindowFixture;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Config = QMap<int, QVariant>;

namespace {
using TestSupport::contextObject;
using TestSupport::rowNamed;

// Calls in the history, visual voicemail.
const Config kVoicemail{{125, true}, {154, true}};

// The two names lie on either side of the cut at 30 characters: this one loses its last letter and
// gets three dots, the next one is shown whole.
const QString kThirty = QStringLiteral("Abcdefghij Klmnopqrst Uvwxyzabc");  // 31 characters
const QString kExactly30 = QStringLiteral("Bcdefghijk Lmnopqrstu Vwxyzabc");  // 30 characters



// Rows of the history whose entry has that type, in list order.
QList<int> rowsOfType(Utils::SelectionHandlerBase* handler, int type)
{
    QList<int> rows;
    QAbstractItemModel* model = handler->getModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        // An entry's type is read through the selection, so each row is selected alone in turn,
        // replacing the one before. The selection is cleared at the end, which means that a caller
        // loses its own and has to select rows after this call, not before.
        handler->select(row, Qt::NoModifier);
        const QList<QObject*> selected = handler->getSelection();
        auto* entry = selected.isEmpty() ? nullptr : qobject_cast<Zelq::Models::TimelineEntry*>(selected.first());
        if (entry && entry->getType() == type)
            rows << row;
    }
    handler->clearSelection();
    return rows;
}

// The ids come in the order of the requests, so sort both sides before comparing them with a list
// whose order does not matter.
QStringList removedContactIds()
{
    QStringList ids;
    for (const QVariantMap& args : requestsNamed(QStringLiteral("contacts.remove")))
        ids << args.value(QStringLiteral("id")).toString();
    return ids;
}

// False also when the box has no such button. It asks the button's window for its focus widget
// because hasFocus() is true only in the active window, which would make the result depend on the
// desktop the test runs on.
bool focusOn(Dialogs::MessageWindow* box, QDialogButtonBox::StandardButton which)
{
    QPushButton* button = box->buttonBox()->button(which);
    return button && button->window()->focusWidget() == button;
}
} // namespace

class TestMainWindowContacts : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row, also after a failed check, so that a box left open is not counted
    // by the next test.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // One contact is named (cut after 30 characters), several are not; only Yes removes.
    void removeContactsQuestion_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("text");
        const QString one = QStringLiteral("Are you sure you want to remove %1 from your contact list?");
        const QString several =
            QStringLiteral("Are you sure you want to remove the selected contacts from your contact list?");
        QTest::newRow("31 characters, yes") << QStringList{kThirty} << true
                                            << one.arg(kThirty.left(30) + QStringLiteral("..."));
        QTest::newRow("30 characters, yes") << QStringList{kExactly30} << true << one.arg(kExactly30);
        QTest::newRow("one, no") << QStringList{kExactly30} << false << one.arg(kExactly30);
        // With two contacts the question names neither, so the length of the first name has no
        // effect here.
        QTest::newRow("two, yes") << QStringList{kThirty, kExactly30} << true << several;
        QTest::newRow("two, no") << QStringList{kThirty, kExactly30} << false << several;
    }
    void removeContactsQuestion()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, yes);
        QFETCH(QString, text);
        MainWindowFixture fixture(kVoicemail);
        TestSupport::simPeople().addContact({{"jid", "long.name@kestrov.invalid"}, {"displayName", kThirty}});
        TestSupport::simPeople().addContact({{"jid", "thirty@kestrov.invalid"}, {"displayName", kExactly30}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        QVERIFY(contacts);
        // Watches the model for the rest of the test and turns any inconsistent change, such as a
        // wrong row signal during removal, into a test failure.
        QAbstractItemModelTester tester(contacts->getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < names.size(); ++i) {
            const int row = rowNamed(contacts, names[i]);
            QVERIFY2(row >= 0, qPrintable(names[i]));
            // A plain click replaces the selection and a click with Control adds to it, so only
            // the first contact is selected without the modifier.
            contacts->select(row, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        }
        QStringList expectedIds;
        // The ids are taken before the action runs, because removed contacts may no longer be in
        // the selection afterwards.
        for (QObject* object : contacts->getSelectedContacts())
            expectedIds << QString::number(qobject_cast<Zelq::Contacts::IContact*>(object)->getId());
        QCOMPARE(expectedIds.size(), names.size());

        // The question is open only while removeContactsTriggered() runs, so the focus has to be
        // read inside the callback and is checked later. A QVERIFY in the lambda would leave only
        // the lambda, and the box would stay unanswered.
        bool noFocused = false;
        TestSupport::BoxAnswerer answerer([&](Dialogs::MessageWindow* box) {
            noFocused = focusOn(box, QDialogButtonBox::No);
            box->buttonBox()->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No)->click();
        });
        window->removeContactsTriggered();
        QCOMPARE(answerer.title, QStringLiteral("Confirm Deletion"));
        QCOMPARE(answerer.text, text);
        QVERIFY(noFocused);
        QStringList removed = removedContactIds();
        // Both lists are sorted because the order in which the contacts are removed is not part of
        // the check.
        removed.sort();
        expectedIds.sort();
        QCOMPARE(removed, yes ? expectedIds : QStringList());
    }

    // Delete asks; Backspace and other keys do nothing; nothing selected asks nothing.
    void deleteKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("asks");
        QTest::newRow("delete") << int(Qt::Key_Delete) << true << true;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << true << false;
        QTest::newRow("other key") << int(Qt::Key_D) << true << false;
        QTest::newRow("delete, nothing selected") << int(Qt::Key_Delete) << false << false;
    }
    void deleteKey()
    {
        QFETCH(int, key);
        QFETCH(bool, selected);
        QFETCH(bool, asks);
        MainWindowFixture fixture(kVoicemail);
        TestSupport::simPeople().addContact({{"jid", "thirty@kestrov.invalid"}, {"displayName", kExactly30}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        // When nothing is to be selected the handler is left untouched, which gives the row that
        // must not ask.
        if (selected)
            contacts->select(rowNamed(contacts, kExactly30), Qt::NoModifier);
        // A wrong question would block: answer No to whatever shows.
        TestSupport::BoxAnswerer answerer(
            [](Dialogs::MessageWindow* box) { box->buttonBox()->button(QDialogButtonBox::No)->click(); });
        window->triggerDeleteAction(key);
        // The answerer's title stays empty unless a box has come up, so it tells whether the
        // question was asked.
        QCOMPARE(!answerer.title.isEmpty(), asks);
        // The answer is No in each case, so no contact may be removed even where the question did
        // appear.
        QVERIFY(removedContactIds().isEmpty());
    }

    // Only voicemail entries count; a selection without one asks nothing. Yes deletes each.
    void deleteVoicemailsQuestion_data()
    {
        // The filter value is used twice, to filter the history and to pick the rows of that type.
        // An empty text stands for no question at all, so the "yes" of the last row is never used.
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("text");
        const QString one = QStringLiteral("Are you sure you want to delete this message?");
        const QString several = QStringLiteral("Are you sure you want to delete these messages?");
        const int voicemail = Zelq::Models::TimelineEntry::VoiceMail;
        const int calls = Zelq::Models::TimelineEntry::Call;
        QTest::newRow("one, yes") << voicemail << 1 << true << one;
        QTest::newRow("one, no") << voicemail << 1 << false << one;
        QTest::newRow("two, yes") << voicemail << 2 << true << several;
        QTest::newRow("two, no") << voicemail << 2 << false << several;
        QTest::newRow("a call") << calls << 1 << true << QString();
    }
    void deleteVoicemailsQuestion()
    {
        QFETCH(int, filter);
        QFETCH(int, count);
        QFETCH(bool, yes);
        QFETCH(QString, text);
        MainWindowFixture fixture(kVoicemail);
        // The simulation returns the ids of the new voicemails. They are compared further down
        // with the entries picked from the list, which proves that the test works on these two and
        // not on others.
        const QStringList voicemailIds{TestSupport::simCalls().newVoicemail(QStringLiteral("+1 555 0101"), 4, false),
                                       TestSupport::simCalls().newVoicemail(QStringLiteral("+1 555 0102"), 7, true)};
        // Gives the "a call" row an entry to select, as the two voicemails alone would leave the
        // filtered list empty.
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "ines.lindqvale@kestrov.invalid"}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->setTimelineFilter(filter);
        auto* history = contextObject<Utils::TimelineSelectionHandler>(window, "timelineSelectionHandler");
        QVERIFY(history);
        // The history arrives after the window is made, so the test waits for it. More rows than
        // needed are accepted, since only the first ones are taken.
        QTRY_VERIFY(rowsOfType(history, filter).size() >= count);
        QAbstractItemModelTester tester(history->getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The rows are collected again once enough of them are there. The helper leaves the
        // selection empty, so the loop below starts from nothing.
        const QList<int> rows = rowsOfType(history, filter).mid(0, count);
        QStringList expected;
        for (int i = 0; i < rows.size(); ++i) {
            history->select(rows[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
            // Relies on the newly selected entry being the last in the selection. Only voicemails
            // are expected to be deleted, so for the call the list of expected ids stays empty.
            auto* entry = qobject_cast<Zelq::Models::TimelineEntry*>(history->getSelection().last());
            if (entry->getType() == Zelq::Models::TimelineEntry::VoiceMail)
                expected << entry->getId();
        }
        QCOMPARE(history->getSelection().size(), count);
        for (const QString& id : expected)
            QVERIFY(voicemailIds.contains(id));

        window->handleVoicemailDeleteKeyAction(Qt::Key_Delete);
        // Nothing may be asked in this case, and there is no box to answer, so the test ends here.
        if (text.isEmpty()) {
            QVERIFY(TestSupport::messageBoxes().isEmpty());
            return;
        }
        // Unlike the question about contacts, this one has let the key action return, so the box
        // is looked for and answered from the test itself.
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes(TestSupport::ShownBoxes);
        QCOMPARE(boxes.first()->windowTitle(), QStringLiteral("Confirm Deletion"));
        QCOMPARE(boxes.first()->text(), text);
        boxes.first()->buttonBox()->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No)->click();
        QStringList deleted;
        for (const QVariantMap& args : requestsNamed(QStringLiteral("timeline.deleteVoiceMail")))
            deleted << args.value(QStringLiteral("id")).toString();
        // Compared without sorting: the deletions have to be requested in the order in which the
        // entries were selected, one request for each.
        QCOMPARE(deleted, yes ? expected : QStringList());
    }

    // Other keys in the history list delete nothing.
    void voicemailKeyOtherThanDelete()
    {
        MainWindowFixture fixture(kVoicemail);
        TestSupport::simCalls().newVoicemail(QStringLiteral("+1 555 0101"), 4, false);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        auto* history = contextObject<Utils::TimelineSelectionHandler>(window, "timelineSelectionHandler");
        QTRY_VERIFY(history->getModel()->rowCount() > 0);
        history->select(0, Qt::NoModifier);
        // A row is selected at this point, so an empty selection cannot be the reason why no
        // question appears.
        window->handleVoicemailDeleteKeyAction(Qt::Key_Backspace);
        QVERIFY(TestSupport::messageBoxes(TestSupport::ShownBoxes).isEmpty());
    }

    // A refused deletion reaches the user as "Action failed".
    void deleteFailureShowsNotice()
    {
        MainWindowFixture fixture(kVoicemail);
        TestSupport::simCalls().newVoicemail(QStringLiteral("+1 555 0101"), 4, false);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        // With this filter row 0 is a voicemail. Without it the row could be an entry of another
        // type, for which deletion asks nothing.
        window->setTimelineFilter(Zelq::Models::TimelineEntry::VoiceMail);
        auto* history = contextObject<Utils::TimelineSelectionHandler>(window, "timelineSelectionHandler");
        QTRY_VERIFY(history->getModel()->rowCount() > 0);
        history->select(0, Qt::NoModifier);
        // Set up before the question is answered, because the request goes out as soon as Yes is
        // clicked and would otherwise succeed.
        TestSupport::simCompletions().failNext(QStringLiteral("voicemail"), QStringLiteral("delete"), 7, 500,
                                               QStringLiteral("no"));
        window->deleteVoiceMails();
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        TestSupport::messageBoxes(TestSupport::ShownBoxes).first()->buttonBox()->button(QDialogButtonBox::Yes)->click();
        // The notice comes only after the refusal has been reported back, hence the wait. It is
        // looked up by its title so that the question box is not taken for it.
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Action failed")).size(), 1);
        QCOMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Action failed")).first()->text(),
                 QStringLiteral("Unable to delete selected message(s). Please try again later or contact your "
                                "administrator."));
    }

    // Off twice: one connection, no complaint; on: no fetch.
    void messageWaitingSwitch()
    {
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        TestSupport::LogCapture log;
        // While the switch is off, the window's signal leads to a fetch. Had the second call
        // connected it again, one emission would make two requests and the count would be before +
        // 2. The count is taken after both calls, so that it leaves out any fetch they made
        // themselves.
        window->voiceMailNotifyChanged(false);
        window->voiceMailNotifyChanged(false);
        const int before = requestsNamed(QStringLiteral("timeline.fetchVoiceMails")).size();
        emit window->fetchVoiceMails();
        QCOMPARE(requestsNamed(QStringLiteral("timeline.fetchVoiceMails")).size(), before + 1);
        QVERIFY(!log.contains(QStringLiteral("___uniq_conn4_chk___")));

        // Turning the switch on cuts the connection: the next emission adds no request, and the
        // count stays at before + 1.
        window->voiceMailNotifyChanged(true);
        emit window->fetchVoiceMails();
        QCOMPARE(requestsNamed(QStringLiteral("timeline.fetchVoiceMails")).size(), before + 1);
    }

    // Every selected contact joins or leaves the group.
    // Sort by First Name and Sort by Last Name on the Contacts menu, each clicked once, put the
    // list in that order at once and keep the choice in the user's settings.
    void sortByName_data()
    {
        // The names are crossed: Aaron Zylberg leads by first name and Zed Aabel by last name, so
        // the two orders are the exact reverse of each other. Each row starts from the setting
        // that the menu entry has to change.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("order");
        const QString aaron = QStringLiteral("Aaron Zylberg");
        const QString zed = QStringLiteral("Zed Aabel");
        QTest::newRow("last name to first name") << "lastName" << "Sort by First Name" << "firstName"
                                                 << QStringList{aaron, zed};
        QTest::newRow("first name to last name") << "firstName" << "Sort by Last Name" << "lastName"
                                                 << QStringList{zed, aaron};
    }
    void sortByName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        QFETCH(QString, chosen);
        QFETCH(QStringList, order);
        MainWindowFixture fixture;
        TestSupport::UserSettingGuard sortField(fixture.session(), 2);
        // Stored before the window is made, so that the list starts in the opposite order and the
        // click has something to change.
        sortField.set(stored);
        TestSupport::simPeople().addContact({{"jid", "aaron.zylberg@kestrov.invalid"}, {"displayName", "Aaron Zylberg"},
                                             {"firstName", "Aaron"}, {"lastName", "Zylberg"}});
        TestSupport::simPeople().addContact({{"jid", "zed.aabel@kestrov.invalid"}, {"displayName", "Zed Aabel"},
                                             {"firstName", "Zed"}, {"lastName", "Aabel"}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem* list = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("contactList"));
        QVERIFY(list);
        // The two contacts in the order the list shows them.
        const auto shownOrder = [list] {
            // The model is fetched anew on each call, so the result stays right if the list is
            // given another one. Other contacts are left out, as the order of these two is enough.
            auto* model = list->property("model").value<QAbstractItemModel*>();
            QStringList names;
            for (int row = 0; model && row < model->rowCount(); ++row) {
                const QString name = model->index(row, 0).data().toString();
                if (name == QLatin1String("Aaron Zylberg") || name == QLatin1String("Zed Aabel"))
                    names << name;
            }
            return names;
        };
        // With two names the reverse of the wanted order is simply last, then first. The list has
        // to show it before the click, or the later check could pass although the menu entry did
        // nothing.
        const QStringList before{order.last(), order.first()};
        QTRY_COMPARE(shownOrder(), before);
        // Attached once the list has settled in its first order, so that it watches the re-sorting
        // set off by the menu.
        QAbstractItemModelTester tester(list->property("model").value<QAbstractItemModel*>(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        TestSupport::MenuBarView menus(window);

        QVERIFY(menus.choose({QStringLiteral("Contacts")}, entry));

        QTRY_COMPARE(shownOrder(), order);
        QCOMPARE(sortField.value().toString(), chosen);
        // The menu is opened once more to read the check mark as it stands after the change.
        QVERIFY(menus.open({QStringLiteral("Contacts")}));
        QVERIFY(menus.isChecked(entry));
        QVERIFY(menus.close());
    }

    void groupMembership_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("add") << true;
        QTest::newRow("remove") << false;
    }
    // Both rows use the same two selected contacts; only the action called and the name of the
    // expected request differ.
    void groupMembership()
    {
        QFETCH(bool, add);
        MainWindowFixture fixture(kVoicemail);
        TestSupport::simPeople().addContact({{"jid", "long.name@kestrov.invalid"}, {"displayName", kThirty}});
        TestSupport::simPeople().addContact({{"jid", "thirty@kestrov.invalid"}, {"displayName", kExactly30}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        contacts->select(rowNamed(contacts, kThirty), Qt::NoModifier);
        contacts->select(rowNamed(contacts, kExactly30), Qt::ControlModifier);
        // The id is only passed through: the test checks that it arrives in each request, whatever
        // group it belongs to.
        const int groupId = 7;
        if (add)
            window->addContactsToGroupTriggered(groupId);
        else
            window->removeContactsFromGroupTriggered(groupId);
        const QList<QVariantMap> changes =
            requestsNamed(add ? QStringLiteral("contact.addToGroup") : QStringLiteral("contact.removeFromGroup"));
        // Two selected contacts give two requests, one for each, and not one request for both.
        QCOMPARE(changes.size(), 2);
        for (const QVariantMap& change : changes)
            QCOMPARE(change.value(QStringLiteral("group")).toInt(), groupId);
    }

    // The own contact: Window > Profile Photo > Clear Profile Photo, pressed once, asks the
    // server to drop the picture, which goes at once; its card is shown.
    void ownContact()
    {
        MainWindowFixture fixture(Config{{125, true}, {154, true}, {12, true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Zelq::Contacts::ContactPtr own = fixture.session()->contactsManager()->ownContact();
        // The picture is set in two places, on the local contact and on the simulated account, so
        // that its removal can be seen in both. The local one must be gone as soon as the request
        // is out, while the one on the server is waited for.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        own->getPresence()->setAvatar(picture);
        simService()->account()->setOwnAvatar(QStringLiteral(":/zelq/simulation/media/avatar-1.png"));
        TestSupport::MenuBarView bar(window);
        QVERIFY(bar.open({QStringLiteral("Window"), QStringLiteral("Profile Photo")}));
        QVERIFY(bar.click(QStringLiteral("Clear Profile Photo")));
        // Exactly one request shows that the single click was not handled twice.
        QTRY_COMPARE(requestsNamed(QStringLiteral("presence.clearAvatar")).size(), 1);
        QVERIFY(own->getPresence()->getAvatar().isNull());
        QTRY_COMPARE(simService()->account()->account().avatar, QString());
        window->showOwnContactCard();
        const QList<QVariantMap> cards = requestsNamed(QStringLiteral("comms.showContactCard"));
        QCOMPARE(cards.size(), 1);
        // The request refers to the own contact by the number 0.
        QCOMPARE(cards.first().value(QStringLiteral("contact")).toInt(), 0);
        QCOMPARE(cards.first().value(QStringLiteral("fromSearch")).toBool(), false);

        // The card comes as a conversation of its own, read-only over the own contact.
        Zelq::Controllers::CommsSessionController* comms = fixture.session()->commsSessionController();
        // No call or chat was started in this test, so the only conversation must be the one
        // opened for the card.
        QCOMPARE(comms->getSessions().size(), 1);
        Zelq::Controllers::CommunicationSession* conversation = comms->getSessions().first();
        QCOMPARE(conversation->getContact(), own.Ptr());
        // The state of a conversation's window is kept apart from the conversation and is looked
        // up by it, through the communications window manager of the fixture.
        Utils::CommunicationSessionUiData* uiData = fixture.comms()->getUiData(conversation);
        QVERIFY(uiData);
        // The cast gives null if the data is of another type, so the check after it covers both a
        // missing and a wrong card.
        auto* card = qobject_cast<Utils::ContactCardData*>(uiData->getContactCardData());
        QVERIFY(card);
        QCOMPARE(card->getContact(), own);
        QCOMPARE(card->getMode(), int(Zelq::Utils::ContactCardModes::ReadOnlyMode));
        QVERIFY(card->isOwnContactCard());
    }
};

// The .moc include that follows supplies the meta-object code for the Q_OBJECT class declared in
// this source file; without it the test would not link.
KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowContacts)
#include "tst_main_window_contacts.moc"
