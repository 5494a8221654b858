// Contact actions the program carries out itself: clipboard, favourites, adding, subscribing,
// deleting and web addresses.
#include "Providers/factory.h"

#include "Dialogs/message_window.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

namespace Providers {

namespace {
using Zelq::Contacts::IContact;
using ContactGuard = Zelq::Utils::SharedPointer<IContact>;
const int kShownNameLength = 30;

// The contacts an action's source stands for.
QList<ContactGuard> contactsOf(Zelq::Actions::Source& source)
{
    // Members that are no contact and lead to none are skipped, so the list may be empty.
    // Duplicates stay: one contact reached through two sessions is listed twice, and the caller
    // then sees two contacts, not a single one.
    QList<ContactGuard> contacts;
    if (source.getSourceType() == Zelq::Actions::Source::ActiveComms) {
        if (auto* comms = qobject_cast<Zelq::Actions::ActiveCommsSourceComposite*>(&source))
            for (QObject* member : comms->getSources())
                if (auto* session = qobject_cast<Zelq::Controllers::CommunicationSession*>(member))
                    if (IContact* contact = session->getContact())
                        contacts << ContactGuard(contact);
        // An active-communications source ends here even if the cast failed, so it never falls
        // through to the contact checks below.
        return contacts;
    }
    if (auto* composite = qobject_cast<Zelq::Actions::ContactSourceComposite*>(&source)) {
        for (QObject* member : composite->getSources()) {
            if (auto* contact = qobject_cast<IContact*>(member))
                contacts << ContactGuard(contact);
            else if (auto* entry = qobject_cast<Zelq::Models::TimelineEntry*>(member))
                if (IContact* contact = entry->getContact())
                    contacts << ContactGuard(contact);
        }
    } else if (auto* contact = qobject_cast<IContact*>(&source)) {
        contacts << ContactGuard(contact);
    } else if (auto* participant = qobject_cast<Zelq::Data::CommsSessionParticipant*>(&source)) {
        if (IContact* contact = participant->getContact())
            contacts << ContactGuard(contact);
    }
    return contacts;
}

// Only web pages are opened from a contact's data; any other scheme could start a program.
void openWebAddress(const QString& text)
{
    // fromUserInput completes what was typed: a bare host name gets the http scheme and passes the
    // check, while an absolute file path becomes a file URL and is refused.
    const QUrl url = QUrl::fromUserInput(text);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        KWO_LOG(2) << "Not opening a web address with scheme " << scheme;
        return;
    }
    QDesktopServices::openUrl(url);
}
} // namespace

Zelq::Contacts::Contacts* Factory::contactsManager() const
{
    // Fetched from the session on each call. Code that has run an event loop must call this again
    // instead of reusing a pointer from before.
    return m_Session ? m_Session->contactsManager().Ptr() : nullptr;
}

void Factory::onActionTriggered(Zelq::Actions::ActionData& data, Zelq::Actions::Source& source)
{
    using Zelq::Actions::Action;
    // Runs for each trigger of a provider made by createActionsProvider. Communication and contact
    // card actions are left alone here.
    const Action::Id id = Action::Id(data.getId());
    if (Action::isCommunicationAction(id) || Action::isContactCardAction(id))
        return;
    const QList<ContactGuard> contacts = contactsOf(source);
    // Set only for exactly one contact. With three selected it is null, so copying a number,
    // adding, subscribing or deleting does nothing, while the favourite actions still go through
    // all three.
    IContact* single = contacts.size() == 1 ? contacts.first().Ptr() : nullptr;
    Zelq::Contacts::Contacts* manager = contactsManager();

    switch (int(id)) {
    case Action::CopyPhoneNumber: {
        if (!single)
            break;
        const QString number =
            single->getProperty(Zelq::Contacts::Properties::Key(data.getContactPropertyType())).toString();
        if (number.isEmpty())
            break;
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText(number, QClipboard::Clipboard);
        // The selection clipboard, pasted with the middle mouse button, exists only on some
        // platforms such as X11, so it is filled only where supported.
        if (clipboard->supportsSelection())
            clipboard->setText(number, QClipboard::Selection);
        break;
    }
    case Action::SetFavorite:
        for (const ContactGuard& contact : contacts) {
            if (!contact || contact->isFavorite() || !manager)
                continue;
            manager->addFavorite(contact->getId());
            // Outside the UCaaS variant a new favourite is also subscribed, provided it has an IM
            // address and no subscription yet. A contact with only phone numbers just becomes a
            // favourite.
            if (!Zelq::Setting::Settings::isUCaaSVariant() && !contact->getImAddress().isEmpty()
                && !contact->isSubscribed()) {
                KWO_LOG(2) << "Auto-subscribing favourite contact " << contact->getImAddress();
                contact->subscribe();
            }
        }
        break;
    case Action::RemoveFavorite:
        // Only the favourite mark is taken away; a subscription made by SetFavorite stays.
        for (const ContactGuard& contact : contacts)
            if (contact && contact->isFavorite() && manager)
                manager->removeFavorite(contact->getId());
        break;
    case Action::AddContact: {
        if (!single || !manager)
            break;
        // Both states are read before the add, because the decision to sync depends on what the
        // contact was before it joined the list.
        const bool outside = single->isOutsideList();
        const bool notStored = single->isNotStored();
        KWO_LOG(2) << "Adding manually: " << single->getLogText();
        manager->add(single, true, false, true);
        ContactGuard stored = manager->findStoredContact(single, true);
        const QVariant wanted = data.getPropertyValue();
        // A missing value counts as yes: a contact from outside the list is synced unless the
        // action carries false. In the UCaaS variant a contact that was not stored is synced even
        // then. The stored entry is preferred, with the original contact as fallback.
        if ((outside && (!wanted.isValid() || wanted.toBool()))
            || (notStored && Zelq::Setting::Settings::isUCaaSVariant()))
            syncContact(stored ? stored.Ptr() : single);
        break;
    }
    case Action::Subscribe:
        if (single) {
            KWO_LOG(0) << "Subscribing contact: " << single->getLogText();
            single->subscribe();
        }
        break;
    case Action::Unsubscribe:
        if (single) {
            KWO_LOG(0) << "Unsubscribing contact: " << single->getLogText();
            single->unsubscribe();
        }
        break;
    case Action::DeleteContact:
        if (single)
            deleteContact(single);
        break;
    case Action::WebPopup: {
        const QString address = data.getPropertyValue().toString();
        if (address.isEmpty())
            break;
        // Opens the page from the event loop, after this slot has returned. The address is
        // captured by value because the action data is only a reference, and with the factory as
        // context the call is dropped if the factory is deleted first.
        QTimer::singleShot(0, this, [address] { openWebAddress(address); });
        break;
    }
    default:
        break;
    }
}

void Factory::deleteContact(IContact* contact)
{
    if (!contact)
        return;
    ContactGuard guarded(contact);
    QString name = contact->getDisplayName();
    if (name.isEmpty())
        name = contact->getImAddress();
    const Zelq::Setting::Settings settings(0, m_Session ? m_Session->userLocalData() : nullptr);
    // The default is true, so a user who has never touched the setting is asked. With it off, the
    // contact is removed at once.
    if (settings.value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey::AskBeforeDeletingContact), true)
            .toBool()) {
        // A name of 30 characters is shown whole; one of 31 is cut to its first 30 plus three
        // dots.
        const QString shown =
            name.size() <= kShownNameLength ? name : name.left(kShownNameLength) + QStringLiteral("...");
        const int answer = Dialogs::MessageWindow::execQuestion(
            tr("Confirm Deletion"), tr("Are you sure you want to remove %1 from your contact list?").arg(shown),
            true, isWindowAlwaysOnTop(), QDialogButtonBox::Yes | QDialogButtonBox::No, nullptr,
            QDialogButtonBox::No, nullptr);
        // Any result but Accepted keeps the contact, and No is the default button.
        if (answer != QDialog::Accepted)
            return;
    }
    // The question ran the event loop: the contact or the list may be gone by now.
    if (Zelq::Contacts::Contacts* manager = contactsManager())
        manager->remove(guarded);
}

void Factory::syncContact(IContact* contact)
{
    if (!contact)
        return;
    const QString address = contact->getImAddress();
    const bool hasId =
        Zelq::Setting::Settings::isUCaaSVariant() && !contact->getVarnholtUserId().isEmpty();
    const auto numbers = contact->getPhoneEntries();
    // A directory request is made only if there is something to gain or to search by: a display
    // name that merely repeats the start of the IM address, a phone number or a user id. An empty
    // display name also counts, since every string starts with the empty one. A contact with an IM
    // address and a proper name but no number or id is left as it is.
    const bool needed = (!address.isEmpty() && address.startsWith(contact->getDisplayName()))
                        || !numbers.isEmpty() || hasId;
    Zelq::Controllers::Search::SearchController* search = m_Session ? m_Session->searchController() : nullptr;
    if (!needed || !search)
        return;
    Kwo::Core::Logging::CTraceScope trace("searchController", __FILE__, __LINE__, "AppLogger");
    QList<Zelq::Contacts::Properties::Key> keys;
    bool fromNumbers = false;
    // The IM address takes precedence over numbers: with an address and two numbers the only key
    // here is Jid, without an address both numbers become keys and fromNumbers is true. The user
    // id is added in either case. After the check above, at least one key is always present.
    if (!address.isEmpty()) {
        keys << Zelq::Contacts::Properties::Jid;
    } else {
        for (const auto& entry : numbers)
            keys << entry.first;
        fromNumbers = !numbers.isEmpty();
    }
    if (hasId)
        keys << Zelq::Contacts::Properties::VarnholtUserId;
    Zelq::Controllers::Search::ContactSyncResult* result =
        search->requestContactSync(false, contact, false, keys, 0, 0, fromNumbers);
    if (result)
        CHECKED_CONNECT(result, &Zelq::Controllers::Search::ContactSyncResult::syncDone, this,
                        &Factory::onContactSynchronized);
}

void Factory::onContactSynchronized()
{
    // sender() is set only while a signal is being delivered, so calling this slot directly does
    // nothing.
    auto* result = qobject_cast<Zelq::Controllers::Search::ContactSyncResult*>(sender());
    if (!result)
        return;
    IContact* contact = result->getContact();
    // Several matches do not tell which entry is this person, so nothing is merged then.
    if (!contact || result->hasMultipleMatches())
        return;
    contact->setHitString(QString());
    contact->merge(result->getProperties(), {}, nullptr);
}

} // namespace Providers
