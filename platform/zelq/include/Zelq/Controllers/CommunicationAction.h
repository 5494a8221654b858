#pragma once

#include <Zelq/Actions/Action.h>

#include <QAction>
#include <QPointer>

namespace Zelq {
namespace Controllers {

class CommunicationSession;

// A menu entry that runs a conversation action between two conversations; the conversations
// controller's handleCommsCustomActions carries it out when it is triggered.
class CommunicationAction : public QAction
{
    Q_OBJECT
public:
    CommunicationAction(const QString& text, Actions::Action::Id id, CommunicationSession* session,
                        CommunicationSession* target, QObject* parent = nullptr);

    Actions::Action::Id getId() const { return m_Id; }
    // Null once the conversation is gone.
    CommunicationSession* getSession() const;
    CommunicationSession* getTarget() const;

private:
    Actions::Action::Id m_Id;
    QPointer<CommunicationSession> m_Session;
    QPointer<CommunicationSession> m_Target;
};

} // namespace Controllers
} // namespace Zelq
