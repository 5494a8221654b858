#include <Zelq/Sessions/SubSession.h>

#include <QMetaEnum>

namespace Zelq {
namespace Sessions {

SubSession::SubSession(QObject* parent) : QObject(parent) {}

SubSession::SubSession(Type type, QObject* parent) : QObject(parent), m_Type(type) {}

QString SubSession::enumToString(State state)
{
    const char* name = QMetaEnum::fromType<State>().valueToKey(state);
    return name ? QString::fromLatin1(name) : QStringLiteral("Unknown");
}

void SubSession::setState(State state)
{
    if (state == m_State)
        return;
    m_State = state;
    emit stateChanged(this, state);
}

} // namespace Sessions
} // namespace Zelq
