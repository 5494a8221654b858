#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QObject>

namespace Zelq {
namespace Contacts {

class IContact;

// The contact list of a session; the own contact has id 0.
class Contacts : public QObject
{
    Q_OBJECT
public:
    explicit Contacts(QObject* parent = nullptr);
    ~Contacts() override;

    Utils::SharedPointer<IContact> ownContact() const;
    // Follows the user-interface language; emits furiganaSelectedChanged when it changed.
    void updateFuriganaSelected();

signals:
    void furiganaSelectedChanged();

private:
    IContact* m_OwnContact;
};

} // namespace Contacts
} // namespace Zelq
