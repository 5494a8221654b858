/*
 * Keeps one list, newest first, of calls, chat conversations and voicemails built from the
 * account's records. Calls and voicemails load at construction, chats only once
 * startAddingCommsDbMessages() is called; later additions arrive through the account's signals.
 * New entries go through insertEntries(), which merges them by time, indexes them in m_ById and
 * recounts the unread totals. Many chat records can share one entry, found through
 * m_ChatByConversation. Marking voicemails read or deleting them waits for a server round trip
 * before the list changes.
 */
#include <Zelq/Models/Timeline.h>

#include "Simulation/Parts.h"
#include "Simulation/ServerCompletions.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/TimelineEntryCall.h>
#include <Zelq/Models/TimelineEntryChat.h>
#include <Zelq/Models/TimelineEntryVoiceMail.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>

#include <Kwo/Core/Logging/Logger.h>

#include <algorithm>

namespace Zelq {
namespace Models {

namespace {
// History and voicemail records share the m_ById map, and the prefix keeps equal ids apart: "7" is
// stored as "h:7" for a call and "v:7" for a voicemail.
QString historyKey(const QString& id) { return QStringLiteral("h:") + id; }
QString voicemailKey(const QString& id) { return QStringLiteral("v:") + id; }

bool isChat(int type) { return type == TimelineEntry::Chat || type == TimelineEntry::MultiContactChat; }

// Strict, so of two entries with the same time neither is newer. The merge and move code relies on
// this to keep equal times in a stable order.
bool newerFirst(const TimelineEntry* a, const TimelineEntry* b) { return a->getTime() > b->getTime(); }

// Runs fn after the server's round trip, or on the next turn of the loop without a service.
void roundTrip(QObject* receiver, std::function<void()> fn)
{
    if (Simulation::ServerCompletions* completions = Simulation::serverCompletions())
        completions->enqueue(receiver, std::move(fn));
    else
        Simulation::later(0, receiver, std::move(fn));
}

// A failure kind other than zero counts as a refusal. Without the completion service nothing is
// refused.
bool serverRefuses(const QString& op)
{
    Simulation::ServerCompletions* completions = Simulation::serverCompletions();
    return completions && completions->takeFailure(QStringLiteral("voicemail"), op).kind != 0;
}
} // namespace

Timeline::Timeline(Sessions::SessionManagerBase* session, Utils::SharedPointer<Contacts::Contacts> contacts,
                   int vvmType, QObject* parent)
    : QAbstractListModel(parent), m_Session(session), m_Contacts(contacts), m_VvmType(vvmType)
{
    // False leaves the chats out; they wait for startAddingCommsDbMessages().
    loadHistory(false);
    if (usesVoiceMails())
        loadVoicemail();
    if (Simulation::AccountModel* account = Simulation::account()) {
        connect(account, &Simulation::AccountModel::historyAdded, this, &Timeline::onHistoryAdded);
        connect(account, &Simulation::AccountModel::historyChanged, this, &Timeline::onHistoryChanged);
        connect(account, &Simulation::AccountModel::voicemailAdded, this, &Timeline::onVoicemailAdded);
        connect(account, &Simulation::AccountModel::roomRenamed, this, &Timeline::onRoomRenamed);
    }
}

Timeline::~Timeline() = default;

int Timeline::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Entries.size(); }

QVariant Timeline::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    TimelineEntry* entry = m_Entries.at(index.row());
    switch (role) {
    case EntryRole:
        return QVariant::fromValue<QObject*>(entry);
    case Qt::DisplayRole:
        // The title falls back step by step: the contact's display name, the name in the record,
        // the room's name for chats, and finally the bare address.
        if (Contacts::IContact* contact = entry->getContact())
            return contact->getDisplayName();
        if (!entry->getPartyName().isEmpty())
            return entry->getPartyName();
        if (isChat(entry->getType()) && Simulation::account())
            if (const Simulation::RoomRecord* room = Simulation::account()->room(entry->getAddress()))
                if (!room->name.isEmpty())
                    return room->name;
        return entry->getAddress();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> Timeline::roleNames() const { return {{Qt::DisplayRole, "display"}, {EntryRole, "entry"}}; }

bool Timeline::usesCallHistory() const
{
    Configuration::Config* config = m_Session ? m_Session->config() : nullptr;
    return configFlag(config, Configuration::KAudioCallsEnabled);
}

// Needs an account and a valid record index. The entry is a child of the timeline but not yet in
// the list or the index; that is left to the caller.
TimelineEntry* Timeline::makeHistoryEntry(int recordIndex)
{
    const Simulation::HistoryRecord& record = Simulation::account()->history().at(recordIndex);
    TimelineEntry* entry;
    if (record.type == TimelineEntry::Call) {
        auto* call = new TimelineEntryCall(this);
        call->setDirection(record.direction);
        call->setMissed(record.missed);
        // A missed incoming call is new unless the call view is open or the call is no later than
        // the last visit. With a visit at 10:00, one missed at 9:30 is seen and one at 10:30 is
        // new.
        const bool seen = m_CallHistoryViewActive
            || (m_LastCallLogsVisited.isValid() && record.time <= m_LastCallLogsVisited);
        call->setNewComms(record.missed && record.direction == TimelineEntryCall::Incoming && !seen);
        entry = call;
    } else if (record.type == TimelineEntry::MultiContactChat) {
        entry = new TimelineEntryChat(this);
    } else {
        entry = new TimelineEntry(this);
    }
    entry->setType(record.type);
    entry->setId(record.id);
    entry->setTime(record.time);
    entry->setDurationSeconds(record.durationSeconds);
    entry->setMediaKind(record.mediaKind);
    QString address = record.party;
    // A party that belongs to a known contact is replaced by that contact's jid, so the contact
    // lookup and the chat record lookup below use the same address.
    if (const Simulation::ContactRecord* known = Simulation::account()->contact(record.party))
        address = known->jid;
    entry->setAddress(address);
    entry->setPartyName(record.name);
    if (m_Contacts)
        entry->setContact(m_Contacts->getContactByJid(address).Ptr());
    // The history keeps one party per entry.
    if (auto* chat = qobject_cast<TimelineEntryChat*>(entry); chat && entry->getContact())
        chat->setContacts({Utils::SharedPointer<Contacts::IContact>(entry->getContact())});
    // Has to follow setAddress(), because the conversation's records are looked up by the entry's
    // address. It then replaces the id and time set above with those of the newest record.
    if (isChat(record.type))
        applyChatRecords(entry);
    return entry;
}

// Key for m_ChatByConversation. Lower case makes "Room@x" and "room@x" one conversation, and a
// known contact's jid stands in for the party stored in the record. The account must exist.
QString Timeline::conversationOf(const QString& party)
{
    const Simulation::ContactRecord* known = Simulation::account()->contact(party);
    return (known ? known->jid : party).toLower();
}

// The conversation stands at its newest record, with that record's message, or the stored
// chat's last one when the history holds no text; it is unread while any record is.
void Timeline::applyChatRecords(TimelineEntry* entry)
{
    const Simulation::AccountModel* account = Simulation::account();
    const QVector<int> records = account->chatHistoryOf(entry->getAddress());
    // Without records the entry keeps the values it already has.
    if (records.isEmpty())
        return;
    const Simulation::HistoryRecord* newest = nullptr;
    bool unread = false;
    for (int i : records) {
        const Simulation::HistoryRecord& record = account->history().at(i);
        // On equal times the record met first stays the newest.
        if (!newest || record.time > newest->time)
            newest = &record;
        // For chat records the missed flag serves as the unread flag.
        unread = unread || record.missed;
    }
    // The entry's id moves on to the newest record. Older ids still lead here, since m_ById keeps
    // a key for each record of the conversation.
    entry->setId(newest->id);
    entry->setTime(newest->time);
    entry->setNewComms(unread);
    QString text = newest->text;
    if (text.isEmpty()) {
        const Simulation::ChatRecord* chat = account->chat(entry->getAddress());
        if (chat && !chat->messages.isEmpty())
            text = chat->messages.last().text;
    }
    entry->setLastMessage(text);
}

void Timeline::moveToItsTime(TimelineEntry* entry)
{
    // Newest first: the entry goes above every row older than it.
    const int from = m_Entries.indexOf(entry);
    if (from < 0)
        return;
    // Counts the other rows that are as new or newer, which is the final row. With times 9, 8, 5
    // and 3, changing the last to 8 gives 2, just below the existing 8.
    const int to = int(std::count_if(m_Entries.begin(), m_Entries.end(), [entry](const TimelineEntry* other) {
        return other != entry && !newerFirst(entry, other);
    }));
    // Qt wants the destination as a row before the move, while QVector::move() takes the final
    // index. Going down from row 0 to row 2 therefore passes 3 here and 2 to the vector. An
    // unchanged row is left out, as beginMoveRows() rejects it.
    if (to != from && beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to)) {
        m_Entries.move(from, to);
        endMoveRows();
    }
}

TimelineEntry* Timeline::makeVoicemailEntry(int recordIndex)
{
    const Simulation::VoicemailRecord& record = Simulation::account()->voicemail().at(recordIndex);
    auto* entry = new TimelineEntryVoiceMail(record.id, this);
    // Passed on as the timeline's own signal, so a listener need not connect to each voicemail.
    connect(entry, &TimelineEntryVoiceMail::faxOpenFailed, this, &Timeline::faxOpenFailed);
    entry->setType(TimelineEntry::VoiceMail);
    entry->setId(record.id);
    entry->setTime(record.time);
    entry->setDurationSeconds(record.seconds);
    entry->setAddress(record.from);
    entry->setMediaKind(record.fax ? TimelineEntry::Fax : TimelineEntry::Audio);
    entry->setNewComms(!record.read);
    if (m_Contacts)
        entry->setContact(m_Contacts->getContactByJid(record.from).Ptr());
    return entry;
}

void Timeline::loadHistory(bool chats)
{
    const Simulation::AccountModel* account = Simulation::account();
    if (!account)
        return;
    const QVector<Simulation::HistoryRecord>& history = account->history();
    QVector<TimelineEntry*> batch;
    batch.reserve(history.size());
    for (int i = 0; i < history.size(); ++i) {
        const Simulation::HistoryRecord& record = history.at(i);
        // Skips voicemail records, records of the kind not asked for and those already indexed, so
        // a repeated load adds only what is new. The isEmpty() test saves building keys during the
        // first load.
        if (record.type == TimelineEntry::VoiceMail || isChat(record.type) != chats
            || (!m_ById.isEmpty() && m_ById.contains(historyKey(record.id))))
            continue;
        if (!chats) {
            batch.append(makeHistoryEntry(i));
            continue;
        }
        // The conversation's entry takes all of its records at once.
        TimelineEntry*& entry = m_ChatByConversation[conversationOf(record.party)];
        if (!entry) {
            entry = makeHistoryEntry(i);
            batch.append(entry);
        }
        // Each record's id leads to the shared entry, so a later change to any one of them finds
        // the conversation.
        m_ById.insert(historyKey(record.id), entry);
    }
    insertEntries(batch);
}

// Can be called again at will: voicemails already in m_ById are passed over.
void Timeline::loadVoicemail()
{
    const Simulation::AccountModel* account = Simulation::account();
    if (!account)
        return;
    QVector<TimelineEntry*> batch;
    for (int i = 0; i < account->voicemail().size(); ++i)
        if (!m_ById.contains(voicemailKey(account->voicemail().at(i).id)))
            batch.append(makeVoicemailEntry(i));
    insertEntries(batch);
}

// Merges a batch into the list: one insertion per run of adjacent new rows.
void Timeline::insertEntries(QVector<TimelineEntry*> entries)
{
    if (entries.isEmpty())
        return;
    // The account usually hands its records over newest first already. Times are compared as
    // numbers, each taken once: comparing date-times converts both every time.
    QVector<QPair<qint64, TimelineEntry*>> keyed;
    keyed.reserve(entries.size());
    for (TimelineEntry* entry : qAsConst(entries))
        keyed.append({entry->getTime().toMSecsSinceEpoch(), entry});
    const auto newer = [](const QPair<qint64, TimelineEntry*>& a, const QPair<qint64, TimelineEntry*>& b) {
        return a.first > b.first;
    };
    if (!std::is_sorted(keyed.begin(), keyed.end(), newer)) {
        // A stable sort keeps records with equal times in the order the account gave them.
        std::stable_sort(keyed.begin(), keyed.end(), newer);
        for (int i = 0; i < keyed.size(); ++i)
            entries[i] = keyed.at(i).second;
    }
    m_ById.reserve(m_ById.size() + entries.size());
    for (TimelineEntry* entry : qAsConst(entries)) {
        const bool voicemail = entry->getType() == TimelineEntry::VoiceMail;
        m_ById.insert(voicemail ? voicemailKey(entry->getId()) : historyKey(entry->getId()), entry);
        // Connected only now, after the entry's first flags are set, so building a batch doesn't
        // queue a recount for each entry.
        connect(entry, &TimelineEntry::newCommsChanged, this, &Timeline::recountSoon);
    }
    // Both lists are sorted, so one pass is enough. With rows at 10, 6, 2 and a batch of 8, 7, 3,
    // the first run puts 8 and 7 at row 1, before 6; "at" then moves to 3, steps over 6, and 3
    // goes in at row 4. That makes two insertions for three entries.
    int at = 0;
    int next = 0;
    while (next < entries.size()) {
        // Existing rows at least as new stay above.
        while (at < m_Entries.size() && !newerFirst(entries.at(next), m_Entries.at(at)))
            ++at;
        int end = next + 1;
        // Extends the run while the next entry is still newer than the row it would push down; at
        // the end of the list the whole remainder fits.
        while (end < entries.size() && (at == m_Entries.size() || newerFirst(entries.at(end), m_Entries.at(at))))
            ++end;
        beginInsertRows(QModelIndex(), at, at + end - next - 1);
        // Opens the gap once and fills it before endInsertRows(), so a view reacting to the
        // insertion finds no null entries.
        m_Entries.insert(at, end - next, nullptr);
        std::copy(entries.begin() + next, entries.begin() + end, m_Entries.begin() + at);
        endInsertRows();
        at += end - next;
        next = end;
    }
    recount();
}

void Timeline::onHistoryAdded(const QString& id)
{
    const Simulation::AccountModel* account = Simulation::account();
    if (!account || m_ById.contains(historyKey(id)))
        return;
    const QVector<Simulation::HistoryRecord>& history = account->history();
    for (int i = history.size() - 1; i >= 0; --i) {
        if (history.at(i).id != id)
            continue;
        const int type = history.at(i).type;
        // Chats that arrive before startAddingCommsDbMessages() are left to the full load it
        // makes.
        if (type == TimelineEntry::VoiceMail || (isChat(type) && !m_AddingChats))
            return;
        if (!isChat(type)) {
            insertEntries({makeHistoryEntry(i)});
            return;
        }
        TimelineEntry*& entry = m_ChatByConversation[conversationOf(history.at(i).party)];
        if (!entry) {
            entry = makeHistoryEntry(i);
            insertEntries({entry});
        } else {
            // The conversation already has a row, so it takes over the new record's data and then
            // moves. The order matters, because moveToItsTime() compares the updated time.
            applyChatRecords(entry);
            moveToItsTime(entry);
            recountSoon();
        }
        m_ById.insert(historyKey(id), entry);
        return;
    }
}

// data() reads the room's name on demand, so the matching rows only have to be announced as
// changed. Rows with a contact show the contact's name and are passed over.
void Timeline::onRoomRenamed(const QString& jid)
{
    for (int row = 0; row < m_Entries.size(); ++row) {
        const TimelineEntry* entry = m_Entries.at(row);
        if (isChat(entry->getType()) && !entry->getContact()
            && entry->getAddress().compare(jid, Qt::CaseInsensitive) == 0)
            emit dataChanged(index(row), index(row), {Qt::DisplayRole});
    }
}

// Only chat entries are refreshed from a changed record. The id may be that of any record in the
// conversation, not just the newest.
void Timeline::onHistoryChanged(const QString& id)
{
    const Simulation::AccountModel* account = Simulation::account();
    TimelineEntry* entry = m_ById.value(historyKey(id));
    if (!account || !entry || !isChat(entry->getType()))
        return;
    applyChatRecords(entry);
    moveToItsTime(entry);
    recountSoon();
}

void Timeline::onVoicemailAdded(const QString& id)
{
    const Simulation::AccountModel* account = Simulation::account();
    if (!account || !usesVoiceMails() || m_ById.contains(voicemailKey(id)))
        return;
    for (int i = account->voicemail().size() - 1; i >= 0; --i) {
        if (account->voicemail().at(i).id == id) {
            insertEntries({makeVoicemailEntry(i)});
            return;
        }
    }
}

// Counts from scratch over the whole list. Each total is stored before its signal goes out, so a
// listener reads the new value, and an unchanged total sends no signal.
void Timeline::recount()
{
    int chats = 0;
    int calls = 0;
    int voicemails = 0;
    for (const TimelineEntry* entry : qAsConst(m_Entries)) {
        if (!entry->hasNewComms())
            continue;
        if (entry->getType() == TimelineEntry::Call)
            ++calls;
        else if (entry->getType() == TimelineEntry::VoiceMail)
            ++voicemails;
        else
            ++chats;
    }
    if (chats != m_NewChats) {
        m_NewChats = chats;
        emit newChatsCountChanged();
    }
    if (calls != m_NewCalls) {
        m_NewCalls = calls;
        emit newCallsCountChanged();
    }
    if (voicemails != m_UnreadVoiceMails) {
        m_UnreadVoiceMails = voicemails;
        emit unreadVoiceMailsCountChanged();
    }
}

// Gathers the flag changes of one event loop turn into one recount: marking 50 entries as seen
// queues a single call.
void Timeline::recountSoon()
{
    if (m_RecountPending)
        return;
    m_RecountPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before counting, so a flag changed by a listener during recount() queues
            // another pass.
            m_RecountPending = false;
            recount();
        },
        Qt::QueuedConnection);
}

void Timeline::clearNew(int type, bool upToVisitTime)
{
    for (TimelineEntry* entry : qAsConst(m_Entries)) {
        // Both chat types count as Chat, so callers pass Chat to reach either of them.
        const int entryType = isChat(entry->getType()) ? int(TimelineEntry::Chat) : entry->getType();
        if (entryType != type)
            continue;
        // Calls later than the visit stay new. An invalid visit time sets no limit, and then all
        // entries of the type are cleared.
        if (upToVisitTime && m_LastCallLogsVisited.isValid() && entry->getTime() > m_LastCallLogsVisited)
            continue;
        entry->setNewComms(false);
    }
}

// Affects only the call entries made from now on; the flags of existing ones stay as they are.
void Timeline::onCallHistoryViewActiveChanged(bool active) { m_CallHistoryViewActive = active; }

void Timeline::startAddingCommsDbMessages()
{
    if (m_AddingChats)
        return;
    // Set once and never reset. From here on onHistoryAdded() accepts chats as well.
    m_AddingChats = true;
    loadHistory(true);
}

void Timeline::mediaMuteChanged(bool muted) { m_MediaMuted = muted; }

void Timeline::mediaVolumeChanged(int volume) { m_MediaVolume = qBound(0, volume, 100); }

void Timeline::pauseMedia()
{
    // The cast holds because entries of type VoiceMail come only from makeVoicemailEntry(); the
    // history loaders skip records of that type.
    for (TimelineEntry* entry : qAsConst(m_Entries))
        if (entry->getType() == TimelineEntry::VoiceMail)
            static_cast<TimelineEntryVoiceMail*>(entry)->pauseMedia();
}

void Timeline::fetchCallLogs()
{
    Simulation::recordRequest(QStringLiteral("timeline.fetchCallLogs"));
    loadHistory(false);
}

void Timeline::fetchVoiceMails()
{
    if (!usesVoiceMails())
        return;
    Simulation::recordRequest(QStringLiteral("timeline.fetchVoiceMails"));
    loadVoicemail();
}

void Timeline::refreshVoiceMails()
{
    if (!usesVoiceMails())
        return;
    Simulation::recordRequest(QStringLiteral("timeline.refreshVoiceMails"));
    loadVoicemail();
    // The read state may have changed elsewhere (another device, the phone).
    if (const Simulation::AccountModel* account = Simulation::account()) {
        // Voicemails already listed are not rebuilt by loadVoicemail(), so their flags are brought
        // in line with the account here.
        for (const Simulation::VoicemailRecord& record : account->voicemail())
            if (TimelineEntry* entry = m_ById.value(voicemailKey(record.id)))
                entry->setNewComms(!record.read);
    }
    // Brings the totals up to date before returning; the recount queued by the flag changes then
    // finds nothing left to announce.
    recount();
}

void Timeline::clearMissedHistory()
{
    clearNew(TimelineEntry::Call, false);
    clearNew(TimelineEntry::Chat, false);
    recount();
}

void Timeline::clearMissedCalls()
{
    clearNew(TimelineEntry::Call, false);
    recount();
}

void Timeline::clearMissedCallsAndVoiceMails()
{
    clearMissedCalls();
    clearUnreadVoiceMails();
}

void Timeline::clearMissedChatItems()
{
    clearNew(TimelineEntry::Chat, false);
    recount();
}

void Timeline::clearUnreadVoiceMails()
{
    // Ids are kept rather than pointers, since an entry may be deleted before the reply comes.
    // Voicemails that arrive in the meantime are not in the list and stay unread.
    QStringList unread;
    for (const TimelineEntry* entry : qAsConst(m_Entries))
        if (entry->getType() == TimelineEntry::VoiceMail && entry->hasNewComms())
            unread << entry->getId();
    if (unread.isEmpty())
        return;
    Simulation::recordRequest(QStringLiteral("timeline.setVoicemailsRead"), {{QStringLiteral("count"), unread.size()}});
    roundTrip(this, [this, unread] {
        // One answer covers the whole batch: on a refusal no voicemail changes.
        if (serverRefuses(QStringLiteral("setRead"))) {
            emit voicemailSetReadStatusFailed();
            return;
        }
        Simulation::AccountModel* account = Simulation::account();
        for (const QString& id : unread) {
            if (account)
                account->setVoicemailRead(id, true);
            if (TimelineEntry* entry = m_ById.value(voicemailKey(id)))
                entry->setNewComms(false);
        }
        recount();
    });
}

void Timeline::deleteVoiceMail(const QString& id)
{
    if (!m_ById.contains(voicemailKey(id))) {
        KWO_LOG(3) << "Zelq: deleteVoiceMail: no voicemail " << id;
        return;
    }
    Simulation::recordRequest(QStringLiteral("timeline.deleteVoiceMail"), {{QStringLiteral("id"), id}});
    roundTrip(this, [this, id] {
        if (serverRefuses(QStringLiteral("delete"))) {
            emit voicemailDeleteFailed();
            return;
        }
        if (Simulation::AccountModel* account = Simulation::account())
            account->removeVoicemail(id);
        // If an earlier reply already removed this voicemail, take() gives null, indexOf() gives
        // -1 and the list is left alone.
        TimelineEntry* entry = m_ById.take(voicemailKey(id));
        const int row = m_Entries.indexOf(entry);
        if (row < 0)
            return;
        beginRemoveRows(QModelIndex(), row, row);
        m_Entries.removeAt(row);
        endRemoveRows();
        // The row is gone first, and deletion waits for the event loop, so code still using the
        // entry in this turn can finish.
        entry->deleteLater();
        recount();
    });
}

void Timeline::setLastCallLogsVisitedTime(const QDateTime& time)
{
    // Stored first because clearNew() reads it. With a visit at 12:00, a call missed at 11:00 is
    // cleared and one at 13:00 stays new.
    m_LastCallLogsVisited = time;
    clearNew(TimelineEntry::Call, true);
    recount();
}

} // namespace Models
} // namespace Zelq
