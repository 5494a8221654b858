/*
 * Drives the dialog that creates or edits a group-chat room: the server's data form is shown in
 * widgets, changed by the user and sent back out as a signal. m_CreateMode, fixed at construction,
 * picks the visible button, the title and the parts in use; readForm fills the widgets only when
 * editing. accepted writes the widgets back into the form, emits it and closes, while closing
 * without it makes handleClose emit the cancellation. The name check and m_CanCreate, which
 * follows the XMPP session state, together decide whether the create button is enabled.
 */
#include "Dialogs/configure_room.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/room_members_model.h"
#include "Utils/connect_check.h"
#include "ui_configure_room.h"

#include <Zelq/Contacts/Contacts.h>

#include <QEvent>
#include <QRegExpValidator>

namespace Dialogs {

namespace {
// Field keys of the multi-user chat configuration form (XEP-0045). The loops over the form compare
// them exactly, so a field the server left out is neither shown nor submitted.
const QString kRoomName = QStringLiteral("muc#roomconfig_roomname");
const QString kPublicRoom = QStringLiteral("muc#roomconfig_publicroom");
const QString kPersistentRoom = QStringLiteral("muc#roomconfig_persistentroom");
const QString kPasswordProtected = QStringLiteral("muc#roomconfig_passwordprotectedroom");
const QString kMembersOnly = QStringLiteral("muc#roomconfig_membersonly");
const QString kHistoryFetch = QStringLiteral("muc#maxhistoryfetch");
// Form feed, line feed, carriage return, tab, vertical tab and "|".
const QString kNameCleanup = QStringLiteral("[\\f|\\n|\\r|\\t|\\v]");
// Needs at least one character and none from kNameCleanup. The two sets must stay the same, or a
// cleaned name could still be refused.
const QString kValidName = QStringLiteral("^[^\\f|\\n|\\r|\\t|\\v]+$");
} // namespace

ConfigureRoom::ConfigureRoom(const QString& jid, const QXmppDataForm& form, bool createMode, int maxHistory,
                             Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, QWidget* parent)
    : Window(parent, false, true)
    , m_Ui(new Ui::ConfigureRoomDialog)
    , m_Jid(jid)
    , m_Form(form)
    , m_CreateMode(createMode)
    , m_MaxHistory(maxHistory)
    , m_NameCleanup(kNameCleanup, Qt::CaseSensitive, QRegExp::RegExp)
    , m_NameValidator(new QRegExpValidator(QRegExp(kValidName), this))
{
    m_Ui->setupUi(this);
    setCanMaximize(false);
    setResizable(false);
    setTexts();

    m_MembersModel = new Models::Chat::RoomMembersModel(contacts, this);
    m_Ui->membersList->setModel(m_MembersModel);
    m_Ui->membersWidget->setContentsMargins(0, 0, 0, 0);

    // Both buttons share one slot; m_CreateMode hides one of them and goes out with the signal.
    CHECKED_CONNECT(m_Ui->createButton, &QPushButton::clicked, this, &ConfigureRoom::accepted);
    CHECKED_CONNECT(m_Ui->editButton, &QPushButton::clicked, this, &ConfigureRoom::accepted);
    CHECKED_CONNECT(m_Ui->cancelButton, &QPushButton::clicked, this, &QWidget::close);
    CHECKED_CONNECT(m_Ui->removeButton, &QPushButton::clicked, this, &ConfigureRoom::removeClicked);
    // Connected before readForm, so that a change of the radio button there already runs
    // privateStatusChanged.
    CHECKED_CONNECT(m_Ui->privateRoomButton, &QRadioButton::toggled, this, &ConfigureRoom::privateStatusChanged);

    if (m_CreateMode) {
        m_Ui->editButton->hide();
        m_Ui->enableHistory->setChecked(true);
        // Hidden before the resize, because a layout's size hint leaves hidden widgets out.
        m_Ui->membersWidget->hide();
        resize(m_Ui->mainLayout->sizeHint());
    } else {
        m_Ui->createButton->hide();
        readForm();
    }

    // readForm sets the name with setText, which does not emit textEdited, so the buttons need
    // this first check.
    enableCreateIfValidName();
    CHECKED_CONNECT(m_Ui->nameEdit, &QLineEdit::textEdited, this, &ConfigureRoom::enableCreateIfValidName);
}

ConfigureRoom::~ConfigureRoom() { delete m_Ui; }

void ConfigureRoom::readForm()
{
    for (const QXmppDataForm::Field& field : m_Form.fields()) {
        const QString key = field.key();
        if (key == kRoomName)
            m_Ui->nameEdit->setText(field.value().toString());
        else if (key == kMembersOnly)
            (field.value().toBool() ? m_Ui->privateRoomButton : m_Ui->publicRoomButton)->setChecked(true);
        else if (key == kHistoryFetch)
            m_Ui->enableHistory->setChecked(field.value().toInt() > 0);
    }
}

void ConfigureRoom::setTexts()
{
    if (m_MaxHistory >= 1)
        m_Ui->enableHistory->setToolTip(
            tr("If you enable the history anyone joining this room will see the last %1 messages sent")
                .arg(m_MaxHistory));
    setTitle(m_CreateMode ? tr("Create Room") : tr("Edit Room"));
}

void ConfigureRoom::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts the form's own texts back, so setTexts has to follow it.
        m_Ui->retranslateUi(this);
        setTexts();
    }
    Window::changeEvent(event);
}

QString ConfigureRoom::getHelpContext() const
{
    return m_CreateMode ? QStringLiteral("createRoom") : QStringLiteral("editRoom");
}

// Cleans the name as it is typed, then enables the buttons for what remains. Blanks are trimmed
// only for the check, so a name of nothing but blanks becomes an empty string, which the validator
// does not accept.
void ConfigureRoom::enableCreateIfValidName()
{
    const QString typed = m_Ui->nameEdit->text();
    QString cleaned = typed;
    // Each forbidden character becomes one space, so the length and the caret index stay valid:
    // "ab|cd" with the caret at 3 becomes "ab cd" with the caret still at 3.
    cleaned.replace(m_NameCleanup, QStringLiteral(" "));
    if (cleaned != typed) {
        const int caret = m_Ui->nameEdit->cursorPosition();
        // setText moves the caret to the end, hence the restore. It does not emit textEdited, so
        // this slot is not entered again.
        m_Ui->nameEdit->setText(cleaned);
        m_Ui->nameEdit->setCursorPosition(caret);
    }
    QString name = cleaned.trimmed();
    int position = 0;
    const bool valid = m_NameValidator->validate(name, position) == QValidator::Acceptable;
    // Creating also needs m_CanCreate, which starts as true; the edit button depends on the name
    // alone.
    m_Ui->createButton->setEnabled(valid && m_CanCreate);
    m_Ui->editButton->setEnabled(valid);
}

void ConfigureRoom::enableCreate()
{
    m_CanCreate = true;
    // Goes through the name check, since a connection alone must not enable the button for an
    // empty name.
    enableCreateIfValidName();
}

void ConfigureRoom::disableCreate()
{
    m_CanCreate = false;
    m_Ui->createButton->setEnabled(false);
}

void ConfigureRoom::onXmppSessionStateChanged(const Zelq::Sessions::SubSession*,
                                              Zelq::Sessions::SubSession::State state)
{
    if (state == Zelq::Sessions::SubSession::Connected)
        enableCreate();
    else
        disableCreate();
}

void ConfigureRoom::privateStatusChanged(bool isPrivate)
{
    if (m_CreateMode)
        return;
    m_Ui->membersWidget->setEnabled(isPrivate);
    // Detaching the model empties the view but not the model, which belongs to the dialog, so
    // switching back to private shows the same members again.
    m_Ui->membersList->setModel(isPrivate ? m_MembersModel : nullptr);
}

void ConfigureRoom::addRoomMembers(const QStringList& jids) { m_MembersModel->addMembers(jids); }

void ConfigureRoom::removeClicked()
{
    // Copied out before removeChecked drops the rows, which would leave nothing to report. The
    // signal goes out even when the list is empty.
    const QStringList jids = m_MembersModel->checkedJids();
    emit removeParticipants(m_Jid, jids);
    m_MembersModel->removeChecked();
}

void ConfigureRoom::accepted()
{
    // Set first, so that the close at the end is not reported as a cancellation.
    m_Accepted = true;
    bool wasMembersOnly = false;
    const bool isPrivate = m_Ui->privateRoomButton->isChecked();
    // Works on a copy that is put back after the loop. Fields with other keys keep the values the
    // server sent.
    QList<QXmppDataForm::Field> fields = m_Form.fields();
    for (QXmppDataForm::Field& field : fields) {
        const QString key = field.key();
        if (key == kRoomName) {
            field.setValue(m_Ui->nameEdit->text().trimmed());
        } else if (key == kPublicRoom) {
            // A private room is not listed.
            field.setValue(!isPrivate);
        } else if (key == kPersistentRoom) {
            field.setValue(true);
        } else if (key == kPasswordProtected) {
            // An existing room keeps its password.
            if (m_CreateMode)
                field.setValue(false);
        } else if (key == kMembersOnly) {
            // Read before it is overwritten; it tells below whether an edit turned an open room
            // private.
            wasMembersOnly = field.value().toBool();
            field.setValue(isPrivate);
        } else if (key == kHistoryFetch) {
            // With a limit of 50, a ticked box sends 50 and a cleared one 0; readForm takes a
            // value above 0 as ticked.
            field.setValue(m_Ui->enableHistory->isChecked() ? m_MaxHistory : 0);
        }
    }
    m_Form.setFields(fields);
    m_Form.setType(QXmppDataForm::Submit);
    emit roomConfigAccepted(m_Jid, m_Form, m_CreateMode);
    if (!m_CreateMode && !wasMembersOnly && isPrivate)
        MessageWindow::showInformation(tr("Room Changed to Private Room"),
                                       tr("Chat room changed to private room, re-invite members to chat room."),
                                       false, 0, QDialogButtonBox::Ok, false, true);
    close();
}

bool ConfigureRoom::handleClose()
{
    if (!m_Accepted) {
        // Answered once: a later close is not a second cancel.
        m_Accepted = true;
        emit roomConfigCanceled(m_Jid);
    }
    return Window::handleClose();
}

} // namespace Dialogs
