/*
 * Drives the model behind a choice of transfer numbers: a fixed first row for no transfer, the
 * recent numbers with the latest on top, and a closing row for adding another. Each test signs a
 * user in on the simulated service and writes a JSON list into a user setting, which the model
 * reads when it is constructed. Numbers then come in through addNumber() or
 * addOwnPresenceTransferNumber(), and the results are read back as row texts, index look-ups or
 * stored JSON. Directory answers are simulated too, and arrive when a test moves its manual clock
 * forward.
 */
#include "Models/recent_numbers_model.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <log_capture.h>
#include <sim_session.h>
#include <user_setting_guard.h>
#include <sim_part.h>

using Key = Zelq::Contacts::Properties::Key;
using TestSupport::simService;

namespace {

// Mirrors one stored entry. The type is the stored kind and not the contact property key: a number
// added with Key(21) is stored as 2 and shown as Mobile, 1 is shown as Work, and 0 shows no kind.
struct Entry
{
    QString name;
    QString number;
    int type;
};

// The version can be raised to produce data that the model must refuse.
QString storedJson(const QList<Entry>& entries, int version = 1)
{
    QJsonArray numbers;
    for (const Entry& e : entries)
        numbers.append(QJsonObject{{"name", e.name}, {"number", e.number}, {"type", e.type}});
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"version", version}, {"numbers", numbers}}).toJson());
}

// Fills the list exactly to its limit. Bob Tarn has a name but kind 0, so his row shows the bare
// number.
QList<Entry> fiveNumbers()
{
    return {{"Ines Owen", "5550101", 1}, {"", "5550102", 0}, {"Bob Tarn", "5550103", 0},
            {"Mara G", "5550104", 2},    {"", "5550105", 0}};
}

// A signed-in user with recent numbers stored (put back at the end) and the model over them.
struct Fixture
{
    // Members are destroyed from the bottom up: the tester before the model it watches, the model
    // before the setting is put back, and the session last, since the others depend on it.
    TestSupport::SignedIn signedIn;
    TestSupport::UserSettingGuard stored{signedIn.session(), 83};
    QScopedPointer<Models::RecentNumbersModel> model;
    QScopedPointer<QAbstractItemModelTester> tester;

    explicit Fixture(const QList<Entry>& entries, bool withSearch = true)
    {
        // Must come before make(), because the model loads the setting in its constructor and
        // would not see a later change.
        stored.set(storedJson(entries));
        make(withSearch);
    }
    // May be called again in a test to get a fresh model over the same setting, as after a
    // restart. The tester goes first because it points at the model being replaced.
    void make(bool withSearch = true)
    {
        Zelq::Sessions::SessionManagerBase* session = signedIn.session();
        tester.reset();
        // Without a search controller the model cannot ask the directory, so a number unknown to
        // the contacts stays bare.
        model.reset(new Models::RecentNumbersModel(session->userLocalData(), session, session->contactsManager(),
                                                   withSearch ? session->searchController() : nullptr));
        tester.reset(new QAbstractItemModelTester(model.data(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }
    Zelq::Contacts::IContact* contact(const QString& jid) const
    {
        // Returns a bare pointer; the shared pointer from the look-up ends with this statement, so
        // the contact must be kept alive elsewhere.
        return signedIn.session()->contactsManager()->getContactByJid(jid).Ptr();
    }
};

} // namespace

class TestRecentNumbersModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::SimClient> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Client.reset(); }
    // No transfer, the entries (name and kind only when both are there), the entry of a new number.
    void rowsShowEntries()
    {
        // Covers name with kind, name without kind, and kind without name; only the first gets
        // more than its number. Three entries plus the two fixed rows make 5, which puts the
        // adding row at index 4.
        Fixture f({{"Ines Owen", "5550101", 1}, {"Bob Tarn", "5550102", 0}, {"", "5550103", 2}});
        QCOMPARE(f.rows(), QStringList({"Do Not Transfer", "Ines Owen, Work: 5550101", "5550102", "5550103",
                                        "Add a Number..."}));
        QCOMPARE(f.model->indexOfDoNotTransfer(), 0);
        QCOMPARE(f.model->indexOfAddANumber(), 4);
        QCOMPARE(f.model->property("rowCount").toInt(), 5);
        QCOMPARE(f.model->index(1, 0).data(Qt::UserRole), QVariant());
        // The keys 20 to 24 run parallel to the list of labels, so key - 20 is the position; 24
        // has no label and gives an empty text.
        for (Key key : {Key(20), Key(21), Key(22), Key(23), Key(24)})
            QCOMPARE(f.model->contactPropertyToString(key),
                     QStringList({"Work", "Mobile", "Home", "Extension", ""}).at(int(key) - 20));
    }

    void numberFromIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("number");
        // Row n holds entry n - 1, so with five numbers the rows 1 to 5 have one. The fixed rows 0
        // and 6 and the negative index give an empty string.
        QTest::newRow("do not transfer") << 0 << QString();
        QTest::newRow("first") << 1 << "5550101";
        QTest::newRow("last") << 5 << "5550105";
        QTest::newRow("add a number") << 6 << QString();
        QTest::newRow("negative") << -1 << QString();
    }
    void numberFromIndex()
    {
        QFETCH(int, index);
        QFETCH(QString, number);
        Fixture f(fiveNumbers());
        QCOMPARE(f.model->getNumberFromIndex(index), number);
    }

    // A new number goes first and the oldest goes once five are listed; a stored longer
    // list shows whole until then.
    void newNumberTrimsToFive_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("five") << 5;
        QTest::newRow("seven") << 7;
    }
    void newNumberTrimsToFive()
    {
        QFETCH(int, stored);
        QList<Entry> entries = fiveNumbers();
        entries << Entry{"", "5550106", 0} << Entry{"", "5550107", 0};
        // Cuts the seven entries down to the first five, or keeps them whole.
        entries = entries.mid(0, stored);
        Fixture f(entries);
        // Loading does not trim: seven stored numbers give 9 rows.
        QCOMPARE(f.model->rowCount(), stored + 2);
        QSignalSpy addRow(f.model.data(), &Models::RecentNumbersModel::indexOfAddANumberChanged);
        QSignalSpy rowCount(f.model.data(), &Models::RecentNumbersModel::rowCountChanged);
        f.model->addNumber("Hugo H", "5550199", Key(21));
        QCOMPARE(f.model->indexOfAddANumber(), 6);
        // Announced once in both cases, even with five stored, where the index is 6 before and
        // after.
        QCOMPARE(addRow.count(), 1);
        // Only a lower bound: with seven stored, 7 + 1 - 5 = 3 numbers leave, and the test does
        // not fix how many signals that takes.
        QVERIFY(rowCount.count() >= 2);
        QCOMPARE(f.rows().at(1), QStringLiteral("Hugo H, Mobile: 5550199"));
        QCOMPARE(f.rows().mid(2, 4), QStringList({"Ines Owen, Work: 5550101", "5550102", "5550103",
                                                  "Mara G, Mobile: 5550104"}));
        QCOMPARE(f.rows().size(), 7);
        // Zero stands for a number that is not listed, which works because row 0 never holds one.
        QCOMPARE(f.model->getIndexOfNumber("5550105"), 0);
    }

    // A number already listed moves to row 1, under its new name and kind, without growing.
    void knownNumberMovesFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("replaced");
        // The last column is the spelling stored before the call, used to check that the old form
        // still finds the entry.
        QTest::newRow("same entry") << "Mara G" << "5550104" << 21 << "Mara G, Mobile: 5550104" << "5550104";
        QTest::newRow("other name") << "Mara Gallowmere" << "5550104" << 22 << "Mara Gallowmere, Home: 5550104"
                                    << "5550104";
        // Without its punctuation this is 1 followed by 5550103, so with the country prefix 1 it
        // equals a listed number. In the next row 00 and 1 are taken off to leave 5550105.
        QTest::newRow("international form") << QString() << "+1 (555) 010-3" << 0 << "+1 (555) 010-3" << "5550103";
        QTest::newRow("international prefix") << QString() << "00 1 555 0105" << 0 << "00 1 555 0105" << "5550105";
    }
    void knownNumberMovesFirst()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QString, replaced);
        Fixture f(fiveNumbers());
        // Has to be set before addNumber(), since the comparison of the two long forms with the
        // listed numbers depends on these prefixes.
        simService()->setNumberPrefixes("00", "1");
        QSignalSpy addRow(f.model.data(), &Models::RecentNumbersModel::indexOfAddANumberChanged);
        f.model->addNumber(name, number, Key(key));
        QCOMPARE(f.rows().size(), 7);
        QCOMPARE(f.rows().at(1), shown);
        QCOMPARE(f.rows().count(shown), 1);
        // The list keeps its length, so the adding row stays where it is and nothing is announced,
        // unlike when a new number comes in.
        QCOMPARE(addRow.count(), 0);
        QCOMPARE(f.model->getIndexOfNumber(replaced), 1);
        // Prefixes matter for matching only; the entry keeps the number as it was typed.
        QCOMPARE(f.model->getNumberFromIndex(1), number);
    }

    // Stored as version 1 when the model stores (at the application's close); read back whole by
    // the next one.
    void storedRoundTrip()
    {
        Fixture f({{"Ines Owen", "5550101", 1}, {"", "5550102", 0}});
        f.model->addNumber("Mara G", "5550104", Key(21));
        // An empty number is ignored, so it shows up neither in the stored array nor in the rows
        // read back.
        f.model->addNumber(QString(), QString(), Key(20));
        f.model->store();
        f.tester.reset();
        f.model.reset();
        const QJsonObject stored = QJsonDocument::fromJson(f.stored.value().toString().toUtf8()).object();
        QCOMPARE(stored.value("version").toInt(), 1);
        // Entries are stored in the order shown, and an entry without a name keeps an empty
        // string.
        QCOMPARE(stored.value("numbers").toArray(),
                 QJsonArray({QJsonObject{{"name", "Mara G"}, {"number", "5550104"}, {"type", 2}},
                             QJsonObject{{"name", "Ines Owen"}, {"number", "5550101"}, {"type", 1}},
                             QJsonObject{{"name", ""}, {"number", "5550102"}, {"type", 0}}}));
        f.make();
        QCOMPARE(f.rows(), QStringList({"Do Not Transfer", "Mara G, Mobile: 5550104", "Ines Owen, Work: 5550101",
                                        "5550102", "Add a Number..."}));
    }

    // Data of a newer version, or none readable, leaves the list empty.
    void unreadableStore_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("log");
        QTest::newRow("version 2") << storedJson(fiveNumbers(), 2)
                                   << "Recent numbers data stored with newer unsupported version: 2. Current version: 1";
        QTest::newRow("broken") << "{\"numbers\": [" << QString();
        // The JSON itself is valid here, but an entry without a number is of no use and is left
        // out.
        QTest::newRow("empty number") << "{\"numbers\":[{\"name\":\"x\",\"number\":\"\",\"type\":1}]}" << QString();
    }
    void unreadableStore()
    {
        QFETCH(QString, json);
        QFETCH(QString, log);
        TestSupport::SignedIn signedIn;
        TestSupport::UserSettingGuard stored(signedIn.session(), 83);
        stored.set(json);
        // Opened before the model is built, as the version message comes from its constructor.
        TestSupport::LogCapture capture;
        Models::RecentNumbersModel model(signedIn.session()->userLocalData(), signedIn.session(), {}, nullptr);
        // Just the two fixed rows are left.
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(capture.indexOf("Recent numbers data stored with newer") >= 0, !log.isEmpty());
        if (!log.isEmpty())
            QVERIFY(capture.texts().contains(log));
    }

    // The own transfer number: a listed contact names it at once; without a contact search
    // it stays bare; a known number changes nothing.
    void ownTransferNumberFromList()
    {
        Fixture f({{"", "5550102", 0}});
        // Gives a contact this number as its mobile, so both the name and the kind can be filled
        // in without asking the directory.
        f.contact("sven.jorvane@kestrov.invalid")->setProperty(Key(21), "+44 20 7946 0958");
        f.model->addOwnPresenceTransferNumber("+44 20 7946 0958");
        QCOMPARE(f.rows(), QStringList({"Do Not Transfer", "Sven Jorvane, Mobile: +44 20 7946 0958", "5550102",
                                        "Add a Number..."}));
        // Unlike addNumber(), this call does not bring a listed number to the top: 5550102 stays
        // at row 2, below the entry just added. The empty number is ignored.
        f.model->addOwnPresenceTransferNumber("5550102");
        f.model->addOwnPresenceTransferNumber(QString());
        QCOMPARE(f.model->getIndexOfNumber("5550102"), 2);

        f.make(false);
        f.model->addOwnPresenceTransferNumber("5550177");
        QCOMPARE(f.rows().at(1), QStringLiteral("5550177"));
    }

    // Two look-ups at once: each number is completed by its own directory answer, and the
    // call-only stand-ins go once their answers are in.
    void overlappingSynchronisations()
    {
        Fixture f({});
        // Holds the answers back until the clock is advanced, so that the three look-ups are open
        // together.
        TestSupport::ManualTime time;
        // The answer gives the number under 20, the key shown as Work, which is where the kind in
        // the completed row comes from.
        TestSupport::simSearch().setSyncResult("5550111", {{"34", "hugo.harrowby@kestrov.invalid"}, {"20", "5550111"}}, false);
        TestSupport::simSearch().setSyncResult("5550122", {{"34", "elsa.nettlecombe@kestrov.invalid"}, {"20", "5550122"}}, false);
        TestSupport::simSearch().failSync("5550133");
        f.model->addOwnPresenceTransferNumber("5550111");
        f.model->addOwnPresenceTransferNumber("5550122");
        f.model->addOwnPresenceTransferNumber("5550133");
        // Until the answers come the numbers are listed bare, the last one added on top.
        QCOMPARE(f.rows(), QStringList({"Do Not Transfer", "5550133", "5550122", "5550111", "Add a Number..."}));

        QList<QPointer<Zelq::Contacts::IContact>> standIns;
        for (auto* result : f.signedIn.session()->searchController()->findChildren<Zelq::Controllers::Search::ContactSyncResult*>()) {
            QVERIFY(result->getContact());
            QVERIFY(result->getContact()->isCallOnly());
            standIns << result->getContact();
        }
        QCOMPARE(standIns.size(), 3);

        time.advance(simService()->timing().searchFinal);
        // No event loop runs in the test, so objects waiting for deleteLater() go only when their
        // events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList shown = f.rows();
        QCOMPARE(shown.size(), 5);
        // Checked by content and not by position, so the order in which the answers are worked off
        // does not matter.
        QVERIFY(shown.contains("Hugo Harrowby, Work: 5550111"));
        QVERIFY(shown.contains("Elsa Nettlecombe, Work: 5550122"));
        // The failed look-up keeps its number in the list, only without name and kind.
        QVERIFY(shown.contains("5550133"));
        for (const QPointer<Zelq::Contacts::IContact>& standIn : standIns)
            QVERIFY(!standIn);
    }
};

QTEST_MAIN(TestRecentNumbersModel)
#include "tst_recent_numbers_model.moc"
