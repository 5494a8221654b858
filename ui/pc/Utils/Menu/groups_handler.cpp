#include "Utils/Menu/groups_handler.h"

#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/actions_helper.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"
#include "Utils/language_change_helper.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IGroup.h>

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace Utils {

namespace {

const int kMaxGroupNameLength = 60;

} // namespace

GroupsHandler::GroupsHandler(Menu::MenuModel* menu,
                             Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                             Providers::Factory* factory, QObject* parent)
    : QObject(parent), m_Menu(menu), m_ContactsManager(contactsManager),
      m_ActionsHelper(new ActionsHelper(contactsManager, factory))
{
    KWO_LOG(2) << "GroupsHandler " << this;
    GUARD_RETURN(m_Menu);
    GUARD_RETURN(!m_ContactsManager.isNull());
    if (m_Menu->rowCount() > 0)
        m_Anchor = m_Menu->getItemAt(m_Menu->rowCount() - 1);
    using Contacts = Zelq::Contacts::Contacts;
    CHECKED_CONNECT(m_ContactsManager.Ptr(), &Contacts::groupAdded, this, &GroupsHandler::rebuild);
    CHECKED_CONNECT(m_ContactsManager.Ptr(), &Contacts::groupRemoved, this, &GroupsHandler::rebuild);
    CHECKED_CONNECT(m_ContactsManager.Ptr(), &Contacts::groupModified, this, &GroupsHandler::rebuild);
    CHECKED_CONNECT(m_ContactsManager.Ptr(), &Contacts::readOnlyChanged, this, &GroupsHandler::rebuild);
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(this);
    rebuild();
}

GroupsHandler::~GroupsHandler()
{
    KWO_LOG(2) << "~GroupsHandler " << this;
    delete m_ActionsHelper;
}

// The group commands depend on a group's place (first, last), so the whole section is
// made again whenever the groups change.
void GroupsHandler::rebuild()
{
    GUARD_RETURN(m_Menu);
    for (const QPointer<Menu::MenuItem>& item : qAsConst(m_Items))
        if (item)
            m_Menu->removeMenuItem(item.data());
    m_Items.clear();
    GUARD_RETURN(!m_ContactsManager.isNull());

    int row = m_Anchor ? m_Menu->indexOf(m_Anchor) + 1 : 0;
    for (const Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup>& group : m_ContactsManager->getGroups(true)) {
        GUARD_CONTINUE(!group.isNull());
        Menu::MenuItem* item = m_Menu->createMenuItem(QString());
        Zelq::Contacts::IGroup* g = group.Ptr();
        Functor::connectAndExec(
            [item, g]() { item->setText(MenuBarHandler::elideText(g->getName(), kMaxGroupNameLength, 0)); }, item,
            g, &Zelq::Contacts::IGroup::nameChanged);
        Menu::MenuModel* subMenu = item->getCreateMenuModel(false);
        for (QAction* action : m_ActionsHelper->createGroupActions(g, nullptr, false)) {
            Menu::MenuItem* actionItem = subMenu->createMenuItem(QString());
            action->setParent(actionItem);
            new Menu::MenuItemAdapter(actionItem, action);
            subMenu->addMenuItem(actionItem);
        }
        m_Menu->addMenuItem(item, row++);
        m_Items << item;
    }
}

bool GroupsHandler::event(QEvent* event)
{
    // The group commands take their texts when they are made.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    return QObject::event(event);
}

} // namespace Utils
