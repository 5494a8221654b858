/*
 * Passes on the conversations of ActiveCommsModel in their source order and, in single click mode,
 * hides those that are only a chat. A change of either setting runs the filter again.
 */
#include <Zelq/Models/ActiveCommsFilter.h>

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/ActiveCommsModel.h>

namespace Zelq {
namespace Models {

using Controllers::CommunicationSession;

ActiveCommsFilter::ActiveCommsFilter(bool singleClickMode, QObject* parent)
    : QSortFilterProxyModel(parent), m_SingleClickMode(singleClickMode)
{
    // Rows are filtered again when the source reports a change, so a hidden chat appears once a
    // call starts in it.
    setDynamicSortFilter(true);
}

void ActiveCommsFilter::setSingleClickMode(bool singleClickMode)
{
    if (m_SingleClickMode == singleClickMode)
        return;
    m_SingleClickMode = singleClickMode;
    invalidateFilter();
}

void ActiveCommsFilter::setShowChatOnlyMyRoomSessions(bool show)
{
    if (m_ShowChatOnlyMyRoom == show)
        return;
    m_ShowChatOnlyMyRoom = show;
    invalidateFilter();
}

bool ActiveCommsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!m_SingleClickMode)
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    auto* session = qobject_cast<CommunicationSession*>(
        index.data(ActiveCommsModel::ConversationRole).value<QObject*>());
    // A row without a session is kept, not hidden.
    if (!session)
        return true;
    const uint state = session->getState();
    // Chat together with Call or Share is not chat only, and neither is a session without the Chat
    // flag.
    const bool chatOnly = (state & CommunicationSession::Chat)
        && !(state & (CommunicationSession::Call | CommunicationSession::Share));
    if (!chatOnly)
        return true;
    return m_ShowChatOnlyMyRoom && session->isMyRoomSession();
}

// The source lists conversations oldest first, so its row order is their age.
bool ActiveCommsFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return left.row() < right.row();
}

} // namespace Models
} // namespace Zelq
