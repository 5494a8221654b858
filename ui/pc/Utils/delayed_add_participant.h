#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
} // namespace Zelq

namespace Utils {

// Holds the contacts a question's button adds to a conversation until it is pressed or the
// question goes.
class DelayedAddParticipant : public QObject
{
    Q_OBJECT
public:
    DelayedAddParticipant(Zelq::Controllers::CommunicationSession* conversation, const QString& ids,
                          QObject* parent = nullptr);


signals:
    void participantsAdded();
    void aborted();

public slots:
    void addParticipants();
    void abort();

private:
    // Guarded: the conversation may end while the question is still open.
    QPointer<Zelq::Controllers::CommunicationSession> m_Conversation;
    QString m_Ids;
};

} // namespace Utils
