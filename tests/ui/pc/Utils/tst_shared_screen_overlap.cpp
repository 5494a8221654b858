/*
 * Checks the number sharedScreenOverlap returns for a shared rectangle against a fixed 1920 by
 * 1080 screen at the origin: 0 for an empty rectangle, 2 for a real overlap and 1 otherwise.
 */
#include "Utils/shared_screen_overlap.h"

#include <QTest>

class TestSharedScreenOverlap : public QObject
{
    Q_OBJECT

private slots:
    void overlap_data()
    {
        QTest::addColumn<QRect>("shared");
        QTest::addColumn<int>("expected");
        // The main window's screen in every row.
        QTest::newRow("nothing shared") << QRect() << 0;
        QTest::newRow("the same screen") << QRect(0, 0, 1920, 1080) << 2;
        QTest::newRow("right of it") << QRect(1920, 0, 1920, 1080) << 1;
        // The screen covers columns 0 to 1919, so a rectangle starting at 1919 shares one column
        // and still counts as 1. Starting at 1918 it shares two, which gives 2.
        QTest::newRow("sharing the last column") << QRect(1919, 0, 1920, 1080) << 1;
        QTest::newRow("two columns in common") << QRect(1918, 0, 1920, 1080) << 2;
        QTest::newRow("below it") << QRect(0, 1080, 1920, 1080) << 1;
        QTest::newRow("sharing the last row") << QRect(0, 1079, 1920, 1080) << 1;
        QTest::newRow("left of it") << QRect(-1280, 0, 1280, 1024) << 1;
        QTest::newRow("inside it") << QRect(100, 100, 200, 200) << 2;
    }
    void overlap()
    {
        QFETCH(QRect, shared);
        QFETCH(int, expected);
        QCOMPARE(Utils::sharedScreenOverlap(shared, QRect(0, 0, 1920, 1080)), expected);
    }
};

QTEST_APPLESS_MAIN(TestSharedScreenOverlap)
#include "tst_shared_screen_overlap.moc"
