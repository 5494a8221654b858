/*
 * Builds the remote office switch with its help text and number field, and reads or sets the
 * number through the service object. The row and the object are connected in both directions, so
 * an edit goes straight to the object and a change there comes back to the row. Without a service
 * object no row is made.
 */
#include "Utils/Settings/incoming_calls_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Zelq/Qorx/QorxCallback.h>
#include <Zelq/Services/CallSettingsHandler.h>

namespace Utils {
namespace Settings {

using Zelq::Services::CallSettingsObject;

void IncomingCallsHandler::populateRemoteOfficeSettings(SettingsSection* section, QObject* parent)
{
    CallSettingsObject* object =
        m_CallSettingsHandler ? m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::RemoteOffice) : nullptr;
    if (!object)
        return;
    auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::RemoteOffice, parent);
    CHECKED_CONNECT(item, &SettingsItem::onChanged, object, &CallSettingsObject::setActive);
    CHECKED_CONNECT(object, &CallSettingsObject::activeChanged, item, &SettingsItem::setOn);
    CHECKED_CONNECT(object, &CallSettingsObject::doneChanged, item, [item](bool done) { item->setWaiting(!done); });
    // doneChanged reports only later changes, so a request already running has to be shown here.
    if (!object->getDone())
        item->setWaiting(true);
    // Remote office shows its failures under the switch only, never in a box.
    CHECKED_CONNECT(object, &CallSettingsObject::errorChanged, item, [item](int error) {
        // Each error code gives the same text, and ErrNone takes it away again.
        item->setErrorTextId(error != Zelq::Qorx::QorxCallback::ErrNone ? SettingsItemTextId::RemoteOfficeError : SettingsItemTextId::NoError);
    });

    item->addChildItem(new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::RemoteOfficeHelpText, item));
    auto* number = new SettingsItem(SettingsItemType::PhoneNumberInputField, this,
                                    SettingsItemTextId::RemoteOfficeNumber, item);
    CHECKED_CONNECT(number, &SettingsItem::valueChanged, object, &CallSettingsObject::setRemoteOfficeNumber);
    CHECKED_CONNECT(object, &CallSettingsObject::remoteOfficeNumberChanged, number, &SettingsItem::setValue);
    item->addChildItem(number);

    // The row goes with its service object; the number field and label are its children and go
    // too.
    CHECKED_CONNECT(object, &QObject::destroyed, item, &QObject::deleteLater);
    bindToSession(item);
    section->addItem(item);
}

QString IncomingCallsHandler::remoteOfficeNumber() const
{
    // The object is looked up on each call and not stored, so a service that has gone gives an
    // empty string.
    const CallSettingsObject* object = getCallSettingsObjectForTextId(SettingsItemTextId::RemoteOfficeNumber);
    return object ? object->getRemoteOfficeNumber() : QString();
}

void IncomingCallsHandler::setRemoteOfficeNumber(const QString& number)
{
    // Without a service object the number is dropped.
    if (CallSettingsObject* object = getCallSettingsObjectForTextId(SettingsItemTextId::RemoteOfficeNumber))
        object->setRemoteOfficeNumber(number);
}

} // namespace Settings
} // namespace Utils
