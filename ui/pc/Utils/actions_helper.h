#pragma once

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActionData.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace Zelq {
namespace Actions {
class Provider;
}
namespace Contacts {
class Contacts;
class IContact;
class IGroup;
} // namespace Contacts
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Utils {

// Turns a core action provider into native actions and menus: which actions a kind of menu
// offers, their texts (which follow the conversation), the phone-number sub-menus and the
// commands of a contact group. Short-lived, made by the menu code for one menu.
class ActionsHelper : public QObject
{
    Q_OBJECT
public:
    using Action = Zelq::Actions::Action;
    using Provider = Zelq::Actions::Provider;
    using CommunicationSession = Zelq::Controllers::CommunicationSession;

    // Menu kinds.
    enum MenuKind {
        KContact = 2,
        KHistory = 4,
        KBusyLamp = 8,
        KConversation = 16,
        KCommunicationOnly = 32,
        KConversationObject = 64,
    };

    ActionsHelper(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                  Zelq::Controllers::CommsSessionController* controller, Providers::Factory* factory);
    ActionsHelper(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                  Providers::Factory* factory);

    // A QAction for the core action under parent, or null when this menu does not offer it.
    QAction* createAction(const Action* action, Provider* provider, QObject* parent, int menuKind,
                          bool groupChat);
    // Edit, remove and move commands of a group.
    QList<QAction*> createGroupActions(Zelq::Contacts::IGroup* group, QObject* parent, bool withName);
    // The menus below have no parent: the caller owns them.
    QMenu* createMenuWithGroupActions(Provider* provider);
    QMenu* createPopupMenu(Provider* provider, QAction* extraAction, int menuKind, bool groupChat,
                           int* groupPosition);
    QMenu* createMenu(Provider* provider, int menuKind);
    // A call action for a contact who is already in a running one-to-one call.
    bool isContactInActiveCall(Action::Id id, QObject* source) const;

    static void createSubActions(QAction* parentAction, const Action* action, Provider* provider);
    static QString getActionText(Action::Id id, Provider* provider, bool forced);
    static QString getSubActionText(const Zelq::Actions::ActionData& subAction,
                                    Zelq::Contacts::IContact* contact, bool hotKeyMark);
    static bool isActionInProgress(Action::Id id, Provider* provider);
    static bool isActionInProgress(Action::Id id, CommunicationSession* session);
    static bool isCallWithoutVideo(Provider* provider);
    static bool isOndrelRoomSession(Provider* provider);
    static CommunicationSession* getCommunicationSession(Provider* provider);
    static Action::Id firstAvailableAction(Provider* provider, Action::Id a, Action::Id b);
    static void checkExclusive(const QList<QAction*>& actions, QAction* action);

private:
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QPointer<Zelq::Controllers::CommsSessionController> m_CommsSessionController;
    QPointer<Providers::Factory> m_ProvidersFactory;
};

} // namespace Utils
