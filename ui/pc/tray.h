#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

class QAction;
class QMenu;

// The application's icon in the notification area: the session's sub-menus above four fixed
// application actions; a double click opens the application.
class Tray : public QObject
{
    Q_OBJECT
public:
    Tray(QAction* signOut, QAction* quit, QAction* about, QAction* openApplication,
         QObject* parent);
    ~Tray() override;

    // Appended as given (the same menu twice shows twice); the menu stays its owner's.
    void addMenu(QMenu* menu);
    void clearMenus();

public slots:
    void updateToolTip();
    void activated(QSystemTrayIcon::ActivationReason ar);

private:
    void buildMenu();
    QMenu* repeatedMenu(QMenu* menu);

    QSystemTrayIcon* m_TrayIcon;
    QMenu* m_Menu;
    QPointer<QAction> m_SignOutAction;
    QPointer<QAction> m_QuitAction;
    QPointer<QAction> m_AboutAction;
    QPointer<QAction> m_OpenApplicationAction;
    QList<QPointer<QMenu>> m_Menus;
    // Stand-ins for menus registered more than once; rebuilt with the context menu.
    QList<QPointer<QMenu>> m_RepeatedMenus;
};
