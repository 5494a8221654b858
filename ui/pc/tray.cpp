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
    qDeleteAll(m_RepeatedMenus);
    m_RepeatedMenus.clear();
    QList<QMenu*> shown;
    for (const QPointer<QMenu>& menu : qAsConst(m_Menus)) {
        if (!menu)
            continue;
        if (shown.contains(menu))
            m_Menu->addMenu(repeatedMenu(menu));
        else
            m_Menu->addMenu(menu);
        shown.append(menu);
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

QMenu* Tray::repeatedMenu(QMenu* menu)
{
    // A widget holds an action once, so adding the menu again would only move it. The
    // stand-in shows the same actions under the same title.
    auto* standIn = new QMenu(m_Menu);
    m_RepeatedMenus.append(standIn);
    QAction* original = menu->menuAction();
    QAction* entry = standIn->menuAction();
    const auto follow = [standIn, entry, original, menu] {
        standIn->setTitle(menu->title());
        standIn->setIcon(menu->icon());
        entry->setEnabled(original->isEnabled());
        entry->setVisible(original->isVisible());
    };
    const QPointer<QMenu> guarded(menu);
    const auto fill = [standIn, guarded] {
        standIn->clear();
        if (guarded)
            standIn->addActions(guarded->actions());
    };
    follow();
    fill();
    CHECKED_CONNECT(original, &QAction::changed, standIn, follow);
    // Filled anew at each opening, so actions added to the original since the build appear too.
    CHECKED_CONNECT(standIn, &QMenu::aboutToShow, standIn, fill);
    return standIn;
}
