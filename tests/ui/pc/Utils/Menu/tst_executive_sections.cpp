// The executive sections of the menu bar: "Call As:" over the user's executives, and the
// executives as transfer targets of an executive call, over a model of the test's own.
#include "Utils/Menu/executive_handler.h"
#include "Utils/Menu/executive_transfer_handler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <executive_holder.h>
#include <language_guard.h>
#include <log_capture.h>
#include <manual_time.h>
#include <marking_translator.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Utils/PropertyNotifier.h>

#include <QAbstractItemModelTester>
#include <QAbstractListModel>
#include <QPointer>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::requestsNamed;
using TestSupport::simService;
using Utils::MenuBarLayoutItem;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using Zelq::Contacts::IContact;
namespace MenuBar = Utils::MenuBar;

namespace {

const int kContactRole = 333;

// The executives as the core's model gives them: the contact at role 333.
class ExecutivesModel : public QAbstractListModel
{
public:
    // A flat list has no rows under a valid parent; returning the size there would make every row
    // look like a parent of the whole list.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_Contacts.size();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_Contacts.size())
            return QVariant();
        // The contact is wrapped as a QObject pointer, not as an IContact pointer, so a reader has
        // to take a QObject pointer out of the variant and cast it down.
        if (role == kContactRole)
            return QVariant::fromValue<QObject*>(m_Contacts.at(index.row()));
        if (role == Qt::DisplayRole)
            return m_Contacts.at(index.row())->getDisplayName();
        return QVariant();
    }
    // Replaces the whole list at once. It serves both for the first filling, before a handler
    // exists, and for a reset that a handler has to follow.
    void reset(const QList<IContact*>& contacts)
    {
        beginResetModel();
        m_Contacts = contacts;
        endResetModel();
    }
    void insert(int row, IContact* contact)
    {
        // First and last are the same row because one contact goes in. The announcement has to
        // come before the list changes, or listeners would see the new count too early.
        beginInsertRows(QModelIndex(), row, row);
        m_Contacts.insert(row, contact);
        endInsertRows();
    }
    // Both ends are included, as in Qt's row signals, while erase() wants the end one past the
    // last. With "ABCD", remove(1, 2) erases from offset 1 up to offset 3 and leaves "AD".
    void remove(int first, int last)
    {
        beginRemoveRows(QModelIndex(), first, last);
        m_Contacts.erase(m_Contacts.begin() + first, m_Contacts.begin() + last + 1);
        endRemoveRows();
    }
    // Announces a new order by the layout signals instead of a reset. The list given must hold the
    // same contacts as before, since these signals do not announce a changed number of rows.
    void reorder(const QList<IContact*>& contacts)
    {
        emit layoutAboutToBeChanged();
        m_Contacts = contacts;
        emit layoutChanged();
    }

private:
    // Borrowed pointers: the contacts belong to a test's owner object or to the session's contact
    // list, and the model does not delete them.
    QList<IContact*> m_Contacts;
};

// The context comes last here so that it can default to the main window, while the layout item
// takes it first.
MenuBarLayoutItem entry(MenuBar::ItemType::Value type, int id, unsigned context = MenuBar::WindowContext::EMainWindow)
{
    return MenuBarLayoutItem(context, type, id);
}

// The Executive Assistant menu of a Calls menu as the store lays it out: the heading, then
// the section, over six executives of the test's own, "A" to "F".
struct CallAs
{
    // Builds the menu down to the heading and the six contacts, but leaves the model empty and
    // makes no handler. A test can so choose the executives first and then call makeHandler().
    CallAs()
    {
        assistantMenu = store.createMenuItem(entry(MenuBar::ItemType::EMenu, MenuBar::MenuId::EExecutiveAssistant), &calls);
        calls.addMenuItem(assistantMenu);
        section = assistantMenu->getCreateMenuModel(false);
        heading = store.createMenuItem(entry(MenuBar::ItemType::EText, MenuBar::TextId::ECallAs), section);
        section->addMenuItem(heading);
        // Attached once the heading is in place; from here on each row change the handler makes in
        // the section is checked for matching signals.
        tester = std::make_unique<QAbstractItemModelTester>(section, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Identifiers run along with the letters: "A" has 101, "E" 105 and "F" 106. The tests
        // compute the expected identifier of an entry from its text by this rule.
        for (int i = 0; i < 6; ++i) {
            auto* contact = new IContact(&owner);
            contact->setId(101 + i);
            contact->rename(QString(QChar('A' + i)));
            byLetter.insert(QChar('A' + i), contact);
        }
    }
    // Keeps the order of the letters, so "DAF" gives the contacts D, A and F. A letter outside "A"
    // to "F" would give a null pointer.
    QList<IContact*> contacts(const QString& letters) const
    {
        QList<IContact*> out;
        for (QChar letter : letters)
            out << byLetter.value(letter);
        return out;
    }
    // The chosen executive reaches the handler through the holder's "executiveCallContact"
    // property, so a test changes the choice with holder.setContact(). Call this after filling the
    // model when the handler should start with entries.
    void makeHandler()
    {
        auto* notifier = new Zelq::Utils::PropertyNotifier(&holder, "executiveCallContact", QMetaType::QObjectStar,
                                                           section);
        new Utils::ExecutiveHandler(&store, &model, notifier, section, section);
    }
    // The heading is part of the result as its first element, so expected lists start with "Call
    // As:".
    QStringList texts() const
    {
        QStringList out;
        for (MenuItem* item : section->getItems())
            out << item->getText();
        return out;
    }
    // The letters of the checked entries.
    QString checked() const
    {
        // The letters are joined in row order, so two entries checked by mistake would give two
        // letters and fail the comparison with one.
        QString out;
        for (MenuItem* item : section->getItems())
            if (item->isChecked())
                out += item->getText();
        return out;
    }

    // Parent of the six contacts. Declared first, it is destroyed last, so the contacts outlive
    // the model, the menu and the store that refer to them.
    QObject owner;
    QHash<QChar, IContact*> byLetter;
    ExecutivesModel model;
    // Checks the test's own model as well, so a wrong signal sequence there is reported as such
    // and not blamed on the handler.
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    TestSupport::ExecutiveHolder holder;
    // The store goes first: its entries are still alive when it lets go of them.
    MenuModel calls{nullptr, MenuBar::WindowContext::EMainWindow};
    Utils::MenuActionStore store{nullptr, nullptr, nullptr, nullptr, nullptr};
    MenuItem* assistantMenu = nullptr;
    MenuModel* section = nullptr;
    MenuItem* heading = nullptr;
    // Created in the constructor because the section does not exist before that. As the last
    // member it is destroyed first, while the section it watches is still alive.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Splits "ABC" into "A", "B" and "C", to be put behind the heading. An empty string gives an empty
// list, which leaves just the heading expected.
QStringList lettersOf(const QString& letters)
{
    QStringList out;
    for (QChar letter : letters)
        out << QString(letter);
    return out;
}

} // namespace

class TestExecutiveSections : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    // Declared after the client, so it would also be destroyed before it; the signed-in session
    // runs inside that client.
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    // Usable between init() and cleanup() only, as the pointer behind it is null outside a test.
    Zelq::Sessions::SessionManagerBase* session() const { return m_SignedIn->session(); }

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    // Qt Test calls this before each data row too, so every row starts with its own sign-in.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    // The entries follow the model's rows in its order, each carrying its contact's
    // identifier, and only the chosen executive's entry is checked.
    void callAsFollowsTheModel_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("chosen");
        // A step written as "insert:row:letter", "remove:first:last", "reset:letters" or
        // "layout:letters", taken apart by the test below.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("checked");
        QTest::newRow("inserted first") << "ABCD" << "B" << "insert:0:E" << "EABCD" << "B";
        QTest::newRow("inserted in the middle") << "ABCD" << "B" << "insert:2:E" << "ABECD" << "B";
        QTest::newRow("inserted last") << "ABCD" << "D" << "insert:4:E" << "ABCDE" << "D";
        QTest::newRow("two removed from the middle") << "ABCD" << "A" << "remove:1:2" << "AD" << "A";
        // With the chosen executive's row gone no entry is checked; the mark must not move to the
        // entry that takes its place.
        QTest::newRow("chosen removed") << "ABCD" << "B" << "remove:1:1" << "ACD" << "";
        QTest::newRow("reset") << "ABCD" << "A" << "reset:DAF" << "DAF" << "A";
        QTest::newRow("reset without the chosen") << "ABCD" << "C" << "reset:EF" << "EF" << "";
        QTest::newRow("layout changed") << "ABCD" << "C" << "layout:DCBA" << "DCBA" << "C";
        // The executive is chosen before the model has a row for it, so the entry has to come up
        // checked when it is inserted.
        QTest::newRow("chosen inserted") << "ABC" << "E" << "insert:1:E" << "AEBC" << "E";
    }
    void callAsFollowsTheModel()
    {
        QFETCH(QString, initial);
        QFETCH(QString, chosen);
        QFETCH(QString, change);
        QFETCH(QString, after);
        QFETCH(QString, checked);
        CallAs s;
        s.model.reset(s.contacts(initial));
        s.makeHandler();
        // Waited for, so the handler is free to fill the section after its constructor has
        // returned.
        QTRY_COMPARE(s.texts(), QStringList{"Call As:"} + lettersOf(initial));
        QCOMPARE(s.checked(), QString());
        s.holder.setContact(s.byLetter.value(chosen.at(0)));
        // In the "chosen inserted" case there is no entry to check yet, so this comparison is left
        // out.
        if (initial.contains(chosen))
            QCOMPARE(s.checked(), chosen);

        // For "insert:2:E" the parts are "insert", "2" and "E"; the row is read as a number and
        // the letter looked up among the contacts.
        const QStringList parts = change.split(QLatin1Char(':'));
        if (parts.at(0) == QLatin1String("insert"))
            s.model.insert(parts.at(1).toInt(), s.byLetter.value(parts.at(2).at(0)));
        else if (parts.at(0) == QLatin1String("remove"))
            s.model.remove(parts.at(1).toInt(), parts.at(2).toInt());
        else if (parts.at(0) == QLatin1String("reset"))
            s.model.reset(s.contacts(parts.at(1)));
        else
            s.model.reorder(s.contacts(parts.at(1)));

        // Compared without waiting: the section must have followed by the time the model's change
        // call returns.
        QCOMPARE(s.texts(), QStringList{"Call As:"} + lettersOf(after));
        QCOMPARE(s.checked(), checked);
        // Row 0 is the heading, which is no executive and carries no identifier to compare.
        for (int row = 1; row < s.section->rowCount(); ++row) {
            MenuItem* item = s.section->getItemAt(row);
            QVERIFY(item->isCheckable());
            // The identifier is worked out from the letter, not from the row: "E" must carry 105
            // wherever it was inserted.
            QCOMPARE(item->getData().toInt(), 101 + (item->getText().at(0).unicode() - 'A'));
        }
    }

    // Entries that stay keep their item and their contact's changes; removed ones let go.
    void removalKeepsTheOtherEntries()
    {
        CallAs s;
        s.model.reset(s.contacts("ABCD"));
        s.makeHandler();
        // Five rows are the heading and four executives, which puts A at row 1, B at row 2 and D
        // at row 4.
        QTRY_COMPARE(s.section->rowCount(), 5);
        // These pointers turn null when an entry is deleted. They show both that A and D are still
        // the same objects afterwards and that B's entry is gone.
        QPointer<MenuItem> a = s.section->getItemAt(1);
        QPointer<MenuItem> b = s.section->getItemAt(2);
        QPointer<MenuItem> d = s.section->getItemAt(4);
        s.model.remove(1, 2);
        QCOMPARE(s.section->rowCount(), 3);
        QCOMPARE(s.section->getItemAt(1), a.data());
        QCOMPARE(s.section->getItemAt(2), d.data());
        // The entry may be deleted later than its row is removed, so this is waited for.
        QTRY_VERIFY(!b);

        // The contact changes after the removal, which shows that the entries left behind are
        // still connected to their own contacts.
        s.byLetter.value('A')->setId(201);
        QCOMPARE(a->getData().toInt(), 201);
        s.byLetter.value('D')->rename(QStringLiteral("Dora"));
        QCOMPARE(d->getText(), QStringLiteral("Dora"));
        // A removed executive's changes reach no entry.
        s.byLetter.value('B')->setId(202);
        // B's contact still lives under its owner and still announces changes, but 202 must not
        // show up: A keeps the 201 set above and D its original 104.
        QCOMPARE(s.section->getItemAt(1)->getData().toInt(), 201);
        QCOMPARE(s.section->getItemAt(2)->getData().toInt(), 104);
    }

    // Choosing whom to call for needs two executives at least.
    void shownWithTwoExecutivesOrMore_data()
    {
        QTest::addColumn<QString>("executives");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << "" << false;
        QTest::newRow("one") << "A" << false;
        QTest::newRow("two") << "AB" << true;
        QTest::newRow("three") << "ABC" << true;
    }
    void shownWithTwoExecutivesOrMore()
    {
        QFETCH(QString, executives);
        QFETCH(bool, shown);
        CallAs s;
        s.model.reset(s.contacts(executives));
        s.makeHandler();
        QTRY_COMPARE(s.section->rowCount(), 1 + executives.size());
        // The whole Executive Assistant menu is hidden, not just the section inside it.
        QCOMPARE(s.assistantMenu->isVisible(), shown);
        s.model.insert(0, s.byLetter.value('F'));
        // One more executive moves the limit: "A" becomes two and the menu appears, while an empty
        // list becomes one and it stays hidden.
        QCOMPARE(s.assistantMenu->isVisible(), executives.size() + 1 > 1);
        // Takes out the contact just inserted at row 0, so the visibility has to return to that of
        // the starting list.
        s.model.remove(0, 0);
        QCOMPARE(s.assistantMenu->isVisible(), shown);
    }

    // The heading takes the interface language at once.
    void headingFollowsTheLanguage()
    {
        TestSupport::LanguageGuard language;
        CallAs s;
        s.makeHandler();
        QCOMPARE(s.heading->getText(), QStringLiteral("Call As:"));
        {
            // While this object lives, texts of the named translation context come back with "T:"
            // in front. Its end of scope is the second language change, which brings the plain
            // heading back.
            TestSupport::MarkingTranslator marking("Utils::ExecutiveHandler");
            QTRY_COMPARE(s.heading->getText(), QStringLiteral("T:Call As:"));
        }
        // Back, so no language change is left for the next test.
        QTRY_COMPARE(s.heading->getText(), QStringLiteral("Call As:"));
    }

    // The executives are offered as transfer targets during an executive call only, never
    // the one the call was diverted from nor one without an identifier; choosing one hands
    // the call to that executive, and the end of the call takes them away again.
    void transferTargetsFollowTheCall_data()
    {
        QTest::addColumn<bool>("executiveCall");
        QTest::addColumn<QString>("diversion");
        QTest::addColumn<QStringList>("shown");
        // The number the transfer request must carry for the first entry in "shown"; empty where
        // nothing is offered and so nothing is chosen.
        QTest::addColumn<QString>("address");
        QTest::newRow("own call") << false << QString() << QStringList() << QString();
        QTest::newRow("own call diverted") << false << QStringLiteral("sip:elsa.nettlecombe@kestrov.invalid")
                                           << QStringList() << QString();
        QTest::newRow("executive call") << true << QString()
                                        << QStringList{"Elsa Nettlecombe", "Sven Jorvane"} << "+1 555 0103";
        QTest::newRow("diverted from one") << true << QStringLiteral("sip:elsa.nettlecombe@kestrov.invalid")
                                           << QStringList{"Sven Jorvane"} << "+1 555 0105";
        QTest::newRow("diverted from the other") << true << QStringLiteral("sip:sven.jorvane@kestrov.invalid")
                                                 << QStringList{"Elsa Nettlecombe"} << "+1 555 0103";
    }
    void transferTargetsFollowTheCall()
    {
        QFETCH(bool, executiveCall);
        QFETCH(QString, diversion);
        QFETCH(QStringList, shown);
        QFETCH(QString, address);
        // The call rings until the test ends it.
        TestSupport::ManualTime time;
        Zelq::MediaEngine::CallControllerBase* calls = session()->callController();
        QVariantMap opts{{QStringLiteral("executive"), executiveCall}};
        // The key is left out altogether when there is no diversion, so those cases describe a
        // call that was not diverted.
        if (!diversion.isEmpty())
            opts.insert(QStringLiteral("diversion"), diversion);
        const QString callId = TestSupport::simCalls().incomingCall(QStringLiteral("hugo.harrowby@kestrov.invalid"),
                                                                    opts);
        QTRY_VERIFY(calls->getUnansweredIncomingCall());
        // Held weakly, as the session owns the conversation and the call is ended later in the
        // test.
        QPointer<Zelq::Controllers::CommunicationSession> conv =
            session()->commsSessionController()->getSession(calls->getUnansweredIncomingCall());
        QVERIFY(conv);

        const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> list = session()->contactsManager();
        QObject owner;
        auto* nobody = new IContact(&owner);
        nobody->rename(QStringLiteral("Nobody"));
        // States the precondition of the case: identifier 0 is what makes this contact one without
        // an identifier.
        QCOMPARE(nobody->getId(), 0);
        ExecutivesModel executives;
        // The contact without an identifier sits between the two real ones, so hiding it must not
        // shift or drop its neighbours.
        executives.reset({list->getContactByJid(QStringLiteral("elsa.nettlecombe@kestrov.invalid")).Ptr(), nobody,
                          list->getContactByJid(QStringLiteral("sven.jorvane@kestrov.invalid")).Ptr()});

        // The Transfer To menu as the store lays it out.
        const unsigned context = MenuBar::WindowContext::ECommsWindow;
        MenuModel menu(nullptr, context);
        QAbstractItemModelTester tester(&menu, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Utils::MenuActionStore store(nullptr, nullptr, conv, nullptr, nullptr);
        MenuItem* toExecutive = store.createMenuItem(
            entry(MenuBar::ItemType::EMenuBarAction, MenuBar::ActionId::ETransferToExecutive, context), &menu);
        QVERIFY(toExecutive);
        menu.addMenuItem(toExecutive);
        // The first separator closes the executives' part of the menu. It is added before the
        // handler is made, so the handler has to put its entries in front of it.
        MenuItem* separator = MenuItem::fromLayoutItem(entry(MenuBar::ItemType::ESeparator, 0, context), &menu);
        menu.addMenuItem(separator);
        new Utils::ExecutiveTransferHandler(&store, &executives, list, conv, &menu, &menu);
        menu.addMenuItem(MenuItem::fromLayoutItem(entry(MenuBar::ItemType::ESeparator, 0, context), &menu));

        // One action, three executives and two separators. Executives that are not offered still
        // have a row and are merely invisible, so the count is six in every case.
        QTRY_COMPARE(menu.rowCount(), 6);
        // The executives fill rows 1 to 3, between the action at row 0 and this separator.
        QCOMPARE(menu.indexOf(separator), 4);
        // Reads just the rows of the executives, so neither the action nor the separators can slip
        // into the list.
        const auto shownTargets = [&menu]() {
            QStringList out;
            for (int row = 1; row < 4; ++row)
                if (menu.getItemAt(row)->isVisible())
                    out << menu.getItemAt(row)->getText();
            return out;
        };
        QCOMPARE(shownTargets(), shown);
        QCOMPARE(toExecutive->isVisible(), executiveCall);

        if (!shown.isEmpty()) {
            // Finds the entry by its text because its row differs: when the call was diverted from
            // the first executive, the first one shown is at row 3.
            for (int row = 1; row < 4; ++row)
                if (menu.getItemAt(row)->getText() == shown.first())
                    menu.getItemAt(row)->trigger();
            QTRY_COMPARE(requestsNamed(QStringLiteral("comms.transferCall")).size(), 1);
            QCOMPARE(requestsNamed(QStringLiteral("comms.transferCall")).first().value(QStringLiteral("number")).toString(),
                     address);
        }

        // The call goes: from then on there is no executive call.
        bool offeredWithoutCall = true;
        bool callGone = false;
        // The menu is read inside the signal, so entries hidden at some later time would count as
        // still offered. Being connected after the handler was made, this runs after slots that
        // were connected to the signal earlier.
        connect(conv, &Zelq::Controllers::CommunicationSession::callChanged, &menu, [&]() {
            // A change that leaves a call in place is not the end that is waited for.
            if (conv->getCall())
                return;
            callGone = true;
            offeredWithoutCall = !shownTargets().isEmpty() || toExecutive->isVisible();
        });
        TestSupport::simCalls().remoteHangUp(callId);
        // Time is manual here, so the work the hang-up has queued is run by hand.
        time.runPending();
        QTRY_VERIFY(callGone);
        QVERIFY(!offeredWithoutCall);
    }

    // An executive deleted while a model slower than the contact list still holds its row
    // votes no more on its entry: the call's end hides the others and no guard fails.
    void deletedExecutiveCastsNoVote()
    {
        TestSupport::ManualTime time;
        Zelq::MediaEngine::CallControllerBase* calls = session()->callController();
        const QString callId = TestSupport::simCalls().incomingCall(QStringLiteral("hugo.harrowby@kestrov.invalid"),
                                                                    {{QStringLiteral("executive"), true}});
        QTRY_VERIFY(calls->getUnansweredIncomingCall());
        QPointer<Zelq::Controllers::CommunicationSession> conv =
            session()->commsSessionController()->getSession(calls->getUnansweredIncomingCall());
        QVERIFY(conv);
        QObject owner;
        // Gets a nonzero identifier below, so it is a valid target until it is deleted and not one
        // hidden from the start.
        QPointer<IContact> gone = new IContact(&owner);
        gone->setId(7);
        gone->rename(QStringLiteral("Gone"));
        const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> list = session()->contactsManager();
        ExecutivesModel executives;
        executives.reset({gone.data(), list->getContactByJid(QStringLiteral("sven.jorvane@kestrov.invalid")).Ptr()});
        const unsigned context = MenuBar::WindowContext::ECommsWindow;
        MenuModel menu(nullptr, context);
        Utils::MenuActionStore store(nullptr, nullptr, conv, nullptr, nullptr);
        menu.addMenuItem(store.createMenuItem(
            entry(MenuBar::ItemType::EMenuBarAction, MenuBar::ActionId::ETransferToExecutive, context), &menu));
        menu.addMenuItem(MenuItem::fromLayoutItem(entry(MenuBar::ItemType::ESeparator, 0, context), &menu));
        new Utils::ExecutiveTransferHandler(&store, &executives, list, conv, &menu, &menu);
        // The action, two executives and the separator. The contact to be deleted is at row 1 and
        // the one that stays at row 2.
        QTRY_COMPARE(menu.rowCount(), 4);
        QPointer<MenuItem> sven = menu.getItemAt(2);
        QCOMPARE(sven->getText(), QStringLiteral("Sven Jorvane"));
        QVERIFY(sven->isVisible());
        // Set up right before the deletion, so the messages looked at are those of the steps that
        // follow.
        TestSupport::LogCapture log;

        // The model is not told, so it still has two rows, one of them for a contact that is gone.
        // Deleting the contact also takes it out of its owner, which therefore does not delete it
        // again.
        delete gone.data();
        TestSupport::simCalls().remoteHangUp(callId);
        time.runPending();

        // The conversation may go away together with its call, so either outcome counts as the
        // end.
        QTRY_VERIFY(!conv || !conv->getCall());
        // The remaining entry must still exist and be hidden; a deleted entry would not pass.
        QVERIFY(sven && !sven->isVisible());
        QVERIFY2(!log.contains(QStringLiteral("failed"), 4), qPrintable(log.lines().join('\n')));
    }
};

QTEST_MAIN(TestExecutiveSections)
#include "tst_executive_sections.moc"
