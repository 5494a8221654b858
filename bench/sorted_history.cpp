// The sorted chat history at 10,000, 50,000 and 100,000 messages: the time to sort the history
// and to narrow a second view to one thread, and the comparisons that the full sort and one
// message inserted into the middle take (expected to grow as n log n and log n). Prints the
// figures; one insert's time covers both views over the history, from the source's insert to
// the views' queued re-announcement of the new row's neighbours, as the median of several
// arrivals. Not a test: run it by hand.

#include "Models/Chat/sorted_message_model.h"

#include <chat_rows.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Counts the comparisons the proxy makes.
class CountingModel : public Models::Chat::SortedMessageModel
{
public:
    mutable qint64 comparisons = 0;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        ++comparisons;
        return SortedMessageModel::lessThan(left, right);
    }
};

// A history as it comes from the merged list: chat rows in an order of their own (a fixed
// pseudo-random permutation of the times), some in threads, several in one second, with an
// information line and a transfer now and then.
void fillHistory(QStandardItemModel& source, int count)
{
    quint32 state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    QList<QStandardItem*> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        TestSupport::ChatRow row;
        row.id = QStringLiteral("m%1").arg(i);
        row.sender = (next() % 3) ? QStringLiteral("Ann") : QStringLiteral("Bob");
        row.time = TestSupport::chatTime(next() % (count * 4));
        row.text = QStringLiteral("message %1").arg(i);
        if (i % 50 == 7) {
            row.type = TestSupport::ChatRow::Info;
            row.sender.clear();
        } else if (i % 70 == 3) {
            row.type = TestSupport::ChatRow::Transfer;
            row.order = i;
        } else if (i % 10 == 1) {
            row.isReply = true;
            row.parentId = QStringLiteral("m%1").arg((i / 1000) * 1000);
        }
        items << TestSupport::makeChatItem(row);
    }
    for (QStandardItem* item : qAsConst(items))
        source.appendRow(item);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "messages | sort ms | thread view ms | sort comparisons (/ n log2 n) | "
           "one insert comparisons (/ log2 n) | one insert us\n";
    for (int count : {10000, 50000, 100000}) {
        QStandardItemModel source;
        fillHistory(source, count);
        const double log2n = std::log2(double(count));

        CountingModel history;
        QElapsedTimer timer;
        timer.start();
        history.setSourceModel(&source);
        history.sort(0, Qt::AscendingOrder);
        // The history's rows as a view reads them.
        history.rowCount();
        const qint64 sortMs = timer.elapsed();
        const qint64 sortComparisons = history.comparisons;

        Models::Chat::SortedMessageModel thread;
        timer.restart();
        thread.setSourceModel(&source);
        thread.sort(0, Qt::AscendingOrder);
        thread.setActiveFilter(QStringLiteral("m%1").arg(count / 2000 * 1000));
        // The thread's rows as a view reads them.
        const int threadRows = thread.rowCount();
        const qint64 threadMs = timer.elapsed();

        // Arrivals in the middle of the history, each timed from the source's insert through
        // the queued re-announcement of its neighbours.
        constexpr int kArrivals = 15;
        std::vector<qint64> insertNs;
        qint64 insertComparisons = 0;
        for (int arrival = 0; arrival < kArrivals; ++arrival) {
            TestSupport::ChatRow inserted;
            inserted.id = QStringLiteral("inserted%1").arg(arrival);
            inserted.sender = QStringLiteral("Ann");
            inserted.time = TestSupport::chatTime(count * 2 + arrival);
            inserted.text = QStringLiteral("inserted");
            QStandardItem* item = TestSupport::makeChatItem(inserted);
            history.comparisons = 0;
            timer.restart();
            source.appendRow(item);
            QCoreApplication::processEvents();
            insertNs.push_back(timer.nsecsElapsed());
            if (arrival == 0)
                insertComparisons = history.comparisons;
        }
        std::nth_element(insertNs.begin(), insertNs.begin() + kArrivals / 2, insertNs.end());
        const qint64 insertUs = insertNs[kArrivals / 2] / 1000;
        history.comparisons = insertComparisons;

        out << count << " | " << sortMs << " | " << threadMs << " | " << sortComparisons << " ("
            << QString::number(sortComparisons / (count * log2n), 'f', 2) << ") | " << history.comparisons
            << " (" << QString::number(history.comparisons / log2n, 'f', 2) << ") | " << insertUs << "\n";
        out.flush();
        if (threadRows == 0 || history.rowCount() != count + kArrivals)
            return 1;
    }
    return 0;
}
