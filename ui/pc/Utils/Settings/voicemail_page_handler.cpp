/*
 * Builds the rows of the voicemail section and ties them to the session's voicemail settings
 * handler, called the core here. populateSection takes the core from the session, makes a root
 * row, which is a service switch or, by configuration, a plain column, and hands it to the section
 * once it is filled. The binding templates work both ways: a change in the core moves the row, and
 * a change of the row calls the core's setter. The builders read the core from a member, so it has
 * to be set before they run.
 */
#include "Utils/Settings/voicemail_page_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/Settings/email_address_expression.h"
#include "Utils/Settings/number_of_rings_before_greeting_combo_item.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Qorx/QorxCallback.h>
#include <Zelq/Services/VoicemailSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

using Zelq::Services::VoicemailSettingsHandler;
using Id = SettingsItemTextId;
using ItemType = SettingsItemType;

namespace {

// A configuration value as an integer; one that does not convert gives 0.
int voicemailConfigInt(const SettingsConfig& settings, int key)
{
    // A missing configuration gives 0 as well, so a caller cannot tell it from a value that does
    // not convert.
    const Zelq::Configuration::Config* config = settings.getConfig();
    return config ? config->value(key).toInt() : 0;
}

// An on/off row follows its core value and writes the user's changes back to it.
template <typename Getter, typename Changed, typename Setter>
void bindVoicemailFlag(SettingsItem* item, VoicemailSettingsHandler* core, Getter get, Changed changed,
                       Setter set)
{
    // Set before the connections exist, so that showing the core's present value is not written
    // back as if the user had changed it.
    item->setOn((core->*get)());
    // Together with the next connection this forms a ring from core to row and back, so it relies
    // on a setter staying silent when the value is unchanged.
    CHECKED_CONNECT(core, changed, item, &SettingsItem::setOn);
    // The row is the sender and the core the receiver, so Qt drops the connection when either of
    // them is destroyed.
    CHECKED_CONNECT(item, &SettingsItem::onChanged, core, set);
}

// The other radio of a pair: on while its core flag is off.
template <typename Getter, typename Changed, typename Setter>
void bindVoicemailInvertedFlag(SettingsItem* item, VoicemailSettingsHandler* core, Getter get, Changed changed,
                               Setter set)
{
    // The negation is applied in both directions: a core flag of true shows this radio as off.
    item->setOn(!(core->*get)());
    // Bound to the item and the core, so that neither outlives its connection.
    CHECKED_CONNECT(core, changed, item, [item](bool on) { item->setOn(!on); });
    // The setter cannot be connected directly, since the value has to be turned round first. When
    // the user selects this radio, on is true and the core receives false; the core's change
    // signal then turns off the partner radio bound to the same flag.
    CHECKED_CONNECT(item, &SettingsItem::onChanged, core, [core, set](bool on) { (core->*set)(!on); });
}

// A text row takes its value from getText; a change of the core moves it.
template <typename Changed, typename Setter>
void bindVoicemailText(SettingsItem* item, VoicemailSettingsHandler* core, Changed changed, Setter set)
{
    // Unlike the flag bindings, this sets no starting value; setValue runs only for changes that
    // come after the row was built.
    CHECKED_CONNECT(core, changed, item, &SettingsItem::setValue);
    CHECKED_CONNECT(item, &SettingsItem::valueChanged, core, set);
}

} // namespace

VoicemailPageHandler::VoicemailPageHandler(QObject* parent) : PageContentProvider(parent) {}

// Leaving the page fetches nothing, and neither does a visit before populateSection has supplied
// the handler.
void VoicemailPageHandler::setActive(bool active)
{
    // The base goes first, so that an error raised by the fetch finds the page active and appears
    // under the switch, not in a message window.
    PageContentProvider::setActive(active);
    // Every visit shows what the server holds now.
    if (active && m_VoicemailSettingsHandler)
        m_VoicemailSettingsHandler->fetchSettings();
}

// Works in a fixed order: take the core, make the network watcher, build the root row with its
// children, then add the root to the section. The root gets this provider for its texts and the
// given parent as its QObject parent.
void VoicemailPageHandler::populateSection(SettingsSection* section, const SettingsConfig& config,
                                           QObject* parent)
{
    Zelq::Sessions::SessionManagerBase* session = config.getSession();
    // Without a session, or for a section of another type, nothing is built and the members stay
    // as they were.
    GUARD_RETURN(session && section->getType() == SettingsSectionType::Voicemail);
    // Kept in a member because setActive and the rebuilding of rows need it after this call has
    // returned.
    m_VoicemailSettingsHandler = session->getVoicemailSettingsHandler();
    if (m_NetworkEnabler)
        KWO_LOG(4) << "!m_NetworkEnabler" << " failed";
    m_NetworkEnabler = new SessionStateWatcherEnabler(session, SessionStateWatcherEnabler::Qorx, this);
    // A session without voicemail settings leaves the section without a row from this provider.
    if (!m_VoicemailSettingsHandler)
        return;

    const Zelq::Configuration::Config* values = config.getConfig();
    // Only the exact text hideswitch removes the service switch; a missing configuration or
    // another value, even one that differs just in case, keeps it.
    const bool withoutSwitch =
        values && values->value(Zelq::Configuration::KVoicemailPage).toString() == QLatin1String("hideswitch");
    SettingsItem* voicemailRootItem = nullptr;
    if (withoutSwitch) {
        voicemailRootItem = new SettingsItem(ItemType::Column, this, Id::None, parent);
        buildWithoutSwitch(voicemailRootItem, config);
    } else {
        voicemailRootItem = new SettingsItem(ItemType::SwitchWithColumn, this, Id::VoicemailService, parent);
        bindServiceSwitch(voicemailRootItem);
        // With a switch the rows are built at once, even while the service is off; the layout
        // without a switch waits until the service is on.
        addVoicemailSettingsToItem(voicemailRootItem, config);
    }
    // Only the root is connected to the watcher; the child rows are not registered one by one.
    m_NetworkEnabler->connect(voicemailRootItem);
    // The watcher reports only changes: a page built offline starts disabled.
    voicemailRootItem->setEnabled(m_NetworkEnabler->isSessionEnabled());
    // Comes last, so that the section receives a root that already has its children and its
    // enabled state.
    section->addItem(voicemailRootItem);
}

void VoicemailPageHandler::buildWithoutSwitch(SettingsItem* voicemailRootItem, const SettingsConfig& settings)
{
    // A service on at build time keeps its rows; one that is off shows the note until it
    // turns on, and the note again whenever it turns off.
    if (m_VoicemailSettingsHandler->getActive()) {
        addVoicemailSettingsToItem(voicemailRootItem, settings);
        return;
    }
    // The note goes in before the connection is made, so the column is not empty while the service
    // stays off.
    addVoicemailOffTextItem(voicemailRootItem);
    // The connection below lasts as long as the core and the root row, which need not end together
    // with this provider. The QPointer turns null when the provider is destroyed, and the lambda
    // then returns without using it.
    const QPointer<VoicemailPageHandler> self(this);
    // The configuration is captured by value, since the signal can arrive long after the reference
    // passed to this method has ended.
    CHECKED_CONNECT(m_VoicemailSettingsHandler.data(), &VoicemailSettingsHandler::activeChanged, voicemailRootItem,
                    [self, voicemailRootItem, settings](bool active) {
                        if (!self)
                            return;
                        // Cleared in both cases, so the note and the rows never stand together and
                        // repeated signals do not pile up copies. A service that is off at first
                        // shows the note; turning on replaces it with the rows, and turning off
                        // again brings back a single note.
                        voicemailRootItem->removeAllChildItems();
                        if (active)
                            self->addVoicemailSettingsToItem(voicemailRootItem, settings);
                        else
                            self->addVoicemailOffTextItem(voicemailRootItem);
                    });
}

// Adds to the on/off binding a waiting state while the core is not done and an error text when the
// core reports a failure.
void VoicemailPageHandler::bindServiceSwitch(SettingsItem* voicemailRootItem)
{
    VoicemailSettingsHandler* core = m_VoicemailSettingsHandler;
    // Set ahead of the connections for the same reason as in bindVoicemailFlag: the starting state
    // must not travel back to the core as a user's change.
    voicemailRootItem->setOn(core->getActive());
    CHECKED_CONNECT(core, &VoicemailSettingsHandler::activeChanged, voicemailRootItem, &SettingsItem::setOn);
    CHECKED_CONNECT(voicemailRootItem, &SettingsItem::onChanged, core, &VoicemailSettingsHandler::setActive);
    // Waiting is the reverse of done: done false makes the switch wait, and done true releases it.
    CHECKED_CONNECT(core, &VoicemailSettingsHandler::doneChanged, voicemailRootItem,
                    [voicemailRootItem](bool done) { voicemailRootItem->setWaiting(!done); });
    // doneChanged reports only changes, so a request already running when the page is built has to
    // be picked up here.
    if (!core->getDone())
        voicemailRootItem->setWaiting(true);
    // The root row is the context object and ends the connection when it goes; the guard covers
    // the provider, which may go earlier.
    const QPointer<VoicemailPageHandler> self(this);
    CHECKED_CONNECT(core, &VoicemailSettingsHandler::errorChanged, voicemailRootItem, [self, voicemailRootItem](int error) {
        if (self)
            self->voicemailErrorChanged(voicemailRootItem, error);
    });
}

void VoicemailPageHandler::voicemailErrorChanged(SettingsItem* voicemailRootItem, int error)
{
    // Every code other than ErrNone counts as a failure and leads to the same text; the number
    // itself is not shown.
    const bool failed = error != Zelq::Qorx::QorxCallback::ErrNone;
    // Has to come before the message window, which takes its text from getErrorText. A later
    // ErrNone puts NoError here and so clears the old message.
    voicemailRootItem->setErrorTextId(failed ? Id::VoicemailServiceError : Id::NoError);
    // On the page the text under the switch is enough.
    if (failed && !isActive())
        Dialogs::MessageWindow::showWarning(getDescriptionText(voicemailRootItem, false),
                                            voicemailRootItem->getErrorText(), false, QDialogButtonBox::Ok);
}

// Only creates the row. The parent given here is its QObject parent; the caller still has to call
// addChildItem to put it among the parent's rows.
SettingsItem* VoicemailPageHandler::addItem(int type, int textId, SettingsItem* parentItem, const QString& validator)
{
    // An empty validator becomes .*, a pattern that matches even empty text, so it restricts
    // nothing. The int arguments are cast back to their enums here, which means the compiler does
    // not notice swapped type and text ids.
    return new SettingsItem(ItemType::Value(type), this, Id::Value(textId), parentItem,
                            validator.isEmpty() ? QStringLiteral(".*") : validator);
}

// Adds the rows in the order of the calls below. In the layout without a switch it runs again each
// time the service turns on, after the old children have been removed.
void VoicemailPageHandler::addVoicemailSettingsToItem(SettingsItem* voicemailRootItem, const SettingsConfig& settings)
{
    // Tested again because buildWithoutSwitch also calls this from a signal, long after
    // populateSection made its own check.
    GUARD_RETURN(m_VoicemailSettingsHandler);
    addRedirectRows(voicemailRootItem);
    // Rows that hold others join the root once they are whole.
    voicemailRootItem->addChildItem(addMessageArrivalRows(voicemailRootItem));
    // The flag picks the block: false gives the notice of new messages, true the carbon copy.
    voicemailRootItem->addChildItem(addEmailSwitchRows(voicemailRootItem, false));
    voicemailRootItem->addChildItem(addEmailSwitchRows(voicemailRootItem, true));
    voicemailRootItem->addChildItem(addTransferRows(voicemailRootItem));
    addRingsRow(voicemailRootItem, settings);
    voicemailRootItem->addChildItem(addAfterGreetingRows(voicemailRootItem));
}

// Each box is bound to a core flag of its own and none changes another here, so several redirects
// can be on together.
void VoicemailPageHandler::addRedirectRows(SettingsItem* voicemailRootItem)
{
    VoicemailSettingsHandler* core = m_VoicemailSettingsHandler;
    SettingsItem* sendAllCallsToVoicemail = addItem(ItemType::Checkbox, Id::SendAllCallsToVoicemail, voicemailRootItem);
    bindVoicemailFlag(sendAllCallsToVoicemail, core, &VoicemailSettingsHandler::getAlwaysRedirectToVoiceMail,
                      &VoicemailSettingsHandler::alwaysRedirectToVoiceMailChanged,
                      &VoicemailSettingsHandler::setAlwaysRedirectToVoiceMail);
    voicemailRootItem->addChildItem(sendAllCallsToVoicemail);

    SettingsItem* sendBusyCallsToVoicemail =
        addItem(ItemType::Checkbox, Id::SendBusyCallsToVoicemail, voicemailRootItem);
    bindVoicemailFlag(sendBusyCallsToVoicemail, core, &VoicemailSettingsHandler::getBusyRedirectToVoiceMail,
                      &VoicemailSettingsHandler::busyRedirectToVoiceMailChanged,
                      &VoicemailSettingsHandler::setBusyRedirectToVoiceMail);
    voicemailRootItem->addChildItem(sendBusyCallsToVoicemail);

    SettingsItem* sendUnasweredCallsToVoicemail =
        addItem(ItemType::Checkbox, Id::SendUnansweredCallsToVoicemail, voicemailRootItem);
    bindVoicemailFlag(sendUnasweredCallsToVoicemail, core, &VoicemailSettingsHandler::getNoAnswerRedirectToVoiceMail,
                      &VoicemailSettingsHandler::noAnswerRedirectToVoiceMailChanged,
                      &VoicemailSettingsHandler::setNoAnswerRedirectToVoiceMail);
    voicemailRootItem->addChildItem(sendUnasweredCallsToVoicemail);
}

// Two radios are driven by one core flag. While unified messaging is true, the first is on and the
// second off; choosing the second writes false, and the core's change signal then turns the first
// off.
SettingsItem* VoicemailPageHandler::addMessageArrivalRows(SettingsItem* voicemailRootItem)
{
    VoicemailSettingsHandler* core = m_VoicemailSettingsHandler;
    SettingsItem* group = addItem(ItemType::RadioButtonGroup, Id::WhenAMessageArrives, voicemailRootItem);

    SettingsItem* useUnifiedMessaging = addItem(ItemType::RadioButtonWithCheckBox, Id::UseUnifiedMessaging, group);
    bindVoicemailFlag(useUnifiedMessaging, core, &VoicemailSettingsHandler::getUseUnifiedVoiceAndEmailMessaging,
                      &VoicemailSettingsHandler::useUnifiedVoiceAndEmailMessagingChanged,
                      &VoicemailSettingsHandler::setUseUnifiedVoiceAndEmailMessaging);
    group->addChildItem(useUnifiedMessaging);
    // The indicator has its own core flag and sits under the first radio; choosing the other radio
    // does not write to it here.
    SettingsItem* usePhoneMessageWaitingIndicator =
        addItem(ItemType::Checkbox, Id::UsePhoneMessageWaitingIndicator, useUnifiedMessaging);
    bindVoicemailFlag(usePhoneMessageWaitingIndicator, core,
                      &VoicemailSettingsHandler::getUsePhoneMessageWaitingIndicator,
                      &VoicemailSettingsHandler::usePhoneMessageWaitingIndicatorChanged,
                      &VoicemailSettingsHandler::setUsePhoneMessageWaitingIndicator);
    useUnifiedMessaging->addChildItem(usePhoneMessageWaitingIndicator);

    SettingsItem* forwardItToThisEmailAddress =
        addItem(ItemType::RadioButtonWithEditOnSeparateLine, Id::ForwardItToThisEmailAddress, group);
    bindVoicemailInvertedFlag(forwardItToThisEmailAddress, core,
                              &VoicemailSettingsHandler::getUseUnifiedVoiceAndEmailMessaging,
                              &VoicemailSettingsHandler::useUnifiedVoiceAndEmailMessagingChanged,
                              &VoicemailSettingsHandler::setUseUnifiedVoiceAndEmailMessaging);
    group->addChildItem(forwardItToThisEmailAddress);
    // The address is bound apart from the radio, so moving to unified messaging writes nothing to
    // it here. This field passes its own expression in place of the pattern that accepts
    // everything.
    SettingsItem* fittEemailAddress = addItem(ItemType::EmailInputField, Id::ForwardItToThisEmailAddressInput,
                                              forwardItToThisEmailAddress,
                                              QString::fromLatin1(kEmailAddressExpression));
    bindVoicemailText(fittEemailAddress, core, &VoicemailSettingsHandler::deliveryEmailAddressChanged,
                      &VoicemailSettingsHandler::setDeliveryEmailAddress);
    forwardItToThisEmailAddress->addChildItem(fittEemailAddress);
    return group;
}

// Builds one of two blocks of the same shape, a switch with an email field under it, each bound to
// its own flag and address. The block is returned unattached, and the caller adds it to the root.
SettingsItem* VoicemailPageHandler::addEmailSwitchRows(SettingsItem* voicemailRootItem, bool carbonCopy)
{
    VoicemailSettingsHandler* core = m_VoicemailSettingsHandler;
    const QString emailExpression = QString::fromLatin1(kEmailAddressExpression);
    if (carbonCopy) {
        SettingsItem* emailCarbonCopyOfMessageTo =
            addItem(ItemType::SwitchWithColumn, Id::EmailACarbonCopyOfMessageTo, voicemailRootItem);
        bindVoicemailFlag(emailCarbonCopyOfMessageTo, core, &VoicemailSettingsHandler::getSendCarbonCopy,
                          &VoicemailSettingsHandler::sendCarbonCopyChanged, &VoicemailSettingsHandler::setSendCarbonCopy);
        SettingsItem* eccomtEmailAddress = addItem(ItemType::EmailInputField, Id::EmailACarbonCopyOfMessageToEmailAddress,
                                                   emailCarbonCopyOfMessageTo, emailExpression);
        bindVoicemailText(eccomtEmailAddress, core, &VoicemailSettingsHandler::carbonCopyEmailAddressChanged,
                          &VoicemailSettingsHandler::setCarbonCopyEmailAddress);
        emailCarbonCopyOfMessageTo->addChildItem(eccomtEmailAddress);
        return emailCarbonCopyOfMessageTo;
    }
    // Reached only when carbonCopy is false, since the other block has returned by now.
    SettingsItem* notifyOfAnyNewMessages =
        addItem(ItemType::SwitchWithColumn, Id::NotifyOfAnyNewMessages, voicemailRootItem);
    bindVoicemailFlag(notifyOfAnyNewMessages, core, &VoicemailSettingsHandler::getSendNotifyEmail,
                      &VoicemailSettingsHandler::sendNotifyEmailChanged, &VoicemailSettingsHandler::setSendNotifyEmail);
    SettingsItem* noanmEmailAddress = addItem(ItemType::EmailInputField, Id::NotifyOfAnyNewMessagesEmailAddress,
                                              notifyOfAnyNewMessages, emailExpression);
    bindVoicemailText(noanmEmailAddress, core, &VoicemailSettingsHandler::notifyEmailAddressChanged,
                      &VoicemailSettingsHandler::setNotifyEmailAddress);
    notifyOfAnyNewMessages->addChildItem(noanmEmailAddress);
    return notifyOfAnyNewMessages;
}

// The switch and the number are separate core values, so turning the transfer off writes nothing
// to the number here.
SettingsItem* VoicemailPageHandler::addTransferRows(SettingsItem* voicemailRootItem)
{
    VoicemailSettingsHandler* core = m_VoicemailSettingsHandler;
    SettingsItem* pressZeroToTransferTo = addItem(ItemType::SwitchWithColumn, Id::PressZeroToTransferTo, voicemailRootItem);
    bindVoicemailFlag(pressZeroToTransferTo, core, &VoicemailSettingsHandler::getUseTransferOnZero,
                      &VoicemailSettingsHandler::useTransferOnZeroChanged, &VoicemailSettingsHandler::setUseTransferOnZero);
    SettingsItem* pressZeroToTransferToNumber =
        addItem(ItemType::PhoneNumberInputField, Id::PressZeroToTransferToNumber, pressZeroToTransferTo);
    bindVoicemailText(pressZeroToTransferToNumber, core, &VoicemailSettingsHandler::transferPhoneNumberChanged,
                      &VoicemailSettingsHandler::setTransferPhoneNumber);
    pressZeroToTransferTo->addChildItem(pressZeroToTransferToNumber);
    return pressZeroToTransferTo;
}

void VoicemailPageHandler::addRingsRow(SettingsItem* voicemailRootItem, const SettingsConfig& settings)
{
    // The limits are read once, when the row is built, and later changes of the configuration are
    // not followed. A limit that is missing or is not a number arrives as 0.
    const int maximum = voicemailConfigInt(settings, Zelq::Configuration::KNumberOfRingsMax);
    const int minimum = voicemailConfigInt(settings, Zelq::Configuration::KNumberOfRingsMin);
    // The constructor takes the maximum before the minimum; both are plain integers, so swapping
    // them would still compile.
    auto* numberOfRingsBeforeGreetingCombo = new NumberOfRingsBeforeGreetingComboItem(
        ItemType::NumberOfRingsDropDown, this, Id::NumberOfRingsBeforeGreeting, maximum, minimum, voicemailRootItem);
    // Written through setText alone: the drop-down's choice reaches the core once.
    CHECKED_CONNECT(m_VoicemailSettingsHandler.data(), &VoicemailSettingsHandler::noAnswerNumberOfRingsChanged,
                    numberOfRingsBeforeGreetingCombo,
                    [numberOfRingsBeforeGreetingCombo](int rings) {
                        // The row holds text, so 4 rings are passed as "4". Unlike
                        // bindVoicemailText, valueChanged is not connected back to the core, which
                        // would write the same choice a second time.
                        numberOfRingsBeforeGreetingCombo->setValue(QString::number(rings));
                    });
    voicemailRootItem->addChildItem(numberOfRingsBeforeGreetingCombo);
}

// Nests three levels: the switch holds a group, the group holds two radios, and the forwarding
// radio holds the number field. The switch is returned unattached for the caller to add.
SettingsItem* VoicemailPageHandler::addAfterGreetingRows(SettingsItem* voicemailRootItem)
{
    VoicemailSettingsHandler* core = m_VoicemailSettingsHandler;
    SettingsItem* doNotAllowCallerToLeaveMessage =
        addItem(ItemType::SwitchWithColumn, Id::DoNotAllowCallerToLeaveMessage, voicemailRootItem);
    bindVoicemailFlag(doNotAllowCallerToLeaveMessage, core, &VoicemailSettingsHandler::getDisableMessageDeposit,
                      &VoicemailSettingsHandler::disableMessageDepositChanged,
                      &VoicemailSettingsHandler::setDisableMessageDeposit);

    // The group carries no text id and serves to hold the two radios. It may join the switch while
    // still empty, because the switch itself reaches the root only after this method returns.
    SettingsItem* group = addItem(ItemType::RadioButtonGroup, Id::None, doNotAllowCallerToLeaveMessage);
    doNotAllowCallerToLeaveMessage->addChildItem(group);

    SettingsItem* disconnectCallAfterGreeting = addItem(ItemType::RadioButton, Id::DisconnectCallAfterGreeting, group);
    bindVoicemailFlag(disconnectCallAfterGreeting, core, &VoicemailSettingsHandler::getDisconnectAfterGreeting,
                      &VoicemailSettingsHandler::disconnectAfterGreetingChanged,
                      &VoicemailSettingsHandler::setDisconnectAfterGreeting);
    group->addChildItem(disconnectCallAfterGreeting);

    // Shares the disconnect flag with the radio above, turned round: true shows disconnecting as
    // chosen, and selecting forwarding writes false.
    SettingsItem* forwardCallAfterGreetingTo =
        addItem(ItemType::RadioButtonWithPhoneNumberEditOnSeparateLine, Id::ForwardCallAfterGreetingTo, group);
    bindVoicemailInvertedFlag(forwardCallAfterGreetingTo, core, &VoicemailSettingsHandler::getDisconnectAfterGreeting,
                              &VoicemailSettingsHandler::disconnectAfterGreetingChanged,
                              &VoicemailSettingsHandler::setDisconnectAfterGreeting);
    group->addChildItem(forwardCallAfterGreetingTo);
    // The number has its own binding, so changing between the radios writes nothing to it here.
    SettingsItem* forwardCallAfterGreetingToNumber =
        addItem(ItemType::PhoneNumberInputField, Id::ForwardCallAfterGreetingToNumber, forwardCallAfterGreetingTo);
    bindVoicemailText(forwardCallAfterGreetingToNumber, core, &VoicemailSettingsHandler::greetingOnlyForwardNumberChanged,
                      &VoicemailSettingsHandler::setGreetingOnlyForwardNumber);
    forwardCallAfterGreetingTo->addChildItem(forwardCallAfterGreetingToNumber);
    return doNotAllowCallerToLeaveMessage;
}

// The note is a child of the root like the other rows, so removeAllChildItems takes it away when
// the service turns on.
void VoicemailPageHandler::addVoicemailOffTextItem(SettingsItem* voicemailRootItem)
{
    voicemailRootItem->addChildItem(addItem(ItemType::Label, Id::VoicemailServiceOff, voicemailRootItem));
}

} // namespace Settings
} // namespace Utils
