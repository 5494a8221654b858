// The call menu of a conversation: its entries, sub-menus and recording icons.
#include "Utils/communication_session_ui_helper.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QAction>
#include <QMenu>

namespace Utils {

namespace {
using MenuActions = Actions::CommunicationsWindowMenuActions;

// Recording states of a call and the recording mode that keeps a stopped recording paused.
constexpr int kRecordingRecording = 1;
constexpr int kRecordingPaused = 2;
// Compared with the conversation's record mode, not with the call's recording state as the two
// values above are.
constexpr int kRecordModeOnDemandWithPause = 3;

QString brandedImage(const char* path)
{
    Providers::BrandedImageProvider* provider = Providers::BrandedImageProvider::instance();
    // Without a provider the path is returned with no prefix.
    return (provider ? provider->pathPrefix() : QString()) + QLatin1String(path);
}
} // namespace

QObject* CommunicationSessionUiHelper::getCallMenuAction(QObject* menuActionsObject, int actionId) const
{
    auto* menuActions = qobject_cast<MenuActions*>(menuActionsObject);
    GUARD_RETURN_VALUE(menuActions, nullptr);
    // Recording is started from its own sub-menu when the menu has one.
    if (actionId == MenuActions::ActionCallRecordStart && menuActions->getAction(MenuActions::ActionCallRecordSubmenu))
        return nullptr;
    // The id comes in as a plain int and is cast without a range check; what an unknown id yields
    // is up to getAction().
    return menuActions->getAction(MenuActions::ActionType(actionId));
}

// The icon shows what a click will do next, not the present state: a paused recording gets the
// resume icon and a running one the pause icon. Without a call the start entry has no icon, while
// the stop entry has one regardless of the call.
QString CommunicationSessionUiHelper::getCallActionIcon(QObject*, QObject* session, int actionId) const
{
    auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(session);
    Zelq::MediaEngine::CallBasePtr* call = conversation ? conversation->getCall() : nullptr;
    if (actionId == MenuActions::ActionCallRecordStart && call) {
        switch (call->getRecordingState()) {
        case kRecordingPaused:
            return brandedImage("windows/ActiveCommunications/resume_recording.png");
        case kRecordingRecording:
            return brandedImage("windows/ActiveCommunications/pause_recording.png");
        case -1:
        case 0:
            // The conversation cannot be null here, because the call was obtained through it. In
            // these two states the record mode decides between the pause and the record icon.
            if (conversation->getCallRecordMode() == kRecordModeOnDemandWithPause)
                return brandedImage("windows/ActiveCommunications/pause_recording.png");
            return brandedImage("windows/ActiveCommunications/record_call.png");
        default:
            return brandedImage("windows/ActiveCommunications/record_call.png");
        }
    }
    if (actionId == MenuActions::ActionCallRecordStop)
        return brandedImage("windows/ActiveCommunications/stop_recording.png");
    return QString();
}

QVariantList CommunicationSessionUiHelper::getCallSubMenu(QObject* menuActionsObject, QObject* session,
                                                          int actionId) const
{
    QVariantList entries;
    auto* menuActions = qobject_cast<MenuActions*>(menuActionsObject);
    if (!menuActions)
        return entries;
    // Transfer and add-participants entries are created anew on each request, while the record
    // entries are the existing actions of that sub-menu.
    const auto type = MenuActions::ActionType(actionId);
    if (type == MenuActions::ActionTransferCall || type == MenuActions::ActionAddParticipants) {
        QAction* own = menuActions->getAction(type);
        // The entries go with the menu's own entry, or with the menu when it has none.
        QObject* owner = own ? static_cast<QObject*>(own) : menuActions;
        const QList<QAction*> targets = menuActions->createCallTransferOrConferenceActions(
            qobject_cast<Zelq::Controllers::CommunicationSession*>(session), type, owner);
        // Stored as QObject pointers, the type the invokable methods hand to the views; the list
        // itself owns none of the actions.
        for (QAction* target : targets)
            entries << QVariant::fromValue<QObject*>(target);
        const MenuActions::ActionType other = type == MenuActions::ActionTransferCall
                                                  ? MenuActions::ActionTransferCallNew
                                                  : MenuActions::ActionAddParticipantsNew;
        // The entry for a new target only follows existing ones. Two targets give three entries,
        // but no targets give an empty list, not a lone "new" entry.
        if (!entries.isEmpty())
            if (QAction* newTarget = menuActions->getAction(other))
                entries << QVariant::fromValue<QObject*>(newTarget);
    } else if (type == MenuActions::ActionCallRecordSubmenu) {
        QAction* record = menuActions->getAction(type);
        // The action can exist without a menu attached; the result is then empty.
        if (record && record->menu())
            for (QAction* entry : record->menu()->actions())
                entries << QVariant::fromValue<QObject*>(entry);
    }
    return entries;
}

} // namespace Utils
