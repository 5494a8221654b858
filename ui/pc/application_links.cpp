// Links from a second start, the command line and the URL-scheme handlers; the schemes'
// registration.
#include "application.h"

#include "Dialogs/message_window.h"
#include "Utils/connect_check.h"
#include "Utils/link_dispatch.h"
#include "Utils/log_redaction.h"
#include "Utils/zulk_url_handler.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Windows/Registry.h>
#include <Zelq/Client.h>
#include <Zelq/Communications/ProtocolUriSchemeHandler.h>
#include <Zelq/LoginHandler.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>


namespace {
// Both registration methods below build their keys under this branch. It belongs to the current
// user, so writing there needs no administrator rights.
const QString kClasses = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES");
// The key's unnamed value in the registry store.
const QString kDefault = QStringLiteral(".");
// The same text names the class key and is the target of the torvo association in
// registerCustomUriHandler, so the two cannot drift apart.
const QString kCallClass = QStringLiteral("torvoTEL");

QString programPath()
{
    // Qt gives the path with forward slashes; the command line stored in the registry uses
    // backslashes.
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

QString programIcon()
{
    // Drops the directory and adds the icon index: C:/Apps/client.exe becomes client.exe,1.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(",1");
}
} // namespace

// Sorts a message from another start of the program. Empty and ignored texts end here, an
// activation goes to applicationActivated, and LinkDispatch splits the rest into steps, which run
// in the order it returns them.
void Application::onMessageReceived(QString message)
{
    // The raw text has not been through LogRedaction, so this entry holds only its length; the
    // tokens are logged below in redacted form.
    KWO_LOG(2) << "Message received, " << message.size() << " characters";
    if (message.isEmpty())
        return;
    if (Utils::LinkDispatch::isActivation(message)) {
        applicationActivated();
        return;
    }
    if (Utils::LinkDispatch::isIgnored(message))
        return;

    QStringList tokens;
    const QVector<Utils::LinkDispatch::Step> steps = Utils::LinkDispatch::readMessage(message, &tokens);
    // qAsConst keeps the range loop from detaching the non-const list, which could copy it.
    for (const QString& token : qAsConst(tokens))
        KWO_LOG(1) << "Received message token: " << Utils::LogRedaction::link(token);
    for (const Utils::LinkDispatch::Step& step : steps) {
        switch (step.kind) {
        case Utils::LinkDispatch::Kind::Invitation:
            handleZulkUrl(step.text);
            break;
        case Utils::LinkDispatch::Kind::Meeting:
            handleZiradiUrl(QUrl::fromUserInput(step.text));
            break;
        case Utils::LinkDispatch::Kind::Call:
            // handleProtocolUrl takes its link from this member and may have to leave it there
            // until a session exists. There is one place, so a newer call link replaces one that
            // is still waiting.
            m_PendingProtocolUrl = step.text;
            handleProtocolUrl();
            break;
        }
    }
}

// The command-line counterpart of onMessageReceived, with the same three kinds of step. Unlike
// there, a meeting address is also stored in m_PendingZiradiUrl.
void Application::handleArguments()
{
    for (const Utils::LinkDispatch::Step& step : Utils::LinkDispatch::readArguments(arguments())) {
        switch (step.kind) {
        case Utils::LinkDispatch::Kind::Invitation:
            handleZulkUrl(step.text);
            break;
        case Utils::LinkDispatch::Kind::Meeting:
            m_PendingZiradiUrl = QUrl::fromUserInput(step.text);
            handleZiradiUrl(m_PendingZiradiUrl);
            break;
        case Utils::LinkDispatch::Kind::Call:
            KWO_LOG(1) << "Handling url: " << Utils::LogRedaction::link(step.text);
            m_PendingProtocolUrl = step.text;
            handleProtocolUrl();
            break;
        }
    }
}

// Passes the pending link to the session's handler. It can be called at any stage: with no link it
// does nothing, with no session it keeps or drops the link, and with a session that has no handler
// the link stays pending.
void Application::handleProtocolUrl()
{
    if (m_PendingProtocolUrl.isEmpty())
        return;
    if (!m_CurrentSession) {
        // Kept only when a sign-in follows by itself.
        Zelq::LoginHandler* login = m_Client ? m_Client->getLoginHandler() : nullptr;
        if (!login || !login->isAutoLoginEnabled())
            m_PendingProtocolUrl.clear();
        return;
    }

    Zelq::Communications::ProtocolUriSchemeHandler* handler =
        m_CurrentSession->getProtocolUriSchemeHandler();
    m_ProtocolUriSchemeHandler = handler;
    if (!handler)
        return;
    KWO_LOG(1) << "Setting Url to protocol handler: "
               << Utils::LogRedaction::link(m_PendingProtocolUrl);
    using Handler = Zelq::Communications::ProtocolUriSchemeHandler;
    // This code runs again for every call link while the handler may be the same object. Plain
    // connections would pile up, and after three links one error would call the slot three times.
    UNIQUE_CONNECT(handler, &Handler::invalidLinkError, this, &Application::showProtocolUriError);
    if (m_MainWindow) {
        UNIQUE_CONNECT(handler, &Handler::showDialpadWithText, m_MainWindow.data(),
                       &QML::MainWindow::showDialpadWithText);
        UNIQUE_CONNECT(handler, &Handler::bringMainWindowTofront, m_MainWindow.data(),
                       &QML::Window::doShowAndActivate);
    }
    const QString link = m_PendingProtocolUrl;
    // Cleared before setUri, so that a nested call of this method during the hand-over finds
    // nothing pending and cannot send the link twice.
    m_PendingProtocolUrl.clear();
    handler->setUri(link);
}

// Replaces any earlier handler. The new one is built first, so a link that refers to a string
// inside the old handler can still be read.
void Application::handleZulkUrl(const QString& link)
{
    auto* handler = new Utils::ZulkUrlHandler(link);
    deleteZulkUrlHandler();
    m_ZulkUrlHandler = handler;
    handler->initialize(m_CurrentSession.data());
}

// Gives a handler created before sign-in its session; without a waiting handler nothing happens.
void Application::initializeZulkUrlHandler(Zelq::Sessions::SessionManagerBase& session)
{
    if (m_ZulkUrlHandler)
        m_ZulkUrlHandler->initialize(&session);
}

void Application::deleteZulkUrlHandler()
{
    // The member is emptied before the delete, so code reached from the destructor sees no
    // half-destroyed handler. Deleting a null pointer is harmless.
    Utils::ZulkUrlHandler* handler = m_ZulkUrlHandler;
    m_ZulkUrlHandler = nullptr;
    delete handler;
}

void Application::setZiradiUrl(QUrl ziradiUrl)
{
    m_PendingZiradiUrl = ziradiUrl;
}

// Opens nothing: the address goes to the log in redacted form and the method ends.
void Application::handleZiradiUrl(const QUrl& url)
{
    KWO_LOG(4) << "ziradi urls can be opened only with Ondrel application: "
               << Utils::LogRedaction::link(url);
}

void Application::showProtocolUriError()
{
    // A further error while a box is set brings that box forward instead of stacking a second one.
    if (m_InvalidLinkBox) {
        m_InvalidLinkBox->showAndActivate();
        return;
    }
    //: ERROR TITLE for The call could not be made to the selected link.
    const QString title = tr("Invalid Link");
    //: ERROR DESCRIPTION The call could not be made to the selected link.
    const QString text = tr("The call could not be made to the selected link.");
    m_InvalidLinkBox = Dialogs::MessageWindow::showWarning(title, text, isWindowAlwaysOnTop(),
                                                          QDialogButtonBox::Ok);
}

void Application::registerZulkUriHandler(bool registerHandler)
{
    // The bool parameter hides the method of the same name, so the call needs this->.
    this->registerHandler(registerHandler, QStringLiteral("ZULK"), QStringLiteral("zulk"));
}

void Application::registerHandler(bool registerHandler, const QString& name, const QString& scheme)
{
    if (!registerHandler) {
        // Unregistering removes the scheme's entry below the classes key; the rest of the branch
        // stays.
        if (const auto classes = Windows::Registry::open(kClasses))
            classes->remove(scheme);
        return;
    }
    KWO_LOG(2) << "Register: " << scheme << " for protocol: " << name;
    const auto key = Windows::Registry::open(kClasses + QLatin1Char('\\') + scheme);
    if (!key)
        return;
    // For the name ZULK this gives "URL:ZULK Protocol".
    key->setValue(kDefault, QStringLiteral("URL:") + name + QStringLiteral(" Protocol"));
    // Windows recognises a class as a URL scheme by the presence of this value name.
    key->setValue(QStringLiteral("URL Protocol"), QString());
    key->setValue(QStringLiteral("DefaultIcon/") + kDefault, programIcon());
    // arg fills %1 with the program path. %l is no place marker for QString, so it reaches the
    // registry unchanged.
    key->setValue(QStringLiteral("shell/open/command/") + kDefault,
                  QStringLiteral("\"%1\" \"--%l\"").arg(programPath()));
}

void Application::registerCustomUriHandler()
{
    KWO_LOG(2) << "Register: torvoTEL uri scheme ";
    if (const auto key = Windows::Registry::open(kClasses + QLatin1Char('\\') + kCallClass)) {
        key->setValue(kDefault, QStringLiteral("URL: torvoTEL Protocol"));
        key->setValue(QStringLiteral("URL Protocol"), QString());
        key->setValue(QStringLiteral("DefaultIcon/") + kDefault, programIcon());
        // The two-argument arg replaces both markers in one pass, so the %1 put in for %2 is not
        // replaced again. The stored command is the quoted program path followed by "--%1", where
        // Windows puts the link.
        key->setValue(QStringLiteral("shell/open/command/") + kDefault,
                      QStringLiteral("\"%1\" \"--%2\"").arg(programPath(), QStringLiteral("%1")));
    }

    KWO_LOG(2) << "Preparing registry for URL associations";
    const QString organisation = organizationName();
    const QString application = applicationName();
    // Kept without the hive name because the text is used twice: with HKEY_CURRENT_USER in front
    // to open the key, and as it stands under RegisteredApplications, where Windows expects a path
    // relative to the hive.
    const QString capabilities =
        QStringLiteral("SOFTWARE\\%1\\%2\\Capabilities").arg(organisation, application);
    if (const auto key = Windows::Registry::open(QStringLiteral("HKEY_CURRENT_USER\\") + capabilities)) {
        key->setValue(QStringLiteral("ApplicationName"), application);
        key->setValue(QStringLiteral("ApplicationDescription"), application);
        // Maps the scheme torvo to the class registered above, whose open command then starts the
        // program.
        key->setValue(QStringLiteral("URLAssociations/torvo"), kCallClass);
    }
    if (const auto key =
            Windows::Registry::open(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\RegisteredApplications")))
        key->setValue(application, capabilities);
}
