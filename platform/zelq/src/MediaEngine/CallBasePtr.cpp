#include <Zelq/MediaEngine/CallBasePtr.h>

namespace Zelq {
namespace MediaEngine {

CallBasePtr::CallBasePtr(QObject* parent) : QObject(parent) {}

int CallBasePtr::getCallState() const { return m_CallState; }
int CallBasePtr::getVideoState() const { return m_VideoState; }

void CallBasePtr::setCallState(int state)
{
    m_CallState = state;
    emit callStateChanged(state);
}

void CallBasePtr::setVideoState(int state)
{
    m_VideoState = state;
    emit videoStateChanged(state);
}

void CallBasePtr::close()
{
    if (m_Closed)
        return;
    m_Closed = true;
    emit closed();
}

} // namespace MediaEngine
} // namespace Zelq
