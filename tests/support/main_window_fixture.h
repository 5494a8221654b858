#pragma once

// A main window on a session of the test's own configuration, made as the application makes
// it: the session's factory, the application's menu actions and, unless asked otherwise, a
// communications window manager. Window geometry and the always-on-top setting are put back.

#include "configured_session.h"
#include "test_registration.h"
#include "env_guard.h"
#include "session_image_providers.h"

#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/main_window.h"
#include "Utils/selection_handler_base.h"

#include "Utils/shared_qml_engine_helper.h"
#include "register_types.h"
#include "libqml/utils/style.h"

#include <Zelq/Setting/Settings.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>
#include <QMap>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

namespace TestSupport {

// What the application sets up once for its windows: the shared engine with the program's
// module path, the registered types and the style; and a simulated client of a data folder of
// this run. Make one per test program.
class WindowEnvironment
{
public:
    WindowEnvironment()
    {
        QML::registerTypes();
    }

private:
    // Settings of this program's run only.
    QTemporaryDir m_Data;
    EnvGuard m_DataHome{"XDG_DATA_HOME", QFile::encodeName(m_Data.path())};
    Utils::SharedQmlEngineHelper m_Engine{nullptr};
    QML::Style m_Style{true};
    // The program's drawn icons, offered to the shared engine as the application offers them;
    // the engine owns the provider.
    const bool m_BrandedImages = [] {
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        if (!engine || engine->imageProvider(Providers::BrandedImageProvider::id()))
            return false;
        engine->addImageProvider(Providers::BrandedImageProvider::id(), Providers::BrandedImageProvider::instance());
        return true;
    }();
    SimClient m_Client;
};

// Application settings of window placement, restored (or removed) at the end.
class WindowPlacementGuard
{
public:
    WindowPlacementGuard()
    {
        for (int key : keys())
            m_Saved.insert(key, m_Settings.value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey(key))));
    }
    ~WindowPlacementGuard()
    {
        for (auto it = m_Saved.cbegin(); it != m_Saved.cend(); ++it) {
            const Zelq::Setting::SettingKey key(Zelq::Setting::ApplicationKey(it.key()));
            if (it.value().isValid())
                m_Settings.setValue(key, it.value());
            else
                m_Settings.remove(key);
        }
    }
    WindowPlacementGuard(const WindowPlacementGuard&) = delete;
    WindowPlacementGuard& operator=(const WindowPlacementGuard&) = delete;

    // Forgets every placement, as on a first start.
    void clear()
    {
        for (int key : keys())
            m_Settings.remove(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey(key)));
    }
    void set(int key, const QVariant& value)
    {
        m_Settings.setValue(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey(key)), value);
    }
    QVariant value(int key) const
    {
        return m_Settings.value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey(key)));
    }

private:
    static QList<int> keys() { return {35, 36, 40, 41, 42, 43, 44, 48, 99}; }
    Zelq::Setting::Settings m_Settings{1};
    QMap<int, QVariant> m_Saved;
};

// An object the window gave its root view as a context property.
template <typename Handler>
Handler* contextObject(QML::MainWindow* window, const char* name)
{
    return qobject_cast<Handler*>(
        QQmlEngine::contextForObject(window->getRootObject())->contextProperty(QLatin1String(name)).value<QObject*>());
}

// The row of the handler's list with that display name, or -1.
inline int rowNamed(Utils::SelectionHandlerBase* handler, const QString& name)
{
    QAbstractItemModel* model = handler->getModel();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(Qt::DisplayRole).toString() == name)
            return row;
    return -1;
}

class MainWindowFixture
{
public:
    explicit MainWindowFixture(const QMap<int, QVariant>& configuration = {}, const QStringList& features = {},
                               bool withCommsWindowManager = true, const QString& variant = QString())
        : m_Session(configuration, features, variant)
    {
        Zelq::Sessions::SessionManagerBase* s = m_Session.session();
        // The factory knows the manager, as the application's does.
        if (withCommsWindowManager)
            m_Comms = std::make_unique<Utils::CommunicationsWindowManager>(nullptr, s->contactsManager(), nullptr);
        m_Factory = std::make_unique<Providers::Factory>(s, s->contactsManager(), m_Comms.get());
        m_MenuActions.reset(Providers::MenuActionProvider::create(nullptr));
        m_MenuActions->updateSessionActions(s);
        m_MenuActions->updateContactActions(s);
        m_MenuActions->setSignedIn(true);
        m_MenuActions->setActionsProviderFactory(m_Factory.get());
        // The avatars and previews the program installs at sign-in.
        m_ImageProviders = std::make_unique<SessionImageProviders>(m_Factory.get());
        if (m_Comms)
            m_Comms->Initialize(s, m_Factory.get());
    }
    ~MainWindowFixture()
    {
        delete m_Window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Comms.reset();
        m_MenuActions.reset();
        m_ImageProviders.reset();
        m_Factory.reset();
    }
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    QML::MainWindow* make(bool alwaysOnTop = false)
    {
        delete m_Window.data();
        m_Window = new QML::MainWindow(simService()->client(), m_Factory.get(), m_MenuActions.get(), m_Comms.get(),
                                       nullptr, alwaysOnTop);
        return m_Window;
    }
    // Closes the window as sign-out does: the application's close announcement has it store
    // its settings, then it goes.
    void destroy()
    {
        if (m_Window)
            m_Window->storeSettings();
        delete m_Window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QML::MainWindow* window() const { return m_Window; }
    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Providers::Factory* factory() const { return m_Factory.get(); }
    Providers::MenuActionProvider* menuActions() const { return m_MenuActions.get(); }
    Utils::CommunicationsWindowManager* comms() const { return m_Comms.get(); }

private:
    WindowPlacementGuard m_Placement;
    ConfiguredSession m_Session;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<SessionImageProviders> m_ImageProviders;
    std::unique_ptr<Providers::MenuActionProvider> m_MenuActions;
    std::unique_ptr<Utils::CommunicationsWindowManager> m_Comms;
    QPointer<QML::MainWindow> m_Window;
};

} // namespace TestSupport

// The entry of a main-window test: the application, the program's resources and one window
// environment for the whole run, then the test object.
#define KC_MAIN_WINDOW_TEST_MAIN(TestObject)                                                       \
    KC_TEST_ENTRY(TestObject, QApplication app(argc, argv); app.setAttribute(Qt::AA_Use96Dpi, true); \
                  Q_INIT_RESOURCE(resources); TestSupport::WindowEnvironment environment;          \
                  TestObject test; QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&test, argc, argv);)
