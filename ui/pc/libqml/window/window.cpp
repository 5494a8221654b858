/*
 * Hosts a QML root item in a native window and gives it a context whose context object is the
 * window, so QML can use the window's properties by bare name. The constructor connects shortcuts,
 * style, screens and native events; loadQML then creates the content and can size the window to
 * it. Key presses pass through the window's own event filter, which queues the matching functor. A
 * close request asks handleClose and, if granted, ends in deferred deletion. The destructor then
 * releases the menu, the items and the image providers in that order.
 */
#include "libqml/window/window.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/text_field_actions_handler.h"
#include "Utils/window_manager.h"
#include "app_context.h"
#include "libqml/utils/style.h"
#include "libqml/utils/view_services.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/NativeEventObserver.h>

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

#include <cmath>

namespace QML {

namespace {

// Null when the context, the client or its observer is absent, so the caller must check before
// connecting.
Zelq::Utils::NativeEventObserver* nativeEventObserver()
{
    AppContext* app = AppContext::instance();
    Zelq::Client* client = app ? app->getClient() : nullptr;
    return client ? client->getNativeEventObserver() : nullptr;
}

} // namespace

// One pointer serves all windows; as a QPointer it turns null by itself when the menu is deleted
// elsewhere.
QPointer<QMenu> Window::s_CurrentMenu;

Window::Window(QWindow* parent)
    : Window(false, false, true, parent)
{
}

// The unnamed second flag is accepted but has no effect.
Window::Window(bool alwaysOnTop, bool, bool withApplicationShortcuts, QWindow* parent)
    : Utils::QmlHelpInterface(parent)
    , m_AlwaysOnTop(alwaysOnTop)
{
    // A child: deleted after the view has deleted its root object, even when no event loop
    // runs any more (at shut-down).
    m_Context = new QQmlContext(rootContext(), this);
    // A child, so tests can see a pending change; it is still destroyed as a member.
    m_FullScreenTimer.setParent(this);
    m_FullScreenTimer.setObjectName(QStringLiteral("fullScreenTimer"));
    m_FullScreenTimer.setSingleShot(true);
    m_FullScreenTimer.setInterval(200);

    // The window filters its own events, so eventFilter sees a key press before event() passes it
    // on to the QML items.
    installEventFilter(this);

    if (withApplicationShortcuts) {
        AppContext* app = AppContext::instance();
        // A missing context gives an empty list and so takes the same logged path as a context
        // without shortcuts.
        const auto shortcuts = app ? app->getApplicationShortcuts()
                                   : QVector<QPair<QKeySequence, QPointer<QAction>>>();
        if (shortcuts.isEmpty()) {
            KWO_LOG(4) << "provider failed. No application shortcuts for the window";
        } else {
            for (const auto& entry : shortcuts) {
                const QKeySequence& sequence = entry.first;
                // The lambda holds a guarded pointer, since the action may be deleted before this
                // window; the shortcut then does nothing.
                QPointer<QAction> action = entry.second;
                auto* functor = new Utils::Functor(
                    [action] {
                        if (action)
                            action->activate(QAction::Trigger);
                    },
                    this);
                addShortcut(sequence, functor);
            }
        }
    }

    // Added after the application shortcuts. addShortcut keeps the first entry for a sequence, so
    // an application action with the same keys takes precedence over closing.
    addShortcut(Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow),
                new Utils::Functor([this] { close(); }, this));

    // Either source is enough; the stored setting is read only when the argument is false, and a
    // missing setting counts as false.
    const bool onTop = alwaysOnTop
        || Zelq::Setting::Settings(1)
               .value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::AlwaysOnTop), false)
               .toBool();
    if (onTop)
        setAlwaysOnTop(true);

    setIcon(QGuiApplication::windowIcon());
    setResizeMode(QQuickView::SizeRootObjectToView);
    if (m_Context)
        m_Context->setContextObject(this);

    if (QScreen* s = screen())
        m_WindowPixelRatio = s->devicePixelRatio();
    if (Style* style = Style::instance())
        style->setPixelRatio(m_WindowPixelRatio, false);

    // Runs after the subclass constructor, so its size limits apply.
    QTimer::singleShot(0, this, &Window::adjustSizes);

    if (Style* style = Style::instance())
        CHECKED_CONNECT(style, &Style::colorsChanged, this, &Window::zulkStyleChanged);
    else
        KWO_LOG(4) << "QObject::connect(style, &Style::colorsChanged, this, &Window::zulkStyleChanged) failed";
    // With a receiver connected, Qt leaves a scene graph failure to onSceneGraphError instead of
    // ending the program itself.
    CHECKED_CONNECT(this, &QQuickWindow::sceneGraphError, this, &Window::onSceneGraphError);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        CHECKED_CONNECT(app, &QGuiApplication::screenAdded, this, &Window::windowScreenChanged);
        CHECKED_CONNECT(app, &QGuiApplication::screenRemoved, this, &Window::windowScreenChanged);
    }
    // Queued, so the slot runs from the event loop after the window has finished moving to the
    // other screen.
    CHECKED_CONNECT(this, &QWindow::screenChanged, this, &Window::onWindowScreenChanged,
                    Qt::QueuedConnection);
    CHECKED_CONNECT(this, &Window::isFullscreenChanged, this, &Window::adjustSizes);
    CHECKED_CONNECT(this, &QWindow::windowStateChanged, this, &Window::onWindowStateChanged);
    connectCurrentScreenSignals();
    if (Zelq::Utils::NativeEventObserver* observer = nativeEventObserver()) {
        CHECKED_CONNECT(observer, &Zelq::Utils::NativeEventObserver::windowNCAreaClicked, this,
                        &Window::onNCAreaClicked);
    } else {
        KWO_LOG(4) << "QObject::connect(observer, &NativeEventObserver::windowNCAreaClicked, this, "
                      "&Window::onNCAreaClicked) failed";
    }
    CHECKED_CONNECT(&m_FullScreenTimer, &QTimer::timeout, this, &Window::changeFullScreenState);
}

Window::~Window()
{
    // Emitted on every destruction, with or without a close event. Subclass parts are already gone
    // by now, so receivers may use only the Window side.
    emit closing();
    closeCurrentMenu();
    // The items go while this is still a Window: their bindings and handlers read its members.
    delete rootObject();
    // The providers sit in an engine that other windows share and would stay registered after this
    // window. They go after the items, which may still request images; at shut-down the engine may
    // already be gone.
    if (QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine()) {
        for (const QString& id : qAsConst(m_ImageProviders))
            engine->removeImageProvider(id);
    }
}

// Returns false, with the errors logged and the component deleted, if loading or creation fails.
// With adjustToRootObject false the content is set but the window keeps its size.
bool Window::loadQML(const QString& url, bool adjustToRootObject)
{
    auto* component = new QQmlComponent(engine(), QUrl::fromUserInput(url), this);
    if (component->isError()) {
        KWO_LOG(4) << component->errorString();
        for (const QQmlError& error : component->errors())
            KWO_LOG(4) << error.toString();
        delete component;
        return false;
    }

    QObject* object = component->create(m_Context ? m_Context.data() : nullptr);
    if (!object) {
        // Errors raised while creating are not covered by isError() above.
        for (const QQmlError& error : component->errors())
            KWO_LOG(4) << error.toString();
        delete component;
        return false;
    }
    // The creator must own an object made by a component, so it gets the window as parent before
    // it becomes the content.
    object->setParent(this);
    setContent(QUrl::fromUserInput(url), component, object);

    if (!adjustToRootObject)
        return true;

    QQuickItem* root = rootObject();
    GUARD_RETURN_VALUE(rootObject(), false);

    // Leaves room for the title bar: a root 1200 high on a screen with 1040 available and a 30
    // high title bar gives 1010.
    int height = qRound(root->height());
    if (QScreen* s = screen())
        height = qMin(height, s->availableGeometry().height() - Utils::WindowManager::getTitleBarHeight());
    QSize size(static_cast<int>(root->width()), height);
    // A zero width or height makes the size empty, and the minimum replaces it. Otherwise each
    // side grows to the minimum separately: 400x900 with a minimum of 500x300 becomes 500x900.
    // This comes after the screen limit, so a larger minimum exceeds that limit.
    if (size.isEmpty())
        size = computeMinimumSize();
    else
        size = size.expandedTo(computeMinimumSize());
    resize(size);
    adjustSizes();
    return true;
}

void Window::setContextProperty(const QString& name, QObject* value)
{
    if (m_Context)
        m_Context->setContextProperty(name, value);
}

// The engine takes ownership of the provider; the window records only the id, which the destructor
// needs to remove it.
void Window::addImageProvider(const QString& id, QQmlImageProviderBase* provider)
{
    engine()->addImageProvider(id, provider);
    m_ImageProviders.append(id);
}

// Null asks for a default handler owned by the window. A handler passed in is stored without being
// reparented, so its owner stays responsible for it.
Utils::TextFieldActionsHandler* Window::setTextFieldActionsHandler(Utils::TextFieldActionsHandler* handler)
{
    if (!handler)
        handler = new Utils::TextFieldActionsHandler(this);
    m_TextFieldActionsHandler = handler;
    return handler;
}

// The first functor for a sequence stays; a duplicate is logged and not stored.
void Window::addShortcut(const QKeySequence& shortcut, Utils::Functor* functor)
{
    if (m_ShortcutSequences.contains(shortcut))
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( !m_ShortcutSequences.contains( shortcut ) ) failed";
    else
        m_ShortcutSequences.insert(shortcut, functor);
    if (!m_ShortcutSequences.contains(shortcut))
        KWO_LOG(4) << "m_ShortcutSequences.contains( shortcut )" << " failed";
}

void Window::setTitle(const QString& title)
{
    QWindow::setTitle(title);
}

QString Window::getTitle() const
{
    return QWindow::title();
}

// Hook for subclasses: returning false refuses the close event and keeps the window alive.
bool Window::handleClose()
{
    return true;
}

// The default is an invalid size of -1x-1, which changes nothing when loadQML expands a real size
// to it.
QSize Window::computeMinimumSize() const
{
    return QSize();
}

QSize Window::computeMaximumSize() const
{
    // Qt's largest window size.
    return QSize(16777215, 16777215);
}

bool Window::isAlwaysOnTop() const { return m_AlwaysOnTop; }
bool Window::isFullscreen() const { return m_IsFullscreen; }
bool Window::isMaximized() const { return m_IsMaximized; }
double Window::getWindowPixelRatio() const { return m_WindowPixelRatio; }
QString Window::getLanguageChangeProperty() const { return QString(); }
QObject* Window::getRootWindow() { return this; }
QObject* Window::getRootObject() const { return rootObject(); }
QObject* Window::getZulkStyle() const { return Style::instance(); }
QObject* Window::getBrandedImgs() const
{
    const ViewServices* services = ViewServices::instance();
    return services ? services->brandedImages() : nullptr;
}
QObject* Window::getFlippedImages() const
{
    const ViewServices* services = ViewServices::instance();
    return services ? services->flippedImages() : nullptr;
}
QObject* Window::getAvatarImages() const
{
    const ViewServices* services = ViewServices::instance();
    return services ? services->avatarImages() : nullptr;
}
QObject* Window::getTextFieldActionsHandler() const { return m_TextFieldActionsHandler; }
bool Window::isAltPressed() const { return m_AltPressed; }

void Window::setAltPressed(bool pressed)
{
    // Signals only a real change, so repeated key events do not make bindings evaluate again.
    if (pressed == m_AltPressed)
        return;
    m_AltPressed = pressed;
    emit altPressedChanged();
}

Utils::Menu::MenuModel* Window::getMenuModel() const
{
    return m_MenuModel;
}

// Does the window's own work first, then hands every event to the base class, whichever case ran.
bool Window::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::WindowStateChange:
        closeCurrentMenu();
        break;
    case QEvent::Leave:
        emit leaveEvent();
        break;
    case QEvent::Close:
        if (handleClose()) {
            event->accept();
            // Deferred, because the base class still has to process this event on a living window.
            deleteLater();
        } else {
            event->ignore();
        }
        break;
    case QEvent::LanguageChange:
        emit languageChanged();
        event->accept();
        break;
    default:
        break;
    }
    return Utils::QmlHelpInterface::event(event);
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Joins key and modifiers into one value, as a one-step QKeySequence stores them: Ctrl+W
        // is 0x04000000 | 0x57 = 0x04000057. Sequences of several steps therefore never match, and
        // a keypad key differs from its main-keyboard twin by the keypad modifier.
        const QKeySequence sequence(keyEvent->key() | int(keyEvent->modifiers()));
        const auto it = m_ShortcutSequences.constFind(sequence);
        if (it != m_ShortcutSequences.constEnd() && it.value()) {
            // Queued, so a functor that closes the window does not run in the middle of key
            // delivery. The call is by name, so exec must be known to the meta-object system; if
            // it is not, the failure is logged.
            if (!QMetaObject::invokeMethod(it.value().data(), "exec", Qt::QueuedConnection))
                KWO_LOG(4) << "QMetaObject::invokeMethod(functor, \"exec\", Qt::QueuedConnection)"
                           << " failed";
        }
    }
    // Never consumed: the key still reaches the focused QML item.
    return Utils::QmlHelpInterface::eventFilter(watched, event);
}

void Window::exposeEvent(QExposeEvent* event)
{
    // Expose events recur, for instance when a hidden window is shown again, so the flag limits
    // the nudge to the first one.
    if (isExposed() && m_FirstExposure) {
        m_FirstExposure = false;
        // A one-pixel nudge makes the first frame lay out at its final position.
        QTimer::singleShot(0, this, [this] {
            const QPoint position = this->position();
            QWindow::setPosition(position + QPoint(0, 1));
            QWindow::setPosition(position);
        });
    }
    Utils::QmlHelpInterface::exposeEvent(event);
}

void Window::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so receivers of sizeChanged find the resize already processed.
    Utils::QmlHelpInterface::resizeEvent(event);
    emit sizeChanged();
}

void Window::focusOutEvent(QFocusEvent* event)
{
    Utils::QmlHelpInterface::focusOutEvent(event);
    // A popup taking the focus, such as an opened menu, does not count as leaving the menu bar.
    // Other causes are all reported as OtherFocusReason.
    if (event->reason() != Qt::PopupFocusReason)
        emit menuBarFocusOut(Qt::OtherFocusReason);
}

void Window::mousePressEvent(QMouseEvent* event)
{
    // The QML items get the press before the menu bar is told to give up its focus.
    Utils::QmlHelpInterface::mousePressEvent(event);
    emit menuBarFocusOut(Qt::MouseFocusReason);
}

void Window::onSceneGraphError(QQuickWindow::SceneGraphError error, const QString& message)
{
    KWO_LOG(4) << "Error rendering window content: " << message;
    // Other scene graph errors end with the log entry; only a missing graphics context goes on to
    // the application's handler.
    if (error != QQuickWindow::ContextNotAvailable)
        return;
    // The call below is queued on the application object and captures no window pointer, so it
    // still runs if this window is deleted first.
    KWO_LOG(4) << "No graphics context: the window cannot show any content";
    // Not from inside the render loop's signal: the box runs its own event loop.
    if (AppContext* app = AppContext::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [app] { app->handleSceneGraphError(); },
                                  Qt::QueuedConnection);
}

} // namespace QML

// Compiled here, where the menu model's type is complete: the header only declares it.
#include "moc_window.cpp"
