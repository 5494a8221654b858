#include "libqml/components/communications_window.h"

#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"

#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/Sessions/SessionManagerBase.h>

#include <QCoreApplication>

namespace QML {

CommunicationsWindow::CommunicationsWindow(Zelq::Sessions::SessionManagerBase* session,
                                           Utils::CommunicationSessionUiData* uiData, QObject*,
                                           Providers::Factory* factory, int, QObject*, QObject*,
                                           QObject*)
    : Window(false, false, true, nullptr), m_Session(session), m_UiData(uiData), m_Factory(factory)
{
    setTitle(QCoreApplication::applicationName());
}

CommunicationsWindow::~CommunicationsWindow() = default;

Utils::CommunicationSessionUiData* CommunicationsWindow::getUiData() const { return m_UiData; }

bool CommunicationsWindow::Activate()
{
    setContextProperty(QStringLiteral("uiData"), m_UiData.data());
    return loadQML(QStringLiteral("qrc:/windows/CommunicationsWindow/CommunicationsWindow.qml"),
                   false);
}

} // namespace QML
