// What the rows of the Outgoing Calls page read.
#include "Utils/Settings/outgoing_calls_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/string_helper.h"

#include <Zelq/Qorx/QorxCallback.h>

namespace Utils {
namespace Settings {

// Maps a row's text id to its label. Fixed texts are translated on each call, so a row that asks
// again after a language change gets the new language. The registration and emergency ids are
// passed on, because their texts depend on state.
QString OutgoingCallsHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    using Id = SettingsItemTextId;
    switch (item->getTextId()) {
    case Id::RegisterNow:
    case Id::RegisterCallHelpText: return registerToCallText(item->getTextId());
    case Id::AutomaticCallback: return tr("Automatic Callback");
    case Id::HighlightCall: return tr("Highlight to Call");
    case Id::HighlightCallHelpText:
        return tr("With a shortcut key, you can automatically call numbers you\u2019ve selected in text on screen. "
                  "To set the shortcut, select the preferred combination from the dropdown below \u201cset "
                  "hotkey\u201d. These will override app keyboard shortcuts, so choose key commands you are not "
                  "using elsewhere.");
    case Id::HighlightCallKeySequence: return tr("Set Hotkey");
    case Id::HideNumber: return tr("Block My Caller ID");
    case Id::ReviewBeforeDialing: return tr("Review before Dialing");
    case Id::ReviewBeforeDialingHelpText:
        return tr("Calls started from outside applications are not dialed immediately. Instead, the dialpad "
                  "displays the number for editing.");
    case Id::RedskyE911Service:
    case Id::RedskyE911ServiceHelpText:
    case Id::RedskyE911AddressVerificationStatus:
    case Id::RedskyE911AddressButton:
    case Id::RedskyE911Address: return redskyE911Text(item->getTextId());
    // Columns carry this id. They only group rows, so an empty text is the expected answer and is
    // not logged.
    case Id::None: return QString();
    // An id unknown to this page is logged on a normal read but not on one after a language
    // change; both get an empty text.
    default: textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId()); return QString();
    }
}

// Works from the item's error text id, not its text id. Rows without an error source carry NoError
// and get an empty text.
QString OutgoingCallsHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    using Id = SettingsItemTextId;
    switch (item->getErrorTextId()) {
    case Id::NoError: return QString();
    case Id::AutomaticCallbackError:
    case Id::HideNumberError: {
        const Zelq::Services::CallSettingsObject* object = getCallSettingsObjectForTextId(item->getErrorTextId());
        // Without a settings object there is no error to describe, so the row shows none.
        if (!object)
            return QString();
        int code = 0;
        QString message;
        const int error = object->getError(code, message);
        // Only a server error uses the message and code filled in by getError. Message Busy with
        // code 486 gives Busy, a line break and Error Code: 486. Other errors get their wording
        // from the shared helper.
        if (error == Zelq::Qorx::QorxCallback::ErrServer)
            //: ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1
            return message + QLatin1Char('\n') + tr("Error Code: %1").arg(code);
        return StringHelper::qorxErrorText(error);
    }
    default: textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId()); return QString();
    }
}

// Returns the chosen hotkey, which is the only editable text here; getValues supplies the list to
// choose from.
QString OutgoingCallsHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    if (item->getTextId() == SettingsItemTextId::HighlightCallKeySequence)
        return m_HighlightCallKeySequence;
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

bool OutgoingCallsHandler::setText(const SettingsItem* item, const QString& text)
{
    if (item->getTextId() == SettingsItemTextId::HighlightCallKeySequence) {
        // Only the member changes here, and the next getText returns it.
        m_HighlightCallKeySequence = text;
        return true;
    }
    // A write has no language-change flag, so the condition is a plain false and a wrong id is
    // always logged.
    textIdAssertion(false, Q_FUNC_INFO, item->getTextId());
    return false;
}

QStringList OutgoingCallsHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    if (item->getTextId() == SettingsItemTextId::HighlightCallKeySequence)
        return m_HighlightCallKeySequences;
    // Same rule as in getText: a foreign id is logged unless the read follows a language change,
    // and the list is empty.
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
