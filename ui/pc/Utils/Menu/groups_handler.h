#pragma once

#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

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
    GroupsHandler(Menu::MenuModel* menu, Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> cm,
                  Providers::Factory* factory, QObject* parent);
    ~GroupsHandler() override;

public slots:
    void onGroupAdded(Zelq::Contacts::GroupPtr gPtr);
    void onGroupRemoved(Zelq::Contacts::GroupPtr group);
    void onGroupQChangeTimerTimeout();

protected:
    bool event(QEvent* event) override;

private slots:
    // The contact list names the group it added or removed.
    void onGroupNameAdded();
    void onGroupNameRemoved();

private:
    void updateActions(const Zelq::Contacts::GroupPtr& group);
    void updateThisAndNeighbourGroups(const QList<int>& indices, bool removing);
    void moveGroup(int from, int to);
    // The menu row of position index of m_Groups.
    int menuRow(int index) const;

    QPointer<Menu::MenuModel> m_Menu;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
    ActionsHelper* m_ActionsHelper = nullptr;
    QList<Zelq::Contacts::GroupPtr> m_Groups;
    QTimer* m_GroupQChangeTimer = nullptr;
    // The section starts after this item (the menu's first row when null).
    QPointer<Menu::MenuItem> m_Anchor;
};

} // namespace Utils
