#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Zelq

namespace Utils {

class CommunicationsWindowManager;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// The user's other conversations as targets of a conversation's "Transfer To" or
// "Conference With" menu: one item per other conversation, titled as that conversation,
// shown while the core allows the transfer or the conference between the two.
class TransferConferenceHandler : public QObject
{
    Q_OBJECT
public:
    TransferConferenceHandler(Menu::MenuModel* menu, bool transfer, const QString& ownSipAddress,
                              CommunicationsWindowManager* commsWindowManager,
                              Zelq::Controllers::CommsSessionController* commsSessionController,
                              Zelq::Controllers::CommunicationSession* session, QObject* parent);
    ~TransferConferenceHandler() override;

public slots:
    void onSessionCreated(Zelq::Controllers::CommunicationSession* sess);
    void onSessionRemoved(Zelq::Controllers::CommunicationSession* sess);
    // Null stands for the sending conversation.
    void onSessionModified(Zelq::Controllers::CommunicationSession* sess);
    void onSessionAddingToConference(bool addToConference);

private:
    void followSession(Zelq::Controllers::CommunicationSession* sess);
    void createMenuItem(Zelq::Controllers::CommunicationSession* sess);
    void trigger(Zelq::Controllers::CommunicationSession* sess);
    bool areSessionsBeingMergedAsConference(Zelq::Controllers::CommunicationSession* sess) const;
    void checkMenuItemVisibility(Zelq::Controllers::CommunicationSession* sess);
    void checkAllMenuItems();

    QHash<Zelq::Controllers::CommunicationSession*, Menu::MenuItem*> m_MenuItems;
    QPointer<Menu::MenuModel> m_Menu;
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    QPointer<Zelq::Controllers::CommsSessionController> m_CommsSessionController;
    QPointer<CommunicationsWindowManager> m_CommsWindowManager;
    bool m_IsTransfer;
    QString m_OwnSipAddress;
    bool m_AddingToConference = false;
};

} // namespace Utils
