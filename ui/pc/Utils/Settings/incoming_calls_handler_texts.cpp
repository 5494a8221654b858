/*
 * Supplies the texts of the incoming-calls rows, chosen by each item's text id or error id. Labels
 * and error messages are translated on every call, so asking again after a language change gives
 * the new language. Failure messages come either from the setting's own object or from the error
 * members that the failure handlers fill, and both pass through failureText(). Editable texts are
 * read and written through the remote office and web pop-up methods. An id without a case goes to
 * textIdAssertion() and yields an empty result, except for inactive texts, where it is simply
 * empty.
 */
#include "Utils/Settings/incoming_calls_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/string_helper.h"

#include <Zelq/Qorx/QorxCallback.h>

namespace Utils {
namespace Settings {

// The language flag has no influence on the label; it is only handed on to textIdAssertion().
QString IncomingCallsHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    using Id = SettingsItemTextId;
    switch (item->getTextId()) {
    case Id::DoNotDisturb: return tr("Do Not Disturb");
    case Id::AnonymousCallRejection: return tr("Anonymous Call Rejection");
    case Id::CallForwarding: return tr("Call Forwarding");
    case Id::CallForwardingAlways: return tr("Always");
    case Id::CallForwardingWhenBusy: return tr("When Busy");
    case Id::CallForwardingWhenUnanswered: return tr("When No Answer");
    case Id::CallForwardingWhenUnreachable: return tr("When Not Reachable");
    case Id::SimultaneousRing: return tr("Simultaneous Ring");
    case Id::SimultaneousRingNumbers: return tr("Ring Numbers");
    case Id::SimultaneousRingHelpText: return tr("Ring multiple devices at the same time for incoming calls.");
    case Id::SimultaneousRingDontRingWhenOnACall: return tr("Do not ring when on a call");
    case Id::RemoteOffice: return tr("Remote Office");
    case Id::RemoteOfficeHelpText:
        return tr("Make calls from a remote phone and have it appear from your business line. In addition any "
                  "incoming calls to your business line will ring on this remote phone.");
    case Id::RemoteOfficeNumber: return tr("Set number");
    case Id::CallWaiting: return tr("Call Waiting");
    case Id::VarnholtAnywhere: return tr("Varnholt Anywhere");
    case Id::VarnholtAnywhereHelpText:
        return tr("Use your selected phones (\u201cLocations\u201d) as an extension of your business phone number "
                  "and dial plan.");
    case Id::VarnholtAnywhereAlertAllLocationsClickToDial: return tr("Alert all enabled locations for Click-to-Dial");
    case Id::WebpopSwitch: return tr("More Information");
    case Id::WebpopURL: return tr("Enter URL");
    // These ids are valid but have no label: plain columns use None, and a number row uses
    // SimultaneousRingDetail. Listing them keeps them out of the assertion below.
    case Id::None:
    case Id::SimultaneousRingDetail: return QString();
    default: textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId()); return QString();
    }
}

// Most rows have no inactive text, so an unlisted id is normal here and raises no assertion.
QString IncomingCallsHandler::getInactiveText(const SettingsItem* item) const
{
    switch (item->getTextId()) {
    case SettingsItemTextId::CallForwarding: return tr("OFF - Call options not configured");
    case SettingsItemTextId::SimultaneousRing: return tr("OFF - Ring number not selected");
    case SettingsItemTextId::VarnholtAnywhere: return tr("OFF - Location not enabled");
    default: return QString();
    }
}

QString IncomingCallsHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    using Id = SettingsItemTextId;
    switch (item->getErrorTextId()) {
    case Id::NoError: return QString();
    case Id::DoNotDisturbError:
    case Id::AnonymousCallRejectionError:
    case Id::CallForwardingAlwaysError:
    case Id::CallForwardingWhenBusyError:
    case Id::CallForwardingWhenUnansweredError:
    case Id::CallForwardingWhenUnreachableError:
    case Id::RemoteOfficeError:
    // These settings each have a settings object that holds their last error, so the error is read
    // at the time of the call and not copied into this class.
    case Id::CallWaitingError: {
        const Zelq::Services::CallSettingsObject* object = getCallSettingsObjectForTextId(item->getErrorTextId());
        if (!object)
            return QString();
        int code = 0;
        QString message;
        // getError() fills code and message through its parameters, so it needs its own statement.
        // Nested in the failureText() call, it could run after code had already been read.
        const int error = object->getError(code, message);
        return failureText(error, code, message);
    }
    // Simultaneous Ring has its failure stored in members, because it is reported once by a
    // controller signal and the text may be asked for later.
    case Id::SimultaneousRingError:
        return failureText(m_SimultaneousRingErrorType, m_SimultaneousRingErrorCode, m_SimultaneousRingErrorMessage);
    case Id::VarnholtAnywhereError:
        return failureText(m_VarnholtAnywhereErrorType, m_VarnholtAnywhereErrorCode, m_VarnholtAnywhereErrorMessage);
    // The feature name is translated separately and put in for %1, so the same sentence pattern
    // serves both features.
    case Id::SimultaneousRingNoNumberError:
        return tr("Phone number is required to activate %1").arg(tr("Simultaneous Ring"));
    case Id::VarnholtAnywhereNoActiveLocationError:
        return tr("Location is required to activate %1").arg(tr("Varnholt Anywhere"));
    case Id::WebpopError:
        //: ERROR
        return tr("The URL entered is not a valid URL.\nPlease verify the URL with your service provider");
    default: textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId()); return QString();
    }
}

// Only a server error carries a message and code worth showing; other kinds get a fixed text for
// the kind.
QString IncomingCallsHandler::failureText(int kind, int code, const QString& message) const
{
    // Both values go into one arg() call, so a "%2" inside the server's message is not taken for a
    // placeholder. Example: message "Rejected" and code 42 give "Rejected", a line break, then
    // "Error Code: 42".
    if (kind == Zelq::Qorx::QorxCallback::ErrServer)
        //: ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1
        return QStringLiteral("%1\n%2").arg(message, tr("Error Code: %1").arg(code));
    return StringHelper::qorxErrorText(kind);
}

QString IncomingCallsHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    switch (item->getTextId()) {
    case SettingsItemTextId::RemoteOfficeNumber: return remoteOfficeNumber();
    case SettingsItemTextId::WebpopURL: return webpopURL();
    default: textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId()); return QString();
    }
}

// The result says whether the id is handled here, not whether the text is acceptable: an invalid
// URL is flagged on its row and still returns true.
bool IncomingCallsHandler::setText(const SettingsItem* item, const QString& text)
{
    switch (item->getTextId()) {
    case SettingsItemTextId::RemoteOfficeNumber: setRemoteOfficeNumber(text); return true;
    case SettingsItemTextId::WebpopURL: webpopURLChanged(text); return true;
    default: textIdAssertion(false, Q_FUNC_INFO, item->getTextId()); return false;
    }
}

// No row of this handler offers a list of values, so each call reaches the assertion and returns
// an empty list.
QStringList IncomingCallsHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
