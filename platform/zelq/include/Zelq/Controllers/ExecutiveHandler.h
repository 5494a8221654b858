#pragma once

#include <QObject>

namespace Zelq {
namespace Controllers {

// The executive and assistant services of a session.
class ExecutiveHandler : public QObject
{
    Q_OBJECT
public:
    explicit ExecutiveHandler(QObject* parent = nullptr);

    // The personal-assistant status the server reported last; false until it answered.
    bool getPersonalAssistantQorxStatus() const { return m_PersonalAssistantStatus; }

public slots:
    // Asks the server; personalAssistantStatusReceived follows with its answer.
    void fetchPersonalAssistantStatus();
    // The server reports the status (the simulation pushes it).
    void receivePersonalAssistantStatus(bool enabled);

signals:
    void personalAssistantStatusReceived();

private:
    bool m_PersonalAssistantStatus = false;
};

} // namespace Controllers
} // namespace Zelq
