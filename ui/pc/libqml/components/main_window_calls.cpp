/*
 * Places calls from the main window and keeps the contacts they go through. Dialled numbers and
 * e-mail addresses are written into one shared ad hoc contact, which is then added to the contact
 * composite as a source. A shortcut call takes two steps: the first filters the address and may
 * ask the user, the second fills that contact and triggers an action of the status bar provider.
 * Test calls use a contact and provider of their own, which initTestCallSource must set up before
 * testCallTriggered has an effect. The executive call contact is held by the session's handler.
 */
#include "libqml/components/main_window_p.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/connect_check.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Controllers/QorxCallHistory.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/PhoneNumberParser.h>

#include <QPushButton>
#include <QRegularExpression>

namespace QML {

namespace {
// Fields of the ad hoc contact: the number to call, its second copy and an e-mail address.
constexpr int kNumberField = 20;
constexpr int kNumberCopyField = 75;
constexpr int kEmailField = 79;

void setField(const Zelq::Contacts::ContactPtr& contact, int field, const QString& value)
{
    contact->setProperty(Zelq::Contacts::Properties::Key(field), value);
}

// Ids a shortcut call may trigger. The test call provider accepts only 4 and 5 and has its own
// list, so a change here does not reach it.
bool isCallAction(Zelq::Actions::Action::Id id)
{
    return id == Zelq::Actions::Action::Id(4) || id == Zelq::Actions::Action::Id(5) ||
           id == Zelq::Actions::Action::Id(6);
}
} // namespace

// Hands the address to onShortcutCallTriggeredDelayed, from the Call button or through the event
// queue, so no call has begun when this returns. accepted is set before the checks and stays true
// when the address is refused or the question is cancelled.
void MainWindow::onShortcutCallTriggered(const QString& addr, bool& accepted, bool confirmationRequired)
{
    accepted = true;
    QString address = addr;
    // A SIP address is kept whole because the filter would strip its letters. Anything else is cut
    // down to digits, plus, star, hash and comma: "+1 (20) 30-40" becomes "+1203040", while "abc"
    // becomes empty and is refused below.
    if (!address.startsWith(QLatin1String("sip:")))
        address.remove(QRegularExpression(QStringLiteral("[^0-9+*#,]")));
    if (address.isEmpty()) {
        KWO_LOG(3) << "Not callable address: " << addr;
        return;
    }
    if (confirmationRequired) {
        Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
            tr("Confirm your call"), tr("Do you want to call %1").arg(address), false, QDialogButtonBox::Cancel,
            false, false, nullptr);
        box->setFocusOnButton(QDialogButtonBox::Cancel);
        QPushButton* call = box->addButton(tr("Call"), QDialogButtonBox::AcceptRole, false);
        // The click comes after this method has returned, so the filtered address is captured by
        // value. Having this as the context ends the connection when the window is destroyed.
        CHECKED_CONNECT(call, &QPushButton::clicked, this, [this, address] { onShortcutCallTriggeredDelayed(address); });
        return;
    }
    // Started after the event that brought the address has been handled.
    if (!QMetaObject::invokeMethod(this, "onShortcutCallTriggeredDelayed", Qt::QueuedConnection,
                                   Q_ARG(QString, address)))
        KWO_LOG(4) << "invokeMethod onShortcutCallTriggeredDelayed failed";
}

// Also invoked by its name as a string, so it must stay known to the meta-object system with this
// name and a QString parameter; a mismatch shows only at run time, as a log line.
void MainWindow::onShortcutCallTriggeredDelayed(const QString& addr)
{
    KWO_LOG(2) << "shortcutCallTriggered to address: " << addr;
    if (!d->m_AdHocContact || addr.isEmpty())
        return;
    // Earlier selections and sources are cleared before the ad hoc contact is added, so that
    // contacts picked before do not stay behind as sources of this call.
    if (d->m_ContactSelectionHandler)
        d->m_ContactSelectionHandler->clearSelection();
    if (d->m_ConversationSelectionHandler)
        d->m_ConversationSelectionHandler->clearSelection();
    if (d->m_TimelineSelectionHandler)
        d->m_TimelineSelectionHandler->clearSelection();
    resetContactSources();
    setField(d->m_AdHocContact, kNumberField, addr);
    if (d->m_ContactComposite)
        d->m_ContactComposite->addSource(d->m_AdHocContact.Ptr(), true);
    if (!d->m_StatusBarActionsProvider)
        return;
    // The default actions only give the order and the ids; the action triggered is the one the
    // provider returns for the id. The first enabled one wins and ends the loop, so at most one
    // call starts: with 4 disabled and 5 enabled, 5 is triggered.
    for (Zelq::Actions::Action* action : d->m_StatusBarActionsProvider->getDefaultActions()) {
        if (!action || !isCallAction(action->getId()))
            continue;
        Zelq::Actions::Action* byId = d->m_StatusBarActionsProvider->getActionById(action->getId());
        if (byId && byId->isEnabled()) {
            byId->trigger();
            return;
        }
    }
}

// The text is kept as typed in dialpadText, which getLastDialedNumber falls back to, while the
// contact gets the normalized number or, if that is not valid, an empty one. The e-mail field is
// cleared to drop what setEmailAddressForPluvoChat left there. An empty text clears the fields but
// does not add the contact as a source.
void MainWindow::setDialpadLastDialedNumber(const QString& number)
{
    KWO_LOG(2) << "Dialpad text: " << number;
    setProperty("dialpadText", number);
    if (d->m_AdHocContact) {
        const QString normalized = Zelq::Utils::PhoneNumberParser::normalizePhoneNumber(number);
        const QString callable =
            Zelq::Utils::PhoneNumberParser::isValidPhoneNumber(normalized) ? normalized : QString();
        setField(d->m_AdHocContact, kNumberField, callable);
        setField(d->m_AdHocContact, kNumberCopyField, callable);
        setField(d->m_AdHocContact, kEmailField, QString());
    }
    if (!number.isEmpty() && d->m_ContactComposite && d->m_AdHocContact)
        d->m_ContactComposite->addSource(d->m_AdHocContact.Ptr(), true);
}

void MainWindow::setEmailAddressForPluvoChat(const QString& emailAddress)
{
    if (emailAddress.isEmpty()) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( !emailAddress.isEmpty() ) failed";
        return;
    }
    if (!d->m_AdHocContact)
        return;
    // Both number fields are emptied so that a number dialled earlier does not stay on the contact
    // beside the new address.
    setField(d->m_AdHocContact, kNumberField, QString());
    setField(d->m_AdHocContact, kNumberCopyField, QString());
    setField(d->m_AdHocContact, kEmailField, emailAddress);
    if (d->m_ContactComposite)
        d->m_ContactComposite->addSource(d->m_AdHocContact.Ptr(), true);
}

// Asks the comms controller, then the call history, then the dialpad text; each is used only if
// those before it gave nothing. An empty string from the controller and "100" from the history
// give "100", whatever the dialpad holds.
QString MainWindow::getLastDialedNumber() const
{
    QString number;
    if (Zelq::Controllers::CommsSessionController* comms = session() ? session()->commsSessionController() : nullptr) {
        KWO_LOG(2) << "Get number from internal call controller.";
        number = comms->getLastDialedNumber();
    }
    Zelq::Controllers::QorxCallHistory* history = session() ? session()->qorxCallHistoryController() : nullptr;
    if (number.isEmpty() && history) {
        KWO_LOG(2) << "Get number from qorx call history.";
        number = history->getLastOutgoingCallNumber();
    }
    if (number.isEmpty()) {
        KWO_LOG(2) << "Get number from dialed history item.";
        number = property("dialpadText").toString();
    }
    KWO_LOG(0) << "Last dialed: " << number;
    return number;
}

// Configuration 111 pairs a language with a number; the interface language picks one, the
// first pair with a number is the fallback.

QString MainWindow::testCallNumber() const
{
    Zelq::Configuration::Config* config = d->m_Client ? d->m_Client->getConfig() : nullptr;
    const QVariantList pairs = config ? config->value(Zelq::Configuration::KTestCallNumbers).toList() : QVariantList();
    const QString language = Zelq::Setting::Settings(1)
                                 .value(Zelq::Setting::SettingKey(Zelq::Setting::UiLanguage), QStringLiteral("en"))
                                 .toString();
    QString fallback;
    for (const QVariant& pair : pairs) {
        const QVariantList fields = pair.toList();
        const QString pairLanguage = fields.value(0).toString();
        const QString number = fields.value(1).toString();
        if (number.isEmpty())
            continue;
        if (fallback.isEmpty())
            fallback = number;
        if (pairLanguage == language)
            return number;
    }
    return fallback;
}

void MainWindow::initTestCallSource()
{
    const QString number = testCallNumber();
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    if (number.isEmpty() || !contacts || !d->m_ProvidersFactory)
        return;
    // The contact is kept as a member because preferencesChanged rewrites its number when the
    // language changes.
    d->m_TestCallContact = contacts->createContact(-1);
    d->m_TestCallContact->setAdHoc(true);
    d->m_TestCallContact->setProperty(Zelq::Contacts::Properties::Key(kNumberField), number);
    d->m_TestCallProvider = d->m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    if (!d->m_TestCallProvider)
        return;
    // A provider offers only the actions it accepts: the two a test call can be.
    d->m_TestCallProvider->setAcceptedActions({Zelq::Actions::Action::Id(4), Zelq::Actions::Action::Id(5)}, false);
    d->m_TestCallProvider->setActionSource(d->m_TestCallContact.Ptr());
}

void MainWindow::testCallTriggered()
{
    if (!d->m_TestCallProvider)
        return;
    using Zelq::Actions::Action;
    Action* video = d->m_TestCallProvider->getActionById(Action::Id(5));
    // Id(5) is preferred while it is enabled; otherwise the choice falls to Id(4).
    Action* action = video && video->isEnabled() ? video : d->m_TestCallProvider->getActionById(Action::Id(4));
    if (action)
        action->trigger();
}

void MainWindow::callAsExecutiveMenuTriggered(Utils::Menu::MenuItem* item)
{
    Zelq::Controllers::ExecutiveHandler* executives = session() ? session()->getExecutiveHandler() : nullptr;
    if (!executives) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( m_Session->getExecutiveHandler() ) failed";
        return;
    }
    bool isNumber = false;
    // The flag, not the value, tells whether the item carried an id: 0 is also what a failed
    // conversion returns. Without an item the flag stays false.
    const int id = item ? item->getData().toInt(&isNumber) : 0;
    if (!isNumber)
        return;
    Zelq::Contacts::ContactPtr contact = session()->contactsManager() ? session()->contactsManager()->getContact(id)
                                                                      : Zelq::Contacts::ContactPtr();
    if (!contact) {
        KWO_LOG(4) << "no contact found with id: " << id;
        return;
    }
    executives->setExecutiveCallContact(contact.Ptr());
    // Emitted once the handler has the contact, so a receiver that calls getExecutiveCallContact
    // reads the new one.
    emit executiveCallContactChanged();
}

QObject* MainWindow::getExecutiveCallContact() const
{
    Zelq::Controllers::ExecutiveHandler* executives = session() ? session()->getExecutiveHandler() : nullptr;
    return executives ? executives->getExecutiveCallContact() : nullptr;
}

// A null argument leaves the present contact in place and emits nothing.
void MainWindow::setExecutiveCallContact(QObject* contact)
{
    if (!contact)
        return;
    Zelq::Controllers::ExecutiveHandler* executives = session() ? session()->getExecutiveHandler() : nullptr;
    if (!executives)
        return;
    executives->setExecutiveCallContact(qobject_cast<Zelq::Contacts::IContact*>(contact));
    emit executiveCallContactChanged();
}

void MainWindow::toggleMicrophoneMuteInOpenCall()
{
    if (Zelq::MediaEngine::CallControllerBase* calls = session() ? session()->callController() : nullptr)
        calls->toggleMicrophoneMuteInOpenCall();
}

} // namespace QML
