// Finding the contact behind a transfer number, so that its row can show name and kind.
#include "Models/recent_numbers_model.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Models {

using Zelq::Contacts::IContact;
using Zelq::Contacts::Properties;
using Zelq::Controllers::Search::ContactSyncResult;

void RecentNumbersModel::addOwnPresenceTransferNumber(const QString& number)
{
    // A number already listed keeps its place and its name.
    if (number.isEmpty() || getIndexOfNumber(number) >= 1)
        return;
    // Listed without a name at once, so the row exists while the look-up runs; finishLookup()
    // later replaces it by a named one if a contact fits.
    addNumber(QString(), number, Properties::Key(0));
    IContact* contact = m_SearchController ? m_SearchController->lookupByNumber(number, true) : nullptr;
    if (contact && contact->isCallOnly()) {
        // syncContact() picks its keys from the contact's phone properties, so the number is put
        // there first.
        contact->setProperty(Properties::WorkPhone, number);
        syncContact(contact, number);
        return;
    }
    finishLookup(number, contact);
}

void RecentNumbersModel::syncContact(IContact* contact, const QString& number)
{
    KWO_TRACE_SCOPE();
    // Failures here and below still end in finishLookup(), so that the number stays listed and a
    // contact made for the look-up is released.
    if (!contact || contact->isForbiddenToSync() || !m_SearchController) {
        KWO_LOG(3) << "Preconditions to sync contact failed: "
                   << (contact ? contact->getLogText() : QStringLiteral("NULL"));
        finishLookup(number, contact);
        return;
    }
    QList<Properties::Key> keys;
    const QString workPhone = contact->getProperty(Properties::WorkPhone).toString();
    const QString extension = contact->getProperty(Properties::Extension).toString();
    // Only a call-only contact without IM address and with some number is synced by phone, with
    // its filled properties as keys; otherwise keys stays empty.
    const bool byPhone = contact->isCallOnly() && contact->getImAddress().isEmpty() &&
                         (!workPhone.isEmpty() || !extension.isEmpty());
    if (byPhone) {
        if (!workPhone.isEmpty())
            keys << Properties::WorkPhone;
        if (!extension.isEmpty())
            keys << Properties::Extension;
        KWO_LOG(2) << "Syncing call-only contact. WorkPhone: " << workPhone << " Extension: " << extension;
    }
    ContactSyncResult* result = m_SearchController->requestContactSync(byPhone, contact, !byPhone, keys, 1, 1, 0);
    if (!result) {
        KWO_LOG(3) << "Failed to sync contact: " << contact->getLogText();
        finishLookup(number, contact);
        return;
    }
    // The result is the key by which the handlers find the number again; they ignore a result not
    // listed here.
    m_PendingSyncs.insert(result, PendingSync{number, contact});
    CHECKED_CONNECT(result, &ContactSyncResult::syncDone, this, &RecentNumbersModel::onContactSychronizationDone);
    CHECKED_CONNECT(result, &ContactSyncResult::syncError, this, &RecentNumbersModel::onContactSychronizationError);
}

RecentNumbersModel::PendingSync RecentNumbersModel::takePending(QObject* result)
{
    // After this a result is handled once, even if it signals again; taking the entry out also
    // keeps the destructor from releasing its contact.
    if (result)
        disconnect(result, nullptr, this, nullptr);
    return m_PendingSyncs.take(result);
}

void RecentNumbersModel::onContactSychronizationDone()
{
    KWO_TRACE_SCOPE();
    auto* result = qobject_cast<ContactSyncResult*>(sender());
    if (!result || !m_PendingSyncs.contains(result))
        return;
    const PendingSync pending = takePending(result);
    IContact* chosen = result->getContact();
    if (chosen) {
        const QMap<Properties::Key, QVariant> properties = result->getProperties();
        // A call-only contact for which the sync brought a Jid may stand for one the manager
        // already knows; that one is then used instead.
        if (chosen->isCallOnly() && chosen->getImAddress().isEmpty() && properties.contains(Properties::Jid) &&
            m_ContactManager) {
            IContact* found = m_ContactManager->getContactByJid(properties.value(Properties::Jid).toString()).Ptr();
            if (found) {
                // The result no longer reaches this model, so the stand-in can go.
                releaseIfOwned(chosen);
                chosen = found;
            }
        }
        // Must come before finishLookup(), which reads name and phone entries from the contact.
        chosen->merge(properties, {}, nullptr);
    }
    finishLookup(pending.number, chosen);
}

void RecentNumbersModel::onContactSychronizationError()
{
    KWO_TRACE_SCOPE();
    QObject* result = sender();
    if (!result || !m_PendingSyncs.contains(result))
        return;
    const PendingSync pending = takePending(result);
    // Passing null keeps the number without a name but releases nothing, so the contact of the
    // look-up is released separately.
    finishLookup(pending.number, nullptr);
    releaseIfOwned(pending.contact);
}

void RecentNumbersModel::finishLookup(const QString& number, IContact* contact)
{
    completeNumber(number, contact);
    releaseIfOwned(contact);
}

void RecentNumbersModel::completeNumber(const QString& number, IContact* contact)
{
    if (number.isEmpty())
        return;
    QString name;
    Properties::Key key = Properties::Key(0);
    if (contact) {
        // The number must match exactly as text, and the loop runs on after a match, so the last
        // matching entry decides the kind. If Anna has "4711" as WorkPhone, addNumber() turns the
        // row "4711" into "Anna, Work: 4711"; without a match the name stays empty.
        for (const auto& entry : contact->getPhoneEntries()) {
            if (entry.second == number) {
                name = contact->getName();
                key = entry.first;
            }
        }
    }
    addNumber(name, number, key);
}

// Null, stored contacts and those with a parent are left alone. deleteLater() defers the deletion,
// so the running slot does not lose the contact under its hands.
void RecentNumbersModel::releaseIfOwned(IContact* contact)
{
    // The look-up hands over call-only contacts it made (not stored, no parent).
    if (contact && contact->isNotStored() && !contact->parent())
        contact->deleteLater();
}

} // namespace Models
