// The share half of the conversations controller: screens that peers show.
#include <Zelq/Controllers/CommsSessionController.h>

#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/XmppChat.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"
#include "Simulation/ShareServer.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace Zelq {
namespace Controllers {

namespace {
// A recognisable picture of a shared screen: a gradient desktop with a title bar.
QImage sharedScreen(const QString& from)
{
    QImage frame(1920, 1080, QImage::Format_RGB32);
    QPainter p(&frame);
    QLinearGradient desktop(0, 0, 1920, 1080);
    desktop.setColorAt(0, QColor(0x2d, 0x4a, 0x6b));
    desktop.setColorAt(1, QColor(0x6b, 0x8f, 0xb5));
    p.fillRect(frame.rect(), desktop);
    p.fillRect(QRect(240, 160, 1440, 760), QColor(0xf4, 0xf4, 0xf4));
    p.fillRect(QRect(240, 160, 1440, 48), QColor(0x33, 0x33, 0x33));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(28);
    p.setFont(font);
    p.drawText(QRect(260, 160, 1400, 48), Qt::AlignVCenter, from);
    return frame;
}
} // namespace

void CommsSessionController::followShareServer()
{
    Simulation::ShareServer* server = Simulation::shareServer();
    if (m_FollowingShareServer || !server)
        return;
    m_FollowingShareServer = true;
    connect(server, &Simulation::ShareServer::shareArrived, this, &CommsSessionController::onShareArrived);
}

void CommsSessionController::onShareArrived(const QString& from)
{
    // A peer's share joins the conversation already open with the peer, a chat included.
    CommunicationSession* session = getSession(from);
    if (!session)
        session = getChatSession(from);
    // Shown as the share server's screen shares are: the conversation's views follow the
    // share's sharer and room.
    const auto viewedShare = [] {
        auto* share = new Share::ShareBrix;
        share->setState(Share::ShareBase::ViewingShare);
        return share;
    };
    if (!session) {
        // A peer's share comes in a chat with the peer, as its invitation: the conversation is
        // announced with both, so that its toast offers to view the share.
        session = new CommunicationSession(from, this);
        if (Simulation::AccountModel* account = Simulation::account())
            account->ensureChat(from, int(ChatType::E1To1), {from});
        session->setChat(new XmppChat(from, int(ChatType::E1To1)), true);
        m_ChatSessions.insert(from.toLower(), session);
        session->setShare(viewedShare(), true);
        m_Sessions.append(session);
        emit sessionCreated(session, true, Utils::ContactCardModes::None);
        emit sessionCountChanged();
    }
    // The peer's screen is being viewed from the first frame on.
    if (Share::ShareBase* share = session->getShare()) {
        share->setState(Share::ShareBase::ViewingShare);
        session->setState(session->getState() | CommunicationSession::Share, true);
    } else {
        session->setShare(viewedShare(), true);
    }
    session->getShare()->showRemoteFrame(sharedScreen(from));
}

} // namespace Controllers
} // namespace Zelq
