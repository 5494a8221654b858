/*
 * Checks how the tab model turns a configuration map into an ordered list of rows. Each case
 * builds its own model, on a Config made from integer keys or on a null pointer, and reads it back
 * through item roles and row-based getters. Rows come out sorted by position, so the expected
 * lists give both the order and the final position of the tabs.
 */
#include "Models/timeline_tabs_model.h"

#include <Zelq/Configuration/Config.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Models::TimeLineTabsModel;
using ConfigValues = QMap<int, QVariant>;

namespace {
// Keys into the configuration map. For the two positions, a missing entry or 0 leaves the choice
// of place to the model.
constexpr int kVoiceMailEnabled = 154;
constexpr int kRecentsPosition = 265;
constexpr int kVoiceMailPosition = 266;
} // namespace

class TestTimeLineTabsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy can record the arguments of layoutChanged only if their types are known to
        // the meta-type system, so this must run before the spy is made.
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void tabs_data()
    {
        QTest::addColumn<ConfigValues>("configuration");
        QTest::addColumn<QList<int>>("filterTypes");
        QTest::addColumn<QList<int>>("positions");

        QTest::newRow("recents only") << ConfigValues{} << QList<int>{0} << QList<int>{1};
        QTest::newRow("voicemail switched off")
            << ConfigValues{{kVoiceMailEnabled, false}, {kVoiceMailPosition, 1}} << QList<int>{0}
            << QList<int>{1};
        // Recents holds 2, so the automatic voicemail tab gets 1 and comes first. In the next row
        // neither position is set, and recents gets 1 before voicemail gets 2.
        QTest::newRow("recents placed second, voicemail automatic")
            << ConfigValues{{kVoiceMailEnabled, true}, {kRecentsPosition, 2}, {kVoiceMailPosition, 0}}
            << QList<int>{2, 0} << QList<int>{1, 2};
        QTest::newRow("voicemail after recents")
            << ConfigValues{{kVoiceMailEnabled, true}} << QList<int>{0, 2} << QList<int>{1, 2};
        QTest::newRow("voicemail placed first")
            << ConfigValues{{kVoiceMailEnabled, true}, {kRecentsPosition, 5}, {kVoiceMailPosition, 3}}
            << QList<int>{2, 0} << QList<int>{3, 5};
        // A negative value does not count as unset: recents keeps -1 and sorts first, and the
        // automatic voicemail tab gets 1.
        QTest::newRow("-1 is a position too")
            << ConfigValues{{kVoiceMailEnabled, true}, {kRecentsPosition, -1}}
            << QList<int>{0, 2} << QList<int>{-1, 1};
    }

    void tabs()
    {
        QFETCH(ConfigValues, configuration);
        QFETCH(QList<int>, filterTypes);
        QFETCH(QList<int>, positions);
        const Zelq::Configuration::Config config(configuration);

        TimeLineTabsModel model(&config);
        // In QtTest mode a breach of the item model rules found by the tester fails the running
        // test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QList<int> types;
        QList<int> places;
        for (int row = 0; row < model.rowCount(); ++row) {
            types << model.index(row, 0).data(TimeLineTabsModel::FilterTypeRole).toInt();
            places << model.index(row, 0).data(TimeLineTabsModel::PositionRole).toInt();
            QCOMPARE(model.filterTypeAt(row), types.last());
        }
        QCOMPARE(types, filterTypes);
        QCOMPARE(places, positions);
        QCOMPARE(model.roleNames().value(TimeLineTabsModel::FilterTypeRole), QByteArray("filterType"));
    }

    void outsideTheListGivesTheFirstTab()
    {
        const Zelq::Configuration::Config config(
            {{kVoiceMailEnabled, true}, {kRecentsPosition, 4}, {kVoiceMailPosition, 1}});
        TimeLineTabsModel model(&config);

        // Voicemail at 1 sorts before recents at 4, so row 0 has type 2. Rows -1 and 2 lie just
        // outside the two valid rows and fall back to that first tab.
        QCOMPARE(model.filterTypeAt(-1), 2);
        QCOMPARE(model.filterTypeAt(2), 2);
        QCOMPARE(model.getToolTip(0), QStringLiteral("Voicemail"));
        QCOMPARE(model.getToolTip(1), QStringLiteral("Recents"));
        QCOMPARE(model.getToolTip(7), QStringLiteral("Voicemail"));
    }

    void toolTipsAndIcons()
    {
        const Zelq::Configuration::Config config({{kVoiceMailEnabled, true}});
        TimeLineTabsModel model(&config);

        QCOMPARE(model.getToolTip(5), QStringLiteral("Recents"));
        QVERIFY(model.index(0, 0).data().toString().endsWith(QLatin1String("/windows/MainList/timeline_call_tab")));
        QVERIFY(model.index(1, 0).data().toString().endsWith(QLatin1String("/windows/MainList/timeline_vm_tab")));
        QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole), QVariant());

        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        model.updateIconColors();
        QCOMPARE(layout.count(), 1);
        // An empty parent list is Qt's way of saying that the layout of the whole model changed.
        QCOMPARE(layout.first().at(0).value<QList<QPersistentModelIndex>>(), QList<QPersistentModelIndex>());
    }

    void withoutConfigurationThereAreNoTabs()
    {
        TimeLineTabsModel model(nullptr);
        QCOMPARE(model.rowCount(), 0);
        // 0 is also the type of the recents tab, so this value alone does not tell a caller that
        // the list is empty.
        QCOMPARE(model.filterTypeAt(0), 0);
        QCOMPARE(model.getToolTip(0), QString());
        QCOMPARE(model.data(model.index(0, 0), TimeLineTabsModel::FilterTypeRole), QVariant());
    }

    void currentFilterIsKept()
    {
        TimeLineTabsModel model(nullptr);
        QCOMPARE(model.currentFilter(), 0);
        // The model has no row of type 2 here; the filter is kept without being matched against
        // the tabs.
        model.setCurrentFilter(2);
        QCOMPARE(model.currentFilter(), 2);
    }
};

QTEST_MAIN(TestTimeLineTabsModel)

#include "tst_timeline_tabs_model.moc"
