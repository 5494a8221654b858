/*
 * Shows a small popup of creation modes, sized by its QML root object, and exposes the XMPP, cloud
 * service and dark mode state to that QML. The constructor wires session and setting signals to
 * the property notifications, activate() loads the page, and showAt() places and shows the window.
 * The window is kept between uses, so each way of dismissing it hides it rather than destroying
 * it. The session may be null or go away first; the state getters then answer false.
 */
#include "libqml/components/creation_view_selection.h"

#include "Models/creation_ui_modes.h"
#include "Utils/connect_check.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QKeyEvent>

namespace QML {

namespace {
const char kCreationViewSelectionView[] = "qrc:/windows/MainWindow/CreationUi/CreationViewSelection.qml";
const int kGapBelow = 6;
} // namespace

CreationViewSelection::CreationViewSelection(Zelq::Sessions::SessionManagerBase* session,
                                             bool xmppEnabled, QWindow* parent)
    : Window(false, false, false, parent)
    , m_Session(session)
    , m_CreationUiModes(new Models::CreationUiModes(session ? session->config() : nullptr, this))
    , m_XmppEnabled(xmppEnabled)
{
    setResizeMode(QQuickView::SizeViewToRootObject);
    setFlags(flags() | Qt::ToolTip);
    // Without an XMPP session nothing is connected here and isXmppConnected() stays false.
    if (session && session->xmppSession()) {
        CHECKED_CONNECT(session->xmppSession(), &Zelq::Sessions::SubSession::stateChanged, this,
                        &CreationViewSelection::xmppConnectStateChanged);
    }
    // Any sub-session may be the cloud service's; the popup reads the state anew.
    if (session) {
        CHECKED_CONNECT(session, &Zelq::Sessions::SessionManagerBase::subSessionStateChanged, this,
                        &CreationViewSelection::pluvoConnectStateChanged);
    }
    // The setting object is a child of the popup, so it keeps reporting dark mode changes for as
    // long as the popup lives.
    auto* darkMode = new Zelq::Utils::SettingsValueBool(Zelq::Setting::SettingKey(Zelq::Setting::UserKey::DarkMode),
                                                         false, session ? session->userLocalData() : nullptr, this);
    CHECKED_CONNECT(darkMode, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &CreationViewSelection::setDarkModeEnabled);
    m_DarkMode = darkMode->value();
}

CreationViewSelection::~CreationViewSelection() = default;

bool CreationViewSelection::activate()
{
    // Set before loading, so that bindings in the page can resolve the name on first evaluation.
    setContextProperty(QStringLiteral("creationUiModes"), m_CreationUiModes);
    return loadQML(QString::fromLatin1(kCreationViewSelectionView), true);
}

Models::CreationUiModes* CreationViewSelection::getCreationUiModes() const
{
    return m_CreationUiModes;
}

void CreationViewSelection::showAt(int x, int y)
{
    showAndActivate();
    // With x = 500, y = 40 and a width of 200 the popup lands at (400, 46).
    setPosition(QPoint(x - width() / 2, y + kGapBelow));
}

bool CreationViewSelection::isXmppEnabled() const
{
    return m_XmppEnabled;
}

bool CreationViewSelection::isXmppConnected() const
{
    return m_Session && m_Session->xmppSession()
           && m_Session->xmppSession()->getState() == Zelq::Sessions::SubSession::Connected;
}

bool CreationViewSelection::isPluvoConnected() const
{
    return m_Session && m_Session->isPluvoConnected();
}

void CreationViewSelection::setDarkModeEnabled(bool enabled)
{
    // Notifies only on a real change, which spares the bindings a needless update.
    if (enabled == m_DarkMode)
        return;
    m_DarkMode = enabled;
    emit darkModeChanged();
}

// The popup is made once and reused: closing only hides it.
bool CreationViewSelection::handleClose()
{
    hide();
    // False tells the caller that the window was not closed.
    return false;
}

void CreationViewSelection::focusOutEvent(QFocusEvent* event)
{
    hide();
    Window::focusOutEvent(event);
}

void CreationViewSelection::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        event->accept();
    }
    Window::keyPressEvent(event);
}

} // namespace QML
