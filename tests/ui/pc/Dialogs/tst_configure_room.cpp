/*
 * Drives the room configuration dialog through its widgets and compares what it shows and sends
 * with the form it was given. roomForm() builds the server's form, makeDialog() and OpenDialog
 * open the dialog on it and clear up afterwards, and click(), checkRows() and typed keys act as
 * the user. The results are read from the dialog's signals, from its widgets found by object name,
 * and from the message boxes left open. The last test works on the members model alone, without a
 * dialog.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/configure_room.h"
#include "Models/Chat/room_members_model.h"

#include <message_boxes.h>

#include <Zelq/Controllers/XmppChatController.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>


using Dialogs::ConfigureRoom;
using Models::Chat::RoomMembersModel;

namespace {
const QString kRoom = QStringLiteral("planning@conference.example.test");
// Differs from the \"10\" that some forms carry, so a test can tell the dialog's own limit from
// the number the server sent.
const int kMaxHistory = 25;
const QStringList kMembers{QStringLiteral("ada@x.test"), QStringLiteral("bob@x.test"), QStringLiteral("cy@x.test")};

QXmppDataForm::Field field(QXmppDataForm::Field::Type type, const QString& key, const QVariant& value)
{
    QXmppDataForm::Field made(type);
    made.setKey(key);
    made.setValue(value);
    return made;
}

// A room's configuration form as a server sends it; a field given as an invalid value is left out.
QXmppDataForm roomForm(const QString& name, const QVariant& membersOnly, const QVariant& history,
                       const QVariant& passwordProtected = false)
{
    using Field = QXmppDataForm::Field;
    // The public and persistent fields have fixed values, whatever the other arguments say.
    // acceptedForm() relies on this: a private room must come back with public false, and
    // persistent must come back true, so both show a change made by the dialog.
    QList<Field> fields{field(Field::TextSingleField, QStringLiteral("muc#roomconfig_roomname"), name),
                        field(Field::TextSingleField, QStringLiteral("muc#roomconfig_roomdesc"), QStringLiteral("About")),
                        field(Field::BooleanField, QStringLiteral("muc#roomconfig_publicroom"), true),
                        field(Field::BooleanField, QStringLiteral("muc#roomconfig_persistentroom"), false)};
    if (passwordProtected.isValid())
        fields << field(Field::BooleanField, QStringLiteral("muc#roomconfig_passwordprotectedroom"), passwordProtected);
    if (membersOnly.isValid())
        fields << field(Field::BooleanField, QStringLiteral("muc#roomconfig_membersonly"), membersOnly);
    if (history.isValid())
        fields << field(Field::TextSingleField, QStringLiteral("muc#maxhistoryfetch"), history);
    QXmppDataForm form(QXmppDataForm::Form);
    form.setFields(fields);
    return form;
}

// The form's values by field key. A field that is not in the form reads as an invalid QVariant,
// which is how the tests tell an absent field from one set to false.
QVariantMap valuesOf(const QXmppDataForm& form)
{
    QVariantMap values;
    for (const QXmppDataForm::Field& f : form.fields())
        values.insert(f.key(), f.value());
    return values;
}

// The dialog's child with this object name and widget type; null when either does not match, so
// renaming a widget in the dialog breaks the tests that look it up.
template <typename T>
T* part(ConfigureRoom* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// The dialog deletes itself when closed; what is left goes with the test.
struct OpenDialog
{
    // Becomes null when the dialog deletes itself, so the destructor's delete then does nothing
    // instead of freeing it twice.
    QPointer<ConfigureRoom> dialog;
    explicit OpenDialog(ConfigureRoom* made) : dialog(made) { dialog->show(); }
    ~OpenDialog()
    {
        delete dialog.data();
        // Boxes outlive the dialog's test otherwise, and init() of the next one would fail on
        // them.
        TestSupport::deleteMessageBoxes();
    }
    ConfigureRoom* operator->() const { return dialog; }
    operator ConfigureRoom*() const { return dialog; }
};

ConfigureRoom* makeDialog(const QXmppDataForm& form, bool createMode, int maxHistory = kMaxHistory)
{
    return new ConfigureRoom(kRoom, form, createMode, maxHistory, {}, nullptr);
}

// A failed check here returns from this function only; the calling test carries on with its next
// step. The press lands 4 pixels from the left edge, because a check box or radio button wider
// than its label may not react to a press at its centre.
void click(QAbstractButton* button)
{
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

// Checks the rows as the user does: the row current, then Space on the list.
void checkRows(QListView* list, const QList<int>& rows)
{
    // Space toggles the current row, so a row listed twice would end up unchecked again.
    for (int row : rows) {
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list->viewport(), Qt::Key_Space);
    }
}

// The display text of the top-level rows, in the model's order, so comparing it with a list checks
// the order as well as the names.
QStringList shownNames(const QAbstractItemModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}
} // namespace

// Each test opens a dialog or model of its own, so none depends on what another left behind. A
// slot ending in _data supplies the rows for the slot of the same name without that ending.
class TestConfigureRoom : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can record the form carried by roomConfigAccepted only if its type is registered
    // with the meta-object system.
    void initTestCase() { qRegisterMetaType<QXmppDataForm>(); }
    // acceptedForm() takes the first open box as the dialog's notice, so a box left from an
    // earlier test would be mistaken for it.
    void init() { QVERIFY(TestSupport::messageBoxes().isEmpty()); }

    void createModeStartsPrivateWithHistoryAndNoMembers()
    {
        // The form says neither members-only nor history, yet the checks below expect private and
        // history on: a new room starts from the dialog's defaults, not from these two fields. The
        // name is empty, so Create starts disabled.
        OpenDialog dialog(makeDialog(roomForm(QString(), false, QStringLiteral("0")), true));
        QVERIFY(dialog->isCreateMode());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Create Room"));
        QCOMPARE(dialog->getHelpContext(), QStringLiteral("createRoom"));
        QVERIFY(part<QRadioButton>(dialog, "privateRoomButton")->isChecked());
        QVERIFY(!part<QRadioButton>(dialog, "publicRoomButton")->isChecked());
        QVERIFY(part<QCheckBox>(dialog, "enableHistory")->isChecked());
        QVERIFY(part<QWidget>(dialog, "membersWidget")->isHidden());
        QVERIFY(part<QPushButton>(dialog, "editButton")->isHidden());
        QVERIFY(part<QPushButton>(dialog, "createButton")->isVisible());
        QVERIFY(!part<QPushButton>(dialog, "createButton")->isEnabled());
    }

    void editModeReadsTheForm_data()
    {
        QTest::addColumn<bool>("membersOnly");
        QTest::addColumn<QString>("history");
        QTest::newRow("private with history") << true << "10";
        QTest::newRow("public without history") << false << "0";
    }

    // Here the form decides. Private or public follows the members-only field, although the form's
    // public field is true in both rows. A history of \"10\" ticks the box and \"0\" leaves it
    // clear. The form brings a name, so Save is enabled at once, and the members can be used only
    // in a private room.
    void editModeReadsTheForm()
    {
        QFETCH(bool, membersOnly);
        QFETCH(QString, history);
        OpenDialog dialog(makeDialog(roomForm(QStringLiteral("Book club"), membersOnly, history), false));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Room"));
        QCOMPARE(dialog->getHelpContext(), QStringLiteral("editRoom"));
        QCOMPARE(part<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Book club"));
        QCOMPARE(part<QRadioButton>(dialog, "privateRoomButton")->isChecked(), membersOnly);
        QCOMPARE(part<QRadioButton>(dialog, "publicRoomButton")->isChecked(), !membersOnly);
        QCOMPARE(part<QCheckBox>(dialog, "enableHistory")->isChecked(), history.toInt() > 0);
        QVERIFY(part<QPushButton>(dialog, "createButton")->isHidden());
        QVERIFY(part<QPushButton>(dialog, "editButton")->isEnabled());
        QCOMPARE(part<QWidget>(dialog, "membersWidget")->isEnabled(), membersOnly);
    }

    void historyToolTip_data()
    {
        QTest::addColumn<int>("maxHistory");
        QTest::addColumn<QString>("toolTip");
        // A limit of zero or less has no number worth announcing, so the tooltip stays empty.
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("negative") << -3 << QString();
        QTest::newRow("25") << 25
                            << "If you enable the history anyone joining this room will see the last 25 messages sent";
    }

    void historyToolTip()
    {
        QFETCH(int, maxHistory);
        OpenDialog dialog(makeDialog(roomForm(QString(), false, QStringLiteral("0")), true, maxHistory));
        QTEST(part<QCheckBox>(dialog, "enableHistory")->toolTip(), "toolTip");
    }

    // Create and Save follow the typed name: blank or empty is no name.
    void typedNameEnablesTheButtons_data()
    {
        QTest::addColumn<bool>("createMode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        for (bool create : {true, false}) {
            const char* mode = create ? "create: " : "edit: ";
            QTest::addRow("%sblanks", mode) << create << "   " << false;
            QTest::addRow("%sone letter", mode) << create << "a" << true;
            QTest::addRow("%sletters between blanks", mode) << create << "  Book club " << true;
            // A typed bar turns into a blank, as barBecomesBlankWithTheCaretKept() shows, so a bar
            // alone counts as no name.
            QTest::addRow("%sa bar only", mode) << create << "|" << false;
        }
    }

    void typedNameEnablesTheButtons()
    {
        QFETCH(bool, createMode);
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        OpenDialog dialog(makeDialog(roomForm(QString(), false, QStringLiteral("0")), createMode));
        QPushButton* button = part<QPushButton>(dialog, createMode ? "createButton" : "editButton");
        // The form's name is empty in both modes, so the button must start disabled; otherwise the
        // rows expecting it enabled would prove nothing about typing.
        QVERIFY(!button->isEnabled());
        QTest::keyClicks(part<QLineEdit>(dialog, "nameEdit"), typed);
        QCOMPARE(button->isEnabled(), enabled);
    }

    // Typing a bar at position 2 of \"abcd\" gives \"ab cd\" with the caret at 3, just after the
    // new blank. Replacing a line edit's whole text moves its caret to the end, here 5, so the
    // caret has to be put back for typing in the middle of a name to go on where it was.
    void barBecomesBlankWithTheCaretKept()
    {
        OpenDialog dialog(makeDialog(roomForm(QString(), false, QStringLiteral("0")), true));
        QLineEdit* name = part<QLineEdit>(dialog, "nameEdit");
        QTest::keyClicks(name, QStringLiteral("abcd"));
        name->setCursorPosition(2);
        QTest::keyClicks(name, QStringLiteral("|"));
        QCOMPARE(name->text(), QStringLiteral("ab cd"));
        QCOMPARE(name->cursorPosition(), 3);
    }

    // A name the server sent with a tab or a line break is cleaned as it opens.
    void controlCharactersFromTheFormBecomeBlanks()
    {
        // Each control character becomes one blank, so the words stay apart and the length stays
        // the same.
        OpenDialog dialog(makeDialog(roomForm(QStringLiteral("Book\tclub\nnews"), true, QStringLiteral("0")), false));
        QCOMPARE(part<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Book club news"));
    }

    // The widgets as the user leaves them, into the submitted form.
    void acceptedForm_data()
    {
        // The In columns shape the server's form and the Out columns are what the submitted form
        // must hold. The press column lists object names of buttons, separated by blanks and
        // clicked in that order; when it is empty the dialog is accepted as it opened.
        QTest::addColumn<bool>("createMode");
        QTest::addColumn<QVariant>("membersOnlyIn");
        QTest::addColumn<QString>("historyIn");
        QTest::addColumn<QVariant>("protectedIn");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("nameOut");
        QTest::addColumn<bool>("publicOut");
        QTest::addColumn<QVariant>("membersOnlyOut");
        QTest::addColumn<int>("historyOut");
        QTest::addColumn<QVariant>("protectedOut");
        QTest::addColumn<int>("notices");
        // An invalid value makes roomForm() leave the field out, and as an expected value it means
        // the field is not in the submitted form either.
        const QVariant absent;
        // The server's form asks for a password, but a newly created room is submitted without
        // one. History is on by default, so \"0\" becomes 25.
        QTest::newRow("create: as opened")
            << true << QVariant(false) << "0" << QVariant(true) << "" << "Planning" << false << QVariant(true)
            << kMaxHistory << QVariant(false) << 0;
        // History starts ticked in create mode, so the click on enableHistory switches it off.
        QTest::newRow("create: public, no history")
            << true << QVariant(false) << "0" << QVariant(false) << "publicRoomButton enableHistory" << "Planning"
            << true << QVariant(false) << 0 << QVariant(false) << 0;
        // An existing room keeps its password protection, unlike a new one. With history on, the
        // dialog submits its own limit: the server's 10 becomes 25.
        QTest::newRow("edit: protected private room keeps its password")
            << false << QVariant(true) << "10" << QVariant(true) << "" << "Planning" << false << QVariant(true)
            << kMaxHistory << QVariant(true) << 0;
        QTest::newRow("edit: history switched off")
            << false << QVariant(true) << "10" << QVariant(false) << "enableHistory" << "Planning" << false
            << QVariant(true) << 0 << QVariant(false) << 0;
        // The one row that expects a notice: an existing room turned from public to private. The
        // row after it makes the opposite change and expects none.
        QTest::newRow("edit: public made private")
            << false << QVariant(false) << "0" << QVariant(false) << "privateRoomButton" << "Planning" << false
            << QVariant(true) << 0 << QVariant(false) << 1;
        QTest::newRow("edit: private made public")
            << false << QVariant(true) << "0" << QVariant(false) << "publicRoomButton" << "Planning" << true
            << QVariant(false) << 0 << QVariant(false) << 0;
        // Choosing public must not add a members-only field that the server did not offer; the
        // choice then shows in the public field alone.
        QTest::newRow("edit: a form without membership or password fields")
            << false << absent << "0" << absent << "publicRoomButton" << "Planning" << true << absent << 0 << absent
            << 0;
    }

    void acceptedForm()
    {
        QFETCH(bool, createMode);
        QFETCH(QVariant, membersOnlyIn);
        QFETCH(QString, historyIn);
        QFETCH(QVariant, protectedIn);
        QFETCH(QString, press);
        QFETCH(QVariant, membersOnlyOut);
        QFETCH(QVariant, protectedOut);
        QFETCH(int, notices);
        // A new room's name is typed; an existing room's comes with its form.
        const QString name = QStringLiteral(" Planning ");
        OpenDialog dialog(makeDialog(roomForm(createMode ? QString() : name, membersOnlyIn, historyIn, protectedIn),
                                     createMode));
        // The mouse clicks that follow need the window on screen.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        if (createMode)
            QTest::keyClicks(part<QLineEdit>(dialog, "nameEdit"), name);
        // The spies are set up before the first click, so a signal sent too early or twice is
        // counted too.
        QSignalSpy accepted(dialog, &ConfigureRoom::roomConfigAccepted);
        QSignalSpy canceled(dialog, &ConfigureRoom::roomConfigCanceled);
        // Skipping empty parts makes an empty press column mean no click, rather than a search for
        // a button with no name.
        for (const QString& name : press.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            click(dialog->findChild<QAbstractButton*>(name));

        click(part<QPushButton>(dialog, createMode ? "createButton" : "editButton"));

        QCOMPARE(accepted.count(), 1);
        QCOMPARE(accepted.first().at(0).toString(), kRoom);
        QCOMPARE(accepted.first().at(2).toBool(), createMode);
        const auto form = accepted.first().at(1).value<QXmppDataForm>();
        // The form arrived with type Form; what goes back to the server has to be marked as an
        // answer.
        QCOMPARE(form.type(), QXmppDataForm::Submit);
        const QVariantMap values = valuesOf(form);
        QTEST(values.value(QStringLiteral("muc#roomconfig_roomname")).toString(), "nameOut");
        QTEST(values.value(QStringLiteral("muc#roomconfig_publicroom")).toBool(), "publicOut");
        // The server's form said false: the dialog makes the room persistent whatever it was sent.
        QCOMPARE(values.value(QStringLiteral("muc#roomconfig_persistentroom")), QVariant(true));
        QCOMPARE(values.value(QStringLiteral("muc#roomconfig_membersonly")), membersOnlyOut);
        QCOMPARE(values.value(QStringLiteral("muc#roomconfig_passwordprotectedroom")), protectedOut);
        QTEST(values.value(QStringLiteral("muc#maxhistoryfetch")).toInt(), "historyOut");
        // Fields the dialog does not know pass as the server sent them.
        QCOMPARE(values.value(QStringLiteral("muc#roomconfig_roomdesc")), QVariant(QStringLiteral("About")));
        // A field present without a value would compare equal to an absent one above, so its
        // presence is checked separately.
        QCOMPARE(values.contains(QStringLiteral("muc#roomconfig_membersonly")), membersOnlyIn.isValid());
        QCOMPARE(canceled.count(), 0);
        // The box is waited for, since it may open after the signal has been sent.
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::AllBoxes, QStringLiteral("Room Changed to Private Room")).size(),
                     notices);
        if (notices)
            QCOMPARE(TestSupport::messageBoxes().first()->text(),
                     QStringLiteral("Chat room changed to private room, re-invite members to chat room."));
        // The dialog goes away through the event loop, some time after the click returns, so the
        // pointer is polled until it is null.
        QTRY_VERIFY(!dialog.dialog);
    }

    // A public room's members cannot be removed until it is made private.
    void publicRoomShowsItsMembersOnceMadePrivate()
    {
        OpenDialog dialog(makeDialog(roomForm(QStringLiteral("Book club"), false, QStringLiteral("0")), false));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The members are added while the room is still public. They must be kept although the
        // list does not show them, because nothing adds them again after the switch to private.
        dialog->addRoomMembers(kMembers);
        auto* list = part<QListView>(dialog, "membersList");
        QVERIFY(!part<QWidget>(dialog, "membersWidget")->isEnabled());
        // Either no model at all or an empty one is accepted; both look the same to the user.
        QVERIFY(!list->model() || list->model()->rowCount() == 0);

        click(part<QRadioButton>(dialog, "privateRoomButton"));

        QVERIFY(part<QWidget>(dialog, "membersWidget")->isEnabled());
        // The cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(list->model(), static_cast<QAbstractItemModel*>(dialog->membersModel()));
        QCOMPARE(shownNames(list->model()), kMembers);
    }

    void closingWithoutAnAnswerCancels_data()
    {
        // The object name of the button to click; empty closes the window itself.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("canceled");
        QTest::addColumn<int>("accepted");
        QTest::newRow("Cancel") << "cancelButton" << 1 << 0;
        QTest::newRow("window close") << "" << 1 << 0;
        QTest::newRow("Save") << "editButton" << 0 << 1;
    }

    // Closing the window counts as Cancel and names the room in its signal. Saving closes the
    // dialog too, so the last row checks that this close does not also report a cancel: exactly
    // one of the two signals is sent in each row.
    void closingWithoutAnAnswerCancels()
    {
        QFETCH(QString, how);
        OpenDialog dialog(makeDialog(roomForm(QStringLiteral("Book club"), true, QStringLiteral("0")), false));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QSignalSpy canceled(dialog, &ConfigureRoom::roomConfigCanceled);
        QSignalSpy accepted(dialog, &ConfigureRoom::roomConfigAccepted);
        if (how.isEmpty())
            dialog->close();
        else
            click(dialog->findChild<QPushButton*>(how));
        // QTEST insists on the type of the data column, here int.
        QTEST(int(canceled.count()), "canceled");
        QTEST(int(accepted.count()), "accepted");
        if (canceled.count())
            QCOMPARE(canceled.first().first().toString(), kRoom);
    }

    void removeSendsTheCheckedMembers_data()
    {
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("left");
        // mid(0, 2) is ada and bob, and mid(2) is cy. The QStringList wrapping matches the
        // column's declared type.
        QTest::newRow("first two of three") << QList<int>{0, 1} << QStringList(kMembers.mid(0, 2))
                                            << QStringList(kMembers.mid(2));
        // Rows that do not touch: once ada is removed, cy moves from row 2 to row 1, so a removal
        // that used the old row numbers going upwards would miss her.
        QTest::newRow("first and last") << QList<int>{0, 2} << QStringList{kMembers.at(0), kMembers.at(2)}
                                        << QStringList{kMembers.at(1)};
        // Remove with nothing checked still sends its signal once, with an empty list, and no row
        // goes.
        QTest::newRow("none") << QList<int>{} << QStringList{} << kMembers;
    }

    void removeSendsTheCheckedMembers()
    {
        QFETCH(QList<int>, checked);
        QFETCH(QStringList, left);
        OpenDialog dialog(makeDialog(roomForm(QStringLiteral("Book club"), true, QStringLiteral("0")), false));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Attached before the members are added, so the tester watches the model's insertions as
        // well as its removals.
        QAbstractItemModelTester tester(dialog->membersModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy removal(dialog, &ConfigureRoom::removeParticipants);
        dialog->addRoomMembers(kMembers);
        auto* list = part<QListView>(dialog, "membersList");
        checkRows(list, checked);

        click(part<QPushButton>(dialog, "removeButton"));

        QCOMPARE(removal.count(), 1);
        QCOMPARE(removal.first().at(0).toString(), kRoom);
        QTEST(removal.first().at(1).toStringList(), "removed");
        QCOMPARE(shownNames(list->model()), left);
        // A check must go with its member and not stay at its row number: after removing rows 0
        // and 2, bob sits in row 0 and must be unchecked.
        for (int row = 0; row < list->model()->rowCount(); ++row)
            QCOMPARE(list->model()->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // Without contacts every member is shown by its JID; rows append, never sorted or merged.
    void membersModelRows()
    {
        RoomMembersModel model({}, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Given out of alphabetical order, and ada is then added a second time, so sorting or
        // merging would change the names compared below.
        model.addMembers({kMembers.at(2), kMembers.at(0)});
        model.addMembers({kMembers.at(0)});
        QCOMPARE(shownNames(&model), (QStringList{kMembers.at(2), kMembers.at(0), kMembers.at(0)}));
        const QModelIndex first = model.index(0, 0);
        QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!first.data(Qt::ToolTipRole).isValid());
        QVERIFY(model.flags(first).testFlag(Qt::ItemIsUserCheckable));
        // Only the check state can be edited; writing the display text is refused.
        QVERIFY(!model.setData(first, Qt::Checked, Qt::DisplayRole));
        // Rows 1 and 2 are both ada, and only row 2 is checked. checkedJids() then gives her once,
        // and removeChecked() takes away that row alone, leaving cy and the first ada: removal
        // goes by row, not by JID.
        QVERIFY(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.checkedJids(), QStringList{kMembers.at(0)});
        model.removeChecked();
        QCOMPARE(shownNames(&model), (QStringList{kMembers.at(2), kMembers.at(0)}));
        QVERIFY(model.checkedJids().isEmpty());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestConfigureRoom, ZULKApplication, Made)

#include "tst_configure_room.moc"
