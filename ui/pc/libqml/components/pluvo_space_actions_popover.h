#pragma once

#include "libqml/window/window.h"

#include <QPointer>
#include <QString>

namespace Zelq {
class PluvoConversation;
namespace Controllers {
class ChatInterface;
}
} // namespace Zelq

namespace Models {
class PluvoSpaceActionsModel;
}

namespace QML {

// The popover of a cloud conversation's actions (favourite, picture and name, notifications,
// leaving): a frameless window by the pointer that hides itself on a press outside it. It is
// never closed, only hidden; its owner deletes it.
class PluvoSpaceActionsPopover : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* conversation READ getConversation CONSTANT)
    Q_PROPERTY(bool showNotificationSettings READ getShowNotificationSettings NOTIFY showNotificationSettingsChanged)
    Q_PROPERTY(bool changeAvatarFileDialogIsOpen READ isChangeAvatarFileDialogOpen WRITE
                   setChangeAvatarFileDialogIsOpen NOTIFY changeAvatarFileDialogIsOpenChanged)
    Q_PROPERTY(QString globalNotificationValue READ getGlobalNotificationValue NOTIFY languageChanged)
public:
    // The notification choices of a space, as the view names them.
    enum NotificationMethod { AllMessages = 0, MentionsOnly, Off };
    Q_ENUM(NotificationMethod)

    explicit PluvoSpaceActionsPopover(Zelq::Controllers::ChatInterface* chat, QWindow* parent = nullptr);
    ~PluvoSpaceActionsPopover() override;

    // Loads the view, sizing the window to it; false without a cloud conversation or when it fails.
    bool activate();
    // Shown by the pointer on the action list, or on the notification settings.
    void showAtCursor(bool notificationSettings);

    QObject* getConversation() const;
    bool getShowNotificationSettings() const { return m_ShowNotificationSettings; }
    bool isChangeAvatarFileDialogOpen() const { return m_FileDialogOpen; }
    void setChangeAvatarFileDialogIsOpen(bool open);
    // A space without a choice of its own follows the service's default: every message.
    QString getGlobalNotificationValue() const;

    Q_INVOKABLE QString getSpaceNotificationMethod(int method) const;
    Q_INVOKABLE void openPreferences();
    // Asks before the user leaves the space for good.
    Q_INVOKABLE void openLeaveRoomDialog();

    // A close request only hides the popover.
    bool handleClose() override;

signals:
    void showNotificationSettingsChanged();
    void changeAvatarFileDialogIsOpenChanged();
    // Shown again: the view goes back to its first page.
    void opened();

private:
    QPointer<Zelq::Controllers::ChatInterface> m_Chat;
    QPointer<Zelq::PluvoConversation> m_Conversation;
    Models::PluvoSpaceActionsModel* m_Model = nullptr;
    bool m_ShowNotificationSettings = false;
    bool m_FileDialogOpen = false;
};

} // namespace QML
