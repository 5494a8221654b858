/*
 * Tests a message list model that sorts the rows of a source model by time and kind, filters them
 * to one thread, and answers grouping, neighbour and lookup questions about them. Rows are
 * described as ChatRow values, turned into items of a standard item model, and read back through
 * the sorted model, mostly as lists of message ids. Tests of changes read the model first so that
 * it is built, alter the source, then compare the ids and the signals sent. One long pseudo-random
 * test instead compares the model with a Qt sort-filter proxy after every step.
 */
#include "Models/Chat/sorted_message_model.h"
#include "Utils/text_selection.h"
#include "Utils/text_selection_helper.h"

#include <chat_rows.h>
#include <qt_warnings.h>

#include <QAbstractItemModelTester>
#include <QAbstractListModel>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using Models::Chat::SortedMessageModel;
using TestSupport::ChatRow;
using TestSupport::chatTime;

// QTest tables carry these types inside QVariant, so addColumn and QFETCH need them declared as
// metatypes, at global scope and before their first use.
Q_DECLARE_METATYPE(TestSupport::ChatRow)
Q_DECLARE_METATYPE(QList<TestSupport::ChatRow>)

namespace {

// Opens the comparison to the tests.
class ComparingModel : public SortedMessageModel
{
public:
    using SortedMessageModel::lessThan;
};

// A sorted model over a chat list of its own, watched by the model tester.
struct SortedChat
{
    // The rows go into the source before it is set, so to the sorted model they are a first load,
    // not arrivals. The tester member is already built by then and watches both the setting of the
    // source and the sort.
    explicit SortedChat(const QList<ChatRow>& rows = {})
    {
        TestSupport::appendChatRows(source, rows);
        sorted.setSourceModel(&source);
        sorted.sort(0, Qt::AscendingOrder);
    }

    QStringList column(int role) const
    {
        QStringList values;
        for (int row = 0; row < sorted.rowCount(); ++row)
            values << sorted.index(row, 0).data(role).toString();
        return values;
    }
    // Reading also matters as a step of its own: a model that nothing has read announces no
    // changes, so some tests call this before they attach a spy or alter the source.
    QStringList ids() const { return column(SortedMessageModel::MessageIdRole); }
    QVariant at(int row, int role) const { return sorted.index(row, 0).data(role); }
    // The source row whose message id is given.
    QStandardItem* item(const QString& id) const
    {
        // Searches the source, not the sorted rows, so it also finds rows the thread filter hides.
        // Of several rows with one id the first in source order is returned, and null when none
        // has it; callers use the result unchecked, so the id must exist.
        for (int row = 0; row < source.rowCount(); ++row)
            if (source.item(row)->data(SortedMessageModel::MessageIdRole).toString() == id)
                return source.item(row);
        return nullptr;
    }

    QStandardItemModel source;
    ComparingModel sorted;
    QAbstractItemModelTester tester{&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// The text follows from the id, so a test that looks at texts can tell the rows apart. Types and
// flags are added by the helpers below, which take the row by value and return the altered copy,
// leaving the original usable in the same table.
ChatRow message(const QString& id, const QString& sender, qint64 seconds)
{
    ChatRow row;
    row.id = id;
    row.sender = sender;
    row.time = chatTime(seconds);
    row.text = QStringLiteral("text of ") + id;
    return row;
}

ChatRow ofType(ChatRow row, int type)
{
    row.type = type;
    return row;
}

// Sets both the reply flag and the parent. Grouping asks for the two together, while the thread
// filter goes by the parent alone.
ChatRow reply(ChatRow row, const QString& parentId)
{
    row.isReply = true;
    row.parentId = parentId;
    return row;
}

ChatRow withParent(ChatRow row, const QString& parentId)
{
    row.parentId = parentId;
    return row;
}

ChatRow transfer(const QString& id, qint64 seconds, int order)
{
    ChatRow row = ofType(message(id, QStringLiteral("Bob"), seconds), ChatRow::Transfer);
    row.order = order;
    return row;
}

// What a sort-filter proxy of Qt makes of the same source, comparing as the model does.
class ReferenceModel : public QSortFilterProxyModel
{
public:
    explicit ReferenceModel(ComparingModel& comparing) : m_Comparing(comparing) { setSortRole(292); }
    void setThread(const QString& thread)
    {
        // The thread has to be stored first: invalidateFilter asks filterAcceptsRow again straight
        // away, and that reads it.
        m_Thread = thread;
        invalidateFilter();
    }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        // The indexes are those of the source, which both proxies must share for the borrowed
        // comparison to make sense. So the reference checks placing and filtering, while the
        // comparison itself is checked by lessThanOrdersTimeThenItemType.
        return m_Comparing.lessThan(left, right);
    }
    bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override
    {
        const QModelIndex source = sourceModel()->index(sourceRow, 0, parent);
        // A thread is its root, found by message id, and the rows that name it as parent. With
        // thread r1, the row r1 and a row with parent r1 pass; a row whose parent is that second
        // row does not.
        return m_Thread.isEmpty() || source.data(SortedMessageModel::ParentIdRole).toString() == m_Thread
            || source.data(SortedMessageModel::MessageIdRole).toString() == m_Thread;
    }

private:
    ComparingModel& m_Comparing;
    QString m_Thread;
};

// Every shown source row maps to its proxy row and back; the others map to nothing.
void verifyMaps(const SortedChat& chat)
{
    // Counts the source rows that have a place. As each of them must come back to itself, no two
    // can share a proxy row, and a count equal to rowCount() then means that no proxy row is left
    // without a source row.
    int shown = 0;
    for (int row = 0; row < chat.source.rowCount(); ++row) {
        const QModelIndex source = chat.source.index(row, 0);
        const QModelIndex proxy = chat.sorted.mapFromSource(source);
        if (!proxy.isValid())
            continue;
        ++shown;
        QCOMPARE(chat.sorted.mapToSource(proxy), source);
    }
    // A failed QCOMPARE leaves just this function, so a caller that goes on must ask
    // QTest::currentTestFailed() itself.
    QCOMPARE(shown, chat.sorted.rowCount());
}

// Rows that all share one message id after a first row: a long run of them must not
// exhaust the stack when a reply flag is looked up through it.
class LongRunModel : public QAbstractListModel
{
public:
    explicit LongRunModel(int rows) : m_Rows(rows) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_Rows;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Row 0 is the root. Row 1 opens the run and is the one row with a reply flag and a
        // parent; the rows after it report false and an empty parent, so a true answer for the
        // last row has to come from walking back to row 1.
        const bool first = index.row() == 0;
        switch (role) {
        case SortedMessageModel::MessageIdRole:
            return first ? QStringLiteral("root") : QStringLiteral("run");
        case SortedMessageModel::IsReplyRole:
            return index.row() == 1;
        case SortedMessageModel::ParentIdRole:
            return index.row() == 1 ? QStringLiteral("root") : QString();
        default:
            return QVariant();
        }
    }

private:
    int m_Rows;
};

} // namespace

class TestSortedMessageModel : public QObject
{
    Q_OBJECT

private slots:
    // Each case gives the answer in both directions, which tells equal (false, false) from greater
    // (false, true). The table pins these rules: time first, to the millisecond; at equal time
    // transfers, then messages and information lines as equals, then the banner; between
    // transfers, the order value.
    void lessThanOrdersTimeThenItemType_data()
    {
        QTest::addColumn<ChatRow>("left");
        QTest::addColumn<ChatRow>("right");
        QTest::addColumn<bool>("leftLess");
        QTest::addColumn<bool>("rightLess");

        const ChatRow early = message("a", "Ann", 10);
        const ChatRow late = message("b", "Ann", 11);
        ChatRow lateByOneMs = early;
        lateByOneMs.time = early.time.addMSecs(1);
        ChatRow untimed = message("u", "Ann", 0);
        untimed.time = QDateTime();
        ChatRow untimedTransfer = transfer("ut", 0, 1);
        untimedTransfer.time = QDateTime();
        const ChatRow info = ofType(message("i", "", 10), ChatRow::Info);
        const ChatRow banner = ofType(message("n", "", 10), ChatRow::Banner);
        const ChatRow firstTransfer = transfer("t1", 10, 1);
        const ChatRow secondTransfer = transfer("t2", 10, 2);

        QTest::newRow("earlier time first") << early << late << true << false;
        QTest::newRow("one millisecond decides") << early << lateByOneMs << true << false;
        QTest::newRow("untimed before timed") << untimed << early << true << false;
        QTest::newRow("both untimed: transfer first")
            << untimed << untimedTransfer << false << true;
        QTest::newRow("same time: transfer before message") << firstTransfer << early << true << false;
        QTest::newRow("same time: transfer before information line") << firstTransfer << info << true << false;
        QTest::newRow("same time: message before banner") << early << banner << true << false;
        QTest::newRow("same time: information line before banner") << info << banner << true << false;
        QTest::newRow("same time: transfer before banner") << firstTransfer << banner << true << false;
        QTest::newRow("same time: transfers by order value") << firstTransfer << secondTransfer << true << false;
        QTest::newRow("same time: two messages equal") << early << message("c", "Bob", 10) << false << false;
        QTest::newRow("same time: message and information line equal") << early << info << false << false;
        QTest::newRow("two banners equal") << banner << banner << false << false;
        // Kind counts at equal times alone: a transfer at 11 s stays behind a message at 10 s
        // although transfers rank first.
        QTest::newRow("later transfer after earlier message") << transfer("t", 11, 0) << early << false << true;
    }
    void lessThanOrdersTimeThenItemType()
    {
        QFETCH(ChatRow, left);
        QFETCH(ChatRow, right);
        QFETCH(bool, leftLess);
        QFETCH(bool, rightLess);
        SortedChat chat({left, right});
        const QModelIndex leftIndex = chat.source.index(0, 0);
        const QModelIndex rightIndex = chat.source.index(1, 0);
        QCOMPARE(chat.sorted.lessThan(leftIndex, rightIndex), leftLess);
        QCOMPARE(chat.sorted.lessThan(rightIndex, leftIndex), rightLess);
    }

    // The second case, step by step: the source order is m2, m1, i1, n, i2, t2, t1, all at 5 s.
    // Transfers go first by order value, t1 then t2; m2, m1, i1 and i2 compare equal and keep
    // their source order; the banner n goes last although it stood before i2.
    void sortKeepsTheMergedOrderOfEqualRows_data()
    {
        QTest::addColumn<QList<ChatRow>>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("by time") << QList<ChatRow>{message("c", "Ann", 30), message("a", "Ann", 10),
                                                   message("b", "Ann", 20)}
                                 << QStringList{"a", "b", "c"};
        // Chat rows come before information lines in the merged list, transfers after both.
        QTest::newRow("one millisecond")
            << QList<ChatRow>{message("m2", "Ann", 5), message("m1", "Bob", 5),
                              ofType(message("i1", "", 5), ChatRow::Info),
                              ofType(message("n", "", 5), ChatRow::Banner),
                              ofType(message("i2", "", 5), ChatRow::Info), transfer("t2", 5, 2),
                              transfer("t1", 5, 1)}
            << QStringList{"t1", "t2", "m2", "m1", "i1", "i2", "n"};
        // The message at -100000 s lies far before the others, yet the row without a time still
        // goes ahead of it.
        ChatRow untimed = ofType(message("u", "", 0), ChatRow::Info);
        untimed.time = QDateTime();
        QTest::newRow("untimed row first")
            << QList<ChatRow>{message("a", "Ann", -100000), untimed, message("b", "Ann", 1)}
            << QStringList{"u", "a", "b"};
    }
    void sortKeepsTheMergedOrderOfEqualRows()
    {
        QFETCH(QList<ChatRow>, rows);
        QFETCH(QStringList, expected);
        SortedChat chat(rows);
        QCOMPARE(chat.ids(), expected);
    }

    // The rows stand at 0 s (a), 10 s (b) and 30 s (c). A message at 10 s equals b and goes after
    // it; a transfer at 10 s goes before b.
    void insertedRowsFindTheirPlace_data()
    {
        QTest::addColumn<ChatRow>("inserted");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("between two") << message("x", "Ann", 20) << QStringList{"a", "b", "x", "c"};
        QTest::newRow("after the rows it equals") << message("x", "Ann", 10) << QStringList{"a", "b", "x", "c"};
        QTest::newRow("transfer before the rows of its millisecond")
            << transfer("x", 10, 1) << QStringList{"a", "x", "b", "c"};
        QTest::newRow("last") << message("x", "Ann", 99) << QStringList{"a", "b", "c", "x"};
    }
    void insertedRowsFindTheirPlace()
    {
        QFETCH(ChatRow, inserted);
        QFETCH(QStringList, expected);
        SortedChat chat({message("c", "Ann", 30), message("a", "Ann", 0), message("b", "Ann", 10)});
        chat.source.appendRow(TestSupport::makeChatItem(inserted));
        QCOMPARE(chat.ids(), expected);
    }

    // The proxy keeps what it compares by between changes; after each kind of change the rows
    // a later arrival is placed among must still be in time order.
    void orderFollowsEveryChangeOfTheSource_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        // Built from c(30) a(0) b(10) e(50); each change, then d(40) arrives.
        QTest::newRow("nothing") << "" << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("a row inserted at the top of the source")
            << "insert at top" << QStringList{"a", "b", "c", "d", "e", "z"};
        QTest::newRow("a row removed from the middle of the source")
            << "remove" << QStringList{"b", "c", "d", "e"};
        QTest::newRow("a new time") << "retime" << QStringList{"b", "c", "d", "e", "a"};
        QTest::newRow("a new time, no roles named") << "retime silently" << QStringList{"b", "c", "d", "e", "a"};
        QTest::newRow("the banner in the millisecond of a message")
            << "retype" << QStringList{"a", "b", "d", "c", "e"};
        QTest::newRow("source rows reordered") << "reorder" << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("source reset") << "reset" << QStringList{"r", "d", "s"};
    }
    // The late arrival is the real probe: it is placed by comparing with rows already shown, so
    // values kept from before the change, or kept under shifted source rows, could put it in the
    // wrong place.
    void orderFollowsEveryChangeOfTheSource()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        SortedChat chat({message("c", "Ann", 30), message("a", "Ann", 0), message("b", "Ann", 10),
                         message("e", "Ann", 50)});
        QCOMPARE(chat.ids(), QStringList({"a", "b", "c", "e"}));

        if (change == "insert at top") {
            // Inserting at 0 moves every other source row down by one, so anything kept by source
            // row number has to move along.
            chat.source.insertRow(0, TestSupport::makeChatItem(message("z", "Bob", 90)));
        } else if (change == "remove") {
            chat.source.removeRow(chat.item("a")->row());
        } else if (change == "retime") {
            chat.item("a")->setData(chatTime(60), SortedMessageModel::UtcTimeRole);
        } else if (change == "retime silently") {
            QStandardItem* item = chat.item("a");
            {
                // With signals blocked the model can't notice setData; the dataChanged sent by
                // hand then names no roles, which in Qt means that any role may have changed.
                const QSignalBlocker blocker(&chat.source);
                item->setData(chatTime(60), SortedMessageModel::UtcTimeRole);
            }
            emit chat.source.dataChanged(item->index(), item->index(), {});
        } else if (change == "retype") {
            // d arrives in c's millisecond below: a message goes before the banner.
            chat.item("c")->setData(ChatRow::Banner, SortedMessageModel::ItemTypeRole);
        } else if (change == "reorder") {
            // Reorders the source but changes no row; as the times differ, the shown order must
            // come out as before.
            chat.source.sort(0, Qt::DescendingOrder);
        } else if (change == "reset") {
            // clear() drops the rows as a reset; the new ones then come in as arrivals, s at 90 s
            // before r at 1 s, and d at 40 s lands between them.
            chat.source.clear();
            TestSupport::appendChatRows(chat.source, {message("s", "Ann", 90), message("r", "Ann", 1)});
        }
        ChatRow arriving = message("d", "Ann", 40);
        // At 40 s d would follow c whatever its type; at 30 s it ties with c in time, so the new
        // type decides and d goes before it.
        if (change == "retype")
            arriving.time = chatTime(30);
        chat.source.appendRow(TestSupport::makeChatItem(arriving));
        QCOMPARE(chat.ids(), expected);
    }

    // Arriving rows are placed by a binary search among the rows shown; each run of them that
    // goes before one shown row is announced on its own, from the last run up.
    void arrivalsFindTheirPlace_data()
    {
        QTest::addColumn<QList<ChatRow>>("rows");
        QTest::addColumn<QString>("thread");
        // -1 stands for the end of the source; otherwise this is the source row to insert before.
        QTest::addColumn<int>("sourceRow");
        QTest::addColumn<QList<ChatRow>>("arriving");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("announced");

        const QList<ChatRow> two{message("a", "Ann", 0), message("c", "Ann", 20)};
        QTest::newRow("between two") << two << QString() << -1 << QList<ChatRow>{message("b", "Bob", 10)}
                                     << QStringList{"a", "b", "c"} << QList<int>{1};
        QTest::newRow("at the front") << two << QString() << -1 << QList<ChatRow>{message("z", "Bob", -5)}
                                      << QStringList{"z", "a", "c"} << QList<int>{0};
        QTest::newRow("at the end") << two << QString() << -1 << QList<ChatRow>{message("z", "Bob", 25)}
                                    << QStringList{"a", "c", "z"} << QList<int>{2};
        // x stands above a and b in the source and still goes after them: an arrival is placed
        // below the shown rows it equals.
        QTest::newRow("equal time, from the top of the source: after the rows it equals")
            << QList<ChatRow>{message("a", "Ann", 10), message("b", "Ann", 10), message("c", "Ann", 20)}
            << QString() << 0 << QList<ChatRow>{message("x", "Bob", 10)} << QStringList{"a", "b", "x", "c"}
            << QList<int>{2};
        QTest::newRow("the banner's millisecond: before the banner")
            << QList<ChatRow>{message("a", "Ann", 10), ofType(message("n", "", 10), ChatRow::Banner)} << QString()
            << -1 << QList<ChatRow>{message("x", "Bob", 10)} << QStringList{"a", "x", "n"} << QList<int>{1};
        // x and y go before the same shown row, so they form one run with one announcement, at row
        // 1.
        QTest::newRow("two of one millisecond keep their order")
            << two << QString() << -1 << QList<ChatRow>{message("x", "Bob", 10), message("y", "Ann", 10)}
            << QStringList{"a", "x", "y", "c"} << QList<int>{1};
        // Shown are a 0, b 10, c 20, d 30. s at 25 goes before d (row 3), p at 15 before c (row
        // 2), q at -1 before a (row 0), which gives 3, 2, 0. Working upwards keeps these numbers
        // valid: an insertion at row 3 shifts nothing above it.
        QTest::newRow("a page of history at the top of the source")
            << QList<ChatRow>{message("a", "Ann", 0), message("b", "Ann", 10), message("c", "Ann", 20),
                              message("d", "Ann", 30)}
            << QString() << 0
            << QList<ChatRow>{message("p", "Bob", 15), message("q", "Bob", -1), message("s", "Bob", 25)}
            << QStringList{"q", "a", "b", "p", "c", "s", "d"} << QList<int>{3, 2, 0};
        const QList<ChatRow> thread{message("r", "Ann", 0), reply(message("r1", "Bob", 20), "r"),
                                    message("o", "Ann", 10)};
        QTest::newRow("thread view: a reply between two")
            << thread << "r" << -1 << QList<ChatRow>{reply(message("r2", "Ann", 10), "r")}
            << QStringList{"r", "r2", "r1"} << QList<int>{1};
        // Announced numbers are those of the thread view: r2 is first in the source, yet row 2 of
        // the view, after r at 0 s and r1 at 20 s.
        QTest::newRow("thread view: a reply before the messages of another thread in the source")
            << thread << "r" << 0 << QList<ChatRow>{reply(message("r2", "Ann", 30), "r")}
            << QStringList{"r", "r1", "r2"} << QList<int>{2};
        QTest::newRow("thread view: another thread's message stays out")
            << thread << "r" << -1 << QList<ChatRow>{message("o2", "Ann", 5)} << QStringList{"r", "r1"}
            << QList<int>{};
    }
    void arrivalsFindTheirPlace()
    {
        QFETCH(QList<ChatRow>, rows);
        QFETCH(QString, thread);
        QFETCH(int, sourceRow);
        QFETCH(QList<ChatRow>, arriving);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, announced);
        SortedChat chat(rows);
        chat.sorted.setActiveFilter(thread);
        // Read once with the filter set, so that the insertion below meets a built model and is
        // announced.
        chat.ids();
        QSignalSpy inserted(&chat.sorted, &QAbstractItemModel::rowsInserted);
        QList<QStandardItem*> items;
        for (const ChatRow& row : qAsConst(arriving))
            items << TestSupport::makeChatItem(row);
        // One insertion of the source, however many rows.
        chat.source.invisibleRootItem()->insertRows(sourceRow < 0 ? chat.source.rowCount() : sourceRow, items);
        QCOMPARE(chat.ids(), expected);
        QList<int> firstRows;
        for (const QList<QVariant>& arguments : qAsConst(inserted))
            firstRows << arguments.at(1).toInt();
        QCOMPARE(firstRows, announced);
        verifyMaps(chat);
    }

    // A model that no view has read yet follows the source without announcing anything, and
    // is built as it stands when read; from then on it announces.
    void aModelIsBuiltWhenFirstRead()
    {
        // Not a SortedChat: its tester would read the model at once, and the unread state could
        // not be observed. For the same reason a tester is made here only after the check that
        // nothing was announced.
        QStandardItemModel source;
        TestSupport::appendChatRows(source, {message("c", "Ann", 30), message("a", "Ann", 0)});
        SortedMessageModel sorted;
        sorted.setSourceModel(&source);
        sorted.sort(0, Qt::AscendingOrder);
        QSignalSpy inserted(&sorted, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&sorted, &QAbstractItemModel::rowsRemoved);
        TestSupport::appendChatRows(source, {message("b", "Ann", 10), message("d", "Ann", 40)});
        source.removeRow(0);
        QCOMPARE(inserted.count() + removed.count(), 0);

        QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList ids;
        for (int row = 0; row < sorted.rowCount(); ++row)
            ids << sorted.index(row, 0).data(SortedMessageModel::MessageIdRole).toString();
        QCOMPARE(ids, QStringList({"a", "b", "d"}));
        TestSupport::appendChatRows(source, {message("x", "Ann", 5)});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
    }

    // A history that comes in order, with information lines and transfers after it in the
    // merged list, is put in order by placing the late rows, not by a full sort.
    void anOrderedHistoryIsPlacedNotSorted()
    {
        // 64 messages ten seconds apart, then five late rows that belong elsewhere: i1 (105 s)
        // between m10 and m11, t1, i2 and n around m30 at 300 s, and i0 before everything. What is
        // checked is the resulting order and the maps.
        QList<ChatRow> rows;
        for (int i = 0; i < 64; ++i)
            rows << message(QStringLiteral("m%1").arg(i), "Ann", i * 10);
        rows << ofType(message("i1", "", 105), ChatRow::Info) << ofType(message("i2", "", 300), ChatRow::Info)
             << ofType(message("n", "", 300), ChatRow::Banner) << transfer("t1", 300, 1)
             << ofType(message("i0", "", -1), ChatRow::Info);
        SortedChat chat(rows);
        QStringList expected;
        for (int i = 0; i < 64; ++i) {
            const QString id = QStringLiteral("m%1").arg(i);
            // At 300 s the transfer comes before m30; i2 equals m30 and follows it as the later
            // source row; the banner closes.
            if (i * 10 == 300)
                expected << "t1" << id << "i2" << "n";
            else
                expected << id;
            if (i == 0)
                expected.prepend("i0");
            if (i == 10)
                expected << "i1";
        }
        QCOMPARE(chat.ids(), expected);
        verifyMaps(chat);
    }

    // Changed rows: a new time puts them elsewhere only when they are out of order, also when
    // neighbours change together; a new parent moves a row into or out of the thread.
    void changedRowsAreMovedOrFiltered_data()
    {
        QTest::addColumn<QString>("thread");
        QTest::addColumn<QStringList>("changed");
        // -1 stands for the mixed change in the last case, where two rows change in different
        // roles.
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("expected");
        // b and c go from 10 and 20 s to 40 and 50 s. Looked at alone, c at 50 still stands
        // rightly after b at 40; it is the comparison with d at 30 that shows both out of order.
        QTest::newRow("two neighbours retimed together")
            << QString() << QStringList{"b", "c"} << 292 << QVariantList{chatTime(40), chatTime(50)}
            << QStringList{"a", "d", "b", "c"};
        QTest::newRow("retimed within its place") << QString() << QStringList{"b"} << 292
                                                  << QVariantList{chatTime(15)} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("a row joins the thread")
            << "a" << QStringList{"c"} << 305 << QVariantList{"a"} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("a row leaves the thread")
            << "a" << QStringList{"b"} << 305 << QVariantList{"z"} << QStringList{"a", "d"};
        // With thread a the shown rows are a, b and d. b is given the parent z and goes; d moves
        // to -10 s, before a at 0 s. c lies in the announced range but is not in the thread.
        QTest::newRow("one leaves as its neighbour is retimed past it")
            << "a" << QStringList{"b", "d"} << -1 << QVariantList{} << QStringList{"d", "a"};
    }
    void changedRowsAreMovedOrFiltered()
    {
        QFETCH(QString, thread);
        QFETCH(QStringList, changed);
        QFETCH(int, role);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, expected);
        SortedChat chat({message("a", "Ann", 0), withParent(message("b", "Ann", 10), "a"),
                         message("c", "Ann", 20), withParent(message("d", "Ann", 30), "a")});
        chat.sorted.setActiveFilter(thread);
        chat.ids();
        {
            // One change of several rows, as the message model relays it.
            const QSignalBlocker blocker(&chat.source);
            for (int i = 0; i < changed.size(); ++i) {
                if (role < 0) {
                    // b leaves the thread, d goes before everything.
                    chat.item("b")->setData("z", 305);
                    chat.item("d")->setData(chatTime(-10), 292);
                } else {
                    chat.item(changed.at(i))->setData(values.at(i), role);
                }
            }
        }
        // The source rows of the first and last named row span the range; rows between them are
        // announced as changed too, though nothing in them is new. For b and d that takes in c.
        const int first = chat.item(changed.first())->row();
        const int last = chat.item(changed.last())->row();
        emit chat.source.dataChanged(chat.source.index(first, 0), chat.source.index(last, 0),
                                     role < 0 ? QVector<int>() : QVector<int>{role});
        QCOMPARE(chat.ids(), expected);
        verifyMaps(chat);
    }

    // Any mix of arrivals, removals, new times, new parents and thread changes leaves the rows
    // as Qt's own sort-filter proxy would show them.
    void followsAQtSortFilterProxyThroughChanges()
    {
        // Both proxies stand on one source and hear the same changes. The reference borrows the
        // comparison of chat.sorted, so it is declared after chat and destroyed before it.
        SortedChat chat;
        ReferenceModel reference(chat.sorted);
        reference.setSourceModel(&chat.source);
        reference.sort(0, Qt::AscendingOrder);
        // A fixed start value makes each run take the same steps, so a step number from the
        // failure message can be reproduced.
        quint32 state = 7;
        const auto next = [&state](quint32 range) {
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat in short cycles, so eight are dropped. range
            // must not be 0: the callers below pass made once a row exists, and the bare row count
            // when it is at least 8.
            return (state >> 8) % range;
        };
        int made = 0;
        int retimed = 0;
        const auto newRow = [&] {
            const QString id = QStringLiteral("r%1").arg(made++);
            // Few times, so that rows of one millisecond meet; now and then a transfer or banner.
            ChatRow row = message(id, "Ann", next(12) * 10);
            const quint32 kind = next(10);
            if (kind == 0)
                row = transfer(id, next(12) * 10, int(next(3)));
            else if (kind == 1)
                row = ofType(row, ChatRow::Info);
            else if (kind == 2)
                row = ofType(row, ChatRow::Banner);
            // Since made was raised above, the parent may be the row itself, an earlier row or one
            // that has been removed by now.
            if (next(3) == 0)
                row.parentId = QStringLiteral("r%1").arg(next(quint32(made)));
            return TestSupport::makeChatItem(row);
        };
        for (int step = 0; step < 400; ++step) {
            const int rows = chat.source.rowCount();
            // Below 8 rows op is 0 or 1, which is an insertion, so the other branches find at
            // least 8 rows and an id to name. From 8 rows up, inserting takes 3 of 10, removing,
            // retiming and a new parent 2 each, and a thread change 1.
            const quint32 op = next(rows < 8 ? 2 : 10);
            if (op <= 2) {
                // Qt's proxy may put a row of a several-row insertion before a row it equals,
                // where a later row belongs after it: only a single arrival meets ties here.
                QList<QStandardItem*> items;
                const quint32 count = 1 + next(3);
                for (quint32 i = 0; i < count; ++i) {
                    items << newRow();
                    // The milliseconds make the time unique: the bases are whole multiples of 10
                    // s, and at most 3 are added in each of 400 steps, so the addition stays
                    // within 1200 ms and never reaches the next base.
                    if (count > 1)
                        items.last()->setData(chatTime(next(12) * 10).addMSecs(++retimed), 292);
                }
                chat.source.invisibleRootItem()->insertRows(int(next(quint32(rows) + 1)), items);
            } else if (op <= 4) {
                const int first = int(next(quint32(rows)));
                // Takes out one to three rows, cut short at the end of the source: from row 9 of
                // 10 rows, one.
                chat.source.removeRows(first, qMin(rows - first, 1 + int(next(3))));
            } else if (op <= 6) {
                // A time no other row has: where it goes then does not depend on ties.
                chat.source.item(int(next(quint32(rows))))
                    ->setData(chatTime(next(12) * 10).addMSecs(++retimed), 292);
            } else if (op <= 8) {
                chat.source.item(int(next(quint32(rows))))
                    ->setData(QStringLiteral("r%1").arg(next(quint32(made))), 305);
            } else {
                // One time in three the filter is lifted. Otherwise the id may belong to a row
                // that is gone, and the view can then be empty or hold just the rows that name it
                // as parent.
                const QString thread = next(3) == 0 ? QString() : QStringLiteral("r%1").arg(next(quint32(made)));
                chat.sorted.setActiveFilter(thread);
                reference.setThread(thread);
            }
            QStringList referenceIds;
            for (int row = 0; row < reference.rowCount(); ++row)
                referenceIds << reference.index(row, 0).data(SortedMessageModel::MessageIdRole).toString();
            QVERIFY2(chat.ids() == referenceIds,
                     qPrintable(QStringLiteral("step %1 (%2): %3 instead of %4")
                                    .arg(step)
                                    .arg(op)
                                    .arg(chat.ids().join(' '), referenceIds.join(' '))));
            verifyMaps(chat);
            // verifyMaps returns normally after a failed check; without this test the loop would
            // go on from a broken state and report again and again.
            if (QTest::currentTestFailed())
                return;
        }
    }

    void groupsBySenderTypeFlagsAndTime_data()
    {
        QTest::addColumn<ChatRow>("above");
        QTest::addColumn<ChatRow>("below");
        // newGroup is the border between the two rows; replyToPrev says whether the lower one
        // counts as an answer to the upper.
        QTest::addColumn<bool>("newGroup");
        QTest::addColumn<bool>("replyToPrev");

        const ChatRow a = message("a", "Ann", 0);
        // 60 s is the last gap that still joins two messages of one sender, 61 s in the next case
        // parts them.
        QTest::newRow("same sender 60 s apart") << a << message("b", "Ann", 60) << false << false;
        QTest::newRow("same sender 61 s apart") << a << message("b", "Ann", 61) << true << false;
        QTest::newRow("another sender") << a << message("b", "Bob", 1) << true << false;
        QTest::newRow("information line below") << a << ofType(message("b", "Ann", 1), ChatRow::Info) << true
                                                << false;
        QTest::newRow("information line above") << ofType(a, ChatRow::Info) << message("b", "Ann", 1) << true
                                                << false;
        QTest::newRow("banner below") << a << ofType(message("b", "Ann", 1), ChatRow::Banner) << true << false;
        ChatRow root = message("b", "Ann", 1);
        // A thread root opens a group but does not close one: below a it starts a new group, above
        // b it lets b join.
        root.isRoot = true;
        QTest::newRow("thread root below") << a << root << true << false;
        ChatRow rootAbove = a;
        rootAbove.isRoot = true;
        QTest::newRow("thread root above") << rootAbove << message("b", "Ann", 1) << false << false;
        QTest::newRow("reply to the row above") << a << reply(message("b", "Ann", 1), "a") << true << true;
        QTest::newRow("reply in the thread of the row above")
            << withParent(message("a", "Ann", 0), "r") << reply(message("b", "Ann", 1), "r") << true << true;
        // A flagged reply whose parent is neither the row above nor that row's parent joins the
        // group like a plain message.
        QTest::newRow("reply to a row elsewhere") << a << reply(message("b", "Ann", 1), "z") << false << false;
        QTest::newRow("parent above but not a reply") << a << withParent(message("b", "Ann", 1), "a") << false
                                                      << false;
        // Equal ids outweigh both the reply flag here and the transfer flag further down: the rows
        // stay together.
        QTest::newRow("reply with the same id") << a << reply(message("a", "Ann", 1), "a") << false << false;
        ChatRow withTransfer = message("b", "Ann", 1);
        withTransfer.transfer = true;
        QTest::newRow("transfer flag below") << a << withTransfer << true << false;
        ChatRow sameIdTransfer = withTransfer;
        sameIdTransfer.id = "a";
        QTest::newRow("transfer flag with the same id") << a << sameIdTransfer << false << false;
        ChatRow nullTransfer = message("b", "Ann", 1);
        // A variant that holds a null QObject pointer is itself valid, so the pointer inside has
        // to be looked at; no object means no break.
        nullTransfer.transfer = QVariant::fromValue<QObject*>(nullptr);
        QTest::newRow("no transfer object") << a << nullTransfer << false << false;
    }
    void groupsBySenderTypeFlagsAndTime()
    {
        QFETCH(ChatRow, above);
        QFETCH(ChatRow, below);
        QFETCH(bool, newGroup);
        QFETCH(bool, replyToPrev);
        SortedChat chat({above, below});
        QCOMPARE(chat.ids(), QStringList({above.id, below.id}));
        QCOMPARE(chat.at(0, SortedMessageModel::IsFirstMessageRole).toBool(), true);
        // The same border is seen from both sides: the upper row is last in its group exactly when
        // the lower one is first. The outer ends are first and last in either case.
        QCOMPARE(chat.at(0, SortedMessageModel::IsLastMessageRole).toBool(), newGroup);
        QCOMPARE(chat.at(1, SortedMessageModel::IsFirstMessageRole).toBool(), newGroup);
        QCOMPARE(chat.at(1, SortedMessageModel::IsLastMessageRole).toBool(), true);
        QCOMPARE(chat.at(0, SortedMessageModel::ReplyToPrevMsgRole).toBool(), false);
        QCOMPARE(chat.at(1, SortedMessageModel::ReplyToPrevMsgRole).toBool(), replyToPrev);
    }

    void aTransferObjectBreaksTheGroup()
    {
        QObject transferObject;
        ChatRow withTransfer = message("b", "Ann", 1);
        // A pointer to a real object splits the group just as the plain true flag does; the null
        // pointer in the table above does not.
        withTransfer.transfer = QVariant::fromValue<QObject*>(&transferObject);
        SortedChat chat({message("a", "Ann", 0), withTransfer});
        QCOMPARE(chat.at(1, SortedMessageModel::IsFirstMessageRole).toBool(), true);
    }

    void anInformationLineSplitsAGroup()
    {
        // a and b are 2 s apart from one sender and would form one group; the line at 1 s, last in
        // the source, sorts between them, so each stands alone.
        SortedChat chat({message("a", "Ann", 0), message("b", "Ann", 2),
                         ofType(message("i", "", 1), ChatRow::Info)});
        QCOMPARE(chat.ids(), QStringList({"a", "i", "b"}));
        for (int row : {0, 2}) {
            QVERIFY(chat.at(row, SortedMessageModel::IsFirstMessageRole).toBool());
            QVERIFY(chat.at(row, SortedMessageModel::IsLastMessageRole).toBool());
        }
    }

    void neighbourIdsAndOutOfRangeRows()
    {
        SortedChat chat({message("b", "Ann", 1), message("a", "Ann", 0), message("c", "Ann", 2)});
        // The neighbours are those of the sorted order, not of the source, where b stands first.
        // At both ends the id reads as empty.
        QCOMPARE(chat.column(SortedMessageModel::PrevMessageIdRole), QStringList({"", "a", "b"}));
        QCOMPARE(chat.column(SortedMessageModel::NextMessageIdRole), QStringList({"b", "c", ""}));
        QCOMPARE(chat.column(SortedMessageModel::TextRole),
                 QStringList({"text of a", "text of b", "text of c"}));
        // Row 3 of three rows gives an invalid index; data() answers it with an invalid variant
        // rather than reading past the end.
        QVERIFY(!chat.sorted.data(chat.sorted.index(3, 0), SortedMessageModel::MessageIdRole).isValid());
        QVERIFY(!chat.sorted.data(QModelIndex(), SortedMessageModel::IsFirstMessageRole).isValid());
    }

    void roleNamesAddTheGroupingRoles()
    {
        // Names are taken over when the source is set.
        QStandardItemModel source;
        source.setItemRoleNames({{Qt::DisplayRole, "display"}, {292, "timestamp"}});
        SortedMessageModel sorted;
        QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        sorted.setSourceModel(&source);
        // A hash has no fixed order and says little on a mismatch; sorted lines of number=name
        // make both the comparison and its output readable.
        const auto described = [](const QHash<int, QByteArray>& names) {
            QStringList lines;
            for (auto it = names.constBegin(); it != names.constEnd(); ++it)
                lines << QString::number(it.key()) + '=' + QString::fromLatin1(it.value());
            lines.sort();
            return lines;
        };
        const QHash<int, QByteArray> expected{
            {Qt::DisplayRole, "display"}, {292, "timestamp"},     {348, "isFirstMessage"}, {349, "isLastMessage"},
            {299, "messageId"},           {311, "nextMessageId"}, {312, "prevMessageId"},  {310, "replyToPrevMsg"}};
        QCOMPARE(described(sorted.roleNames()), described(expected));
    }

    void aRunOfOneIdAnswersAsItsFirstRow()
    {
        // Of the three b rows just the first is a reply to a. The two after it carry no flag, yet
        // answer true, since a row with the id of the one above takes over that row's reply
        // answer. The group flag isn't passed on: the first b opens the group, the others continue
        // it.
        SortedChat chat({message("a", "Ann", 0), reply(message("b", "Ann", 1), "a"), message("b", "Ann", 2),
                         message("b", "Ann", 3)});
        QCOMPARE(chat.column(SortedMessageModel::ReplyToPrevMsgRole),
                 QStringList({"false", "true", "true", "true"}));
        QCOMPARE(chat.column(SortedMessageModel::IsFirstMessageRole),
                 QStringList({"true", "true", "false", "false"}));
    }

    void aLongRunOfOneIdIsWalkedWithoutRecursion()
    {
        // With one nested call per row, the answer for the last row would need a stack some 200000
        // calls deep.
        const int rows = 200000;
        LongRunModel source(rows);
        SortedMessageModel sorted;
        QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        sorted.setSourceModel(&source);
        // The last row has no flag of its own; true has to come from row 1, whose parent is the
        // root above it.
        QVERIFY(sorted.index(rows - 1, 0).data(SortedMessageModel::ReplyToPrevMsgRole).toBool());
    }

    void insertingReannouncesBothNeighboursLater_data()
    {
        QTest::addColumn<qint64>("seconds");
        // Rows that must be sent again, in the numbering after the insertion: x in the middle is
        // row 1, so 0 and 2; x in front is row 0, so 1; x at the end is row 2, so 1.
        QTest::addColumn<QList<int>>("announced");
        // These follow from the 60 s limit. With x at -10, a comes 10 s after it and joins, while
        // c comes 100 s after a and opens its own group. With x at 130, c still stands 100 s after
        // a, and x joins c after 30 s.
        QTest::addColumn<QStringList>("firstFlags");
        // Ann at 0 s and 100 s are two groups until a row at 50 s joins them.
        QTest::newRow("middle") << qint64(50) << QList<int>{0, 2} << QStringList{"true", "false", "false"};
        QTest::newRow("first") << qint64(-10) << QList<int>{1} << QStringList{"true", "false", "true"};
        QTest::newRow("last") << qint64(130) << QList<int>{1} << QStringList{"true", "true", "false"};
    }
    void insertingReannouncesBothNeighboursLater()
    {
        QFETCH(qint64, seconds);
        QFETCH(QList<int>, announced);
        QFETCH(QStringList, firstFlags);
        SortedChat chat({message("a", "Ann", 0), message("c", "Ann", 100)});
        QSignalSpy changed(&chat.sorted, &QAbstractItemModel::dataChanged);
        chat.source.appendRow(TestSupport::makeChatItem(message("x", "Ann", seconds)));
        // Nothing may be sent during the insertion itself; the announcement comes from the event
        // loop, which QTRY_COMPARE then runs.
        QCOMPARE(changed.count(), 0);

        QTRY_COMPARE(changed.count(), announced.size());
        for (int i = 0; i < announced.size(); ++i) {
            const QList<QVariant> arguments = changed.at(i);
            QCOMPARE(arguments.at(0).toModelIndex().row(), announced.at(i));
            QCOMPARE(arguments.at(1).toModelIndex().row(), announced.at(i));
            QCOMPARE(arguments.at(2).value<QVector<int>>(),
                     QVector<int>({SortedMessageModel::IsFirstMessageRole, SortedMessageModel::IsLastMessageRole}));
        }
        QCOMPARE(chat.column(SortedMessageModel::IsFirstMessageRole), firstFlags);
    }

    void pendingRowsPastTheEndAreSkipped()
    {
        SortedChat chat({message("a", "Ann", 0), message("c", "Ann", 100)});
        QSignalSpy changed(&chat.sorted, &QAbstractItemModel::dataChanged);
        chat.source.appendRow(TestSupport::makeChatItem(message("x", "Ann", 50)));
        // Rows 0 and 2 are queued; row 2 is gone before the call runs.
        chat.source.removeRows(1, 2);
        // Called directly, ahead of the queued call. Source rows 1 and 2 were c and x, so a is the
        // one row left to announce.
        chat.sorted.notifyDataChanges();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        // The queued call that follows finds nothing left to announce.
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
    }

    void threadFilter()
    {
        SortedChat chat({message("x", "Ann", 0), reply(message("x1", "Bob", 1), "x"), message("y", "Ann", 2),
                         reply(message("y1", "Bob", 3), "y"), reply(message("x2", "Ann", 4), "x"),
                         message("z", "Ann", 5)});
        QSignalSpy filterChanged(&chat.sorted, &SortedMessageModel::activeFilterChanged);
        QCOMPARE(chat.sorted.getActiveFilter(), QString());

        chat.sorted.setActiveFilter("x");
        QCOMPARE(chat.ids(), QStringList({"x", "x1", "x2"}));
        QCOMPARE(filterChanged.count(), 1);
        QCOMPARE(filterChanged.at(0).at(0).toString(), QStringLiteral("x"));

        // Setting the same filter again must leave attached views alone: no signal, no removed
        // rows and no reset.
        QSignalSpy removed(&chat.sorted, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&chat.sorted, &QAbstractItemModel::modelReset);
        chat.sorted.setActiveFilter("x");
        QCOMPARE(filterChanged.count(), 1);
        QCOMPARE(removed.count() + reset.count(), 0);

        // Goes through the property system, as QML does; setProperty returns true only for a
        // declared property.
        QVERIFY(chat.sorted.setProperty("activeFilter", "y"));
        QCOMPARE(chat.ids(), QStringList({"y", "y1"}));
        QCOMPARE(filterChanged.count(), 2);

        // A reply to the thread that arrives while it is shown joins it; others stay out.
        TestSupport::appendChatRows(chat.source, {reply(message("y2", "Ann", 6), "y"), message("w", "Ann", 7)});
        QCOMPARE(chat.ids(), QStringList({"y", "y1", "y2"}));

        chat.sorted.setActiveFilter(QString());
        // Back in time order, now with w at 7 s, which the filter had kept out when it arrived.
        QCOMPARE(chat.ids(), QStringList({"x", "x1", "y", "y1", "x2", "z", "y2", "w"}));
        QCOMPARE(filterChanged.count(), 3);
    }

    void indexOfMessageFollowsEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("lookedUp");
        QTest::addColumn<int>("expected");
        // Before the change the order is a, b, c, dup, dup at 0 to 4 s, hence b at 1 and the first
        // dup at 3. In the cases below, new at 0 s equals a and goes after it, to row 1, which
        // pushes b to 2; a retimed to 10 s goes last, to row 4.
        QTest::newRow("as built") << "" << "b" << 1;
        QTest::newRow("another letter case") << "" << "B" << 1;
        QTest::newRow("first of two rows with one id") << "" << "dup" << 3;
        QTest::newRow("unknown id") << "" << "nothing" << -1;
        QTest::newRow("after an insert above") << "insert" << "b" << 2;
        QTest::newRow("inserted row") << "insert" << "NEW" << 1;
        QTest::newRow("after a removal") << "remove" << "c" << 1;
        QTest::newRow("removed row") << "remove" << "b" << -1;
        QTest::newRow("after a reset") << "reset" << "r" << 0;
        QTest::newRow("gone after a reset") << "reset" << "b" << -1;
        QTest::newRow("after a thread filter") << "filter" << "b" << 0;
        QTest::newRow("filtered out") << "filter" << "a" << -1;
        QTest::newRow("new id through dataChanged") << "rename" << "renamed" << 1;
        QTest::newRow("old id through dataChanged") << "rename" << "b" << -1;
        QTest::newRow("new id through a dataChanged naming no roles") << "rename silently" << "renamed" << 1;
        QTest::newRow("re-sorted by a new time") << "retime" << "a" << 4;
    }
    void indexOfMessageFollowsEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, lookedUp);
        QFETCH(int, expected);
        SortedChat chat({message("dup", "Ann", 3), message("a", "Ann", 0), message("c", "Ann", 2),
                         withParent(message("b", "Ann", 1), "p"), message("dup", "Ann", 4)});
        // The index is built before the change, so the change must make it stale.
        QCOMPARE(chat.sorted.getIndexOfMessage("A"), 0);

        if (change == "insert") {
            chat.source.appendRow(TestSupport::makeChatItem(message("new", "Ann", 0)));
        } else if (change == "remove") {
            chat.source.removeRow(chat.item("b")->row());
        } else if (change == "reset") {
            chat.source.clear();
            TestSupport::appendChatRows(chat.source, {message("r", "Ann", 0)});
        } else if (change == "filter") {
            chat.sorted.setActiveFilter("p");
        } else if (change == "rename") {
            chat.item("b")->setData("renamed", SortedMessageModel::MessageIdRole);
        } else if (change == "rename silently") {
            QStandardItem* item = chat.item("b");
            {
                // The blocked setData is followed by a dataChanged without roles: an index
                // refreshed just when the id role is named would still find b.
                const QSignalBlocker blocker(&chat.source);
                item->setData("renamed", SortedMessageModel::MessageIdRole);
            }
            emit chat.source.dataChanged(item->index(), item->index(), {});
        } else if (change == "retime") {
            chat.item("a")->setData(chatTime(10), SortedMessageModel::UtcTimeRole);
        }
        QCOMPARE(chat.sorted.getIndexOfMessage(lookedUp), expected);
    }

    void indexOfMessageInAnEmptyModel()
    {
        SortedChat chat;
        // A null id, an id in an empty source and a model without a source are three ways to find
        // nothing, and give -1.
        QCOMPARE(chat.sorted.getIndexOfMessage(QString()), -1);
        QCOMPARE(chat.sorted.getIndexOfMessage("a"), -1);
        SortedMessageModel withoutSource;
        QCOMPARE(withoutSource.getIndexOfMessage("a"), -1);
    }

    void wholeSelection()
    {
        SortedChat empty;
        QVERIFY(empty.sorted.getWholeSelection().isEmpty());

        ChatRow info = ofType(message("i", QString(), 1), ChatRow::Info);
        info.text = "Bob joined";
        ChatRow banner = ofType(message("n", QString(), 5), ChatRow::Banner);
        // An empty text still gets its entry, from 0 to 0, so the keys stay the row numbers
        // without a gap.
        banner.text.clear();
        SortedChat chat({message("b", "Bob", 2), message("a", "Ann", 0), info, banner});
        const QMap<int, Utils::TextSelection*> selections = chat.sorted.getWholeSelection();
        // The returned selections have no parent, so the caller has to delete them; they are taken
        // over before a failing check can end the test.
        std::vector<std::unique_ptr<Utils::TextSelection>> owned;
        for (Utils::TextSelection* selection : selections)
            owned.emplace_back(selection);

        struct Expected {
            QString text;
            QString sender;
            QDateTime time;
        };
        const QList<Expected> expected{{"text of a", "Ann", chatTime(0)},
                                       {"Bob joined", "", chatTime(1)},
                                       {"text of b", "Bob", chatTime(2)},
                                       {"", "", chatTime(5)}};
        QCOMPARE(selections.keys(), QList<int>({0, 1, 2, 3}));
        for (int row = 0; row < expected.size(); ++row) {
            const Utils::TextSelection* selection = selections.value(row);
            QVERIFY(selection);
            QVERIFY(!selection->parent());
            QCOMPARE(selection->getText(), expected.at(row).text);
            QCOMPARE(selection->getSelectionStart(), 0);
            QCOMPARE(selection->getSelectionEnd(), expected.at(row).text.length());
            QCOMPARE(selection->getSender(), expected.at(row).sender);
            QCOMPARE(selection->getTimestamp(), expected.at(row).time);
        }
    }

    // Select-all in the view: QML hands the model's map to the text selection helper.
    void qmlHandsTheWholeSelectionToTheHelper()
    {
        ChatRow first = message("a", "Ann", 0);
        // Neither row has a time, so the message and the information line compare equal and keep
        // their source order.
        first.time = QDateTime();
        ChatRow info = ofType(message("i", QString(), 0), ChatRow::Info);
        info.time = QDateTime();
        info.text = "Bob joined";
        SortedChat chat({first, info});
        Utils::TextSelectionHelper helper;
        const TestSupport::QtWarningCollector warnings;
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("chat"), &chat.sorted);
        engine.rootContext()->setContextProperty(QStringLiteral("helper"), &helper);
        QQmlComponent component(&engine);
        // setData compiles the inline document and create() runs onCompleted before it returns, so
        // the map has been handed over by the time of the checks.
        component.setData("import QtQml 2.15\n"
                          "QtObject {\n"
                          "    Component.onCompleted: helper.setSelections(chat.getWholeSelection())\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // An error inside onCompleted shows up as a warning, not as a failure of create(), hence
        // this separate check.
        QCOMPARE(warnings.lines(), QStringList());
        QVERIFY(helper.getSelection(0));
        // The helper adopts what the model left without a parent, so here, unlike in
        // wholeSelection, nothing is deleted by hand.
        QCOMPARE(helper.getSelection(0)->parent(), &helper);
        // The sender leads the line of a message; the information line has no sender and stands as
        // its bare text.
        QCOMPARE(helper.getFullSelection(), QStringLiteral("Ann: text of a\nBob joined"));
    }
};

// A core application is enough: the queued announcements need an event loop, but no window.
QTEST_GUILESS_MAIN(TestSortedMessageModel)
#include "tst_sorted_message_model.moc"
