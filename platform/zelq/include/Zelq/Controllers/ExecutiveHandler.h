#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Controllers {

// The executive and assistant services of a session.
class ExecutiveHandler : public QObject
{
    Q_OBJECT
public:
    explicit ExecutiveHandler(QObject* parent = nullptr);

    // The personal-assistant status the server reported last; false until it answered.
    bool getPersonalAssistantQorxStatus() const { return m_PersonalAssistantStatus; }
    // The executive on whose behalf the assistant calls; null calls as the user
    // (recorded as "executive.setExecutiveCallContact").
    void setExecutiveCallContact(Contacts::IContact* contact);
    Contacts::IContact* getExecutiveCallContact() const;

public slots:
    // Asks the server; personalAssistantStatusReceived follows with its answer.
    void fetchPersonalAssistantStatus();
    // The server reports the status (the simulation pushes it).
    void receivePersonalAssistantStatus(bool enabled);

signals:
    void personalAssistantStatusReceived();

private:
    bool m_PersonalAssistantStatus = false;
    QPointer<Contacts::IContact> m_ExecutiveCallContact;
};

} // namespace Controllers
} // namespace Zelq
