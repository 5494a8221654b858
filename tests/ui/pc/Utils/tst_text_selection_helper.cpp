#include "Utils/text_selection_helper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using Utils::TextSelectionHelper;

namespace {

// Puts back what the clipboard held before the test.
class ClipboardGuard
{
public:
    ClipboardGuard() : m_Text(QGuiApplication::clipboard()->text()) {}
    ~ClipboardGuard() { QGuiApplication::clipboard()->setText(m_Text); }
    ClipboardGuard(const ClipboardGuard&) = delete;
    ClipboardGuard& operator=(const ClipboardGuard&) = delete;

private:
    QString m_Text;
};

} // namespace

class TestTextSelectionHelper : public QObject
{
    Q_OBJECT

private slots:
    void dragSelectsTheRowsBetween_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("downwards") << 2 << 5 << 2 << 5;
        QTest::newRow("upwards") << 5 << 2 << 2 << 5;
        QTest::newRow("one row") << 3 << 3 << 3 << 3;
    }
    void dragSelectsTheRowsBetween()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, first);
        QFETCH(int, last);
        TextSelectionHelper helper;
        helper.beginSelection(from);
        helper.extendSelection(to);
        QCOMPARE(helper.getFirstRow(), first);
        QCOMPARE(helper.getLastRow(), last);
        QVERIFY(!helper.isRowInSelection(first - 1));
        QVERIFY(helper.isRowInSelection(first));
        QVERIFY(helper.isRowInSelection(last));
        QVERIFY(!helper.isRowInSelection(last + 1));
    }

    void selectedTextJoinsItemsInRowOrder()
    {
        TextSelectionHelper helper;
        QSignalSpy changed(&helper, &TextSelectionHelper::selectionChanged);
        helper.beginSelection(4);
        helper.extendSelection(1);
        helper.setItemText(3, QStringLiteral("third"));
        helper.setItemText(1, QStringLiteral("first"));
        helper.setItemText(9, QStringLiteral("outside"));
        QVERIFY(helper.hasSelection());
        QCOMPARE(helper.selectedText(), QStringLiteral("first\nthird"));

        // Shrinking the drag drops the rows left behind.
        helper.extendSelection(2);
        QCOMPARE(helper.selectedText(), QStringLiteral("third"));
        helper.setItemText(3, QString());
        QVERIFY(!helper.hasSelection());
        QVERIFY(changed.count() >= 4);
    }

    void copyPutsTheTextOnTheClipboard()
    {
        ClipboardGuard guard;
        TextSelectionHelper helper;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QVERIFY(!helper.copyToClipboard());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

        helper.beginSelection(0);
        helper.extendSelection(1);
        helper.setItemText(0, QStringLiteral("Hello"));
        helper.setItemText(1, QStringLiteral("world"));
        QVERIFY(helper.copyToClipboard());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hello\nworld"));

        helper.clearSelection();
        QVERIFY(!helper.hasSelection());
        QCOMPARE(helper.getFirstRow(), -1);
    }
};

QTEST_MAIN(TestTextSelectionHelper)
#include "tst_text_selection_helper.moc"
