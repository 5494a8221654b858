/*
 * Runs the licence agreement as one shared window that loads its page on construction and centres
 * it. The page's slots only record the answer; closing the window is what sends it out through
 * licenseAccepted, so closing without accepting counts as a refusal.
 */
#include "libqml/components/eula_dialog.h"

#include "Utils/window_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/SettingKey.h>

#include <QCoreApplication>

namespace QML {

namespace {
const char kEulaPage[] = "qrc:/windows/Eula/EulaPage.qml";
const int kAgreementWindowKind = 0;
} // namespace

EulaDialog* EulaDialog::s_Instance = nullptr;

EulaDialog* EulaDialog::Instance()
{
    if (!s_Instance) {
        s_Instance = new EulaDialog(nullptr);
        s_Instance->setTitle(s_Instance->getEulaDialogTitle());
    }
    return s_Instance;
}

EulaDialog::EulaDialog(QWindow* parent) : Window(false, false, true, parent)
{
    Activate();
}

EulaDialog::~EulaDialog()
{
    // Clearing the pointer lets the next Instance() build a new window instead of returning a
    // deleted one.
    if (s_Instance == this)
        s_Instance = nullptr;
}

bool EulaDialog::Activate()
{
    KWO_LOG(1) << "Loading QML";
    if (!loadQML(QString::fromLatin1(kEulaPage), true))
        return false;
    positionWindowToCenter();
    return true;
}

QString EulaDialog::getProductName() const
{
    return QCoreApplication::applicationName();
}

QString EulaDialog::getEulaDialogTitle() const
{
    return tr("End User License Agreement");
}

void EulaDialog::onCloseClicked()
{
    m_Accepted = false;
}

void EulaDialog::onLicenseAccepted()
{
    m_Accepted = true;
}

bool EulaDialog::handleClose()
{
    // The position goes to the settings that LoginWindow::restoreWindowPosition reads to open on
    // the same screen.
    Utils::WindowManager::saveWindowPosition(Zelq::Setting::AgreementWindowX,
                                             Zelq::Setting::AgreementWindowY, position(),
                                             kAgreementWindowKind);
    emit licenseAccepted(m_Accepted);
    return true;
}

QSize EulaDialog::computeMinimumSize() const
{
    return QSize(625, 450);
}

} // namespace QML
