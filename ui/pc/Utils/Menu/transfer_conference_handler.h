#pragma once

#include <QList>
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
// "Conference With" menu, in the section where the handler is made; follows the
// conversations as they come, go and change.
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
    void onSessionModified();

private:
    void followSession(Zelq::Controllers::CommunicationSession* sess);
    void rebuild();

    QPointer<Menu::MenuModel> m_Menu;
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    QPointer<Zelq::Controllers::CommsSessionController> m_CommsSessionController;
    QPointer<CommunicationsWindowManager> m_CommsWindowManager;
    bool m_IsTransfer;
    // The section starts after this item (the menu's first row when null).
    QPointer<Menu::MenuItem> m_Anchor;
    QList<QPointer<Menu::MenuItem>> m_MenuItems;
};

} // namespace Utils
