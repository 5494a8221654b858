/*
 * Declares the handler behind dragging contacts or conversations onto another conversation. The
 * Q_INVOKABLE methods can be called from QML: a const check tells whether a drop is allowed, and a
 * separate non-const call carries it out. Contacts travel through the interface as one string of
 * ids, while the target is passed as a session pointer. The private part declares a dialog for
 * choosing between transfer and conference, and signal mappers that carry the ids as text to the
 * protected slots.
 */
#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>
#include <QString>

class QPushButton;
class QSignalMapper;

namespace Dialogs {
class MessageWindow;
}

namespace Zelq {
namespace Contacts {
class Contacts;
}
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

// Drops of contacts or conversations, named by comma-separated contact ids, onto a
// conversation.
class CommunicationsDragDropHandler : public QObject
{
    Q_OBJECT
public:
    // A handler given no parent has no QObject owner, so whoever creates it must delete it.
    CommunicationsDragDropHandler(Zelq::Sessions::SessionManagerBase* session,
                                  bool transferAvailable, CommunicationSessionUiHelper* uiHelper,
                                  QObject* parent = nullptr);

    Q_INVOKABLE bool checkDropAllowed(Zelq::Controllers::CommunicationSession* target,
                                      const QString& ids, bool containsContacts) const;
    Q_INVOKABLE void handleDropOnCommunication(Zelq::Controllers::CommunicationSession* target,
                                               const QString& ids, bool containsContacts);
    Q_INVOKABLE QString mergeSelections(const QString& actives, const QString& contacts) const;
    Q_INVOKABLE bool isAnyContactOffline(const QString& ids) const;

    bool isTransferAvailable() const { return m_TransferAvailable; }

protected slots:
    // ids: the target's contact id, then the dragged one.
    void transferButtonClicked(const QString& ids);
    void addSessionToConference(const QString& ids);
    void chatButtonClicked(const QString& ids);

private:
    void askTransferOrConference(Zelq::Controllers::CommunicationSession* target, const QString& id);
    // The target session comes before the dragged one, but the dragged name comes before the
    // target name. Both names are QStrings, so swapping them compiles without a warning.
    void createTransferOrConferenceDialog(Zelq::Controllers::CommunicationSession* targetSession,
                                          Zelq::Controllers::CommunicationSession* dragged,
                                          const QString& draggedName, const QString& targetName,
                                          const QString& ids, bool conference, bool transfer);
    void addDelayedParticipants(Zelq::Controllers::CommunicationSession* target, const QString& ids,
                                QPushButton* button, Dialogs::MessageWindow* dialog);
    // Maps the button's click to text; the mapper is the button's child.
    QSignalMapper* getCreateSignalMapper(QPushButton* button, const QString& text);
    QString titleOf(Zelq::Controllers::CommunicationSession* session) const;
    void addParticipantsToSession(Zelq::Controllers::CommunicationSession* target,
                                  const QString& ids, bool containsContacts);
    bool canContactsJoin(Zelq::Controllers::CommunicationSession* target, const QString& ids) const;
    Zelq::Controllers::CommunicationSession* sessionOfContact(int contactId) const;

    // Turns null by itself when the controller is destroyed, so test it before use.
    QPointer<Zelq::Controllers::CommsSessionController> m_Controller;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
    // A plain pointer, which stays set after the helper is gone; the helper has to outlive its use
    // here.
    CommunicationSessionUiHelper* m_UiHelper;
    // Has no default value, so the constructor must set it before isTransferAvailable() is read.
    bool m_TransferAvailable;
};

} // namespace Utils
