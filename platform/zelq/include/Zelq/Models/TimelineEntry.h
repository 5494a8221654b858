#pragma once

#include <Zelq/Actions/Source.h>

#include <QPointer>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Models {

// One entry of the communication history; the source of its party's actions.
class TimelineEntry : public Actions::Source
{
    Q_OBJECT
public:
    explicit TimelineEntry(QObject* parent = nullptr);

    QList<Actions::ActionData> getActions() override { return {}; }
    Type getSourceType() const override { return Contact; }

    // The entry's party, or null.
    Contacts::IContact* getContact() const;
    void setContact(Contacts::IContact* contact);

private:
    QPointer<Contacts::IContact> m_Contact;
};

} // namespace Models
} // namespace Zelq
