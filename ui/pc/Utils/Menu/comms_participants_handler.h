#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <Zelq/Utils/SharedPointer.h>

#include <QHash>
#include <QList>
#include <QModelIndex>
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

class ContactActionsHandler;

namespace Actions {
class ParticipantMenuActions;
}

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// One sub-menu per participant of a group conversation at the end of its Communication
// menu, each made from the participant menu of the layout through a store of the
// participant's own; follows the participant list row by row. Store i belongs to row i: a
// row without a participant keeps a hidden, empty placeholder.
class CommsParticipantsHandler : public QObject
{
    Q_OBJECT
public:
    CommsParticipantsHandler(Menu::MenuModel* menu, QAbstractItemModel* participants,
                             Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                             Providers::Factory* factory, Actions::ParticipantMenuActions* participantMenuActions,
                             Zelq::Controllers::CommunicationSession* session, QObject* parent);
    ~CommsParticipantsHandler() override;

signals:
    void languageChanged();

public slots:
    void onRowsInserted(const QModelIndex& parent, int start, int end);
    void onRowsRemoved(const QModelIndex& parent, int start, int end);
    void onModelReset();
    void onStoreDestroyed(QObject* storeObject);

protected:
    bool event(QEvent* event) override;

private:
    void syncRows(int start, int end, bool reusePlaceholders);
    bool moveItemWithId(int participantId, int toIndex);
    void addItem(Zelq::Data::CommsSessionParticipant* participant, int index);
    void addPlaceholder(int index);
    void setTextAndVisibility(Menu::MenuItem* item, Zelq::Data::CommsSessionParticipant* participant);
    int menuRowOf(int index) const;
    bool isPlaceholder(int index) const;

    MenuBarLayout m_Layout;
    QPointer<Menu::MenuModel> m_Menu;
    QPointer<QAbstractItemModel> m_Participants;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Actions::ParticipantMenuActions> m_ParticipantMenuActions;
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    // Keys only: a store may be half destroyed when it is looked up.
    QList<QObject*> m_Stores;
    QHash<QObject*, QPointer<ContactActionsHandler>> m_Handlers;
    QHash<QObject*, QPointer<Menu::MenuItem>> m_StoreToMenu;
};

} // namespace Utils
