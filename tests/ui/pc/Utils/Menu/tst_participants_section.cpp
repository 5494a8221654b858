// The participants section of a conversation's Communication menu: one sub-menu per row of
// the participant list, following inserts, removals, resets and reorders row by row.
#include "Utils/Menu/comms_participants_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <bound_window_manager.h>
#include <language_guard.h>
#include <main_window_fixture.h>
#include <marking_translator.h>
#include <sim_part.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>

#include <QAbstractItemModelTester>
#include <QAbstractListModel>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>

using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using Zelq::Contacts::IContact;
using Zelq::Data::CommsSessionParticipant;
namespace MenuBar = Utils::MenuBar;

namespace {

// A participant list as the conversation's sorted list gives it: the participant at role 335,
// or nothing for a row the list cannot name.
class ParticipantRows : public QAbstractListModel
{
public:
    // The list is flat, so a valid parent has no rows. Without this check each row would seem to
    // hold the whole list beneath it.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_Rows.size();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // An invalid index also covers negative rows, so after this check the row is safe to use
        // with at().
        if (role != 335 || !index.isValid() || index.row() >= m_Rows.size())
            return QVariant();
        // A null entry still gives a valid variant, one that holds a null QObject*. This is how a
        // test makes a row the list cannot name.
        return QVariant::fromValue<QObject*>(m_Rows.at(index.row()));
    }
    void insert(int row, const QList<QObject*>& participants)
    {
        // Qt takes the last row as inclusive: two participants at row 3 announce rows 3 to 4. The
        // list must not be empty, or the last row would fall before the first.
        beginInsertRows(QModelIndex(), row, row + participants.size() - 1);
        // Adding i to the row keeps the given order; inserting each one at the same row would
        // reverse it.
        for (int i = 0; i < participants.size(); ++i)
            m_Rows.insert(row + i, participants.at(i));
        endInsertRows();
    }
    void remove(int first, int last)
    {
        beginRemoveRows(QModelIndex(), first, last);
        // Both rows are inclusive here, while erase stops before its end, hence the one added:
        // remove(3, 4) erases from 3 up to, but not including, 5.
        m_Rows.erase(m_Rows.begin() + first, m_Rows.begin() + last + 1);
        endRemoveRows();
    }
    void reset(const QList<QObject*>& participants)
    {
        // The swap happens between the two signals, and a listener learns only that everything may
        // have changed, so the new list may have any length.
        beginResetModel();
        m_Rows = participants;
        endResetModel();
    }
    void reorder(const QList<QObject*>& participants)
    {
        // The layout signals do not say which row went where, so a listener has to find the moved
        // participants by itself. Callers pass the same number of rows as before, in another
        // order.
        emit layoutAboutToBeChanged();
        m_Rows = participants;
        emit layoutChanged();
    }

private:
    QList<QObject*> m_Rows;
};

// Participants with contacts of the test's own, named and numbered as given.
struct People
{
    // A contactId of 0 means "take the next number", starting at 1001, so this cannot make a
    // contact whose identifier is 0. A test that needs one sets it afterwards.
    CommsSessionParticipant* add(const QString& name, int contactId = 0)
    {
        // Contact and participant both belong to owner and live as long as the People object.
        // Tests declare People before Section, so the section goes first and its rows never point
        // at deleted participants.
        auto* contact = new IContact(&owner);
        contact->setId(contactId ? contactId : ++lastId);
        contact->setProperty(Zelq::Contacts::Properties::DisplayName, name);
        auto* participant = new CommsSessionParticipant(&owner);
        participant->setContact(contact);
        return participant;
    }
    QObject owner;
    int lastId = 1000;
};

// A menu kept by the handler under test, fed from a list the test controls. The two model testers
// turn a wrong signal or index in either model into a failure of the running test. Members are
// initialised in declaration order whatever the constructor lists, so rows and menu must stay
// above handler, whose constructor takes their addresses.
struct Section
{
    explicit Section(TestSupport::BoundWindowManager& bound, Zelq::Controllers::CommunicationSession* conversation)
        : handler(new Utils::CommsParticipantsHandler(&menu, &rows, bound.signedIn.session()->contactsManager(),
                                                      &bound.factory, nullptr, conversation, &menu))
    {
    }
    // Texts of the visible items in menu order. A hidden item leaves no trace here, so tests about
    // hidden rows also check items().
    QStringList shown() const
    {
        QStringList names;
        for (MenuItem* item : menu.getItems())
            if (item->isVisible())
                names << item->getText();
        return names;
    }
    // Hidden items are included, so the size can be compared with the number of rows in the list.
    QList<MenuItem*> items() const { return menu.getItems(); }

    ParticipantRows rows;
    QAbstractItemModelTester rowsTester{&rows, QAbstractItemModelTester::FailureReportingMode::QtTest};
    MenuModel menu{nullptr, MenuBar::WindowContext::ECommsWindow};
    QAbstractItemModelTester menuTester{&menu, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QPointer<Utils::CommsParticipantsHandler> handler;
};

// The simulator and the bound session both know the conversation by this name, so it has to be the
// same in creation, lookup and later state changes.
const QString kRoom = QStringLiteral("crew@rooms.kestrov.invalid");

} // namespace

class TestParticipantsSection : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the run; what a test changes lives in its own local objects instead.
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;

    // A group conversation of the bound session, or a one-to-one one.
    static Zelq::Controllers::CommunicationSession* conversation(TestSupport::BoundWindowManager& bound,
                                                                 const QString& kind = QStringLiteral("group"))
    {
        // The simulator must have the conversation before the bound session is asked for it by
        // name.
        TestSupport::simConversations().createConversation(kRoom, {{QStringLiteral("kind"), kind}, {QStringLiteral("chat"), true}});
        return bound.conversation(kRoom);
    }

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // Rows inserted anywhere take their place; rows removed together all go, and the rest
    // keep theirs.
    void insertsAndRemovals()
    {
        // Declared first so that it is destroyed last: the section's handler is given pointers to
        // its contacts manager, window factory and conversation.
        TestSupport::BoundWindowManager bound;
        Zelq::Controllers::CommunicationSession* conv = conversation(bound);
        QVERIFY(conv);
        People people;
        Section s(bound, conv);
        // The inserts cover the empty list, the middle, the end and the front: Ann Cid, then Ann
        // Bea Cid, then Dan and Eve at row 3 behind Cid, then Abe before them all. An item placed
        // by anything but its row would break the order below.
        s.rows.insert(0, {people.add("Ann"), people.add("Cid")});
        s.rows.insert(1, {people.add("Bea")});
        s.rows.insert(3, {people.add("Dan"), people.add("Eve")});
        s.rows.insert(0, {people.add("Abe")});
        QCOMPARE(s.shown(), QStringList({"Abe", "Ann", "Bea", "Cid", "Dan", "Eve"}));
        // An item with the right text is not enough; its sub-menu must exist and have entries.
        for (MenuItem* item : s.items())
            QVERIFY(item->getMenuModel() && item->getMenuModel()->rowCount() > 0);

        // Cid and Dan go in one signal. A handler that took out row 3 and then row 4 of the
        // shortened menu would miss Dan.
        s.rows.remove(3, 4);
        QCOMPARE(s.shown(), QStringList({"Abe", "Ann", "Bea", "Eve"}));
        s.rows.remove(0, 0);
        QCOMPARE(s.shown(), QStringList({"Ann", "Bea", "Eve"}));
    }

    // A reset or a reorder moves the existing items to their new rows without making them
    // again; a reset to fewer rows trims the end.
    void resetsAndReordersKeepItems_data()
    {
        // Both data rows run the same steps; they differ in the signal that announces the new
        // order.
        QTest::addColumn<bool>("reset");
        QTest::newRow("reset") << true;
        QTest::newRow("layout change") << false;
    }
    void resetsAndReordersKeepItems()
    {
        QFETCH(bool, reset);
        TestSupport::BoundWindowManager bound;
        Zelq::Controllers::CommunicationSession* conv = conversation(bound);
        People people;
        QObject* ann = people.add("Ann");
        QObject* bea = people.add("Bea");
        QObject* cid = people.add("Cid");
        Section s(bound, conv);
        s.rows.insert(0, {ann, bea, cid});
        // The pointers in the first order. Texts alone could not tell a moved item from a new one
        // with the same name.
        const QList<MenuItem*> before = s.items();

        const QList<QObject*> reordered{cid, ann, bea};
        if (reset)
            s.rows.reset(reordered);
        else
            s.rows.reorder(reordered);
        QCOMPARE(s.shown(), QStringList({"Cid", "Ann", "Bea"}));
        // Cid came from row 2, Ann from row 0 and Bea from row 1, which gives the old positions 2,
        // 0, 1.
        QCOMPARE(s.items(), QList<MenuItem*>({before.at(2), before.at(0), before.at(1)}));

        // Bea stands last at this point, so her item must move to the front before the surplus is
        // trimmed. Trimming alone would leave Cid's.
        s.rows.reset({bea});
        QCOMPARE(s.shown(), QStringList({"Bea"}));
        QCOMPARE(s.items(), QList<MenuItem*>({before.at(1)}));
    }

    // A row the list cannot name keeps a hidden, empty item of its own, so the rows after it
    // stay matched; resets and reorders reuse it rather than add another.
    void rowsWithoutParticipantKeepTheirPlace()
    {
        TestSupport::BoundWindowManager bound;
        Zelq::Controllers::CommunicationSession* conv = conversation(bound);
        People people;
        QObject* ann = people.add("Ann");
        QObject* bea = people.add("Bea");
        // A second kind of unnamed row: the participant exists but has no contact, whereas nullptr
        // gives no participant at all. Both must end as hidden items.
        auto* nobody = new CommsSessionParticipant(&people.owner); // no contact
        Section s(bound, conv);
        s.rows.insert(0, {ann, nullptr, bea});
        QCOMPARE(s.items().size(), 3);
        QCOMPARE(s.shown(), QStringList({"Ann", "Bea"}));

        // The removal of the row after the empty one removes that row's item.
        s.rows.remove(2, 2);
        // Had the null row no item, the menu would have held just two, and removing row 2 would
        // have left Bea in place.
        QCOMPARE(s.shown(), QStringList({"Ann"}));
        QCOMPARE(s.items().size(), 2);

        s.rows.insert(2, {bea});
        // The first reset grows the menu from three rows to four. Later rounds would go past four
        // if a hidden item were added instead of reused.
        for (int round = 0; round < 3; ++round) {
            s.rows.reset({nobody, bea, nullptr, ann});
            QCOMPARE(s.items().size(), 4);
            QCOMPARE(s.shown(), QStringList({"Bea", "Ann"}));
            // The unnamed rows move from 0 and 2 to the end, so the hidden items must follow them
            // there while the visible order stays the same.
            s.rows.reorder({bea, ann, nullptr, nobody});
            QCOMPARE(s.items().size(), 4);
            QCOMPARE(s.shown(), QStringList({"Bea", "Ann"}));
            QVERIFY(!s.items().at(2)->isVisible());
            QVERIFY(!s.items().at(3)->isVisible());
        }
        s.rows.reset({ann});
        QCOMPARE(s.items().size(), 1);
        QCOMPARE(s.shown(), QStringList({"Ann"}));
    }

    // The item's text: the contact's name, shortened past 60 characters, "Unknown" without
    // one, following renames and the language.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // The limit lies between the last two rows: 60 characters are shown whole, while 61 are
        // cut to the first 59 with three dots added.
        const QString sixty(60, QLatin1Char('n'));
        QTest::newRow("plain") << "Ann" << "Ann";
        QTest::newRow("nameless") << "" << "Unknown";
        QTest::newRow("60 characters") << sixty << sixty;
        QTest::newRow("61 characters") << sixty + "x" << QString(59, QLatin1Char('n')) + "...";
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        TestSupport::BoundWindowManager bound;
        Zelq::Controllers::CommunicationSession* conv = conversation(bound);
        People people;
        CommsSessionParticipant* participant = people.add(name);
        Section s(bound, conv);
        s.rows.insert(0, {participant});
        QCOMPARE(s.shown(), QStringList({shown}));

        // The name is stored before the signal is sent, so a handler that reads the contact on
        // nameChanged finds the new one. The nameless row takes this path too, going from
        // "Unknown" to the real name.
        participant->getContact()->setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("Renamed"));
        emit participant->getContact()->nameChanged();
        QCOMPARE(s.shown(), QStringList({"Renamed"}));
    }

    // The fallback text is translated, unlike a contact's name, so it has to be set again when the
    // language changes. The guard is declared first and therefore outlives everything that depends
    // on the language.
    void unknownFollowsTheLanguage()
    {
        TestSupport::LanguageGuard language;
        TestSupport::BoundWindowManager bound;
        Zelq::Controllers::CommunicationSession* conv = conversation(bound);
        People people;
        Section s(bound, conv);
        s.rows.insert(0, {people.add(QString())});
        QCOMPARE(s.shown(), QStringList({"Unknown"}));
        {
            TestSupport::MarkingTranslator marking("Utils::CommsParticipantsHandler");
            // QTRY_COMPARE runs the event loop until the texts match, so the update may arrive a
            // little after the translator does.
            QTRY_COMPARE(s.shown(), QStringList({"T:Unknown"}));
        }
        // The marking translator is gone with its scope, and the text has to go back without a new
        // row or rename.
        QTRY_COMPARE(s.shown(), QStringList({"Unknown"}));
    }

    // The user's own contact (identifier 0) keeps a hidden item without a sub-menu.
    void ownContactIsHidden()
    {
        TestSupport::BoundWindowManager bound;
        Zelq::Controllers::CommunicationSession* conv = conversation(bound);
        People people;
        CommsSessionParticipant* own = people.add(QStringLiteral("Me"));
        // Set here because add() would read 0 as a request for the next free number.
        own->getContact()->setId(0);
        Section s(bound, conv);
        s.rows.insert(0, {own, people.add("Ann")});
        QCOMPARE(s.items().size(), 2);
        QVERIFY(!s.items().first()->isVisible());
        QVERIFY(!s.items().first()->getMenuModel());
        // The contact is called "Me", yet the name does not reach the item.
        QCOMPARE(s.items().first()->getText(), QString());
        QCOMPARE(s.shown(), QStringList({"Ann"}));
    }

    // A one-to-one conversation's participants stay hidden until it becomes a group; the
    // same items then show.
    void shownOnlyInGroups()
    {
        TestSupport::BoundWindowManager bound;
        Zelq::Controllers::CommunicationSession* conv = conversation(bound, QStringLiteral("oneToOne"));
        QVERIFY(conv);
        QVERIFY(!conv->isGroup());
        People people;
        Section s(bound, conv);
        s.rows.insert(0, {people.add("Ann"), people.add("Bea")});
        // Items are made at once even though nothing is shown, which lets the switch below reveal
        // them instead of building them.
        QCOMPARE(s.items().size(), 2);
        QCOMPARE(s.shown(), QStringList());
        const QList<MenuItem*> before = s.items();

        // The group flag is added to the present state, so the other flags stay as they were. The
        // change is made in the simulator and may reach the session later, hence the waiting
        // checks.
        TestSupport::simConversations().setSessionState(kRoom, int(conv->getState() | Zelq::Controllers::CommunicationSession::Group));
        QTRY_VERIFY(conv->isGroup());
        QTRY_COMPARE(s.shown(), QStringList({"Ann", "Bea"}));
        QCOMPARE(s.items(), before);
    }
};

QTEST_MAIN(TestParticipantsSection)
#include "tst_participants_section.moc"
