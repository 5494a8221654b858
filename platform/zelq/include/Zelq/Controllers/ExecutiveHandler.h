#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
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

    // Whose name and whose number an assistant sees when an executive's call is diverted to
    // them: the executive's or the caller's (the originator's).
    enum class NameMode { Executive = 0, Originator = 1 };
    Q_ENUM(NameMode)
    enum class NumberMode { Executive = 0, Originator = 1 };
    Q_ENUM(NumberMode)
    // By the executive contact's id; the caller's name and number for an executive the
    // server named no choice for.
    NameMode getNameMode(int executiveId) const;
    NumberMode getNumberMode(int executiveId) const;
    // Simulation: the server's choices for that executive.
    void setModes(int executiveId, NameMode nameMode, NumberMode numberMode);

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
    QHash<int, QPair<NameMode, NumberMode>> m_Modes;
};

} // namespace Controllers
} // namespace Zelq
