/*
 * Handles a drop in three stages: checkDropAllowed() tells whether the target accepts the dragged
 * text, handleDrop() puts the question to the user, and transferButtonClicked() carries out the
 * transfer. Between the question and the answer only two contact ids are kept, as text in a signal
 * mapper. The conversation and the target are therefore looked up again when the button is
 * pressed, since either may be gone by then.
 */
#include "Utils/blf_contacts_drag_drop_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/connect_check.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QPushButton>
#include <QSignalMapper>
#include <QStringList>

namespace Utils {

namespace {
const int kConnected = 3;
const int kOnHold = 7;
} // namespace

// A null session leaves the controller and the contacts empty; transferableSession() then finds
// nothing and each drop is refused.
BlfContactsDragDropHandler::BlfContactsDragDropHandler(Zelq::Sessions::SessionManagerBase* session,
                                                       bool transferAllowed,
                                                       CommunicationSessionUiHelper* uiHelper, QObject* parent)
    : QObject(parent)
    , m_CommsSessionController(session ? session->commsSessionController() : nullptr)
    , m_ContactsManager(session ? session->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>())
    , m_UiHelper(uiHelper)
    , m_TransferAllowed(transferAllowed)
    , m_TransferMapper(new QSignalMapper(this))
{
    // One mapper, owned by this object, serves the buttons of all questions.
    CHECKED_CONNECT(m_TransferMapper, &QSignalMapper::mappedString, this,
                    &BlfContactsDragDropHandler::transferButtonClicked);
}

QString BlfContactsDragDropHandler::transferNumber(const Zelq::Contacts::IContact* contact)
{
    if (!contact)
        return QString();
    const QString monitored = contact->getProperty(Zelq::Contacts::Properties::BlfNumber).toString();
    return monitored.isEmpty() ? contact->getDefaultNumber() : monitored;
}

Zelq::Controllers::CommunicationSession* BlfContactsDragDropHandler::transferableSession(const QString& id) const
{
    // Text that is not a single whole number, such as "12,15" or an empty string, leaves numeric
    // false and yields no conversation.
    bool numeric = false;
    const int contactId = id.toInt(&numeric);
    Zelq::Controllers::CommunicationSession* session =
        numeric && m_CommsSessionController ? m_CommsSessionController->getSession(contactId) : nullptr;
    Zelq::MediaEngine::CallBasePtr* call = session ? session->getCall() : nullptr;
    if (!call || (call->getCallState() != kConnected && call->getCallState() != kOnHold))
        return nullptr;
    return session;
}

bool BlfContactsDragDropHandler::checkDropAllowed(Zelq::Contacts::IContact* targetContact, const QString& id)
{
    // A comma means that several contacts were dragged, while a transfer concerns one call. The
    // comma is also the separator in the button's text, so an id must not contain one.
    return !id.contains(QLatin1Char(',')) && m_TransferAllowed && !transferNumber(targetContact).isEmpty()
           && transferableSession(id);
}

void BlfContactsDragDropHandler::handleDrop(Zelq::Contacts::IContact* targetContact, const QString& id)
{
    askUserToTransfer(targetContact, id);
}

void BlfContactsDragDropHandler::askUserToTransfer(Zelq::Contacts::IContact* targetContact, const QString& id)
{
    // Looked up again at the drop, because the call may have ended or changed state since the
    // check.
    Zelq::Controllers::CommunicationSession* session = transferableSession(id);
    if (!targetContact || !session)
        return;
    const QString targetName = targetContact->getDisplayName();
    QString callName;
    // A room session is named by its title from the UI helper, any other by its contact; without
    // either the name stays empty.
    if (session->isMyRoomSession())
        callName = m_UiHelper ? m_UiHelper->getFormCommunicationTitle(session) : QString();
    else if (Zelq::Contacts::IContact* contact = session->getContact())
        callName = contact->getDisplayName();
    // The question names both sides, so it is not asked when one name is empty.
    if (targetName.isEmpty() || callName.isEmpty())
        return;

    // The answer is not awaited here; it arrives later through the button's click.
    Dialogs::MessageWindow* question = Dialogs::MessageWindow::showQuestion(
        tr("Transfer"), tr("Do you want to transfer %1 to %2?").arg(callName, targetName), false,
        QDialogButtonBox::Cancel, false, false, nullptr);
    // The question goes with the call it asks about.
    CHECKED_CONNECT(session->getCall(), &Zelq::MediaEngine::CallBasePtr::closed, question,
                    &Dialogs::MessageWindow::close);
    QPushButton* transfer = question->addButton(tr("Transfer"), QDialogButtonBox::AcceptRole, false);
    // Target contact 42 and dragged id "17" are stored as "42,17", which transferButtonClicked()
    // splits again.
    m_TransferMapper->setMapping(transfer, QString::number(targetContact->getId()) + QLatin1Char(',') + id);
    // The map() without arguments finds the text by the button that sent the click.
    CHECKED_CONNECT(transfer, &QPushButton::clicked, m_TransferMapper, qOverload<>(&QSignalMapper::map));
    // A key press that activates the focused button cancels instead of transferring.
    question->setFocusOnButton(QDialogButtonBox::Cancel);
}

void BlfContactsDragDropHandler::transferButtonClicked(const QString& text)
{
    // "42,17" gives the target's id first and the conversation's contact id second.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return;
    bool numeric = false;
    const int sessionContactId = parts.at(1).toInt(&numeric);
    Zelq::Controllers::CommunicationSession* session =
        numeric && m_CommsSessionController ? m_CommsSessionController->getSession(sessionContactId) : nullptr;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> target;
    if (m_ContactsManager)
        target = m_ContactsManager->getContact(parts.at(0).toInt());
    // transferNumber() accepts null and returns an empty string, so the target can be tested
    // afterwards.
    const QString number = transferNumber(target.Ptr());
    if (session && target && !number.isEmpty())
        session->transferCall(number);
}

} // namespace Utils
