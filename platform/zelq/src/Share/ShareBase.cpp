/*
 * Keeps a share's view geometry, last frame and state, and passes on the share server's events.
 * The server's signals name a conversation, so each share filters them down to the conversation
 * that shows it. A new view size or frame size leads to relayout(), which works out scale and
 * offsets and emits viewUpdated(); the picture itself goes out through frameChanged().
 */
#include <Zelq/Share/ShareBase.h>

#include "Simulation/Parts.h"
#include "Simulation/ShareServer.h"

#include <Zelq/Controllers/CommunicationSession.h>

#include <QtGlobal>

namespace Zelq {
namespace Share {

namespace {
// Whether the share server's event for the conversation with that JID is for this share: the
// share the conversation shows.
bool isFor(const ShareBase* share, const QString& conversation)
{
    // Asked anew at each event, so a share that its session has replaced goes quiet. With a parent
    // that is no CommunicationSession the cast gives null and the event is dropped.
    auto* session = qobject_cast<Controllers::CommunicationSession*>(share->parent());
    return session && session->getShare() == share
           && session->jid().compare(conversation, Qt::CaseInsensitive) == 0;
}
} // namespace

ShareBase::ShareBase(QObject* parent) : QObject(parent)
{
    using Server = Simulation::ShareServer;
    Server* server = Simulation::shareServer();
    if (!server)
        return;
    connect(server, &Server::contentDestroyed, this, [this](const QString& conversation) {
        if (isFor(this, conversation))
            emit stoppedForContentDestroyed();
    });
    connect(server, &Server::roomClosing, this, [this](const QString& conversation, uint seconds) {
        if (isFor(this, conversation))
            emit roomIsClosing(seconds);
    });
    connect(server, &Server::roomClosed, this, [this](const QString& conversation) {
        if (isFor(this, conversation))
            emit roomClosed();
    });
    connect(server, &Server::joinedWhilePreparing, this, [this](const QString& conversation) {
        if (isFor(this, conversation))
            emit joinedShareWhilePreparing();
    });
    connect(server, &Server::sharerChanged, this,
            [this](const QString& conversation, const QString& oldSharer, const QString& newSharer) {
                if (isFor(this, conversation))
                    emit currentSharerChanged(oldSharer, newSharer);
            });
}

void ShareBase::viewActivated()
{
    // A view that becomes active late gets the last frame at once instead of waiting for the next
    // one.
    if (!m_Frame.isNull())
        emit frameChanged(m_Frame);
}

void ShareBase::setViewWidth(double width)
{
    // qFuzzyCompare does not work against 0, so both sides are raised by 1.
    if (qFuzzyCompare(m_ViewWidth + 1.0, width + 1.0))
        return;
    m_ViewWidth = width;
    relayout();
}

void ShareBase::setViewHeight(double height)
{
    if (qFuzzyCompare(m_ViewHeight + 1.0, height + 1.0))
        return;
    m_ViewHeight = height;
    relayout();
}

qreal ShareBase::horizontalOffset() const { return m_OffsetX; }
qreal ShareBase::verticalOffset() const { return m_OffsetY; }
qreal ShareBase::scaleFactor() const { return m_Scale; }
QSizeF ShareBase::contentSize() const { return m_ContentSize; }

void ShareBase::showRemoteFrame(const QImage& frame)
{
    m_Frame = frame;
    // The layout depends on the frame's size alone, so frames of the same size skip it. It runs
    // before frameChanged(), whose listeners then read matching offsets.
    if (QSizeF(frame.size()) != m_ContentSize) {
        m_ContentSize = frame.size();
        relayout();
    }
    emit frameChanged(frame);
}

// Fit into the view and centre; without a known view or content the frame is unscaled.
void ShareBase::relayout()
{
    qreal scale = 1.0;
    // The smaller ratio lets both sides fit: content of 1600x900 in a view of 800x600 gives
    // min(0.5, 0.67) = 0.5, then offsets 0 and (600 - 450) / 2 = 75.
    if (m_ViewWidth > 0 && m_ViewHeight > 0 && !m_ContentSize.isEmpty())
        scale = qMin(m_ViewWidth / m_ContentSize.width(), m_ViewHeight / m_ContentSize.height());
    m_Scale = scale;
    m_OffsetX = m_ViewWidth > 0 ? (m_ViewWidth - m_ContentSize.width() * scale) / 2 : 0.0;
    m_OffsetY = m_ViewHeight > 0 ? (m_ViewHeight - m_ContentSize.height() * scale) / 2 : 0.0;
    emit viewUpdated();
}

void ShareBase::setState(int state)
{
    if (state == m_State)
        return;
    m_State = state;
    emit stateChanged();
}

} // namespace Share
} // namespace Zelq
