// Widget editors as the text context of a window's Cut, Copy, Paste and Select All.
#include "Utils/text_editing_adapter.h"
#include "Utils/text_field_actions_handler.h"

#include <log_capture.h>

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using Utils::TextEditingAdapter;
using Utils::TextFieldActionsHandler;

namespace {

TextEditingAdapter* adapterOf(QObject* editor)
{
    return editor->findChild<TextEditingAdapter*>(QString(), Qt::FindDirectChildrenOnly);
}

void sendFocus(QWidget* editor, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(editor, &event);
}

// A form with editors at several depths: a line edit, a text edit inside a frame, and a text
// edit holding a line edit of its own.
struct EditorTree
{
    QWidget root;
    QLineEdit* name = new QLineEdit(&root);
    QFrame* frame = new QFrame(&root);
    QTextEdit* notes = new QTextEdit(frame);
    QTextEdit* outer = new QTextEdit(&root);
    QLineEdit* inner = new QLineEdit(outer);
};

} // namespace

class TestTextEditingAdapter : public QObject
{
    Q_OBJECT

private slots:
    // Editors at any depth get one adapter each; the editor's own children are left alone.
    void createAdaptersWalksTheTree()
    {
        EditorTree tree;
        TextFieldActionsHandler handler(nullptr);
        TextEditingAdapter::createAdapters(&tree.root, &handler);

        QVERIFY(adapterOf(tree.name));
        QVERIFY(adapterOf(tree.notes));
        QVERIFY(adapterOf(tree.outer));
        QVERIFY(!adapterOf(tree.inner));
        QVERIFY(!adapterOf(&tree.root));
        QVERIFY(!adapterOf(tree.frame));
        QCOMPARE(tree.root.findChildren<TextEditingAdapter*>().size(), 3);
    }

    void createAdaptersWithoutWidget()
    {
        TextFieldActionsHandler handler(nullptr);
        TestSupport::LogCapture log;
        TextEditingAdapter::createAdapters(nullptr, &handler);
        QVERIFY(log.contains(QStringLiteral("widget failed. Returning from failed assertion"), 4));
    }

    // Focus into an editor makes its adapter the handler's context; leaving releases it, and
    // the next editor takes over.
    void focusMovesTheContext()
    {
        EditorTree tree;
        TextFieldActionsHandler handler(nullptr);
        TextEditingAdapter::createAdapters(&tree.root, &handler);
        QVERIFY(!handler.getTextInput());

        sendFocus(tree.name, QEvent::FocusIn);
        QCOMPARE(handler.getTextInput(), adapterOf(tree.name));
        QVERIFY(handler.isSelectAllEnabled());

        sendFocus(tree.name, QEvent::FocusOut);
        QVERIFY(!handler.getTextInput());

        sendFocus(tree.notes, QEvent::FocusIn);
        QCOMPARE(handler.getTextInput(), adapterOf(tree.notes));
        // A focus change inside the nested editor concerns no adapter.
        sendFocus(tree.inner, QEvent::FocusOut);
        QCOMPARE(handler.getTextInput(), adapterOf(tree.notes));
    }

    // The selection reaches the handler from either kind of editor.
    void selectionReachesTheHandler()
    {
        EditorTree tree;
        TextFieldActionsHandler handler(nullptr);
        TextEditingAdapter::createAdapters(&tree.root, &handler);

        tree.name->setText(QStringLiteral("Ada Lovelace"));
        QSignalSpy lineSpy(adapterOf(tree.name), &TextEditingAdapter::selectedTextChanged);
        tree.name->setSelection(4, 8);
        QCOMPARE(lineSpy.count(), 1);
        QCOMPARE(handler.getSelectedText(), QStringLiteral("Lovelace"));
        QCOMPARE(adapterOf(tree.name)->property("selectedText").toString(), QStringLiteral("Lovelace"));

        tree.notes->setPlainText(QStringLiteral("first line\nsecond"));
        QTextCursor cursor = tree.notes->textCursor();
        cursor.setPosition(6);
        cursor.setPosition(17, QTextCursor::KeepAnchor);
        tree.notes->setTextCursor(cursor);
        QCOMPARE(handler.getSelectedText(), QStringLiteral("line\nsecond"));
    }

    // The handler's actions run the editor's own methods.
    void actionsRunOnTheEditor()
    {
        EditorTree tree;
        TextFieldActionsHandler handler(nullptr);
        TextEditingAdapter::createAdapters(&tree.root, &handler);
        tree.name->setText(QStringLiteral("Ada Lovelace"));

        sendFocus(tree.name, QEvent::FocusIn);
        handler.selectAll();
        QCOMPARE(tree.name->selectedText(), QStringLiteral("Ada Lovelace"));
        QCOMPARE(handler.getSelectedText(), QStringLiteral("Ada Lovelace"));
    }

    void readOnlyEditor_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("editable") << false;
        QTest::newRow("read-only") << true;
    }
    void readOnlyEditor()
    {
        QFETCH(bool, readOnly);
        QLineEdit editor;
        editor.setReadOnly(readOnly);
        TextFieldActionsHandler handler(nullptr);
        TextEditingAdapter adapter(&editor, &handler);
        QCOMPARE(adapter.property("readOnly").toBool(), readOnly);
        QCOMPARE(adapter.property("canPaste").toBool(), !readOnly);
    }

    void missingEditorOrHandler()
    {
        TestSupport::LogCapture log;
        TextFieldActionsHandler handler(nullptr);
        auto* adapter = new TextEditingAdapter(nullptr, &handler);
        QVERIFY(log.contains(QStringLiteral("editor && handler failed"), 4));
        QVERIFY(!adapter->isReadOnly());
        QVERIFY(!adapter->canPaste());
        QCOMPARE(adapter->selectedText(), QString());
        QCOMPARE(log.count(QStringLiteral("m_Editor failed. Returning from failed assertion with return value"), 4), 3);
        delete adapter;

        QLineEdit editor;
        const int before = log.entries.size();
        TextEditingAdapter withoutHandler(&editor, nullptr);
        QVERIFY(log.indexOf(QStringLiteral("editor && handler failed"), before, 4) >= 0);
        // Nothing to tell without a handler.
        sendFocus(&editor, QEvent::FocusIn);
    }
};

QTEST_MAIN(TestTextEditingAdapter)
#include "tst_text_editing_adapter.moc"
