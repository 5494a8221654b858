#include "Utils/Menu/selection_actions_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "Utils/menu_handler.h"
#include "libqml/components/main_window.h"

#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace Utils {

namespace {

const int kMaxSelectionNameLength = 80;

} // namespace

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
    handler->createOwnActionsProvider();
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(handler);
    MenuHandler* menuHandler = store ? store->getMenuHandler() : nullptr;
    QObject* source = menuHandler ? menuHandler->getContactsSource() : nullptr;
    if (!source)
        KWO_LOG(4) << "condition: ( menuHandler ? menuHandler->getContactsSource() : nullptr ) failed";
    handler->onSourceChanged(source);
    return handler;
}

void SelectionActionsHandler::onWindowChanged(const QObject* window)
{
    if (qobject_cast<const Dialogs::MessageWindow*>(window))
        return;
    const auto* mainWindow = qobject_cast<const QML::MainWindow*>(window);
    onSourceChanged(mainWindow ? mainWindow->getContactsSource() : nullptr);
}

void SelectionActionsHandler::setUpMenuItems()
{
    ContactActionsHandler::setUpMenuItems();
    updateHeading();
}

void SelectionActionsHandler::updateHeading()
{
    if (m_Store)
        if (Menu::MenuItem* heading = m_Store->getMenuItem(MenuBar::TextId::ESelectedContactName))
            heading->setText(selectionAsString());
    emit selectionAsStringChanged();
}

QString SelectionActionsHandler::selectionAsString() const
{
    QStringList names;
    if (auto* composite = qobject_cast<Zelq::Actions::SourceComposite*>(m_Source.data())) {
        for (QObject* source : composite->getSources())
            if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(source))
                names << contact->getDisplayName();
    } else if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(m_Source.data())) {
        names << contact->getDisplayName();
    }
    std::sort(names.begin(), names.end());

    if (names.isEmpty())
        return tr("No contact(s) selected");
    const QString first = MenuBarHandler::elideText(names.first(), kMaxSelectionNameLength, 0);
    if (names.size() == 1)
        return first;
    if (names.size() == 2) {
        // The two names share the room: each gives up as much as the other takes.
        const QString firstOfTwo = MenuBarHandler::elideText(names.at(0), kMaxSelectionNameLength, names.at(1).size());
        const QString second = MenuBarHandler::elideText(names.at(1), kMaxSelectionNameLength, firstOfTwo.size());
        return tr("%1 and %2").arg(firstOfTwo, second);
    }
    return tr("%1 and %2 others").arg(first).arg(names.size() - 1);
}

bool SelectionActionsHandler::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateHeading();
    return ContactActionsHandler::event(event);
}

} // namespace Utils
