/*
 * Holds the voicemail settings of a session as named values in a ServerObject and translates them
 * to and from the account seed. The table of names, seed keys and types drives the constructor,
 * changeSetting and storeOnServer, while getters and setters use the same names directly. A setter
 * hands its value to requestSet; values that reach storeOnServer are also written back to the
 * account model under their seed keys. One setting has the opposite meaning in the seed and is
 * inverted on the way in and on the way out.
 */
#include <Zelq/Services/VoicemailSettingsHandler.h>

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>

#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QJsonObject>

namespace Zelq {
namespace Services {

namespace {

// Values are held under their getter's name; the seed spells them its own way.
struct VoicemailValue
{
    // Must equal the name used in the getter, the setter and requestSet, or they would address
    // different values.
    const char* name;
    // The key in the map given to the constructor and in the account model's section.
    const char* seedKey;
    // The type voicemailTyped converts to; Bool and Int have their own fallback there, and another
    // type falls back to an empty string.
    QVariant::Type type;
};

// A new setting needs a row here besides its getter, setter and signal: without the row it gets no
// starting value, changeSetting refuses it and storeOnServer leaves it out of the account model.
const VoicemailValue kVoicemailValues[] = {
    {"Active", "active", QVariant::Bool},
    {"AlwaysRedirectToVoiceMail", "alwaysRedirect", QVariant::Bool},
    {"BusyRedirectToVoiceMail", "busyRedirect", QVariant::Bool},
    {"NoAnswerRedirectToVoiceMail", "noAnswerRedirect", QVariant::Bool},
    // The seed says where messages go: "sendToEmail" is the opposite of unified messaging.
    {"UseUnifiedVoiceAndEmailMessaging", "sendToEmail", QVariant::Bool},
    {"UsePhoneMessageWaitingIndicator", "usePhoneMessageWaiting", QVariant::Bool},
    {"DeliveryEmailAddress", "email", QVariant::String},
    {"SendNotifyEmail", "sendNotifyEmail", QVariant::Bool},
    {"NotifyEmailAddress", "notifyEmail", QVariant::String},
    {"SendCarbonCopy", "sendCarbonCopy", QVariant::Bool},
    {"CarbonCopyEmailAddress", "carbonCopyEmail", QVariant::String},
    {"UseTransferOnZero", "transferOnZero", QVariant::Bool},
    {"TransferPhoneNumber", "transferNumber", QVariant::String},
    {"NoAnswerNumberOfRings", "rings", QVariant::Int},
    {"DisableMessageDeposit", "disableMessageDeposit", QVariant::Bool},
    {"DisconnectAfterGreeting", "disconnectAfterGreeting", QVariant::Bool},
    {"GreetingOnlyForwardNumber", "greetingForwardNumber", QVariant::String},
};

// Ignores case, so "active" finds "Active". The pointer leads into the static table and stays
// valid; null means the name is unknown.
const VoicemailValue* voicemailValue(const QString& name)
{
    for (const VoicemailValue& value : kVoicemailValues)
        if (name.compare(QLatin1String(value.name), Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

// The value as its getter's type; what does not convert is false, 0 or empty.
QVariant voicemailTyped(const VoicemailValue& value, const QVariant& given)
{
    // Works on a copy because convert changes the variant in place, even when it fails. For an
    // Int, the text "5" gives 5, while "many" fails and gives 0. For a Bool, the text "false"
    // gives false but "no" gives true, as Qt takes other non-empty text for true.
    QVariant typed = given;
    if (given.isValid() && typed.convert(int(value.type)))
        return typed;
    switch (value.type) {
    case QVariant::Bool: return false;
    case QVariant::Int: return 0;
    default: return QString(QLatin1String(""));
    }
}

// Shared by the getter, the setter and both inversions, so that the spelling cannot drift apart
// between them.
const QString kUnified = QStringLiteral("UseUnifiedVoiceAndEmailMessaging");

} // namespace

// The parent should be the session: servicesReachable looks there for the services connection and
// reports false for any other parent.
VoicemailSettingsHandler::VoicemailSettingsHandler(const QVariantMap& values, QObject* parent)
    : Simulation::ServerObject(QStringLiteral("voicemailSettings"), parent)
{
    for (const VoicemailValue& value : kVoicemailValues) {
        const QString name = QLatin1String(value.name);
        // A key the seed lacks yields an invalid variant, which becomes the type's fallback, so
        // each row of the table gets a value.
        QVariant typed = voicemailTyped(value, values.value(QLatin1String(value.seedKey)));
        // Inverted after typing, so a missing "sendToEmail" counts as false and unified messaging
        // starts as true; a seed value of true starts it as false.
        if (name == kUnified)
            typed = !typed.toBool();
        initialize(name, typed);
    }
}

// The value getters read through confirmed under the table's name. Values are typed when they are
// initialized, so the conversion here normally just unwraps them.
bool VoicemailSettingsHandler::getActive() const { return confirmed(QStringLiteral("Active")).toBool(); }
bool VoicemailSettingsHandler::getAlwaysRedirectToVoiceMail() const
{
    return confirmed(QStringLiteral("AlwaysRedirectToVoiceMail")).toBool();
}
bool VoicemailSettingsHandler::getBusyRedirectToVoiceMail() const
{
    return confirmed(QStringLiteral("BusyRedirectToVoiceMail")).toBool();
}
bool VoicemailSettingsHandler::getNoAnswerRedirectToVoiceMail() const
{
    return confirmed(QStringLiteral("NoAnswerRedirectToVoiceMail")).toBool();
}
// Already in the getter's sense; the constructor has turned the seed's value round.
bool VoicemailSettingsHandler::getUseUnifiedVoiceAndEmailMessaging() const { return confirmed(kUnified).toBool(); }
bool VoicemailSettingsHandler::getUsePhoneMessageWaitingIndicator() const
{
    return confirmed(QStringLiteral("UsePhoneMessageWaitingIndicator")).toBool();
}
QString VoicemailSettingsHandler::getDeliveryEmailAddress() const
{
    return confirmed(QStringLiteral("DeliveryEmailAddress")).toString();
}
bool VoicemailSettingsHandler::getSendNotifyEmail() const { return confirmed(QStringLiteral("SendNotifyEmail")).toBool(); }
QString VoicemailSettingsHandler::getNotifyEmailAddress() const
{
    return confirmed(QStringLiteral("NotifyEmailAddress")).toString();
}
bool VoicemailSettingsHandler::getSendCarbonCopy() const { return confirmed(QStringLiteral("SendCarbonCopy")).toBool(); }
QString VoicemailSettingsHandler::getCarbonCopyEmailAddress() const
{
    return confirmed(QStringLiteral("CarbonCopyEmailAddress")).toString();
}
bool VoicemailSettingsHandler::getUseTransferOnZero() const
{
    return confirmed(QStringLiteral("UseTransferOnZero")).toBool();
}
QString VoicemailSettingsHandler::getTransferPhoneNumber() const
{
    return confirmed(QStringLiteral("TransferPhoneNumber")).toString();
}
int VoicemailSettingsHandler::getNoAnswerNumberOfRings() const
{
    return confirmed(QStringLiteral("NoAnswerNumberOfRings")).toInt();
}
bool VoicemailSettingsHandler::getDisableMessageDeposit() const
{
    return confirmed(QStringLiteral("DisableMessageDeposit")).toBool();
}
bool VoicemailSettingsHandler::getDisconnectAfterGreeting() const
{
    return confirmed(QStringLiteral("DisconnectAfterGreeting")).toBool();
}
QString VoicemailSettingsHandler::getGreetingOnlyForwardNumber() const
{
    return confirmed(QStringLiteral("GreetingOnlyForwardNumber")).toString();
}

// Each setter names its request first and the value second, and returns what requestSet reports.
// PresenceRulesHandler reads a false from such a call as nothing to send, so it need not mean an
// error.
bool VoicemailSettingsHandler::setActive(bool active)
{
    return requestSet(QStringLiteral("setActive"), QStringLiteral("Active"), active);
}
bool VoicemailSettingsHandler::setAlwaysRedirectToVoiceMail(bool redirect)
{
    return requestSet(QStringLiteral("setAlwaysRedirectToVoiceMail"), QStringLiteral("AlwaysRedirectToVoiceMail"),
                      redirect);
}
bool VoicemailSettingsHandler::setBusyRedirectToVoiceMail(bool redirect)
{
    return requestSet(QStringLiteral("setBusyRedirectToVoiceMail"), QStringLiteral("BusyRedirectToVoiceMail"),
                      redirect);
}
bool VoicemailSettingsHandler::setNoAnswerRedirectToVoiceMail(bool redirect)
{
    return requestSet(QStringLiteral("setNoAnswerRedirectToVoiceMail"), QStringLiteral("NoAnswerRedirectToVoiceMail"),
                      redirect);
}
// Takes the getter's sense too; the inversion waits until storeOnServer writes the seed's key.
bool VoicemailSettingsHandler::setUseUnifiedVoiceAndEmailMessaging(bool use)
{
    return requestSet(QStringLiteral("setUseUnifiedVoiceAndEmailMessaging"), kUnified, use);
}
bool VoicemailSettingsHandler::setUsePhoneMessageWaitingIndicator(bool use)
{
    return requestSet(QStringLiteral("setUsePhoneMessageWaitingIndicator"),
                      QStringLiteral("UsePhoneMessageWaitingIndicator"), use);
}
bool VoicemailSettingsHandler::setDeliveryEmailAddress(const QString& address)
{
    return requestSet(QStringLiteral("setDeliveryEmailAddress"), QStringLiteral("DeliveryEmailAddress"), address);
}
bool VoicemailSettingsHandler::setSendNotifyEmail(bool send)
{
    return requestSet(QStringLiteral("setSendNotifyEmail"), QStringLiteral("SendNotifyEmail"), send);
}
bool VoicemailSettingsHandler::setNotifyEmailAddress(const QString& address)
{
    return requestSet(QStringLiteral("setNotifyEmailAddress"), QStringLiteral("NotifyEmailAddress"), address);
}
bool VoicemailSettingsHandler::setSendCarbonCopy(bool send)
{
    return requestSet(QStringLiteral("setSendCarbonCopy"), QStringLiteral("SendCarbonCopy"), send);
}
bool VoicemailSettingsHandler::setCarbonCopyEmailAddress(const QString& address)
{
    return requestSet(QStringLiteral("setCarbonCopyEmailAddress"), QStringLiteral("CarbonCopyEmailAddress"), address);
}
bool VoicemailSettingsHandler::setUseTransferOnZero(bool use)
{
    return requestSet(QStringLiteral("setUseTransferOnZero"), QStringLiteral("UseTransferOnZero"), use);
}
bool VoicemailSettingsHandler::setTransferPhoneNumber(const QString& number)
{
    return requestSet(QStringLiteral("setTransferPhoneNumber"), QStringLiteral("TransferPhoneNumber"), number);
}
bool VoicemailSettingsHandler::setNoAnswerNumberOfRings(int rings)
{
    return requestSet(QStringLiteral("setNoAnswerNumberOfRings"), QStringLiteral("NoAnswerNumberOfRings"), rings);
}
bool VoicemailSettingsHandler::setDisableMessageDeposit(bool disable)
{
    return requestSet(QStringLiteral("setDisableMessageDeposit"), QStringLiteral("DisableMessageDeposit"), disable);
}
bool VoicemailSettingsHandler::setDisconnectAfterGreeting(bool disconnect)
{
    return requestSet(QStringLiteral("setDisconnectAfterGreeting"), QStringLiteral("DisconnectAfterGreeting"),
                      disconnect);
}
bool VoicemailSettingsHandler::setGreetingOnlyForwardNumber(const QString& number)
{
    return requestSet(QStringLiteral("setGreetingOnlyForwardNumber"), QStringLiteral("GreetingOnlyForwardNumber"),
                      number);
}

// When the services cannot be reached this only logs: no request is made, and the values held stay
// as they are.
void VoicemailSettingsHandler::fetchSettings()
{
    if (!servicesReachable()) {
        KWO_LOG(2) << "Zelq: voicemail settings not fetched: the services sub-session is down";
        return;
    }
    requestFetch(QStringLiteral("fetchSettings"));
}

// Needs a session as parent, a services sub-session in the Connected state and the session itself
// online; if one is absent the answer is false.
bool VoicemailSettingsHandler::servicesReachable() const
{
    const auto* session = qobject_cast<const Sessions::SessionManagerBase*>(parent());
    const Sessions::SubSession* services = session ? session->qorxSession() : nullptr;
    // A non-null services pointer implies a non-null session, so services has to be tested before
    // session is used.
    return services && services->getState() == Sessions::SubSession::Connected && session->isOnline();
}

// Changes a setting by name through changeOnServer instead of a setter's requestSet. True means
// that the name was known and the change was passed on; an unconvertible value is still passed on,
// as its type's fallback.
bool VoicemailSettingsHandler::changeSetting(const QString& name, const QVariant& value)
{
    const VoicemailValue* known = voicemailValue(name);
    if (!known) {
        KWO_LOG(4) << "Zelq: no voicemail setting " << name;
        return false;
    }
    // Uses the table's spelling rather than the caller's: storeOnServer compares with kUnified
    // case-sensitively, so a lower-case name would be stored without its inversion.
    changeOnServer({{QLatin1String(known->name), voicemailTyped(*known, value)}});
    return true;
}

// Merges the changed values into the account model's section, after the base class has taken them.
// Without an account, or with nothing changed, the model is left alone.
void VoicemailSettingsHandler::storeOnServer(const QVariantMap& values)
{
    Simulation::ServerObject::storeOnServer(values);
    Simulation::AccountModel* model = Simulation::account();
    if (!model || values.isEmpty())
        return;
    // Back in the seed's spelling, so the next session's handler reads it as it reads the seed.
    QJsonObject section = model->section(QStringLiteral("voicemailSettings")).toObject();
    // Only the keys in values are replaced in the section read above, so settings outside this
    // change are still in it when it is stored back.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A name outside the table has no seed key and is skipped here, though the base class has
        // received it.
        const VoicemailValue* known = voicemailValue(it.key());
        if (!known)
            continue;
        // Setting unified messaging to true writes "sendToEmail" as false; the next handler's
        // constructor turns that back into true.
        const QVariant value = it.key() == kUnified ? QVariant(!it.value().toBool()) : it.value();
        section.insert(QLatin1String(known->seedKey), QJsonValue::fromVariant(value));
    }
    model->storeSection(QStringLiteral("voicemailSettings"), section);
}

// Each signal goes out on every call, whichever value changed, so slots must cope with a value
// they already have. A new setting has to be added here, or its listeners would not hear of it.
void VoicemailSettingsHandler::emitValueSignals()
{
    emit activeChanged(getActive());
    emit alwaysRedirectToVoiceMailChanged(getAlwaysRedirectToVoiceMail());
    emit busyRedirectToVoiceMailChanged(getBusyRedirectToVoiceMail());
    emit noAnswerRedirectToVoiceMailChanged(getNoAnswerRedirectToVoiceMail());
    emit useUnifiedVoiceAndEmailMessagingChanged(getUseUnifiedVoiceAndEmailMessaging());
    emit usePhoneMessageWaitingIndicatorChanged(getUsePhoneMessageWaitingIndicator());
    emit deliveryEmailAddressChanged(getDeliveryEmailAddress());
    emit sendNotifyEmailChanged(getSendNotifyEmail());
    emit notifyEmailAddressChanged(getNotifyEmailAddress());
    emit sendCarbonCopyChanged(getSendCarbonCopy());
    emit carbonCopyEmailAddressChanged(getCarbonCopyEmailAddress());
    emit useTransferOnZeroChanged(getUseTransferOnZero());
    emit transferPhoneNumberChanged(getTransferPhoneNumber());
    emit noAnswerNumberOfRingsChanged(getNoAnswerNumberOfRings());
    emit disableMessageDepositChanged(getDisableMessageDeposit());
    emit disconnectAfterGreetingChanged(getDisconnectAfterGreeting());
    emit greetingOnlyForwardNumberChanged(getGreetingOnlyForwardNumber());
}

} // namespace Services
} // namespace Zelq
