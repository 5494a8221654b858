// The program's allocator gives back the pages a closed view freed, even where blocks that stay
// were made among that view's blocks. Under the C library's heap each such block kept the page
// it sat on resident, so memory stayed high after conversations had closed.
#include <allocator_stats.h>

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

using TestSupport::allocatorBytes;

class TestAllocator : public QObject
{
    Q_OBJECT

private slots:
    void freedPagesGoBackAmongBlocksThatStay()
    {
        // A view's objects, with a small block that outlives them after every 64th, as the
        // engine's caches and the history's rows are made while a conversation is open.
        constexpr size_t kViewBlock = 256;
        constexpr size_t kStayingBlock = 48;
        constexpr int kViewBlocks = 256 * 1024;
        QVERIFY2(TestSupport::hasProgramAllocator(), "the program's allocator is not linked in");
        std::vector<void*> view;
        std::vector<void*> staying;
        view.reserve(kViewBlocks);
        staying.reserve(kViewBlocks / 64);
        const long long residentBefore = allocatorBytes("stats.resident");
        const long long metadataBefore = allocatorBytes("stats.metadata");
        const long long allocatedBefore = allocatorBytes("stats.allocated");
        for (int i = 0; i < kViewBlocks; ++i) {
            view.push_back(std::malloc(kViewBlock));
            std::memset(view.back(), 1, kViewBlock);
            if (i % 64 == 0)
                staying.push_back(std::malloc(kStayingBlock));
        }
        const long long viewBytes = kViewBlock * kViewBlocks;
        // The blocks come from the program's allocator, not from the C library's.
        QVERIFY2(allocatorBytes("stats.allocated") >= allocatedBefore + viewBytes,
                 "malloc is not served by the program's allocator");

        for (void* block : view)
            std::free(block);
        const long long residentAfter = allocatorBytes("stats.resident");
        // The allocator's own bookkeeping of the view's pages stays, in blocks of 2 MB whose
        // number varies from run to run; it is not the view's memory.
        const long long metadataGrowth = allocatorBytes("stats.metadata") - metadataBefore;
        const long long kept = residentAfter - residentBefore - metadataGrowth;
        // What stays: the small blocks' own pages, a tiny part of what the view took.
        QVERIFY2(kept < viewBytes / 16,
                 qPrintable(QStringLiteral("%1 kB of the view's %2 kB stayed resident")
                                .arg(qMax(0LL, kept) / 1024)
                                .arg(viewBytes / 1024)));
        for (void* block : staying)
            std::free(block);
    }
};

QTEST_GUILESS_MAIN(TestAllocator)
#include "tst_allocator.moc"
