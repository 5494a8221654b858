/*
 * Offers a conversation's actions in a small tool window placed beside the pointer. The owner
 * calls activate once to load the view, then showAtCursor for each opening. Actions that lead
 * elsewhere, such as preferences or leaving, hide the popover first. The chat and conversation are
 * held by guarded pointers, since either may be destroyed while the popover is still around.
 */
#include "libqml/components/pluvo_space_actions_popover.h"

#include "Dialogs/message_window.h"
#include "Models/pluvo_space_actions_model.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/connect_check.h"
#include "app_context.h"

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/PluvoConversation.h>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace QML {

namespace {
const char kSpaceActionsView[] = "qrc:/windows/CommunicationsWindow/Pluvo/PluvoSpaceActionsPopover.qml";
const int kPopoverPointerGap = 8;
} // namespace

// The model is built from m_Conversation, so that member must stay declared before m_Model:
// members are initialised in declaration order.
PluvoSpaceActionsPopover::PluvoSpaceActionsPopover(Zelq::Controllers::ChatInterface* chat, QWindow* parent)
    : Window(false, false, true, parent)
    , m_Chat(chat)
    , m_Conversation(chat ? chat->getPluvoConversation() : nullptr)
    , m_Model(new Models::PluvoSpaceActionsModel(m_Conversation, this))
{
    // The window takes its size from the root item; showAtCursor relies on that size to keep the
    // popover on the screen.
    setResizeMode(QQuickView::SizeViewToRootObject);
    setFlags(flags() | Qt::Tool | Qt::FramelessWindowHint);
}

PluvoSpaceActionsPopover::~PluvoSpaceActionsPopover() = default;

bool PluvoSpaceActionsPopover::activate()
{
    GUARD_RETURN_VALUE(m_Conversation, false);
    // Set before loading, so the view's bindings find the model on their first evaluation.
    setContextProperty(QStringLiteral("pluvoSpaceActionsModel"), m_Model);
    return loadQML(QString::fromLatin1(kSpaceActionsView), true);
}

void PluvoSpaceActionsPopover::showAtCursor(bool notificationSettings)
{
    // The page choice is updated before opened is emitted, so a view reacting to that signal
    // already reads the new value.
    if (notificationSettings != m_ShowNotificationSettings) {
        m_ShowNotificationSettings = notificationSettings;
        emit showNotificationSettingsChanged();
    }
    emit opened();
    const QPoint pointer = QCursor::pos();
    setWindowScreen(pointer);
    // No screen is found when the pointer lies in a gap between screens; the primary one then
    // serves.
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QPoint place = pointer + QPoint(kPopoverPointerGap, kPopoverPointerGap);
    if (screen) {
        // Inside the pointer's screen, also near its right and bottom edges.
        const QRect area = screen->availableGeometry();
        // On a screen spanning x 0 to 1919, a 300 wide popover with the pointer at 1800 would
        // start at 1808; the limit 1919 + 1 - 300 moves it to 1620. The outer qMax keeps the left
        // edge visible when the popover is wider than the screen.
        place.setX(qMax(area.left(), qMin(place.x(), area.right() + 1 - width())));
        place.setY(qMax(area.top(), qMin(place.y(), area.bottom() + 1 - height())));
    }
    setPosition(place);
    showAndActivate();
}

QObject* PluvoSpaceActionsPopover::getConversation() const { return m_Conversation.data(); }

void PluvoSpaceActionsPopover::setChangeAvatarFileDialogIsOpen(bool open)
{
    if (open == m_FileDialogOpen)
        return;
    m_FileDialogOpen = open;
    emit changeAvatarFileDialogIsOpenChanged();
}

QString PluvoSpaceActionsPopover::getGlobalNotificationValue() const
{
    return getSpaceNotificationMethod(AllMessages);
}

// A number outside the enum gives an empty text.
QString PluvoSpaceActionsPopover::getSpaceNotificationMethod(int method) const
{
    switch (method) {
    case AllMessages:
        return tr("All messages");
    case MentionsOnly:
        return tr("Mentions only");
    case Off:
        return tr("Off");
    default:
        return QString();
    }
}

void PluvoSpaceActionsPopover::openPreferences()
{
    hide();
    AppContext* app = AppContext::instance();
    Providers::MenuActionProvider* actions = app ? app->getMenuActionProvider() : nullptr;
    QAction* preferences = actions ? actions->getAction(Providers::MenuActionId::ActionPreferences) : nullptr;
    GUARD_RETURN(preferences);
    preferences->trigger();
}

void PluvoSpaceActionsPopover::openLeaveRoomDialog()
{
    hide();
    GUARD_RETURN(m_Conversation && m_Chat);
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Leave Space"), tr("Are you sure you want to leave %1?").arg(m_Conversation->getTitle()), false,
        QDialogButtonBox::Yes | QDialogButtonBox::No, false, false);
    // The answer arrives after this method has returned, so the lambda keeps a guarded copy of the
    // chat. With the box as context, the connection does not depend on the popover still existing.
    QPointer<Zelq::Controllers::ChatInterface> chat = m_Chat;
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::accepted, box, [chat](bool accepted, bool) {
        if (accepted && chat)
            chat->endChat();
    });
}

bool PluvoSpaceActionsPopover::handleClose()
{
    hide();
    return false;
}

} // namespace QML
