#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Utils {
namespace Search {

class MessagesModel;

// One message search hit of a message-hits model; the view opens its conversation.
class Message : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* result READ getResult CONSTANT)
    Q_PROPERTY(QString participantNames READ getParticipantNames NOTIFY participantNamesChanged)
public:
    // result: the core's hit, a conversation-level hit or null.
    Message(QObject* result, MessagesModel* model);

    QObject* getResult() const { return m_Result; }
    QString getParticipantNames() const { return m_ParticipantNames; }

signals:
    void openConversation();
    void participantNamesChanged(QString names);

private slots:
    void onParticipantsChanged();

private:
    QObject* m_Result;
    QPointer<MessagesModel> m_Model;
    QString m_ParticipantNames;
};

} // namespace Search
} // namespace Utils
