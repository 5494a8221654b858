// Ordering chats against each other.
#include <Zelq/Controllers/ChatInterface.h>

#include <Zelq/Models/ChatModel.h>

namespace Zelq {
namespace Controllers {

// Messages can arrive out of time order (history pages, late deliveries), so the newest is
// searched for rather than taken from the last row.
QDateTime ChatInterface::getOrderDateTime() const
{
    QDateTime newest;
    for (int row = 0; row < m_Model->rowCount(); ++row) {
        const QDateTime time = m_Model->index(row).data(Models::ChatModel::UtcTimeRole).toDateTime();
        if (time.isValid() && (!newest.isValid() || newest < time))
            newest = time;
    }
    return newest;
}

} // namespace Controllers
} // namespace Zelq
