#pragma once

#include <Zelq/Actions/Source.h>

#include <QPointer>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Data {

// One participant of a conversation.
class CommsSessionParticipant : public Actions::Source
{
    Q_OBJECT
public:
    explicit CommsSessionParticipant(QObject* parent = nullptr);

    QList<Actions::ActionData> getActions() override { return {}; }
    Type getSourceType() const override { return Contact; }

    // The participant's contact, or null.
    Contacts::IContact* getContact() const;
    void setContact(Contacts::IContact* contact);

private:
    QPointer<Contacts::IContact> m_Contact;
};

} // namespace Data
} // namespace Zelq
