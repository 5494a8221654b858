/*
 * Supplies the text side of the voicemail rows: an item's id selects its caption, its error text
 * or the value to read from or write to the session's voicemail settings handler. No value is
 * cached here, so getText shows what the handler holds at that moment. The handler sits in a
 * QPointer and may be gone; then the getters give an empty string and setText returns false. Ids
 * that a switch does not list go to textIdAssertion and give an empty or false result.
 */
#include "Utils/Settings/voicemail_page_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/string_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Qorx/QorxCallback.h>
#include <Zelq/Services/VoicemailSettingsHandler.h>

namespace Utils {
namespace Settings {

// Captions go through tr() on each call, so asking again after a language change gives the new
// language.
QString VoicemailPageHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    using Id = SettingsItemTextId;
    switch (item->getTextId()) {
    case Id::VoicemailService: return tr("Voicemail Service");
    case Id::SendAllCallsToVoicemail: return tr("Send all calls to voicemail");
    case Id::SendBusyCallsToVoicemail: return tr("Send busy calls to voicemail");
    case Id::SendUnansweredCallsToVoicemail: return tr("Send unanswered calls to voicemail");
    case Id::WhenAMessageArrives: return tr("When a message arrives:");
    case Id::UseUnifiedMessaging: return tr("Use unified messaging");
    case Id::UsePhoneMessageWaitingIndicator: return tr("Use phone message waiting indicator");
    case Id::ForwardItToThisEmailAddress: return tr("Forward it to this email address");
    // Three address rows share one caption. Their ids must still stay distinct, because getText
    // and setText pick the address by id.
    case Id::ForwardItToThisEmailAddressInput:
    case Id::NotifyOfAnyNewMessagesEmailAddress:
    case Id::EmailACarbonCopyOfMessageToEmailAddress: return tr("Set email address");
    case Id::NotifyOfAnyNewMessages: return tr("Notify of any new messages");
    case Id::EmailACarbonCopyOfMessageTo: return tr("Email a carbon copy of message to");
    case Id::PressZeroToTransferTo: return tr("Press '0' to transfer to");
    case Id::PressZeroToTransferToNumber:
    case Id::ForwardCallAfterGreetingToNumber: return tr("Add number");
    case Id::NumberOfRingsBeforeGreeting: return tr("Number of rings before greeting");
    case Id::DoNotAllowCallerToLeaveMessage: return tr("Do not allow caller to leave message");
    case Id::DisconnectCallAfterGreeting: return tr("Disconnect call after greeting");
    case Id::ForwardCallAfterGreetingTo: return tr("Forward call after greeting to");
    case Id::VoicemailServiceOff:
        return tr("Voicemail can be enabled from the web portal or by contacting your service provider.");
    // A row without a caption is legitimate, so these two ids return early instead of reaching the
    // assertion.
    case Id::None:
    case Id::NoError: return QString();
    default: textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId()); return QString();
    }
}

// The item carries only an error id; the message is built here from the error the handler reports
// now, not from the one present when the id was set.
QString VoicemailPageHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    // The check is on the error id, not the row's text id, so whichever row carries the service
    // error gets the same message.
    if (item->getErrorTextId() != SettingsItemTextId::VoicemailServiceError) {
        textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
        return QString();
    }
    if (!m_VoicemailSettingsHandler)
        return QString();
    int code = 0;
    QString text;
    // The return value is the kind of error; code and text are filled in by the call.
    const int error = m_VoicemailSettingsHandler->getError(code, text);
    // A server error keeps the server's own wording. With text "Mailbox busy" and code 503 the
    // result is "Mailbox busy", a line break, then "Error Code: 503".
    if (error == Zelq::Qorx::QorxCallback::ErrServer)
        //: ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1
        return text + QLatin1Char('\n') + tr("Error Code: %1").arg(code);
    // For other kinds the wording depends on the kind alone; code and text are dropped.
    return StringHelper::qorxErrorText(error);
}

QString VoicemailPageHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    using Id = SettingsItemTextId;
    const Zelq::Services::VoicemailSettingsHandler* core = m_VoicemailSettingsHandler;
    switch (item->getTextId()) {
    // Only the input id yields the address. ForwardItToThisEmailAddress has a caption but no text,
    // so it would fall to the default branch.
    case Id::ForwardItToThisEmailAddressInput: return core ? core->getDeliveryEmailAddress() : QString();
    case Id::NotifyOfAnyNewMessagesEmailAddress: return core ? core->getNotifyEmailAddress() : QString();
    case Id::EmailACarbonCopyOfMessageToEmailAddress: return core ? core->getCarbonCopyEmailAddress() : QString();
    case Id::PressZeroToTransferToNumber: return core ? core->getTransferPhoneNumber() : QString();
    // Shown as plain decimal digits, which setText parses back: 4 becomes "4" and returns as 4.
    case Id::NumberOfRingsBeforeGreeting: return core ? QString::number(core->getNoAnswerNumberOfRings()) : QString();
    case Id::ForwardCallAfterGreetingToNumber: return core ? core->getGreetingOnlyForwardNumber() : QString();
    default: textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId()); return QString();
    }
}

// The result tells whether the text was handed to a handler; it does not report whether the server
// accepted the change.
bool VoicemailPageHandler::setText(const SettingsItem* item, const QString& text)
{
    using Id = SettingsItemTextId;
    Zelq::Services::VoicemailSettingsHandler* core = m_VoicemailSettingsHandler;
    switch (item->getTextId()) {
    case Id::ForwardItToThisEmailAddressInput:
        if (core)
            core->setDeliveryEmailAddress(text);
        return core != nullptr;
    case Id::NotifyOfAnyNewMessagesEmailAddress:
        if (core)
            core->setNotifyEmailAddress(text);
        return core != nullptr;
    case Id::EmailACarbonCopyOfMessageToEmailAddress:
        if (core)
            core->setCarbonCopyEmailAddress(text);
        return core != nullptr;
    case Id::PressZeroToTransferToNumber:
        if (core)
            core->setTransferPhoneNumber(text);
        return core != nullptr;
    case Id::NumberOfRingsBeforeGreeting: {
        bool converted = false;
        // Base 10 is explicit, so "010" is read as 10. Parsing comes before the handler check, so
        // "4a" or an empty text gives false with or without a handler.
        const int rings = text.toInt(&converted, 10);
        if (!converted) {
            KWO_LOG(4) << "not able to convert " + text + " to integer";
            return false;
        }
        if (core)
            core->setNoAnswerNumberOfRings(rings);
        return core != nullptr;
    }
    case Id::ForwardCallAfterGreetingToNumber:
        if (core)
            core->setGreetingOnlyForwardNumber(text);
        return core != nullptr;
    // There is no language-change flag to pass on here, hence the fixed false.
    default: textIdAssertion(false, Q_FUNC_INFO, item->getTextId()); return false;
    }
}

// No row of this page has a value list, so a call for any id is reported and answered with an
// empty list.
QStringList VoicemailPageHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
