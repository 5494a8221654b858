// The recent searches: loaded from and written to the user's setting, newest first, five at most.
#include "Utils/Search/recent_searhes_model.h"

#include <configured_session.h>
#include <sandboxed_sim.h>
#include <user_setting_guard.h>

#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::Search::RecentSearch;
using Utils::Search::RecentSearhesModel;

namespace {

// The key under which the fixture's guard reads and writes. The model has to use the same one, or
// the checks on the stored bytes would look at another setting than the one it writes.
const int kRecentSearches = 84;

QStringList textsOf(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        auto* search = qobject_cast<RecentSearch*>(
            model.index(row, 0).data(Zelq::Models::SearchGroups::ModelItemRole).value<QObject*>());
        texts << (search ? search->getText() : QStringLiteral("<none>"));
    }
    return texts;
}

// The stored form of texts, newest first.
QByteArray stored(const QStringList& texts)
{
    // Base64 has no bar in its alphabet, so a text that contains one cannot be split by mistake.
    // {"x", "abc"} becomes "eA==|YWJj", and an empty list becomes an empty array.
    QList<QByteArray> parts;
    for (const QString& text : texts)
        parts << text.toUtf8().toBase64();
    return parts.join('|');
}

// A session whose user setting is the test's own, and put back afterwards.
struct RecentFixture
{
    // The guard takes the session from configured, so configured has to be declared, and thus
    // built, first. On destruction the guard goes before the session, which it needs to put the
    // old value back.
    RecentFixture() : configured({}), setting(configured.session(), kRecentSearches) {}

    // Store the wanted value before calling this, since the tests expect the loaded rows right
    // after construction. The caller owns the model; the fixture keeps just the tester, and a
    // second call replaces it.
    std::unique_ptr<RecentSearhesModel> make()
    {
        auto model = std::make_unique<RecentSearhesModel>(configured.session()->userLocalData());
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        return model;
    }

    TestSupport::ConfiguredSession configured;
    TestSupport::UserSettingGuard setting;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

class TestRecentSearches : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    void loadsTheStoredList_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("nothing stored") << QByteArray() << QStringList();
        QTest::newRow("newest first") << QByteArray("eA==|YWJj") << QStringList{"x", "abc"};
        // The empty part after the bar counts as a text of its own, giving two rows.
        QTest::newRow("a trailing separator") << QByteArray("eA==|") << QStringList{"x", ""};
        QTest::newRow("a separator inside a text") << QByteArray("YXxi") << QStringList{"a|b"};
        // The star is no Base64 character and is skipped in decoding, which leaves "YWJj".
        QTest::newRow("not quite Base64") << QByteArray("YW*Jj") << QStringList{"abc"};
        // Loading does not shorten the list; the limit of five takes effect when a text is added.
        QTest::newRow("more than five")
            << QByteArray("MQ==|Mg==|Mw==|NA==|NQ==|Ng==|Nw==") << QStringList{"1", "2", "3", "4", "5", "6", "7"};
        QTest::newRow("not ASCII") << QByteArray("w6TDtg==") << QStringList{QString::fromUtf8("\xc3\xa4\xc3\xb6")};
    }
    void loadsTheStoredList()
    {
        QFETCH(QByteArray, value);
        QFETCH(QStringList, texts);
        RecentFixture fixture;
        fixture.setting.set(value);
        auto model = fixture.make();
        QCOMPARE(textsOf(*model), texts);
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->index(row, 0).data(Zelq::Models::SearchGroups::ItemTypeRole).toInt(),
                     int(Zelq::Models::SearchGroups::RecentSearch));
    }

    void addingPutsTheTextFirst_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("into an empty list") << QStringList() << "abc" << QStringList{"abc"};
        QTest::newRow("an earlier search moves up")
            << QStringList{"x", "abc", "y"} << "abc" << QStringList{"abc", "x", "y"};
        QTest::newRow("a sixth drops the oldest")
            << QStringList{"1", "2", "3", "4", "5"} << "6" << QStringList{"6", "1", "2", "3", "4"};
        // The text moves instead of being listed twice, so the count stays at five and nothing
        // falls off the end.
        QTest::newRow("a known one drops none")
            << QStringList{"1", "2", "3", "4", "5"} << "5" << QStringList{"5", "1", "2", "3", "4"};
        QTest::newRow("letter case counts") << QStringList{"abc"} << "ABC" << QStringList{"ABC", "abc"};
        // 8 goes in front of the first four stored texts, while 5, 6 and 7 are dropped together.
        QTest::newRow("seven stored are cut to five")
            << QStringList{"1", "2", "3", "4", "5", "6", "7"} << "8" << QStringList{"8", "1", "2", "3", "4"};
    }
    void addingPutsTheTextFirst()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        RecentFixture fixture;
        fixture.setting.set(stored(before));
        auto model = fixture.make();
        // Created after the model, so that rows inserted while loading are not counted.
        QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
        model->addSearch(text);
        QCOMPARE(textsOf(*model), after);
        // The whole list is announced as one insertion starting at row 0, not just the new top
        // row: adding "6" to five texts gives first 0 and last 4.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 0);
        QCOMPARE(inserted.first().at(2).toInt(), after.size() - 1);
        // Written at once: a process killed now keeps the list.
        QCOMPARE(fixture.setting.value().toByteArray(), stored(after));
    }

    void theStoredFormIsBase64JoinedByBars()
    {
        RecentFixture fixture;
        fixture.setting.clear();
        auto model = fixture.make();
        model->addSearch(QStringLiteral("abc"));
        model->addSearch(QStringLiteral("x"));
        QCOMPARE(fixture.setting.value().toByteArray(), QByteArray("eA==|YWJj"));
        // Destroying the model must leave the stored bytes as the last addSearch wrote them.
        model.reset();
        QCOMPARE(fixture.setting.value().toByteArray(), QByteArray("eA==|YWJj"));
        // The next run finds it.
        QCOMPARE(textsOf(*fixture.make()), (QStringList{"x", "abc"}));
    }

    void clearingEmptiesTheStoredList()
    {
        RecentFixture fixture;
        fixture.setting.set(QByteArray("eA==|YWJj"));
        auto model = fixture.make();
        QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
        model->clear();
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(fixture.setting.value().toByteArray(), QByteArray());
        // Clearing an empty list must not announce a removal, as there is no row range to name.
        model->clear();
        QCOMPARE(removed.count(), 1);
        model.reset();
        QCOMPARE(fixture.setting.value().toByteArray(), QByteArray());
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_MAIN(TestRecentSearches)
#include "tst_recent_searches.moc"
