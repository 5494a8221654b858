#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Utils {

class MenuActionStore;

namespace Actions {
class ParticipantMenuActions;
}

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// One sub-menu per participant of a group conversation at the end of its Communication
// menu, each made from the participant menu of the layout through a store of the
// participant's own; follows the participant list.
class CommsParticipantsHandler : public QObject
{
    Q_OBJECT
public:
    CommsParticipantsHandler(Menu::MenuModel* menu, QAbstractItemModel* participants,
                             Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                             Providers::Factory* factory, Actions::ParticipantMenuActions* participantMenuActions,
                             Zelq::Controllers::CommunicationSession* session, QObject* parent);
    ~CommsParticipantsHandler() override;

public slots:
    void onModelReset();

signals:
    void languageChanged();

protected:
    bool event(QEvent* event) override;

private:
    void addItem(Zelq::Data::CommsSessionParticipant* participant, int row);
    void clear();

    MenuBarLayout m_Layout;
    QPointer<Menu::MenuModel> m_Menu;
    QPointer<QAbstractItemModel> m_Participants;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Actions::ParticipantMenuActions> m_ParticipantMenuActions;
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    // The section starts after this item (the menu's first row when null).
    QPointer<Menu::MenuItem> m_Anchor;
    QList<QPointer<MenuActionStore>> m_Stores;
    QList<QPointer<Menu::MenuItem>> m_Items;
};

} // namespace Utils
