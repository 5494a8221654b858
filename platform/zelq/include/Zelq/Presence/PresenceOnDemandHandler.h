#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;

namespace Zelq {
namespace Presence {

class PresenceData;

// Presence of people outside the contact list (directory hits and the like).
class PresenceOnDemandHandler : public QObject
{
    Q_OBJECT
public:
    explicit PresenceOnDemandHandler(QObject* parent = nullptr);

    // The presence followed for that identifier, or null; a child of the handler.
    PresenceData* getPresence(const QString& id) const;
    // Follows the presence of every row of the model; the row's display text is the
    // identifier.
    void addModel(QAbstractItemModel* model);

private:
    void follow(const QString& id);

    QHash<QString, QPointer<PresenceData>> m_Presences;
};

} // namespace Presence
} // namespace Zelq
