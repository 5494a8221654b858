#include "libqml/components/presence_request_dialog.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace QML {

namespace {
const char kPresenceRequestDialogView[] = "qrc:/windows/PresenceRequestDialog/PresenceRequestDialog.qml";
} // namespace

PresenceRequestDialog::PresenceRequestDialog(Zelq::Sessions::SessionManagerBase* session,
                                             QAbstractItemModel* model, bool alwaysOnTop)
    : Window(alwaysOnTop, false, true, nullptr)
    , m_Session(session)
    , m_Model(model)
{
    setTitle(tr("Availability Request"));
    if (!loadQML(QString::fromLatin1(kPresenceRequestDialogView), true))
        KWO_LOG(4) << "Loading the availability request view failed";
}

PresenceRequestDialog::~PresenceRequestDialog() = default;

QAbstractItemModel* PresenceRequestDialog::getModel() const
{
    return m_Model;
}

} // namespace QML
