/*
 * Checks which rows of a participant list can be selected and what the two participant selection
 * handlers return for a selection. Fixture supplies a small grouped model with a selection model
 * on it, and the tests address its rows by number, so those numbers depend on the order in which
 * Fixture adds them. Clicks are replayed as select(row, modifiers), and the results are compared
 * as pointers, names or JIDs. The last test does the same on the list of a simulated conversation,
 * whose handler comes from CommunicationSessionUiData.
 */
#include "Utils/communication_session_ui_data.h"
#include "Utils/participant_selection_handler.h"
#include "Utils/pluvo_mentions_participant_selection_handler.h"

#include <conversation_fixture.h>
#include <sandboxed_sim.h>
#include <sim_part.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using Utils::ParticipantSelectionHandler;
using Utils::PluvoMentionsParticipantSelectionHandler;
using Utils::SelectionHandlerBase;
using Zelq::Data::CommsSessionParticipant;

namespace {

constexpr int kHeader = 1;
constexpr int kParticipant = 3;
// The role under which a row keeps its participant object. The conversation's own list is read
// with it too, so the fixture and that model have to agree on the number.
constexpr int kParticipantRole = 335;

const QString kRoom = QStringLiteral("room@conference.example.test");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");

// A grouped participant list: a header row, then participants with named contacts, a row
// whose object is no participant, and a participant without a contact.
class Fixture
{
public:
    // Gives row 0 header, 1 Ada, 2 Ben, 3 header, 4 a plain object, 5 a participant without
    // contact. A row inserted in between shifts the numbers used in the tests.
    Fixture()
    {
        addHeader(QStringLiteral("In the call"));
        ada = addParticipant(QStringLiteral("Ada"));
        ben = addParticipant(QStringLiteral("Ben"));
        addHeader(QStringLiteral("Invited"));
        addRow(QStringLiteral("not a participant"), new QObject(&owner));
        nobody = addParticipant(QString());
        // Attached once the rows are in place; from then on a broken model rule is reported as a
        // test failure.
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void addHeader(const QString& text)
    {
        auto* item = new QStandardItem(text);
        item->setData(kHeader, SelectionHandlerBase::ItemTypeRole);
        model.appendRow(item);
    }
    // An empty name makes a participant without a contact.
    CommsSessionParticipant* addParticipant(const QString& name)
    {
        // Participants and contacts belong to owner, because the model rows hold bare pointers and
        // delete nothing.
        auto* participant = new CommsSessionParticipant(&owner);
        if (!name.isEmpty()) {
            auto* contact = new Zelq::Contacts::IContact(&owner);
            contact->setProperty(Zelq::Contacts::Properties::DisplayName, name);
            participant->setContact(contact);
        }
        addRow(name, participant);
        return participant;
    }
    void addRow(const QString& text, QObject* object)
    {
        auto* item = new QStandardItem(text);
        item->setData(kParticipant, SelectionHandlerBase::ItemTypeRole);
        // Stored as a QObject pointer, the type under which the value has to be read back, even
        // for a participant.
        item->setData(QVariant::fromValue<QObject*>(object), kParticipantRole);
        // The model item role must not be where the participant is read from.
        item->setData(QVariant::fromValue<QObject*>(&owner), SelectionHandlerBase::ModelItemRole);
        model.appendRow(item);
    }

    // Members are destroyed in reverse order: first the tester, then the selection, the model and
    // last the objects. So the rows do not outlive what they point to.
    QObject owner;
    QStandardItemModel model;
    QItemSelectionModel selection{&model};
    CommsSessionParticipant* ada = nullptr;
    CommsSessionParticipant* ben = nullptr;
    CommsSessionParticipant* nobody = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

using Clicks = QList<QPair<int, int>>; // (row, modifiers)

// Sorted so that comparisons do not depend on the order of selection. An object without a contact
// adds an empty string, which keeps the count visible.
QStringList jidsOf(const QList<QObject*>& participants)
{
    QStringList jids;
    for (QObject* object : participants) {
        auto* participant = qobject_cast<CommsSessionParticipant*>(object);
        jids << (participant && participant->getContact() ? participant->getContact()->getJid() : QString());
    }
    jids.sort();
    return jids;
}

} // namespace

class TestParticipantSelectionHandler : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    void onlyParticipantRowsAreSelectable_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selectable");
        QTest::newRow("header") << 0 << false;
        QTest::newRow("participant") << 1 << true;
        QTest::newRow("second header") << 3 << false;
        // Selectability goes by the type of the row, so a missing contact does not matter here.
        QTest::newRow("participant without contact") << 5 << true;
    }
    void onlyParticipantRowsAreSelectable()
    {
        QFETCH(int, row);
        QFETCH(bool, selectable);
        Fixture f;
        ParticipantSelectionHandler participants(&f.model, &f.selection);
        PluvoMentionsParticipantSelectionHandler mentions(&f.model, &f.selection);
        QCOMPARE(participants.isSelectable(f.model.index(row, 0)), selectable);
        QCOMPARE(mentions.isSelectable(f.model.index(row, 0)), selectable);
        QVERIFY(!participants.isSelectable(QModelIndex()));
        QVERIFY(!mentions.isSelectable(QModelIndex()));
    }

    // The participants are handed over as they are; the list has no text form.
    void participantsList()
    {
        Fixture f;
        ParticipantSelectionHandler handler(&f.model, &f.selection);
        QVERIFY(handler.selectionAsParticipantsList().isEmpty());

        handler.select(2, 0);
        handler.select(1, Qt::ControlModifier);
        handler.select(5, Qt::ControlModifier);

        // The order is that of the clicks, 2, 1, 5, and not that of the rows. The participant
        // without a contact is included.
        QCOMPARE(handler.selectionAsParticipantsList(), (QList<QObject*>{f.ben, f.ada, f.nobody}));
        QCOMPARE(handler.selectionAsString(), QString());
    }

    void mentionedContact_data()
    {
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QString>("name");
        QTest::newRow("nothing selected") << Clicks{} << QString();
        QTest::newRow("participant") << Clicks{{2, 0}} << "Ben";
        // First means clicked first: row 2 and then row 1 gives Ben, although Ada stands higher in
        // the list.
        QTest::newRow("first of several") << Clicks{{2, 0}, {1, Qt::ControlModifier}} << "Ben";
        QTest::newRow("participant without contact") << Clicks{{5, 0}} << QString();
        // Row 4 has the participant type but carries a plain object, so it can be clicked and
        // still yields no contact.
        QTest::newRow("no participant") << Clicks{{4, 0}} << QString();
    }
    void mentionedContact()
    {
        QFETCH(Clicks, clicks);
        QFETCH(QString, name);
        Fixture f;
        PluvoMentionsParticipantSelectionHandler handler(&f.model, &f.selection);
        for (const auto& click : clicks)
            handler.select(click.first, click.second);

        // The cast passes null through, so a missing contact is compared as an empty name.
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(handler.selectionAsContact());
        QCOMPARE(contact ? contact->getDisplayName() : QString(), name);
        QCOMPARE(handler.selectionAsString(), QString());
    }

    void firstSelectableSkipsTheHeader()
    {
        Fixture f;
        ParticipantSelectionHandler handler(&f.model, &f.selection);
        handler.selectFirstSelectable();
        QCOMPARE(handler.getCurrentIndex(), 1);
    }

    // A conversation's own participant list hands its core participants to both handlers.
    void seededConversation()
    {
        TestSupport::ConversationFixture fixture;
        Utils::CommunicationSessionUiData* data =
            fixture.simulated(kRoom, {{QStringLiteral("kind"), QStringLiteral("group")}, {QStringLiteral("chat"), true}});
        QVERIFY(data);
        TestSupport::simConversations().participantJoins(kRoom, kHugo);
        TestSupport::simConversations().participantJoins(kRoom, kInes);
        QAbstractItemModel* list = data->getParticipants();
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Two joins give exactly two rows, so this list has no header and the clicks below can use
        // rows 0 and 1.
        QCOMPARE(list->rowCount(), 2);
        auto* handler = qobject_cast<ParticipantSelectionHandler*>(data->getParticipantSelectionHandler());
        QVERIFY(handler);

        handler->select(0, 0);
        handler->select(1, Qt::ControlModifier);

        // jidsOf sorts, so the expected list is written in alphabetical order whichever
        // participant holds row 0.
        QCOMPARE(jidsOf(handler->selectionAsParticipantsList()), (QStringList{kHugo, kInes}));
        QCOMPARE(handler->selectionAsString(), QString());

        // A selection model of its own keeps the mention click apart from the selection made
        // through the other handler.
        QItemSelectionModel mentionSelection(list);
        PluvoMentionsParticipantSelectionHandler mentions(list, &mentionSelection);
        mentions.select(1, 0);
        auto* picked = qobject_cast<CommsSessionParticipant*>(list->index(1, 0).data(kParticipantRole).value<QObject*>());
        QVERIFY(picked && picked->getContact());
        // Compares pointers: the handler must return the participant's own contact object, not an
        // equal copy.
        QCOMPARE(mentions.selectionAsContact(), picked->getContact());
        // Either participant may be in row 1, so both addresses are accepted.
        QVERIFY(QStringList({kHugo, kInes}).contains(picked->getContact()->getJid()));
    }
};

QTEST_MAIN(TestParticipantSelectionHandler)
#include "tst_participant_selection_handler.moc"
