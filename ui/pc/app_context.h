#pragma once

#include <QKeySequence>
#include <QMetaObject>
#include <QPair>
#include <QPointer>
#include <QVector>

#include <functional>

class QAction;
class QByteArray;
class QObject;
class QPixmap;
class QString;
class QWidget;
class QWindow;

namespace Zelq {
class Client;
namespace Configuration { class Config; }
namespace Sessions { class SessionManagerBase; }
namespace Utils { class NativeEventObserver; }
} // namespace Zelq
namespace Providers {
class DefaultCallActionProvider;
class MenuActionProvider;
} // namespace Providers
namespace QML { class MainWindow; }
namespace Utils { class WindowManager; }

// What the windows, dialogs, widgets, models and QML items need from the application object,
// so that they build and link without the program (docs/layers.md). The application object
// implements it; tests on a plain Qt application object have none.
class AppContext
{
public:
    // The application object's context, or null when the process runs none.
    static AppContext* instance();
    // The main window of the running application, or null.
    static QML::MainWindow* currentMainWindow();

    virtual Providers::MenuActionProvider* getMenuActionProvider() const = 0;
    virtual Zelq::Client* getClient() const = 0;
    virtual Zelq::Configuration::Config* getConfig() const = 0;
    virtual QPointer<Zelq::Sessions::SessionManagerBase> getCurrentSession() const = 0;
    virtual Zelq::Utils::NativeEventObserver* getNativeEventObserver() const = 0;
    // Null while no session window is open.
    virtual QML::MainWindow* getMainWindow() const = 0;
    // The same window seen as a plain window, for what places windows beside it.
    virtual QWindow* getMainWindowHandle() const = 0;
    virtual Utils::WindowManager* getWindowManager() = 0;
    // The application's actions every window answers by key (quit, sign out, help), each with
    // its key sequence; empty without a menu-action provider.
    virtual QVector<QPair<QKeySequence, QPointer<QAction>>> getApplicationShortcuts() const = 0;
    // Null while signed out.
    virtual Providers::DefaultCallActionProvider* getDefaultCallActionProvider() const = 0;

    virtual bool isWindowAlwaysOnTop() const = 0;
    virtual bool isAllowedToShowCommunicationControls(const QString& policy) const = 0;
    virtual bool isApiProviderServerMissing() const = 0;
    // True when an update is pending and was set going.
    virtual bool triggerUpdateIfAvailable() = 0;
    // Expands the address's tokens in place.
    virtual void resolveUrl(QString& url) const = 0;
    // The QML window base lost its graphics context.
    virtual void handleSceneGraphError() = 0;
    virtual Qt::DropAction startDrag(const QString& mimeType, const QByteArray& data,
                                     const QPixmap& pixmap) = 0;
    // A custom link of the QML views, for the application's own listeners.
    virtual void notifyCustomVestoUrlClicked(const QString& url) = 0;
    virtual bool setTranslator(int kind, const QString& fileName, const QString& folder) = 0;
    virtual bool setQtTranslator(const QString& language) = 0;

    // Logging switches of the preferences; the caller writes the setting.
    virtual void enableBasicLogging(bool enable) = 0;
    virtual void enableAdvancedLogging(bool enable) = 0;
    virtual void deleteLogFiles() = 0;
    virtual void openLogFolder() = 0;

    // The application's signals; `slot` runs while `receiver` lives.
    virtual QMetaObject::Connection onRaiseDialogs(QObject* receiver, std::function<void()> slot) = 0;
    virtual QMetaObject::Connection onSsoLoginWindowStatusChanged(QObject* receiver,
                                                                  std::function<void(bool)> slot) = 0;
    // Once per close (quit, termination, sign-out), before the session's objects go: what
    // outlives the session is written here, so that destructors only free.
    virtual QMetaObject::Connection onAboutToClose(QObject* receiver, std::function<void()> slot) = 0;

protected:
    AppContext() = default;
    virtual ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
};
