#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QTest>

using Models::Chat::MessageModel;
using Models::Chat::SortedMessageModel;

namespace {

QDateTime at(int minute) { return QDateTime(QDate(2026, 3, 1), QTime(9, minute), Qt::UTC); }

} // namespace

class TestSortedMessageModel : public QObject
{
    Q_OBJECT

private slots:
    void ordersByTime_data()
    {
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("already in order") << QList<int>({1, 2, 3}) << QStringList({"0", "1", "2"});
        QTest::newRow("reversed") << QList<int>({3, 2, 1}) << QStringList({"2", "1", "0"});
        QTest::newRow("ties keep the source order")
            << QList<int>({5, 1, 5, 1}) << QStringList({"1", "3", "0", "2"});
    }
    void ordersByTime()
    {
        QFETCH(QList<int>, minutes);
        QFETCH(QStringList, expected);
        QStandardItemModel source;
        for (int minute : minutes) {
            auto* item = new QStandardItem(QString::number(source.rowCount()));
            item->setData(at(minute), MessageModel::TimeRole);
            source.appendRow(item);
        }
        SortedMessageModel sorted;
        QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        sorted.setSourceModel(&source);
        sorted.sort(0, Qt::AscendingOrder);

        QStringList order;
        for (int row = 0; row < sorted.rowCount(); ++row)
            order << sorted.index(row, 0).data().toString();
        QCOMPARE(order, expected);
    }

    void laterRowsFindTheirPlace()
    {
        QStandardItemModel source;
        SortedMessageModel sorted;
        QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        sorted.setSourceModel(&source);
        sorted.sort(0, Qt::AscendingOrder);
        for (int minute : {10, 30}) {
            auto* item = new QStandardItem(QString::number(minute));
            item->setData(at(minute), MessageModel::TimeRole);
            source.appendRow(item);
        }
        // A line stamped between the two others goes between them.
        auto* late = new QStandardItem(QStringLiteral("20"));
        late->setData(at(20), MessageModel::TimeRole);
        source.appendRow(late);

        QCOMPARE(sorted.index(1, 0).data().toString(), QStringLiteral("20"));
        QCOMPARE(sorted.index(2, 0).data().toString(), QStringLiteral("30"));
    }
};

QTEST_GUILESS_MAIN(TestSortedMessageModel)
#include "tst_sorted_message_model.moc"
