#pragma once

#include <QIdentityProxyModel>
#include <QPointer>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Models {

class CommsSessionParticipants;

// The participants with the group each belongs to (GroupRole): guests waiting to be let
// in, then everyone else.
class GroupedParticipants : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasPendingGuest READ hasPendingGuest NOTIFY hasPendingGuestChanged)
public:
    enum Group { PendingGuests = 0, Others = 1 };
    Q_ENUM(Group)
    enum Roles { GroupRole = 340 };

    GroupedParticipants(CommsSessionParticipants* participants, Configuration::Config* config,
                        QObject* parent = nullptr);

    bool hasPendingGuest() const;
    bool hasPendingGuestParticipants() const { return hasPendingGuest(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void hasPendingGuestChanged();

private:
    void update();

    QPointer<Configuration::Config> m_Config;
    bool m_HasPendingGuest = false;
};

} // namespace Models
} // namespace Zelq
