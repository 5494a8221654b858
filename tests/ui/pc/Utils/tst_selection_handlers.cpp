/*
 * Checks how the selection handlers turn clicks, property writes and lookups into a selection on a
 * Qt item model. Most tests fill a ListFixture with rows that carry an item type and an object
 * under the tested handler's role, build a handler on the fixture's model and selection model,
 * drive it, and compare the selected rows or the handler's own answers. The fixture is declared
 * before the handler in these tests, because the handler is given pointers to both of its models.
 * The tests that need a real call also sign in to the one simulator that lives from initTestCase
 * to cleanupTestCase.
 */
#include "Utils/active_selection_handler.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"

#include <sandboxed_sim.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/TimelineEntry.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::ActiveSelectionHandler;
using Utils::ContactSelectionHandler;
using Utils::SelectionHandlerBase;
using Utils::TimelineSelectionHandler;
using TestSupport::simService;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

namespace {

// The object role comes from the handler class, but this one is a literal, so it has to match the
// role under which the handlers read the item type. Results that depend on the type, as in
// firstSelectable, would otherwise fail.
constexpr int kItemTypeRole = 323;
// Kept as plain ints so that a modifier, or two joined with |, fits the second half of a Clicks
// pair.
constexpr int kCtrl = Qt::ControlModifier;
constexpr int kShift = Qt::ShiftModifier;

// A list of rows, each with an item type and an object under the handler's role; the model
// runs under the tester.
class ListFixture
{
public:
    // The tester is attached while the model is still empty, so it sees each later insertion and
    // removal. In QtTest mode a breach of the model contract fails the running test.
    explicit ListFixture(int objectRole) : m_Role(objectRole)
    {
        m_Tester = std::make_unique<QAbstractItemModelTester>(
            &m_Model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    QStandardItem* addRow(QObject* object, int itemType = 2, bool selectable = true)
    {
        auto* item = new QStandardItem(QStringLiteral("row %1").arg(m_Model.rowCount()));
        item->setData(itemType, kItemTypeRole);
        // The parameter type makes this a QObject* variant even when the caller passes a contact
        // or a session. A null object is stored as a valid variant holding a null pointer, not as
        // an empty variant.
        item->setData(QVariant::fromValue(object), m_Role);
        item->setSelectable(selectable);
        // Appended last, so the row already has its type, object and flags when the model
        // announces it. The model owns the item from here on, and the returned pointer is valid
        // only while the row exists.
        m_Model.appendRow(item);
        return item;
    }
    QObject* addObjectRow(int itemType = 2)
    {
        auto* object = new QObject(&m_Owner);
        // The row count is read before the row is appended, so the number equals the row the
        // object lands in: the first one is "object 0".
        object->setObjectName(QStringLiteral("object %1").arg(m_Model.rowCount()));
        addRow(object, itemType);
        return object;
    }
    QStandardItemModel* model() { return &m_Model; }
    QItemSelectionModel* selection() { return &m_Selection; }
    // The selection model promises no row order, so the rows are sorted here. Clicking 3 and then
    // 1 with Ctrl still reads as {1, 3}, and expected lists must be written in ascending order.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex& index : m_Selection.selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QObject* owner() { return &m_Owner; }

private:
    int m_Role;
    // Declared before the model, so the objects made by addObjectRow are destroyed after the rows
    // that point to them.
    QObject m_Owner;
    QStandardItemModel m_Model;
    // Must stay below m_Model, whose address it takes. The tester is declared last and is
    // therefore destroyed first, while the model it watches is still whole.
    QItemSelectionModel m_Selection{&m_Model};
    std::unique_ptr<QAbstractItemModelTester> m_Tester;
};

using Clicks = QList<QPair<int, int>>; // (row, modifiers)

} // namespace

// Lets addColumn and QFETCH carry a click list in a QVariant. It stands outside the unnamed
// namespace because the macro specialises a global Qt template.
Q_DECLARE_METATYPE(Clicks)

class TestSelectionHandlers : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;

    // An incoming call's conversation, its call in that state (-1: left ringing).
    static CommunicationSession* incomingCall(const TestSupport::SignedIn& signedIn, int state)
    {
        Zelq::MediaEngine::CallControllerBase* calls = signedIn.session()->callController();
        const QString id = TestSupport::simCalls().incomingCall(QStringLiteral("ada@example.test"));
        // Runs the event loop until the client has noticed the call. QVERIFY cannot be used in a
        // function that returns a value, so a timeout is reported as null and the callers verify
        // the result.
        if (!QTest::qWaitFor([calls] { return calls->getUnansweredIncomingCall() != nullptr; }))
            return nullptr;
        CallBasePtr* call = calls->getUnansweredIncomingCall();
        if (state >= 0) {
            // The state is set on the simulator by call id but awaited on the client's call
            // object, so the function returns only once the client itself has seen the change.
            TestSupport::simCalls().setCallState(id, state);
            if (!QTest::qWaitFor([call, state] { return call->getCallState() == state; }))
                return nullptr;
        }
        return signedIn.session()->commsSessionController()->getSession(call);
    }

private slots:
    void initTestCase()
    {
        m_Client = std::make_unique<TestSupport::SandboxedSim>();
    }
    void cleanupTestCase()
    {
        m_Client.reset();
    }

    // The clicks are replayed on five rows, 0 to 4. The expected current index is the anchor for
    // Shift, and -1 means that there is none.
    void clicks_data()
    {
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");

        QTest::newRow("plain click") << Clicks{{2, 0}} << QList<int>{2} << 2;
        QTest::newRow("second plain click replaces")
            << Clicks{{2, 0}, {4, 0}} << QList<int>{4} << 4;
        // With no anchor the range starts at row 0, so Shift on row 3 selects 0 to 3, and the
        // click does not set a current row either.
        QTest::newRow("shift without current from row 0")
            << Clicks{{3, kShift}} << QList<int>{0, 1, 2, 3} << -1;
        QTest::newRow("shift keeps the anchor")
            << Clicks{{1, 0}, {3, kShift}} << QList<int>{1, 2, 3} << 1;
        QTest::newRow("shift upwards") << Clicks{{3, 0}, {1, kShift}} << QList<int>{1, 2, 3} << 3;
        QTest::newRow("shift on the anchor makes it current")
            << Clicks{{2, 0}, {2, kShift}} << QList<int>{2} << 2;
        QTest::newRow("ctrl adds") << Clicks{{1, 0}, {3, kCtrl}} << QList<int>{1, 3} << 3;
        // The selection goes {1}, {1, 3}, {3}. The current row follows the last click to 1, so the
        // current row need not be a selected one.
        QTest::newRow("ctrl on a selected row deselects it and makes it current")
            << Clicks{{1, 0}, {3, kCtrl}, {1, kCtrl}} << QList<int>{3} << 1;
        // Row 0, then Ctrl on 4 gives {0, 4} with anchor 4. Ctrl and Shift on 2 adds the range 2
        // to 4 without dropping row 0, and the anchor stays at 4.
        QTest::newRow("ctrl shift extends")
            << Clicks{{0, 0}, {4, kCtrl}, {2, kCtrl | kShift}} << QList<int>{0, 2, 3, 4} << 4;
    }

    void clicks()
    {
        QFETCH(Clicks, clicks);
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        ListFixture list(TimelineSelectionHandler::ObjectRole);
        for (int i = 0; i < 5; ++i)
            list.addObjectRow(4);
        TimelineSelectionHandler handler(list.model(), list.selection());

        for (const auto& click : clicks)
            handler.select(click.first, click.second);

        QCOMPARE(list.selectedRows(), selected);
        QCOMPARE(handler.getCurrentIndex(), current);
        // The handler remembers only the modifiers of the latest click. A data row needs at least
        // one click, since last() must not be called on an empty list.
        QCOMPARE(int(handler.getLastSelectionModifiers()), clicks.last().second);
    }

    void selectionSignalsAreRelayed()
    {
        ListFixture list(TimelineSelectionHandler::ObjectRole);
        list.addObjectRow(4);
        list.addObjectRow(4);
        TimelineSelectionHandler handler(list.model(), list.selection());
        QSignalSpy selectionSpy(&handler, &SelectionHandlerBase::selectionChanged);
        QSignalSpy currentSpy(&handler, &SelectionHandlerBase::currentIndexChanged);

        handler.select(1, 0);

        // One click must arrive as exactly one signal of each kind, even though it changes both
        // the selection and the current row.
        QCOMPARE(selectionSpy.count(), 1);
        // The first argument holds the newly selected indexes, so it has to name the clicked row
        // 1.
        QCOMPARE(selectionSpy.first().at(0).value<QItemSelection>().indexes().first().row(), 1);
        QCOMPARE(currentSpy.count(), 1);
    }

    // Row 0 is selected beforehand, so an expected {0} means that the write was ignored and the
    // old selection kept. The list has rows 0 to 2, which makes 3 the first row past the end.
    void currentIndexWrite_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("selectable row") << 1 << QList<int>{1};
        QTest::newRow("row not selectable") << 2 << QList<int>{0};
        QTest::newRow("negative row") << -1 << QList<int>{0};
        QTest::newRow("past the end") << 3 << QList<int>{0};
    }

    void currentIndexWrite()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, selected);
        ListFixture list(TimelineSelectionHandler::ObjectRole);
        list.addObjectRow(4);
        list.addObjectRow(4);
        list.addRow(new QObject(list.owner()), 4, false);
        TimelineSelectionHandler handler(list.model(), list.selection());
        handler.select(0, 0);

        // True here only says that the property exists and took an int. It is also true for the
        // ignored rows, so the effect has to be read from the selection.
        QVERIFY(handler.setProperty("currentIndex", row));

        QCOMPARE(list.selectedRows(), selected);
    }

    void selectByContact()
    {
        ListFixture list(ContactSelectionHandler::ObjectRole);
        QObject* first = list.addObjectRow(1);
        QObject* second = list.addObjectRow(1);
        list.addRow(second, 1); // the same contact twice
        ContactSelectionHandler handler(list.model(), list.selection(), {});

        // The contact sits in rows 1 and 2, and only the first match is selected.
        handler.selectByContact(QVariant::fromValue(second));
        QCOMPARE(list.selectedRows(), QList<int>{1});

        QObject stranger;
        // An object that is in no row leaves the selection alone rather than clearing it, and so
        // does the empty variant below.
        handler.selectByContact(QVariant::fromValue(&stranger));
        QCOMPARE(list.selectedRows(), QList<int>{1});
        handler.selectByContact(QVariant());
        QCOMPARE(list.selectedRows(), QList<int>{1});

        handler.selectByContact(QVariant::fromValue(first));
        QCOMPARE(list.selectedRows(), QList<int>{0});
    }

    // The rows hold a, an object of type 0, a again, b and a null object. Selecting all five must
    // yield just a and b, in row order.
    void selectionHoldsEachObjectOnceAndSkipsTypeZero()
    {
        ListFixture list(ActiveSelectionHandler::ObjectRole);
        QObject* a = list.addObjectRow();
        list.addObjectRow(0);
        list.addRow(a);
        QObject* b = list.addObjectRow();
        list.addRow(nullptr);
        ActiveSelectionHandler handler(list.model(), list.selection());

        handler.select(0, 0);
        handler.select(4, kShift);

        QCOMPARE(handler.getSelection(), (QList<QObject*>{a, b}));
        QCOMPARE(handler.property("selection").value<QList<QObject*>>(), (QList<QObject*>{a, b}));
    }

    // Rows 0 and 1 are selected and the unselected row 3 is removed. Qt's selection model would
    // keep 0 and 1 selected in that case, so the clearing has to come from the handler.
    void removingARowClearsTheSelection()
    {
        ListFixture list(TimelineSelectionHandler::ObjectRole);
        for (int i = 0; i < 4; ++i)
            list.addObjectRow(4);
        TimelineSelectionHandler handler(list.model(), list.selection());
        handler.select(0, 0);
        handler.select(1, kCtrl);

        list.model()->removeRow(3);

        QVERIFY(handler.getSelection().isEmpty());
    }

    void clearSelection()
    {
        ListFixture list(TimelineSelectionHandler::ObjectRole);
        list.addObjectRow(4);
        TimelineSelectionHandler handler(list.model(), list.selection());
        handler.select(0, 0);

        handler.clearSelection();

        QVERIFY(handler.getSelection().isEmpty());
        QCOMPARE(handler.getCurrentIndex(), -1);
    }

    void firstSelectable_data()
    {
        QTest::addColumn<QList<int>>("itemTypes");
        QTest::addColumn<QList<int>>("selected");
        // Types 1 and 5 are passed over and row 2, of type 6, is taken, so the search stops before
        // row 3.
        QTest::newRow("skips other item types") << QList<int>{1, 5, 6, 4} << QList<int>{2};
        QTest::newRow("none selectable") << QList<int>{1, 2} << QList<int>{};
        QTest::newRow("empty") << QList<int>{} << QList<int>{};
    }

    void firstSelectable()
    {
        QFETCH(QList<int>, itemTypes);
        QFETCH(QList<int>, selected);
        ListFixture list(TimelineSelectionHandler::ObjectRole);
        // These rows all carry the selectable flag, so the item type alone decides the outcome.
        for (int type : itemTypes)
            list.addObjectRow(type);
        TimelineSelectionHandler handler(list.model(), list.selection());

        handler.selectFirstSelectable();

        QCOMPARE(list.selectedRows(), selected);
    }

    void activeSelectionTexts()
    {
        ListFixture list(ActiveSelectionHandler::ObjectRole);
        Zelq::Contacts::IContact contact3;
        contact3.setId(3);
        Zelq::Contacts::IContact contact7;
        contact7.setId(7);
        CommunicationSession withContact3;
        withContact3.setContact(&contact3);
        CommunicationSession noContact;
        CommunicationSession withContact7;
        withContact7.setContact(&contact7);
        list.addRow(&withContact3);
        list.addRow(&noContact);
        list.addRow(&withContact7);
        ActiveSelectionHandler handler(list.model(), list.selection());

        // A session without a contact can be selected but adds nothing to the text, not even a
        // separator.
        handler.select(1, 0);
        QCOMPARE(handler.selectionAsString(), QString());

        // Row 2 is clicked before row 0, and contact 7 comes before contact 3 in both results, so
        // separate clicks are not put back into row order. Row 1 stays selected and still adds
        // nothing.
        handler.select(2, kCtrl);
        handler.select(0, kCtrl);
        QCOMPARE(handler.selectionAsString(), QStringLiteral("7,3"));
        QCOMPARE(handler.selectionAsContacts(), (QList<QObject*>{&contact7, &contact3}));
    }

    void activeSessionLookup_data()
    {
        QTest::addColumn<int>("callState");
        QTest::addColumn<bool>("selected");
        QTest::newRow("connected call") << int(CallBasePtr::Connected) << true;
        QTest::newRow("held call") << int(CallBasePtr::OnHold) << false;
        // The -1 makes incomingCall skip the state change, so the call keeps ringing.
        QTest::newRow("ringing call") << -1 << false;
    }

    void activeSessionLookup()
    {
        QFETCH(int, callState);
        QFETCH(bool, selected);
        TestSupport::SignedIn signedIn;
        CommunicationSession* top = incomingCall(signedIn, callState);
        QVERIFY(top);
        ListFixture list(ActiveSelectionHandler::ObjectRole);
        list.addRow(top);
        list.addObjectRow();
        ActiveSelectionHandler handler(list.model(), list.selection());
        // Starts on the filler row, so a lookup that finds the connected call visibly moves the
        // selection from row 1 to row 0.
        handler.select(1, 0);
        // Created after the click, so that it counts only signals caused by the lookup.
        QSignalSpy spy(&handler, &SelectionHandlerBase::selectionChanged);

        handler.activeSelectionSessionLookup();

        QCOMPARE(list.selectedRows(), selected ? QList<int>{0} : QList<int>{1});
        QCOMPARE(spy.isEmpty(), !selected);
        // The lookup changes the selection but not the current row, which stays at 1 even when row
        // 0 becomes the selected one.
        QCOMPARE(handler.getCurrentIndex(), 1);
    }

    void activeSessionLookupSignalsAnAlreadySelectedRow()
    {
        TestSupport::SignedIn signedIn;
        CommunicationSession* top = incomingCall(signedIn, CallBasePtr::Connected);
        QVERIFY(top);
        ListFixture list(ActiveSelectionHandler::ObjectRole);
        list.addRow(top);
        ActiveSelectionHandler handler(list.model(), list.selection());
        handler.select(0, 0);
        QSignalSpy spy(&handler, &SelectionHandlerBase::selectionChanged);

        handler.activeSelectionSessionLookup();

        // The selected rows are the same before and after, so listeners would learn nothing from a
        // mere comparison. The signal is required all the same, though the number of signals is
        // left open.
        QVERIFY(!spy.isEmpty());
        QCOMPARE(list.selectedRows(), QList<int>{0});
    }

    // The session has an address but no call, so the lookup has nothing to select, and no sign-in
    // is needed.
    void activeSessionLookupWithoutCall()
    {
        ListFixture list(ActiveSelectionHandler::ObjectRole);
        CommunicationSession chatOnly(QStringLiteral("ada@example.test"));
        list.addRow(&chatOnly);
        ActiveSelectionHandler handler(list.model(), list.selection());

        handler.activeSelectionSessionLookup();

        QVERIFY(list.selectedRows().isEmpty());
    }

    void contactSelection()
    {
        Zelq::Contacts::Contacts manager;
        auto* stored = new Zelq::Contacts::IContact;
        stored->setProperty(Zelq::Contacts::Properties::Jid, QStringLiteral("bo@example.test"));
        manager.add(stored);
        auto* other = new Zelq::Contacts::IContact;
        other->setProperty(Zelq::Contacts::Properties::Jid, QStringLiteral("cy@example.test"));
        manager.add(other);
        Zelq::Contacts::IContact unknown;
        unknown.setId(99);
        unknown.setProperty(Zelq::Contacts::Properties::Jid, QStringLiteral("zed@example.test"));
        // Not numbered by the list: id 0 like the own record, yet no own record.
        Zelq::Contacts::IContact unnumbered;
        unnumbered.setProperty(Zelq::Contacts::Properties::Jid, QStringLiteral("dee@example.test"));

        // The row order matters for the expected results: 0 other, 1 own, 2 unknown, 3 unnumbered,
        // 4 a plain QObject, 5 stored.
        ListFixture list(ContactSelectionHandler::ObjectRole);
        list.addRow(other, 1);
        list.addRow(manager.ownContact().Ptr(), 1);
        list.addRow(&unknown, 1);
        list.addRow(&unnumbered, 1);
        QObject notAContact;
        list.addRow(&notAContact, 1);
        list.addRow(stored, 1);
        ContactSelectionHandler handler(list.model(), list.selection(), &manager);

        // Shift from row 5 up to row 0 selects all six rows. The results follow row order, so
        // other comes first although row 5 was clicked first.
        handler.select(5, 0);
        handler.select(0, kShift);

        // The own contact is the list's own record; unknown ones and non-contacts are skipped.
        QCOMPARE(handler.selectionAsString(),
                 QStringLiteral("%1,0,%2").arg(other->getId()).arg(stored->getId()));
        // Only the contact the core excludes (the own one) is left out of the actions.
        QCOMPARE(handler.getSelectedContacts(), (QList<QObject*>{other, &unknown, &unnumbered, stored}));
    }

    void missedEntries()
    {
        ListFixture list(TimelineSelectionHandler::ObjectRole);
        Zelq::Models::TimelineEntry seen;
        Zelq::Models::TimelineEntry missed;
        missed.setNewComms(true);
        list.addRow(&seen, 4);
        list.addRow(&missed, 4);
        TimelineSelectionHandler handler(list.model(), list.selection());

        // An empty selection counts as having no missed entries.
        QVERIFY(!handler.selectionHasAnyMissedEntries());
        handler.select(0, 0);
        QVERIFY(!handler.selectionHasAnyMissedEntries());
        // Ctrl keeps the seen entry selected, so this shows that one missed entry among several is
        // enough.
        handler.select(1, kCtrl);
        QVERIFY(handler.selectionHasAnyMissedEntries());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included below, after
// the class definition.
QTEST_MAIN(TestSelectionHandlers)

#include "tst_selection_handlers.moc"
