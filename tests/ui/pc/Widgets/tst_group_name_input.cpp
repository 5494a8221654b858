/*
 * Tests the window that asks for a group name, driving it through its child widgets as a user
 * would. InputUnderTest owns one window per case and looks the widgets up by object name, so
 * renaming them in the form breaks these tests. The cases cover what the window shows when it
 * opens, what typing does to the OK button and the emitted text, cancelling, and translation while
 * open. A confirmed or cancelled window deletes itself, so its disappearance is checked through a
 * QPointer that turns null.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Widgets/group_name_input.h"

#include <marking_translator.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// The input's window, closed (and so deleted) at the end if it is still open.
struct InputUnderTest
{
    explicit InputUnderTest(const QString& name) : input(new Widgets::GroupNameInput(name, false, nullptr)) {}
    // If the window has already deleted itself, the QPointer is null and this delete does nothing,
    // so there is no double deletion.
    ~InputUnderTest() { delete input; }
    // Looks the widget up again at each call, so it must not be used once input has turned null.
    QLineEdit* edit() const { return input->findChild<QLineEdit*>(QStringLiteral("nameEdit")); }
    QLabel* prompt() const { return input->findChild<QLabel*>(QStringLiteral("nameLabel")); }
    QPushButton* ok() const
    {
        return input->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    }
    QPointer<Widgets::GroupNameInput> input;
};
} // namespace

class TestGroupNameInput : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // Only a null name is a new group; the name given is shown whole, at most 256 characters,
    // all selected, and judged once for OK.
    void opening_data()
    {
        // Each row below runs opening() once; the column names and types must match the QFETCH
        // lines there.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("okEnabled");
        // 300 characters exceed the limit of 256, so the last row expects the first 256 to be
        // shown.
        const QString longName(300, QLatin1Char('g'));
        // QString() is null while QString("") in the next row is empty but not null; the two
        // differ in the expected title and prompt, though both show nothing and leave OK disabled.
        QTest::newRow("null") << QString() << "New Group" << "Enter a group name" << "" << false;
        QTest::newRow("empty") << QString("") << "Edit Group" << "Edit group name" << "" << false;
        QTest::newRow("blank") << "   " << "Edit Group" << "Edit group name" << "   " << false;
        QTest::newRow("padded") << "  Team  A  " << "Edit Group" << "Edit group name" << "  Team  A  " << true;
        QTest::newRow("300 characters") << longName << "Edit Group" << "Edit group name" << longName.left(256)
                                        << true;
    }
    void opening()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        QFETCH(QString, shown);
        QFETCH(bool, okEnabled);
        InputUnderTest t(name);
        QCOMPARE(t.input->windowTitle(), title);
        QCOMPARE(t.prompt()->text(), prompt);
        QCOMPARE(t.edit()->text(), shown);
        // With nothing selected, selectedText() is an empty string, so this also holds for the
        // rows that show no text.
        QCOMPARE(t.edit()->selectedText(), shown);
        QCOMPARE(t.edit()->maxLength(), 256);
        QCOMPARE(t.ok()->isEnabled(), okEnabled);
        QCOMPARE(t.input->getHelpContext(), QStringLiteral("addGroup"));
        // This attribute is what makes a closed window delete itself, which the tests below wait
        // for.
        QVERIFY(t.input->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(t.input->windowFlags() & Qt::WindowCloseButtonHint);
    }

    // What the user types decides OK; the text confirmed is trimmed at its ends only, and a
    // blank one is never confirmed, by OK or by Return.
    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<QString>("emitted");
        // An empty "emitted" stands for no signal at all, not for a signal carrying an empty
        // string.
        QTest::newRow("blank") << "   " << false << "";
        QTest::newRow("padded") << "  Team  A  " << true << "Team  A";
        QTest::newRow("plain") << "Team" << true << "Team";
    }
    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, okEnabled);
        QFETCH(QString, emitted);
        // Both ways of confirming get a fresh window, because a successful confirmation destroys
        // the one it was made in.
        for (const bool byReturn : {false, true}) {
            InputUnderTest t(QStringLiteral("Old"));
            QSignalSpy accepted(t.input.data(), &Widgets::InputWidget::accepted);
            // The window has to be shown, since the blank row ends by checking that it is still
            // visible.
            t.input->show();
            t.edit()->clear();
            QTest::keyClicks(t.edit(), typed);
            QCOMPARE(t.ok()->isEnabled(), okEnabled);
            if (byReturn)
                QTest::keyClick(t.edit(), Qt::Key_Return);
            else
                t.ok()->click();
            QCOMPARE(accepted.count(), emitted.isEmpty() ? 0 : 1);
            if (!emitted.isEmpty()) {
                QCOMPARE(accepted.first().first().toString(), emitted);
                // Deletion on close is deferred to the event loop, so the check has to keep
                // processing events until the pointer turns null.
                QTRY_VERIFY(t.input.isNull());
            } else {
                QVERIFY(t.input->isVisible());
            }
        }
    }

    // Cancel closes without a name.
    void cancel()
    {
        InputUnderTest t(QStringLiteral("Old"));
        QSignalSpy accepted(t.input.data(), &Widgets::InputWidget::accepted);
        t.input->show();
        t.input->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
        QTRY_VERIFY(t.input.isNull());
        // The spy keeps its own record of signals, so it can still be read after the window that
        // sent them is gone.
        QCOMPARE(accepted.count(), 0);
    }

    // A language change while the window is open translates its title and prompt again.
    void languageChange()
    {
        // The braces matter: with parentheses around QString() this line would declare a function
        // instead of creating an object.
        InputUnderTest t{QString()};
        t.input->show();
        // Created after the window is shown, so the marked texts can only come from translating
        // again, not from the first set-up. The change arrives as an event, hence the retrying
        // comparisons.
        TestSupport::MarkingTranslator translator("Widgets::GroupNameInput");
        QTRY_COMPARE(t.input->windowTitle(), QStringLiteral("T:New Group"));
        QTRY_COMPARE(t.prompt()->text(), QStringLiteral("T:Enter a group name"));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestGroupNameInput, ZULKApplication, Made)
#include "tst_group_name_input.moc"
