#pragma once

#include "Utils/qml_help_interface.h"

#include <QKeySequence>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>
#include <QTimer>

class QMenu;
class QQmlComponent;
class QQmlContext;
class QQmlImageProviderBase;

namespace Utils {
class Functor;
class TextFieldActionsHandler;
namespace Menu { class MenuModel; }
} // namespace Utils

namespace QML {

// Base of every top-level QML window: a view on the shared engine whose own context object
// is the window, with window shortcuts, a close veto and the window-state helpers QML uses.
class Window : public Utils::QmlHelpInterface
{
    Q_OBJECT
    Q_PROPERTY(bool alwaysOnTop READ isAlwaysOnTop WRITE setAlwaysOnTop NOTIFY alwaysOnTopChanged)
    Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY isFullscreenChanged)
    Q_PROPERTY(bool isMaximized READ isMaximized NOTIFY isMaximizedChanged)
    Q_PROPERTY(double windowPixelRatio READ getWindowPixelRatio NOTIFY windowPixelRatioChanged)
    Q_PROPERTY(QString languageChangeProperty READ getLanguageChangeProperty NOTIFY languageChanged)
    Q_PROPERTY(QObject* rootWindow READ getRootWindow CONSTANT)
    Q_PROPERTY(QObject* rootView READ getRootWindow CONSTANT)
    Q_PROPERTY(QObject* rootObject READ getRootObject CONSTANT)
    Q_PROPERTY(QObject* newZulkStyle READ getZulkStyle NOTIFY zulkStyleChanged)
    Q_PROPERTY(QObject* brandedImgs READ getBrandedImgs NOTIFY zulkStyleChanged)
    Q_PROPERTY(QObject* flippedImages READ getFlippedImages CONSTANT)
    Q_PROPERTY(QObject* avatarImages READ getAvatarImages CONSTANT)
    Q_PROPERTY(QObject* textFieldActionsHandler READ getTextFieldActionsHandler CONSTANT)
    Q_PROPERTY(bool altPressed READ isAltPressed WRITE setAltPressed NOTIFY altPressedChanged)
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel NOTIFY menuModelChanged)

public:
    // The second flag is accepted for subclasses and not used here.
    Window(bool alwaysOnTop, bool, bool withApplicationShortcuts, QWindow* parent);
    explicit Window(QWindow* parent = nullptr);
    ~Window() override;

    bool loadQML(const QString& url, bool adjustToRootObject);
    void setContextProperty(const QString& name, QObject* value);
    // The engine is shared: the id is removed again when this window is destroyed.
    void addImageProvider(const QString& id, QQmlImageProviderBase* provider);
    // Null makes a new handler owned by the window. Call before loadQML: the property is constant.
    Utils::TextFieldActionsHandler* setTextFieldActionsHandler(Utils::TextFieldActionsHandler* handler);
    void addShortcut(const QKeySequence& shortcut, Utils::Functor* functor);

    virtual void setTitle(const QString& title);
    virtual QString getTitle() const;
    // True grants a close request.
    virtual bool handleClose();
    virtual QSize computeMinimumSize() const;
    virtual QSize computeMaximumSize() const;

    void setPosition(const QPoint& position);
    void setWindowScreen(const QPoint& point);
    void prepareScreenForPosition(const QPoint& target, QPoint& offset);

    bool isAlwaysOnTop() const;
    bool isFullscreen() const;
    bool isMaximized() const;
    double getWindowPixelRatio() const;
    QString getLanguageChangeProperty() const;
    QObject* getRootWindow();
    QObject* getRootObject() const;
    QObject* getZulkStyle() const;
    QObject* getBrandedImgs() const;
    QObject* getFlippedImages() const;
    QObject* getAvatarImages() const;
    QObject* getTextFieldActionsHandler() const;
    bool isAltPressed() const;
    void setAltPressed(bool pressed);
    Utils::Menu::MenuModel* getMenuModel() const;

    Q_INVOKABLE void notifyAccessibility(QObject* obj);
    // original scaled into limit, keeping its aspect ratio.
    Q_INVOKABLE QSize boundSizeToLimit(QSize original, QSize limit);
    Q_INVOKABLE void ensureWindowFitsScreen(QSize newSize);
    Q_INVOKABLE void positionWindowToCenter();
    Q_INVOKABLE QPoint mapToGlobalCoordinates(QPoint point);
    Q_INVOKABLE void setWindowToCorrectScreen(QSize newSize);

signals:
    void isFullscreenChanged(bool fullscreen);
    void isMaximizedChanged(bool maximized);
    void windowPixelRatioChanged();
    void sizeChanged();
    void languageChanged();
    void alwaysOnTopChanged(bool onTop);
    void menuBarFocusOut(Qt::FocusReason reason = Qt::OtherFocusReason);
    void altPressedChanged();
    void ncAreaClicked();
    void zulkStyleChanged();
    void menuModelChanged();
    void openQmlMenu(QPoint pos);
    void leaveEvent();
    void closing();
    void windowScreenChanged();
    void availableGeometryChanged();

public slots:
    // Deletes the menu behind the previous QML popup when it was opened "deleteOnClose".
    void aboutToOpenMenu();
    // A QML popup (application setting 63) or a native one; pos (0, 0) means the cursor.
    void openMenu(QMenu* menu, QPoint pos, bool deleteOnClose, Utils::Menu::MenuModel* menuModel);
    virtual void showAndActivate();
    // True when the platform applied the topmost flag.
    virtual bool setAlwaysOnTop(bool onTop);
    // Applied 200 ms after the last request.
    void setFullscreen(bool set, bool retry = false);
    void doShowAndActivate(bool force, bool useAltImplementation = false);

protected slots:
    virtual void adjustSizes();
    // Subclasses connect activeChanged here to follow desktop visibility.
    void onActiveChanged();
    virtual bool onDesktopVisibleChanged(bool desktopVisible);
    void onNCAreaClicked(WId id);

private slots:
    void changeFullScreenState();
    void onWindowStateChanged(Qt::WindowState windowState);
    void closeCurrentMenu();
    void disconnectMenuClosingSignals();
    void onSceneGraphError(QQuickWindow::SceneGraphError error, const QString& message);
    void onWindowScreenChanged();
    void onAvailableGeometryChanged();

protected:
    // Full screen at once, as the state asked for: no delayed change of state follows it.
    void showFullScreenAtOnce();
    // Hidden, with no pending change of state left to show it again.
    void hideKeepingState();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setMinimumAndMaximumSize();
    void handlePixelRatioChanged();
    void connectCurrentScreenSignals();
    void connectMenuClosingSignals();
    void foreground(bool useAltImplementation);
    void setForeground();

    Utils::TextFieldActionsHandler* m_TextFieldActionsHandler = nullptr;
    QPointer<QQmlContext> m_Context;
    QStringList m_ImageProviders;
    QPointer<QMenu> m_CurrentMenu;
    QPointer<Utils::Menu::MenuModel> m_MenuModel;
    bool m_AlwaysOnTop;
    bool m_FirstExposure = true;
    bool m_IsFullscreen = false;
    bool m_IsMaximized = false;
    double m_WindowPixelRatio = 1.0;
    QMap<QKeySequence, QPointer<Utils::Functor>> m_ShortcutSequences;
    bool m_AltPressed = false;
    QTimer m_FullScreenTimer;
    Qt::WindowState m_StateBeforeFullscreen = Qt::WindowNoState;
    bool m_FullscreenRequested = false;
    bool m_FullscreenRetried = false;

    // The menu behind the QML popup opened last by any window.
    static QPointer<QMenu> s_CurrentMenu;
};

} // namespace QML
