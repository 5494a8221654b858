#include "libqml/components/main_window.h"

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
constexpr int kContactRole = 333;
constexpr int kTimelineRole = 350;
constexpr int kActiveCommsRole = 347;
} // namespace

// The core source composites: one for the conversations in progress, one for contacts,
// history entries and conversations; the status-bar provider offers the actions of the latter.
void MainWindow::createActionSources()
{
    Zelq::Configuration::Config* config = session() ? session()->config() : nullptr;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    QString ownId;
    if (contacts)
        if (Zelq::Contacts::ContactPtr own = contacts->ownContact())
            ownId = QString::number(own->getId());
    m_ActiveCommsComposite = new Zelq::Actions::ActiveCommsSourceComposite(config, ownId, this);
    m_ContactComposite = new Zelq::Actions::ContactSourceComposite(config, this);
    createStatusBarActionProvider();
    if (contacts) {
        m_AdHocContact = contacts->createContact(-1);
        if (m_AdHocContact)
            m_AdHocContact->setAdHoc(true);
    }
}

void MainWindow::createStatusBarActionProvider()
{
    if (!m_ProvidersFactory) {
        KWO_LOG(4) << "m_ProvidersFactory" << " failed";
        return;
    }
    m_StatusBarActionsProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    if (!m_StatusBarActionsProvider)
        return;
    using Zelq::Actions::Action;
    m_StatusBarActionsProvider->setAcceptedActions(
        {Action::Id(3), Action::Id(4), Action::Id(6), Action::Id(5), Action::Id(18), Action::Id(19), Action::Id(23),
         Action::Id(8), Action::Id(36), Action::Id(35)},
        false);
    m_StatusBarActionsProvider->setActionSource(m_ContactComposite);
    CHECKED_CONNECT(m_StatusBarActionsProvider,
                    qOverload<Zelq::Actions::ActionData&>(&Zelq::Actions::Provider::actionTriggered), this,
                    &MainWindow::commActionTriggered);
}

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
    if (m_ContactComposite)
        m_ContactComposite->reset();
}

void MainWindow::contactSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    auto* handler = qobject_cast<Utils::ContactSelectionHandler*>(sender());
    if (!handler) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( handler ) failed";
        return;
    }
    if (handler->getSelection().isEmpty()) {
        resetContactSources();
    } else {
        if (!(handler->getLastSelectionModifiers() & Qt::ControlModifier)) {
            m_ActiveSelectionHandler->clearSelection();
            m_ActiveCommsComposite->reset();
        }
        m_ContactComposite->removeSource(m_AdHocContact.Ptr(), true);
        m_ContactComposite->removeSources(objectsOf(deselected, kContactRole));
        m_ContactComposite->addSources(objectsOf(selected, kContactRole));
    }
    if (m_CallConfirmationDialog)
        m_CallConfirmationDialog->deleteLater();
}

void MainWindow::conversationSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    applyEntrySelection(m_ConversationSelectionHandler, selected, deselected);
}

// History entries and conversations replace the conversations in progress as sources.
void MainWindow::applyEntrySelection(Utils::SelectionHandlerBase* handler, const QItemSelection& selected,
                                     const QItemSelection& deselected)
{
    if (handler->getSelection().isEmpty()) {
        resetContactSources();
        return;
    }
    m_ActiveSelectionHandler->clearSelection();
    m_ActiveCommsComposite->reset();
    m_ContactComposite->removeSources(objectsOf(deselected, kTimelineRole));
    m_ContactComposite->addSources(objectsOf(selected, kTimelineRole));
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
    if (m_ActiveSelectionHandler->getSelection().isEmpty()) {
        m_ActiveCommsComposite->reset();
        return;
    }
    if (!(m_ActiveSelectionHandler->getLastSelectionModifiers() & Qt::ControlModifier)) {
        m_ContactSelectionHandler->clearSelection();
        resetContactSources();
    }
    m_ConversationSelectionHandler->clearSelection();
    m_TimelineSelectionHandler->clearSelection();
    m_ActiveCommsComposite->removeSources(objectsOf(deselected, kActiveCommsRole));
    m_ActiveCommsComposite->addSources(objectsOf(selected, kActiveCommsRole));
}

void MainWindow::roomsSelectionChanged(int) { m_ActiveSelectionHandler->clearSelection(); }

void MainWindow::commActionTriggered(Zelq::Actions::ActionData& data)
{
    if (Zelq::Actions::Action::isCommunicationAction(Zelq::Actions::Action::Id(data.getId())) && data.getConfirmState() != 1 && m_SearchManager)
        m_SearchManager->setActive(false);
}

void MainWindow::handleDefaultAction()
{
    if (!m_StatusBarActionsProvider) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( m_StatusBarActionsProvider ) failed";
        return;
    }
    if (Zelq::Setting::Settings::isUCaaSVariant() && session() && session()->isXmppEnabled()) {
        Zelq::Actions::Action* action = m_StatusBarActionsProvider->getDefaultAction();
        if (!action)
            return;
        const int id = int(action->getId());
        if (id == 4 || id == 6)
            showCallConfirmationDialog(action);
        else
            action->trigger();
        return;
    }
    m_StatusBarActionsProvider->triggerDefaultAction();
}

void MainWindow::triggerDefaultAction(const QString&, bool) { triggerDefaultAction(); }
void MainWindow::triggerDefaultAction(const QString&) { triggerDefaultAction(); }

void MainWindow::triggerDefaultAction()
{
    if (m_StatusBarActionsProvider)
        m_StatusBarActionsProvider->triggerDefaultAction();
}

void MainWindow::setDefaultAction(Zelq::Actions::Action::Id id)
{
    if (m_StatusBarActionsProvider)
        m_StatusBarActionsProvider->setDefaultAction(id);
}

void MainWindow::setDefaultCallAction(Zelq::Actions::Action::Id id)
{
    if (m_StatusBarActionsProvider) {
        m_StatusBarActionsProvider->setDefaultCallAction(id);
        if (m_ContactMouseOver)
            m_ContactMouseOver->setDefaultCallActionId(int(id));
    }
    if (int(id) == m_DefaultCallActionId)
        return;
    m_DefaultCallActionId = int(id);
    emit defaultCallActionIdChanged();
}

void MainWindow::showCallConfirmationDialog(Zelq::Actions::Action* action)
{
    delete m_CallConfirmationDialog.data();
    if (!action || !m_StatusBarActionsProvider)
        return;
    Zelq::Contacts::IContact* contact = nullptr;
    QObject* source = m_StatusBarActionsProvider->getActionSource();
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
    if (!contact)
        return;
    const QString name = contact->getSecondName().isEmpty() ? contact->getName() : contact->getSecondName();
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Call (%1)").arg(name), tr("This user is configured to accept calls only."), false,
        QDialogButtonBox::Cancel, false, false, nullptr);
    m_CallConfirmationDialog = box;
    box->setFocusOnButton(QDialogButtonBox::Cancel);
    box->addButton(tr("Call Now"), QDialogButtonBox::AcceptRole, false);
    QPointer<Zelq::Actions::Action> guarded(action);
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, action, [guarded] {
        if (guarded)
            guarded->trigger();
    });
    CHECKED_CONNECT(action, &Zelq::Actions::Action::enabledChanged, box, &QObject::deleteLater);
    CHECKED_CONNECT(action, &QObject::destroyed, box, &QObject::deleteLater);
}

} // namespace QML
