#include "Dialogs/configure_room.h"

#include "Utils/connect_check.h"

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Dialogs {

namespace {
const QString kHistoryFetch = QStringLiteral("muc#maxhistoryfetch");
} // namespace

ConfigureRoom::ConfigureRoom(const QString& roomJid, const QXmppDataForm& configuration, bool createMode,
                             int historyLength, Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                             QWidget* parent)
    : Window(parent, false, true), m_RoomJid(roomJid), m_Form(configuration), m_CreateMode(createMode),
      m_HistoryLength(historyLength), m_Contacts(contacts),
      m_Buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setTitle(createMode ? tr("Create Room") : tr("Edit Room"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    for (const QXmppDataForm::Field& field : configuration.fields()) {
        if (field.type() != QXmppDataForm::Field::TextSingleField || field.key() == kHistoryFetch)
            continue;
        auto* edit = new QLineEdit(field.value().toString(), this);
        fields->addRow(field.label().isEmpty() ? field.key() : field.label(), edit);
        m_Edits.insert(field.key(), edit);
    }
    layout->addLayout(fields);
    if (!createMode) {
        layout->addWidget(new QLabel(tr("Members:"), this));
        m_Members = new QListWidget(this);
        m_Members->setSelectionMode(QAbstractItemView::ExtendedSelection);
        layout->addWidget(m_Members);
        m_Remove = new QPushButton(tr("Remove"), this);
        m_Remove->setEnabled(false);
        layout->addWidget(m_Remove);
        CHECKED_CONNECT(m_Remove, &QPushButton::clicked, this, &ConfigureRoom::removeSelected);
        CHECKED_CONNECT(m_Members, &QListWidget::itemSelectionChanged, this,
                        [this] { m_Remove->setEnabled(!m_Members->selectedItems().isEmpty()); });
    }
    layout->addWidget(m_Buttons);
    CHECKED_CONNECT(m_Buttons, &QDialogButtonBox::accepted, this, &ConfigureRoom::accept);
    CHECKED_CONNECT(m_Buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
}

QXmppDataForm ConfigureRoom::submittedForm() const
{
    QXmppDataForm form(QXmppDataForm::Submit);
    QList<QXmppDataForm::Field> fields;
    bool hasHistory = false;
    for (QXmppDataForm::Field field : m_Form.fields()) {
        if (QLineEdit* edit = m_Edits.value(field.key()))
            field.setValue(edit->text().trimmed());
        if (field.key() == kHistoryFetch) {
            field.setValue(QString::number(m_HistoryLength));
            hasHistory = true;
        }
        fields << field;
    }
    if (!hasHistory && m_HistoryLength > 0) {
        QXmppDataForm::Field history(QXmppDataForm::Field::TextSingleField);
        history.setKey(kHistoryFetch);
        history.setValue(QString::number(m_HistoryLength));
        fields << history;
    }
    form.setFields(fields);
    return form;
}

void ConfigureRoom::addRoomMembers(const QStringList& members)
{
    if (!m_Members)
        return;
    m_Members->clear();
    for (const QString& jid : members) {
        auto* item = new QListWidgetItem(memberName(jid), m_Members);
        item->setData(Qt::UserRole, jid);
    }
}

QString ConfigureRoom::memberName(const QString& jid) const
{
    Zelq::Contacts::ContactPtr contact = m_Contacts ? m_Contacts->getContactByJid(jid) : Zelq::Contacts::ContactPtr();
    const QString name = contact ? contact->getDisplayName() : QString();
    return name.isEmpty() ? jid : name;
}

void ConfigureRoom::removeSelected()
{
    QStringList jids;
    for (QListWidgetItem* item : m_Members->selectedItems()) {
        jids << item->data(Qt::UserRole).toString();
        delete item;
    }
    if (!jids.isEmpty())
        emit removeParticipants(m_RoomJid, jids);
}

void ConfigureRoom::onXmppSessionStateChanged(const Zelq::Sessions::SubSession*,
                                              Zelq::Sessions::SubSession::State state)
{
    if (QPushButton* ok = m_Buttons->button(QDialogButtonBox::Ok))
        ok->setEnabled(state == Zelq::Sessions::SubSession::Connected);
}

void ConfigureRoom::accept()
{
    m_Answered = true;
    emit roomConfigAccepted(m_RoomJid, submittedForm(), m_CreateMode);
    close();
}

bool ConfigureRoom::handleClose()
{
    if (!m_Answered) {
        m_Answered = true;
        emit roomConfigCanceled(m_RoomJid);
    }
    return Window::handleClose();
}

} // namespace Dialogs
