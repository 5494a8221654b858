#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Contacts {
class Contacts;
}
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Utils {

class ActionsHelper;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// One sub-menu per contact group of the user (edit, remove and move commands), in the
// groups' order, in the section of the menu where it is made; follows the contact list.
class GroupsHandler : public QObject
{
    Q_OBJECT
public:
    GroupsHandler(Menu::MenuModel* menu, Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                  Providers::Factory* factory, QObject* parent);
    ~GroupsHandler() override;

public slots:
    void rebuild();

protected:
    bool event(QEvent* event) override;

private:
    QPointer<Menu::MenuModel> m_Menu;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
    ActionsHelper* m_ActionsHelper = nullptr;
    // The section starts after this item (the menu's first row when null).
    QPointer<Menu::MenuItem> m_Anchor;
    QList<QPointer<Menu::MenuItem>> m_Items;
};

} // namespace Utils
