/*
 * Turns list selections into action sources and runs actions on them. Each selection slot reads
 * the affected objects through a model role, removes the deselected ones from a composite and adds
 * the selected ones. Contacts, history entries and conversations share one composite,
 * conversations in progress have another, and the slots clear one side when the other takes over,
 * with Ctrl on contacts as the exception. The status-bar provider takes the shared composite as
 * its source, so default and call actions apply to what is selected there. The composites and
 * selection handlers must exist before a selection slot runs.
 */
#include "libqml/components/main_window_p.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/Search/search_manager.h"
#include "Utils/active_selection_handler.h"
#include "Utils/connect_check.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/selection_handler_base.h"
#include "Utils/timeline_selection_handler.h"
#include "libqml/components/contact_mouse_over.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QPushButton>

namespace QML {

namespace {
// A selection has to be read with the role of the list it came from, because objectsOf silently
// drops indexes whose role yields no QObject.
constexpr int kContactRole = 333;
constexpr int kTimelineRole = 350;
constexpr int kActiveCommsRole = 347;
} // namespace

// The core source composites: one for the conversations in progress, one for contacts,
// history entries and conversations; the status-bar provider offers the actions of the latter.
void MainWindow::createActionSources()
{
    // Without a session both composites are still created, with a null config, so the selection
    // slots can use them.
    Zelq::Configuration::Config* config = session() ? session()->config() : nullptr;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    // Stays empty when there is no contacts manager or no own contact yet.
    QString ownId;
    if (contacts)
        if (Zelq::Contacts::ContactPtr own = contacts->ownContact())
            ownId = QString::number(own->getId());
    d->m_ActiveCommsComposite = new Zelq::Actions::ActiveCommsSourceComposite(config, ownId, this);
    d->m_ContactComposite = new Zelq::Actions::ContactSourceComposite(config, this);
    // Must follow the creation of the contact composite, which the provider takes as its action
    // source.
    createStatusBarActionProvider();
    if (contacts) {
        d->m_AdHocContact = contacts->createContact(-1);
        if (d->m_AdHocContact)
            d->m_AdHocContact->setAdHoc(true);
    }
}

void MainWindow::createStatusBarActionProvider()
{
    // A missing factory leaves the provider unset; the methods below that use it check for that
    // and do nothing.
    if (!d->m_ProvidersFactory) {
        KWO_LOG(4) << "m_ProvidersFactory" << " failed";
        return;
    }
    d->m_StatusBarActionsProvider = d->m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    if (!d->m_StatusBarActionsProvider)
        return;
    using Zelq::Actions::Action;
    // Ids 4 and 6 in this list are the two that handleDefaultAction may put behind a confirmation.
    d->m_StatusBarActionsProvider->setAcceptedActions(
        {Action::Id(3), Action::Id(4), Action::Id(6), Action::Id(5), Action::Id(18), Action::Id(19), Action::Id(23),
         Action::Id(8), Action::Id(36), Action::Id(35)},
        false);
    d->m_StatusBarActionsProvider->setActionSource(d->m_ContactComposite);
    // The signal is overloaded, so qOverload picks the form that passes ActionData by reference.
    CHECKED_CONNECT(d->m_StatusBarActionsProvider,
                    qOverload<Zelq::Actions::ActionData&>(&Zelq::Actions::Provider::actionTriggered), this,
                    &MainWindow::commActionTriggered);
}

// Walks the selection index by index and keeps the order; an empty selection gives an empty list.
QList<QObject*> MainWindow::objectsOf(const QItemSelection& selection, int role)
{
    QList<QObject*> objects;
    for (const QModelIndex& index : selection.indexes())
        if (QObject* object = index.data(role).value<QObject*>())
            objects.append(object);
    return objects;
}

void MainWindow::resetContactSources()
{
    if (d->m_ContactComposite)
        d->m_ContactComposite->reset();
}

void MainWindow::contactSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // sender() is set only while a signal is being delivered, so a direct call to this slot ends
    // here.
    auto* handler = qobject_cast<Utils::ContactSelectionHandler*>(sender());
    if (!handler) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( handler ) failed";
        return;
    }
    // The handler's whole selection decides, not the two differences: once nothing is left
    // selected, a reset replaces removing the deselected objects one by one.
    if (handler->getSelection().isEmpty()) {
        resetContactSources();
    } else {
        // With Ctrl held the conversations in progress stay selected beside the contacts; a plain
        // click drops them and their sources.
        if (!(handler->getLastSelectionModifiers() & Qt::ControlModifier)) {
            d->m_ActiveSelectionHandler->clearSelection();
            d->m_ActiveCommsComposite->reset();
        }
        // The ad hoc contact gives way to real contacts. Removal comes before adding: moving from
        // contact A to contact B arrives as deselected A and selected B, and leaves just B.
        d->m_ContactComposite->removeSource(d->m_AdHocContact.Ptr(), true);
        d->m_ContactComposite->removeSources(objectsOf(deselected, kContactRole));
        d->m_ContactComposite->addSources(objectsOf(selected, kContactRole));
    }
    // The dialog names the contact chosen when it was opened, so a change of selection closes it,
    // even a change to nothing. Deletion waits for the event loop, as the dialog may still be
    // handling an event.
    if (d->m_CallConfirmationDialog)
        d->m_CallConfirmationDialog->deleteLater();
}

void MainWindow::conversationSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The handler is passed in from the member, so this slot does not depend on sender().
    applyEntrySelection(d->m_ConversationSelectionHandler, selected, deselected);
}

// History entries and conversations replace the conversations in progress as sources.
void MainWindow::applyEntrySelection(Utils::SelectionHandlerBase* handler, const QItemSelection& selected,
                                     const QItemSelection& deselected)
{
    if (handler->getSelection().isEmpty()) {
        resetContactSources();
        return;
    }
    // Ctrl makes no difference here, unlike in contactSelectionChanged.
    d->m_ActiveSelectionHandler->clearSelection();
    d->m_ActiveCommsComposite->reset();
    d->m_ContactComposite->removeSources(objectsOf(deselected, kTimelineRole));
    d->m_ContactComposite->addSources(objectsOf(selected, kTimelineRole));
}

void MainWindow::timelineSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    auto* handler = qobject_cast<Utils::TimelineSelectionHandler*>(sender());
    if (!handler) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( handler ) failed";
        return;
    }
    applyEntrySelection(handler, selected, deselected);
}

void MainWindow::activeCommsSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Emptying this list resets its own composite and leaves the contact sources alone.
    if (d->m_ActiveSelectionHandler->getSelection().isEmpty()) {
        d->m_ActiveCommsComposite->reset();
        return;
    }
    // Ctrl spares the contact selection; conversations and history entries are cleared below in
    // either case.
    if (!(d->m_ActiveSelectionHandler->getLastSelectionModifiers() & Qt::ControlModifier)) {
        d->m_ContactSelectionHandler->clearSelection();
        resetContactSources();
    }
    d->m_ConversationSelectionHandler->clearSelection();
    d->m_TimelineSelectionHandler->clearSelection();
    d->m_ActiveCommsComposite->removeSources(objectsOf(deselected, kActiveCommsRole));
    d->m_ActiveCommsComposite->addSources(objectsOf(selected, kActiveCommsRole));
}

void MainWindow::roomsSelectionChanged(int) { d->m_ActiveSelectionHandler->clearSelection(); }

void MainWindow::commActionTriggered(Zelq::Actions::ActionData& data)
{
    // Search closes once a communication action is triggered. Confirm state 1 leaves it open, as
    // do other kinds of action.
    if (Zelq::Actions::Action::isCommunicationAction(Zelq::Actions::Action::Id(data.getId())) && data.getConfirmState() != 1 && d->m_SearchManager)
        d->m_SearchManager->setActive(false);
}

void MainWindow::handleDefaultAction()
{
    if (!d->m_StatusBarActionsProvider) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( m_StatusBarActionsProvider ) failed";
        return;
    }
    // On this path the action is fetched first so that its id can be checked: 4 or 6 opens the
    // confirmation dialog, while 5, for example, is triggered at once. Otherwise the provider
    // triggers its default itself.
    if (Zelq::Setting::Settings::isUCaaSVariant() && session() && session()->isXmppEnabled()) {
        Zelq::Actions::Action* action = d->m_StatusBarActionsProvider->getDefaultAction();
        if (!action)
            return;
        const int id = int(action->getId());
        if (id == 4 || id == 6)
            showCallConfirmationDialog(action);
        else
            action->trigger();
        return;
    }
    d->m_StatusBarActionsProvider->triggerDefaultAction();
}

void MainWindow::triggerDefaultAction(const QString&, bool) { triggerDefaultAction(); }
void MainWindow::triggerDefaultAction(const QString&) { triggerDefaultAction(); }

// Skips the confirmation that handleDefaultAction may ask for; the overloads above drop their
// arguments and end here.
void MainWindow::triggerDefaultAction()
{
    if (d->m_StatusBarActionsProvider)
        d->m_StatusBarActionsProvider->triggerDefaultAction();
}

void MainWindow::setDefaultAction(Zelq::Actions::Action::Id id)
{
    if (d->m_StatusBarActionsProvider)
        d->m_StatusBarActionsProvider->setDefaultAction(id);
}

void MainWindow::setDefaultCallAction(Zelq::Actions::Action::Id id)
{
    // The provider is told before the equality check below, so it receives the id even when the
    // window already holds the same one.
    if (d->m_StatusBarActionsProvider) {
        d->m_StatusBarActionsProvider->setDefaultCallAction(id);
        if (d->m_ContactMouseOver)
            d->m_ContactMouseOver->setDefaultCallActionId(int(id));
    }
    // The id is remembered without a provider too, and the signal is sent for real changes only.
    if (int(id) == d->m_DefaultCallActionId)
        return;
    d->m_DefaultCallActionId = int(id);
    emit defaultCallActionIdChanged();
}

void MainWindow::showCallConfirmationDialog(Zelq::Actions::Action* action)
{
    // At most one confirmation is open at a time. The old one goes before the checks, so a call
    // with a null action just closes it; deleting null is harmless.
    delete d->m_CallConfirmationDialog.data();
    if (!action || !d->m_StatusBarActionsProvider)
        return;
    Zelq::Contacts::IContact* contact = nullptr;
    QObject* source = d->m_StatusBarActionsProvider->getActionSource();
    // The source is either one contact or a composite. From a composite the first source of
    // contact type counts: a non-contact, then A, then B gives A.
    if (auto* single = qobject_cast<Zelq::Contacts::IContact*>(source)) {
        contact = single;
    } else if (auto* composite = qobject_cast<Zelq::Actions::SourceComposite*>(source)) {
        for (QObject* member : composite->getSources()) {
            auto* memberSource = qobject_cast<Zelq::Actions::Source*>(member);
            if (memberSource && memberSource->getSourceType() == Zelq::Actions::Source::Contact) {
                contact = qobject_cast<Zelq::Contacts::IContact*>(member);
                break;
            }
        }
    }
    // With nobody to name, no dialog opens and the action is not triggered.
    if (!contact)
        return;
    // The second name is preferred, and the plain name stands in when it is empty.
    const QString name = contact->getSecondName().isEmpty() ? contact->getName() : contact->getSecondName();
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Call (%1)").arg(name), tr("This user is configured to accept calls only."), false,
        QDialogButtonBox::Cancel, false, false, nullptr);
    d->m_CallConfirmationDialog = box;
    box->setFocusOnButton(QDialogButtonBox::Cancel);
    box->addButton(tr("Call Now"), QDialogButtonBox::AcceptRole, false);
    // The action belongs to someone else and may be gone before the user answers, so the lambda
    // holds a guarded pointer.
    QPointer<Zelq::Actions::Action> guarded(action);
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, action, [guarded] {
        if (guarded)
            guarded->trigger();
    });
    // A change of the enabled state, or the end of the action, makes the question pointless and
    // closes the box.
    CHECKED_CONNECT(action, &Zelq::Actions::Action::enabledChanged, box, &QObject::deleteLater);
    CHECKED_CONNECT(action, &QObject::destroyed, box, &QObject::deleteLater);
}

} // namespace QML
