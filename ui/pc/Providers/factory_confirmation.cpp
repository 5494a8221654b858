// Questions asked before an action puts a call on hold or starts a second share, and the
// message for a group communication over its participant limit.
#include "Providers/factory.h"

#include "Dialogs/message_window.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/Source.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QPointer>

namespace Providers {

void Factory::onActionConfirmationRequired(Zelq::Actions::Action& action,
                                           Zelq::Actions::ActionData& data,
                                           Zelq::Actions::Source& source)
{
    using Zelq::Actions::Action;
    QPointer<Action> guarded = &action;
    const Action::Id id = action.getId();
    Dialogs::MessageWindow* dialog = nullptr;
    if (id == Action::AnswerCall || id == Action::AudioCall || id == Action::VideoCall) {
        const Zelq::Setting::Settings settings(0, m_Session ? m_Session->userLocalData() : nullptr);
        if (!settings.value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey::AskBeforeHoldingCall), true)
                 .toBool()) {
            action.trigger(Zelq::Actions::ActionData(data));
            return;
        }
        bool activeIsMeeting = false;
        if (m_Session && m_Session->callController() && m_Session->commsSessionController()) {
            Zelq::Controllers::CommunicationSession* active = m_Session->commsSessionController()->getSession(
                m_Session->callController()->getActiveCall());
            activeIsMeeting = active && active->isOndrelSession();
        }
        auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(&source);
        const bool newIsMeeting = conversation && conversation->isOndrelSession();
        const QString title = newIsMeeting ? tr("Join Meeting") : tr("Confirm Call");
        QString text;
        if (newIsMeeting)
            text = activeIsMeeting
                       ? tr("Joining a meeting will put the active meeting on hold. Do you want to continue?")
                       : tr("Joining a meeting will put the active call on hold. Do you want to continue?");
        else
            text = activeIsMeeting
                       ? tr("Starting a call will put the active meeting on hold. Do you want to continue?")
                       : tr("Starting a call will put the active call on hold. Do you want to continue?");
        dialog = Dialogs::MessageWindow::showQuestion(title, text, isWindowAlwaysOnTop(),
                                                      QDialogButtonBox::Yes | QDialogButtonBox::No,
                                                      false, true, nullptr);
    } else if (id == Action::StartSharing) {
        dialog = Dialogs::MessageWindow::showQuestion(
            tr("Confirm Share"),
            tr("You have selected to start multiple shares. By selecting Yes you will stream your "
               "desktop in multiple communications. Note that ending one sharing session will not end "
               "all sharing session. Each session needs to be closed individually."),
            isWindowAlwaysOnTop(), QDialogButtonBox::Yes | QDialogButtonBox::No, false, false, nullptr);
    } else {
        return;
    }

    if (!guarded) {
        KWO_LOG(4) << "action was deleted while message window opened";
        dialog->close();
        return;
    }
    const Zelq::Actions::ActionData copy = data;
    // A child of the action: it goes with the action, so Yes after that runs nothing.
    auto* functor = new Utils::Functor(
        [guarded, copy] {
            if (guarded)
                guarded->trigger(copy);
        },
        guarded.data());
    CHECKED_CONNECT(dialog, &Dialogs::MessageWindow::messageAccepted, functor, &Utils::Functor::exec);
    CHECKED_CONNECT(dialog, &QObject::destroyed, functor, &QObject::deleteLater);
}

void Factory::cbGroupCommunicationError(int max, bool existingSession)
{
    QString text;
    if (!existingSession)
        //: ERROR DESCRIPTION GENERIC ERROR when adding participants to group communication and exceeding maximum limit.
        text = tr("Initiating group communication failed. You cannot select more than %1 contacts to start "
                  "a group communication with. Check your selection and try again.")
                   .arg(max);
    else if (max < 1)
        //: ERROR DESCRIPTION GENERIC ERROR when adding participants to group communication and exceeding maximum limit.
        text = tr("Failed to add contacts to the communication. You cannot add any more contacts to your "
                  "group communication.");
    else
        //: ERROR DESCRIPTION GENERIC ERROR when adding participants to group communication and exceeding maximum limit.
        text = tr("Failed to add contacts to the communication. You cannot add more than %1 contacts to "
                  "your group communication. Check your selection and try again.")
                   .arg(max);
    //: ERROR TITLE for GENERIC ERROR when adding participants to group communication and exceeding maximum limit.
    const QString title = tr("Error");
    Dialogs::MessageWindow::showInformation(title, text, isWindowAlwaysOnTop(), 0, QDialogButtonBox::Ok,
                                            false, true, nullptr);
}

} // namespace Providers
