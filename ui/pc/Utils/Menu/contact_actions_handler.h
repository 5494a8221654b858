#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Actions {
class Provider;
class Source;
} // namespace Actions
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Utils {

class MenuActionStore;

namespace Menu {
class MenuItem;
}

// Runs the core-action entries of a menu section for one source (a contact, a participant,
// the voicemail number, a selection): each entry shows while the source offers its action
// and triggers it. The store has made the entries; the handler finds them by id.
class ContactActionsHandler : public QObject
{
    Q_OBJECT
public:
    // The contacts of one action source and what kind of thing it is.
    struct SourceContext {
        enum Kind { EContact = 0, EPersonalRoom = 1, EAdHocRoom = 2, EMultiContactChat = 3 };
        QList<Zelq::Contacts::IContact*> contacts;
        int kind = EContact;
    };

    // The store's own core actions, or none when the store has no provider.
    static ContactActionsHandler* create(MenuActionStore* store, const MenuBarLayout& layout, QObject* parent);
    // The actions of source, through a provider of the handler's own.
    static ContactActionsHandler* create(MenuActionStore* store, const MenuBarLayout& layout,
                                         Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                                         Providers::Factory* factory, QObject* source, QObject* parent);

    // The sources the section is about: a selection's members, else the one source.
    QList<QObject*> getSources() const;
    static SourceContext getContext(QObject* source);
    // Wires the entry to the core action; false when the source does not offer it.
    bool connectMenuItem(Menu::MenuItem* menuItem, int coreActionId);

    Zelq::Actions::Provider* getActionsProvider() const;
    Zelq::Actions::Source* getSource() const;
    QList<Zelq::Contacts::IContact*> getCollectedContacts() const { return m_Contacts; }

public slots:
    // A new source (null: none); the entries follow at once.
    void onSourceChanged(QObject* source);
    void onActionsChanged();
    void onGroupsModified();
    void onContactDestroyed(QObject* contact);

protected:
    ContactActionsHandler(MenuActionStore* store, const MenuBarLayout& layout,
                          Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                          Providers::Factory* factory, QObject* parent);

    bool event(QEvent* event) override;
    virtual void setUpMenuItems(bool groupsOnly);
    // Collects the context's contacts; true when it took any.
    virtual bool handleContext(const SourceContext& context);

    // The store's provider, else one of the handler's own; language changes.
    void initWithStoreServices();
    // Makes the provider of the handler's own, following the contact list or its groups.
    void createOwnActionsProvider(bool followGroups);
    // In the user's list, and a contact at all.
    bool isStoredContact(Zelq::Contacts::IContact* contact) const;
    bool allSourcesAreContacts() const;
    void fillGroupMenus(Menu::MenuItem* addMenu, Menu::MenuItem* removeMenu);

    QPointer<MenuActionStore> m_Store;
    MenuBarLayout m_Layout;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Zelq::Actions::Provider> m_OwnActionsProvider;
    QPointer<Zelq::Actions::Provider> m_ActionsProvider;
    bool m_ActionsEnabled = true;
    QList<Zelq::Contacts::IContact*> m_Contacts;

private:
    void setUpSubMenu(Menu::MenuItem* menuItem, Zelq::Actions::Action* action);
};

} // namespace Utils
