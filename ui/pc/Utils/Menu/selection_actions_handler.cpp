/*
 * Fills a menu section with the contact actions for what is selected in the active window, and
 * words the selection for the section's heading. A window change sets a new source; a rebuild of
 * the items then drops the old name watchers, and each context handled adds new ones. The heading
 * text is computed from those watchers on demand, never stored. A rebuild, a changed name or a
 * language change emits selectionAsStringChanged, which makes the bound heading read the text
 * again.
 */
#include "Utils/Menu/selection_actions_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/connect_check.h"
#include "Utils/menu_handler.h"
#include "libqml/components/main_window.h"

#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Utils/PropertyNotifier.h>
#include <Zelq/Utils/PropertySetter.h>

#include <QEvent>

#include <algorithm>

namespace Utils {

namespace {

// The limit handed to elideText for a heading name.
const int kMaxSelectionNameLength = 80;
const char kContextProperty[] = "context";
// No kind: several sources of which some are rooms.
const int kNoKind = 4;

} // namespace

// The store may be null; the base class then gets null services instead of a crash here.
SelectionActionsHandler::SelectionActionsHandler(MenuActionStore* store, const MenuBarLayout& layout,
                                                 QObject* parent)
    : ContactActionsHandler(store, layout, store ? store->getContactsManager() : nullptr,
                            store ? store->getProvidersFactory() : nullptr, parent)
{
}

SelectionActionsHandler* SelectionActionsHandler::create(MenuActionStore* store, const MenuBarLayout& layout,
                                                         QObject* parent)
{
    auto* handler = new SelectionActionsHandler(store, layout, parent);
    handler->initWithStoreServices();
    // The source of active communications has to be in place before the items are set up, because
    // setUpMenuItems reads it to decide whether actions are enabled.
    MenuHandler* menuHandler = store ? store->getMenuHandler() : nullptr;
    if (menuHandler) {
        handler->m_ActiveCommsSource = menuHandler->getActiveCommsSource();
        if (handler->m_ActiveCommsSource)
            CHECKED_CONNECT(handler->m_ActiveCommsSource.data(), &Zelq::Actions::Source::actionsChanged, handler,
                            &ContactActionsHandler::onActionsChanged);
    }
    handler->bindHeading();

    // With an actions provider the items are set up at once, without waiting for a source.
    // Otherwise the section starts from the contacts source the menu handler has now, and a
    // missing one is only logged.
    if (store && store->getActionsProvider()) {
        handler->setUpMenuItems(false);
        return handler;
    }
    QObject* source = menuHandler ? menuHandler->getContactsSource() : nullptr;
    if (source)
        handler->onSourceChanged(source);
    else
        KWO_LOG(4) << "condition: ( menuHandler ? menuHandler->getContactsSource() : nullptr ) failed";
    return handler;
}

void SelectionActionsHandler::bindHeading()
{
    // A store without this heading item, or a layout that does not list it, leaves the heading
    // unbound; the actions work without it.
    if (!m_Store)
        return;
    Menu::MenuItem* heading = m_Store->getMenuItem(MenuBar::TextId::ESelectedContactName);
    if (!heading)
        return;
    GUARD_RETURN(m_Layout.countItems(MenuBar::ItemType::EText, MenuBar::TextId::ESelectedContactName) > 0);
    auto* notifier = new Zelq::Utils::PropertyNotifier(this, "selectionAsString", QMetaType::QString, heading);
    new Zelq::Utils::PropertySetter(notifier, heading, "text");
}

void SelectionActionsHandler::onWindowChanged(const QObject* window)
{
    // This test must come first: a message box is no main window, so the cast below would clear
    // the source while the box is open. A null window fails both casts and does clear it.
    if (qobject_cast<const Dialogs::MessageWindow*>(window))
        return;
    const auto* mainWindow = qobject_cast<const QML::MainWindow*>(window);
    onSourceChanged(mainWindow ? mainWindow->getContactsSource() : nullptr);
}

void SelectionActionsHandler::setUpMenuItems(bool groupsOnly)
{
    // An active communication in the selection switches the contact actions off.
    if (m_ActiveCommsSource)
        m_ActionsEnabled = m_ActiveCommsSource->getSources().isEmpty();
    // A groups-only pass keeps the watchers, since the selected names have not been rebuilt. In a
    // full pass they are cleared before the base class runs and the change is announced after it,
    // so readers do not see a half-filled list.
    if (!groupsOnly)
        m_NameWatchers.clear();
    ContactActionsHandler::setUpMenuItems(groupsOnly);
    if (!groupsOnly)
        emit selectionAsStringChanged();
}

bool SelectionActionsHandler::handleContext(const SourceContext& context)
{
    // A context with contacts that the base class turns down adds no names. One without contacts
    // goes on with a single null entry, so that an empty room still leaves a watcher carrying its
    // kind for the heading.
    const bool took = ContactActionsHandler::handleContext(context);
    if (!took && !context.contacts.isEmpty())
        return took;
    const QList<Zelq::Contacts::IContact*> contacts =
        context.contacts.isEmpty() ? QList<Zelq::Contacts::IContact*>{nullptr} : context.contacts;
    for (Zelq::Contacts::IContact* contact : contacts) {
        // The watcher has no parent, so the shared pointer in m_NameWatchers is what keeps it
        // alive; clearing the list ends its connection too.
        QSharedPointer<Zelq::Utils::PropertyNotifier> watcher(
            new Zelq::Utils::PropertyNotifier(contact, "name", QMetaType::QString, nullptr));
        watcher->setProperty(kContextProperty, context.kind);
        using StringChanged = void (Zelq::Utils::PropertyNotifier::*)(const QString&);
        CHECKED_CONNECT(watcher.data(), static_cast<StringChanged>(&Zelq::Utils::PropertyNotifier::changed), this,
                        &SelectionActionsHandler::selectionAsStringChanged);
        m_NameWatchers << watcher;
    }
    return took;
}

QString SelectionActionsHandler::selectionAsString() const
{
    // No sources at all count as all contacts, which leads to the "No contact(s) selected" text. A
    // single room takes its kind from the first watcher. A room together with a contact, each with
    // a watcher, gives kNoKind: no names are gathered and the default text stays.
    const QList<QObject*> sources = getSources();
    bool allContacts = true;
    for (QObject* source : sources)
        allContacts = allContacts && getContext(source).kind == SourceContext::EContact;
    int kind = SourceContext::EContact;
    if (!allContacts) {
        kind = kNoKind;
        if (m_NameWatchers.size() == 1 || (sources.size() == 1 && !m_NameWatchers.isEmpty()))
            kind = m_NameWatchers.first()->property(kContextProperty).toInt();
    }

    QStringList names;
    if (kind != kNoKind) {
        // A watcher whose contact is gone or was null adds an empty name, so the count still
        // matches the selection.
        for (const QSharedPointer<Zelq::Utils::PropertyNotifier>& watcher : m_NameWatchers)
            names << (watcher->provider() ? watcher->getAsString() : QString());
        // Plain code-unit order: upper case before lower case.
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseSensitive) < 0;
        });
    }

    QString text = tr("No contact(s) selected");
    if (!names.isEmpty())
        text = MenuBarHandler::elideText(names.first(), kMaxSelectionNameLength, 0);
    // Rooms are settled before the names are counted; a room with two contacts would otherwise
    // read as two selected people.
    if (kind == SourceContext::EPersonalRoom)
        return text.isEmpty() ? tr("My Room") : tr("Room (%1)").arg(text);
    if (kind == SourceContext::EAdHocRoom)
        return tr("Group Chat");
    if (names.size() == 2) {
        // The two names share the room: each gives up as much as the other takes.
        const QString first = MenuBarHandler::elideText(names.at(0), kMaxSelectionNameLength, names.at(1).size());
        // The second name is measured against the first as already shortened, so the order of
        // these two calls matters.
        const QString second = MenuBarHandler::elideText(names.at(1), kMaxSelectionNameLength, first.size());
        return tr("%1 and %2").arg(first, second);
    }
    // Three names give the first in sort order and "2 others".
    if (names.size() > 2)
        return tr("%1 and %2 others").arg(text).arg(names.size() - 1);
    return text;
}

bool SelectionActionsHandler::event(QEvent* event)
{
    // The heading is built with tr(), so it must be read again in the new language; the event
    // still goes on to the base class.
    if (event->type() == QEvent::LanguageChange)
        emit selectionAsStringChanged();
    return ContactActionsHandler::event(event);
}

} // namespace Utils
