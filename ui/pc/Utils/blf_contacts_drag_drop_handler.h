#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>
#include <QString>

class QSignalMapper;

namespace Zelq {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {

class CommunicationSessionUiHelper;

// Transfers an active call dropped onto a monitored colleague, after asking the user.
class BlfContactsDragDropHandler : public QObject
{
    Q_OBJECT
public:
    // transferAllowed: configuration key 113.
    BlfContactsDragDropHandler(Zelq::Sessions::SessionManagerBase* session, bool transferAllowed,
                               CommunicationSessionUiHelper* uiHelper, QObject* parent = nullptr);

    // id: the dragged text, one conversation's contact id.
    Q_INVOKABLE bool checkDropAllowed(Zelq::Contacts::IContact* targetContact, const QString& id);
    Q_INVOKABLE void handleDrop(Zelq::Contacts::IContact* targetContact, const QString& id);

    // Property 25, else the contact's default number.
    static QString transferNumber(const Zelq::Contacts::IContact* contact);

public slots:
    // text: the target contact's id, a comma and the dragged id.
    void transferButtonClicked(const QString& text);

private:
    void askUserToTransfer(Zelq::Contacts::IContact* targetContact, const QString& id);
    // The dragged conversation when its call is connected (3) or held (7).
    Zelq::Controllers::CommunicationSession* transferableSession(const QString& id) const;

    QPointer<Zelq::Controllers::CommsSessionController> m_CommsSessionController;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
    QPointer<CommunicationSessionUiHelper> m_UiHelper;
    bool m_TransferAllowed;
    QSignalMapper* m_TransferMapper;
};

} // namespace Utils
