#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Actions {
class Provider;
class Source;
} // namespace Actions
namespace Contacts {
class Contacts;
}
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Utils {

class MenuActionStore;

// Runs the core-action entries of a menu section for one source (a contact, a participant,
// the voicemail number, a selection): each entry shows while the source offers its action
// and triggers it. The store has made the entries; the handler finds them by id.
class ContactActionsHandler : public QObject
{
    Q_OBJECT
public:
    // The store's own core actions, or none when the store has no provider.
    static ContactActionsHandler* create(MenuActionStore* store, const MenuBarLayout& layout, QObject* parent);
    // The actions of source, through a provider of the handler's own.
    static ContactActionsHandler* create(MenuActionStore* store, const MenuBarLayout& layout,
                                         Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                                         Providers::Factory* factory, QObject* source, QObject* parent);

    Zelq::Actions::Provider* getActionsProvider() const;
    Zelq::Actions::Source* getSource() const;

public slots:
    // A new source (null: none); the entries follow at once.
    void onSourceChanged(QObject* source);
    void onActionsChanged();

protected:
    ContactActionsHandler(MenuActionStore* store, const MenuBarLayout& layout,
                          Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                          Providers::Factory* factory, QObject* parent);
    // Makes a provider of the handler's own offering the section's core actions.
    void createOwnActionsProvider();
    virtual void setUpMenuItems();

    QPointer<MenuActionStore> m_Store;
    MenuBarLayout m_Layout;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Zelq::Actions::Provider> m_ActionsProvider;
    QPointer<Zelq::Actions::Source> m_Source;

private:
    QList<Zelq::Actions::Action::Id> coreActionIds() const;
};

} // namespace Utils
