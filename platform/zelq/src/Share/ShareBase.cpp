#include <Zelq/Share/ShareBase.h>

namespace Zelq {
namespace Share {

ShareBase::ShareBase(QObject* parent) : QObject(parent) {}

void ShareBase::setState(int state)
{
    if (state == m_State)
        return;
    m_State = state;
    emit stateChanged();
}

} // namespace Share
} // namespace Zelq
