#include "tray.h"

#include "Utils/connect_check.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>

Tray::Tray(QAction* signOut, QAction* quit, QAction* about, QAction* openApplication,
           QObject* parent)
    : QObject(parent)
    , m_TrayIcon(new QSystemTrayIcon(this))
    , m_Menu(new QMenu())
    , m_SignOutAction(signOut)
    , m_QuitAction(quit)
    , m_AboutAction(about)
    , m_OpenApplicationAction(openApplication)
{
    buildMenu();
    updateToolTip();

    m_Menu->setWindowOpacity(0.9);
    m_TrayIcon->setContextMenu(m_Menu);
    CHECKED_CONNECT(m_TrayIcon, &QSystemTrayIcon::activated, this, &Tray::activated);

    m_TrayIcon->setIcon(QIcon(QStringLiteral(":/app_icon.ico")));
    m_TrayIcon->setVisible(true);
}

Tray::~Tray()
{
    delete m_Menu;
}

void Tray::addMenu(QMenu* menu)
{
    m_Menus.append(menu);
    buildMenu();
}

void Tray::clearMenus()
{
    m_Menus.clear();
    buildMenu();
}

void Tray::updateToolTip()
{
    m_TrayIcon->setToolTip(QCoreApplication::applicationName());
}

void Tray::activated(QSystemTrayIcon::ActivationReason ar)
{
    if (ar == QSystemTrayIcon::DoubleClick && m_OpenApplicationAction)
        m_OpenApplicationAction->trigger();
}

void Tray::buildMenu()
{
    m_Menu->clear();
    for (const QPointer<QMenu>& menu : qAsConst(m_Menus)) {
        if (!menu)
            continue;
        m_Menu->addMenu(menu);
        m_Menu->addSeparator();
    }
    if (m_OpenApplicationAction) {
        m_Menu->addAction(m_OpenApplicationAction);
        m_Menu->addSeparator();
    }
    if (m_AboutAction) {
        m_Menu->addAction(m_AboutAction);
        m_Menu->addSeparator();
    }
    if (m_SignOutAction)
        m_Menu->addAction(m_SignOutAction);
    if (m_QuitAction)
        m_Menu->addAction(m_QuitAction);
}
