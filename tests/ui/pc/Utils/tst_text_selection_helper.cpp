/*
 * Checks how per-row text selections are collected, joined into the copied text and announced to
 * listeners. Rows go in through updateSelection or setSelections, and the joined string is read
 * back through getFullSelection, the selectedText property and the clipboard. Expected strings
 * hold dates in a US English short format, so main() has to set locale and time zone before the
 * application object exists. The later tests follow object ownership and the order of signals,
 * then pass the selection map through the meta-object system and QML, where types are found by
 * name.
 */
#include "Utils/text_selection_helper.h"

#include <QAssociativeIterable>
#include <QClipboard>
#include <QGuiApplication>
#include <QMetaType>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::TextSelection;
using Utils::TextSelectionHelper;
using Selections = QMap<int, TextSelection*>;

namespace {

// Puts back what the clipboard held before the test.
class ClipboardGuard
{
public:
    // Needs a live QGuiApplication. Restoring in the destructor also covers a failed QCOMPARE,
    // which returns from the test early. Just the text is kept; other clipboard formats are not
    // put back.
    ClipboardGuard() : m_Text(QGuiApplication::clipboard()->text()) {}
    ~ClipboardGuard() { QGuiApplication::clipboard()->setText(m_Text); }
    ClipboardGuard(const ClipboardGuard&) = delete;
    ClipboardGuard& operator=(const ClipboardGuard&) = delete;

private:
    QString m_Text;
};

// One selected row: its index in the chat list, the selected text and the message's labels.
struct Row
{
    // Serves as the key in the helper's map, so a list of rows may come in any order.
    int index;
    QString text;
    QString sender;
    // A null QDateTime stands for a row without a time label, as an empty sender stands for one
    // without a name.
    QDateTime time;
};
using Rows = QList<Row>;

// 2 January 2026, 15:04:05 UTC: "1/2/26" and "3:04 PM" in the pinned locale.
const QDateTime kAfternoon(QDate(2026, 1, 2), QTime(15, 4, 5), Qt::UTC);
// 30 December 2025, 09:07:59 UTC: "12/30/25" and "9:07 AM".
const QDateTime kMorning(QDate(2025, 12, 30), QTime(9, 7, 59), Qt::UTC);

// Selects each row's whole text, from 0 to its size. Every updateSelection call emits
// selectedTextChanged, so a test that counts signals creates its spy after feeding or clears it.
void feed(TextSelectionHelper& helper, const Rows& rows)
{
    for (const Row& row : rows)
        helper.updateSelection(row.index, row.text, 0, row.text.size(), row.sender, row.time);
}

// Hands out a whole chat's selections the way the sorted message model does for select-all.
class WholeChat : public QObject
{
    Q_OBJECT
public:
    // The return type is spelled out because moc records it as written, and QML looks it up under
    // that name. The Selections alias would be recorded as a different, unknown name.
    Q_INVOKABLE QMap<int, Utils::TextSelection*> whole() const
    {
        // Created without a parent: whoever receives the map has to take ownership, which
        // setSelections does by making the helper the parent.
        auto* first = new TextSelection;
        first->set(QStringLiteral("one"), 0, 3, QStringLiteral("Ada"), QDateTime());
        auto* second = new TextSelection;
        second->set(QStringLiteral("two"), 0, 3, QString(), QDateTime());
        return {{1, first}, {2, second}};
    }
};

} // namespace

// Lets QTest store Rows in a data column and QFETCH read it back. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Rows)

class TestTextSelectionHelper : public QObject
{
    Q_OBJECT

private slots:
    // Rows are fed in reverse, so the copy shows the chat list's order.
    void copyFormat_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("copied");

        // With a single row both labels are left out, although sender and time are set.
        QTest::newRow("one row is the bare text")
            << Rows{{4, "hello", "Ada", kAfternoon}} << "hello";
        // Row 7 is fed before row 3, yet row 3 comes first in the copy: the index decides, not the
        // feeding order or the time.
        QTest::newRow("time and sender")
            << Rows{{7, "second", "Ben", kMorning}, {3, "first", "Ada", kAfternoon}}
            << "[1/2/26 3:04 PM] Ada: first\n[12/30/25 9:07 AM] Ben: second";
        // The colon follows the time directly when there is no sender, and a row with neither
        // label gets no prefix at all.
        QTest::newRow("time without sender")
            << Rows{{2, "b", "", QDateTime()}, {1, "a", "", kAfternoon}} << "[1/2/26 3:04 PM]: a\nb";
        QTest::newRow("sender without time")
            << Rows{{2, "b", "", QDateTime()}, {1, "a", "Ada", QDateTime()}} << "Ada: a\nb";
        // Row 0 is empty and comes first, so the result is "b" and not a line break followed by
        // "b".
        QTest::newRow("empty first piece adds no separator")
            << Rows{{1, "b", "", QDateTime()}, {0, "", "", QDateTime()}} << "b";
        // Unlike an empty first piece, an empty one after "a" still takes up a line, which gives
        // two line breaks in a row.
        QTest::newRow("empty middle piece keeps its line")
            << Rows{{2, "c", "", QDateTime()}, {1, "", "", QDateTime()}, {0, "a", "", QDateTime()}}
            << "a\n\nc";
        // U+2028 turns into a line break, while U+200B and U+FFFC vanish. The labels are absent
        // because this is a single row.
        QTest::newRow("line separator, zero-width space and inline image")
            << Rows{{0, QStringLiteral("a\u2028b\u200Bc\uFFFCd"), "Ada", kAfternoon}} << "a\nbcd";
        // Ben's text is empty once the image character is removed, but his label is still written,
        // so the copy ends in "Ben: " with the trailing space.
        QTest::newRow("removed characters in labelled rows")
            << Rows{{1, QStringLiteral("\uFFFC"), "Ben", QDateTime()},
                    {0, QStringLiteral("x\u2028y"), "Ada", QDateTime()}}
            << "Ada: x\ny\nBen: ";
    }
    void copyFormat()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, copied);
        // Has to exist before copy() overwrites the clipboard.
        ClipboardGuard guard;
        TextSelectionHelper helper;
        feed(helper, rows);

        QCOMPARE(helper.getFullSelection(), copied);
        QCOMPARE(helper.property("selectedText").toString(), copied);
        helper.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), copied);
    }

    void adjustedIndicesCopyTheSame()
    {
        TextSelectionHelper helper;
        feed(helper, {{0, "first", "Ada", kAfternoon}, {1, "second", "", QDateTime()}});
        // The pointers are kept so that the test can tell moved entries from copies made under new
        // keys.
        TextSelection* first = helper.getSelection(0);
        TextSelection* second = helper.getSelection(1);
        QSignalSpy changed(&helper, &TextSelectionHelper::selectedTextChanged);

        // Adds 3 to every key: 0 becomes 3 and 1 becomes 4. The whole shift is announced by one
        // signal, not one per row.
        helper.adjustSelectionIndices(3);

        QCOMPARE(helper.getSelection(0), nullptr);
        QCOMPARE(helper.getSelection(3), first);
        QCOMPARE(helper.getSelection(4), second);
        QCOMPARE(helper.getFullSelection(), QStringLiteral("[1/2/26 3:04 PM] Ada: first\nsecond"));
        QCOMPARE(changed.count(), 1);
    }

    void initAndUpdate()
    {
        TextSelectionHelper helper;
        QSignalSpy changed(&helper, &TextSelectionHelper::selectedTextChanged);

        // A new selection starts collapsed: start and end both sit at 12 and the text is empty.
        // The helper is its parent and so owns it.
        TextSelection* started = helper.initSelection(5, 12);
        QVERIFY(started);
        QCOMPARE(started->parent(), &helper);
        QCOMPARE(started->property("selectionStart").toInt(), 12);
        QCOMPARE(started->property("selectionEnd").toInt(), 12);
        QCOMPARE(started->property("selection").toString(), QString());
        QCOMPARE(helper.getSelection(5), started);
        QCOMPARE(changed.count(), 1);

        // The drag covers the row: the same selection takes the values.
        helper.updateSelection(5, QStringLiteral("lo wo"), 3, 8, QStringLiteral("Ada"), kAfternoon);
        QCOMPARE(helper.getSelection(5), started);
        // Five characters, "lo wo", lie between 3 and 8, so the end is the position after the last
        // selected character.
        QCOMPARE(started->getSelectionStart(), 3);
        QCOMPARE(started->getSelectionEnd(), 8);
        QCOMPARE(started->property("selection").toString(), QStringLiteral("lo wo"));
        QCOMPARE(started->getSender(), QStringLiteral("Ada"));
        QCOMPARE(started->getTimestamp(), kAfternoon);
        QCOMPARE(changed.count(), 2);

        // A row the drag had not started in gets a selection of its own.
        helper.updateSelection(6, QStringLiteral("next"), 0, 4);
        // Sender and time were left out of the call, so their defaults apply: an empty name and a
        // null time.
        TextSelection* added = helper.getSelection(6);
        QVERIFY(added && added != started);
        QCOMPARE(added->parent(), &helper);
        QVERIFY(added->getSender().isEmpty());
        QVERIFY(added->getTimestamp().isNull());
        QCOMPARE(changed.count(), 3);

        // A new drag in the row replaces its entry.
        TextSelection* restarted = helper.initSelection(5, 0);
        QVERIFY(restarted != started);
        QCOMPARE(helper.getSelection(5), restarted);
        // Row 5 now holds an empty selection, so its earlier "lo wo" is gone from the text and it
        // adds no line before "next".
        QCOMPARE(helper.getFullSelection(), QStringLiteral("next"));
    }

    void deselectIndex()
    {
        TextSelectionHelper helper;
        feed(helper, {{0, "a", "", QDateTime()}, {1, "b", "", QDateTime()}});
        // QPointer turns null when its object is destroyed, which lets the test see the deletion
        // without touching freed memory.
        QPointer<TextSelection> first = helper.getSelection(0);
        QSignalSpy changed(&helper, &TextSelectionHelper::selectedTextChanged);
        QSignalSpy cleared(first.data(), &TextSelection::selectionCleared);
        // Row 0 really starts at 0, so reading -1 later shows both that the slot ran and that the
        // values had been reset by then.
        int startWhenCleared = 0;
        connect(first.data(), &TextSelection::selectionCleared, this,
                [&] { startWhenCleared = first->getSelectionStart(); });

        // An index without an entry is ignored and no change is announced.
        helper.deselectIndex(7);
        QCOMPARE(changed.count(), 0);

        helper.deselectIndex(0);
        QCOMPARE(cleared.count(), 1);
        // The order inside deselectIndex matters: reset the values, emit selectionCleared, then
        // delete. The slot reads the selection, so it must still exist at that point.
        QCOMPARE(startWhenCleared, -1);
        QCOMPARE(changed.count(), 1);
        // No events are processed in between, so the deletion has to happen within the call;
        // deleteLater would not pass here.
        QVERIFY(!first);
        QCOMPARE(helper.getSelection(0), nullptr);
        QCOMPARE(helper.getFullSelection(), QStringLiteral("b"));
    }

    void clearSelection()
    {
        TextSelectionHelper helper;
        QSignalSpy changed(&helper, &TextSelectionHelper::selectedTextChanged);
        // Clearing an empty helper still announces a change, unlike deselecting an unknown index.
        helper.clearSelection();
        QCOMPARE(changed.count(), 1);

        feed(helper, {{0, "a", "", QDateTime()}, {1, "b", "", QDateTime()}});
        QPointer<TextSelection> first = helper.getSelection(0);
        QPointer<TextSelection> second = helper.getSelection(1);
        QSignalSpy firstCleared(first.data(), &TextSelection::selectionCleared);
        QSignalSpy secondCleared(second.data(), &TextSelection::selectionCleared);
        // A row answering the reset reads the helper again.
        QString textWhenCleared = QStringLiteral("unset");
        // The helper must already read as empty when a selection emits selectionCleared. If
        // entries were dropped after the signals, this slot would see old text or reach selections
        // about to be deleted.
        connect(second.data(), &TextSelection::selectionCleared, this,
                [&] { textWhenCleared = helper.getFullSelection(); });
        // Drops the three signals so far, one from the first clear and two from feeding, so the
        // count below covers just the second clear.
        changed.clear();

        helper.clearSelection();

        QCOMPARE(firstCleared.count(), 1);
        QCOMPARE(secondCleared.count(), 1);
        QCOMPARE(textWhenCleared, QString());
        QVERIFY(!first && !second);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(helper.getFullSelection(), QString());
    }

    // selectAll() emits a request and leaves the current selection alone. The helper does not know
    // the rows; they come back through setSelections.
    void selectAllOnlyAsks()
    {
        TextSelectionHelper helper;
        feed(helper, {{0, "a", "", QDateTime()}});
        QSignalSpy asked(&helper, &TextSelectionHelper::selectAllClicked);
        QSignalSpy changed(&helper, &TextSelectionHelper::selectedTextChanged);

        helper.selectAll();

        QCOMPARE(asked.count(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(helper.getFullSelection(), QStringLiteral("a"));
    }

    // The whole chat handed over through the meta-object, as QML does for select-all.
    void setSelectionsTakesTheMap()
    {
        TextSelectionHelper helper;
        feed(helper, {{0, "old", "", QDateTime()}});
        // This entry is about to be replaced. It leaves the map but stays alive under the helper,
        // so pointers held elsewhere remain valid.
        QPointer<TextSelection> held = helper.getSelection(0);
        auto* first = new TextSelection;
        first->set(QStringLiteral("one"), 0, 3, QStringLiteral("Ada"), QDateTime());
        auto* second = new TextSelection;
        second->set(QStringLiteral("two"), 0, 3, QString(), QDateTime());
        QSignalSpy changed(&helper, &TextSelectionHelper::selectedTextChanged);

        // Inserted in reverse, but QMap sorts by key, so "one" is still copied first.
        const Selections whole{{2, second}, {1, first}};
        // The type name must match the normalized signature of setSelections, namespace included;
        // otherwise the method is not found and invokeMethod returns false.
        QVERIFY(QMetaObject::invokeMethod(&helper, "setSelections",
                                          QGenericArgument("QMap<int,Utils::TextSelection*>", &whole)));

        QCOMPARE(changed.count(), 1);
        QCOMPARE(first->parent(), &helper);
        QCOMPARE(second->parent(), &helper);
        QCOMPARE(helper.getSelection(0), nullptr);
        QVERIFY(held);
        QCOMPARE(held->parent(), &helper);
        QCOMPARE(helper.getFullSelection(), QStringLiteral("Ada: one\ntwo"));
    }

    // QML passes the whole chat's map and the selections it holds through as they are.
    void qmlPassesTheTypesAround()
    {
        TextSelectionHelper helper;
        WholeChat chat;
        QQmlEngine engine;
        // Both objects are declared before the engine, so the engine is destroyed first and its
        // context does not outlive what it points to.
        engine.rootContext()->setContextProperty(QStringLiteral("helper"), &helper);
        engine.rootContext()->setContextProperty(QStringLiteral("chat"), &chat);
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\n"
                          "QtObject {\n"
                          "    property string second\n"
                          "    Component.onCompleted: {\n"
                          "        helper.setSelections(chat.whole())\n"
                          "        second = helper.getSelection(2).selection\n"
                          "    }\n"
                          "}\n",
                          QUrl());
        // Component.onCompleted runs inside create(), so the property is already filled when the
        // object is returned.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("second").toString(), QStringLiteral("two"));
        QCOMPARE(helper.getFullSelection(), QStringLiteral("Ada: one\ntwo"));
        QCOMPARE(helper.getSelection(1)->parent(), &helper);
    }

    void typesAreRegistered()
    {
        TextSelectionHelper helper;
        TextSelection one;
        one.set(QStringLiteral("one"), 0, 3, QString(), QDateTime());

        // QMetaType::type looks a type up by its text name and gives 0 for an unknown one. The
        // name without its namespace has to lead to the same id as the C++ type.
        QCOMPARE(QMetaType::type("TextSelection*"), qMetaTypeId<TextSelection*>());
        QCOMPARE(QMetaType::type("QMap<int,Utils::TextSelection*>"), qMetaTypeId<Selections>());
        // The map holds a plain pointer to a local object and does not own it.
        const QVariant map = QVariant::fromValue(Selections{{4, &one}});
        QVERIFY(map.canConvert<QVariantMap>());
        const QAssociativeIterable iterable = map.value<QAssociativeIterable>();
        QCOMPARE(iterable.size(), 1);
        QCOMPARE(iterable.begin().key().toInt(), 4);
        // The value converts to QObject*, which generic code needs to reach the selection's
        // properties without knowing its class.
        QCOMPARE(iterable.begin().value().value<QObject*>(), &one);
    }
};

// Written out instead of QTEST_MAIN so that the environment can be set before QGuiApplication is
// constructed.
int main(int argc, char** argv)
{
    // Labels follow the system locale's short formats: pinned before the application reads them.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    // The test times are in UTC, so 15:04:05 reads as 3:04 PM even if a label is converted to
    // local time.
    qputenv("TZ", "UTC");
    QGuiApplication app(argc, argv);
    TestTextSelectionHelper test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_text_selection_helper.moc"
