#pragma once

#include "libqml/window/window.h"

#include <QAbstractItemModel>
#include <QPointer>

#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace QML {

// The "Availability Request" window over the contacts that ask to see the user's presence.
class PresenceRequestDialog : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* requestModel READ getModel CONSTANT)

public:
    PresenceRequestDialog(Zelq::Sessions::SessionManagerBase* session, QAbstractItemModel* model,
                          bool alwaysOnTop);
    ~PresenceRequestDialog() override;

    QAbstractItemModel* getModel() const;

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<QAbstractItemModel> m_Model;
};

} // namespace QML
