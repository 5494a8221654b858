#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QVector>

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Models {

class TimelineEntry;

// The communication history: calls, chats and voicemail, newest first. Rows come from the
// account's history and voicemail and from what happens during the session (a call that
// ends, a missed call, a new voicemail). A conversation's chat records make one row: the
// conversation at its newest record, unread while any record is.
class Timeline : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int newChatsCount READ newChatsCount NOTIFY newChatsCountChanged)
    Q_PROPERTY(int newCallsCount READ newCallsCount NOTIFY newCallsCountChanged)
    Q_PROPERTY(int unreadVoiceMailsCount READ unreadVoiceMailsCount NOTIFY unreadVoiceMailsCountChanged)
public:
    enum Roles { EntryRole = 350 };

    // vvmType 0: no visual voicemail; 1 or 2: its kind.
    Timeline(Sessions::SessionManagerBase* session, Utils::SharedPointer<Contacts::Contacts> contacts,
             int vvmType, QObject* parent = nullptr);
    ~Timeline() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The entry of a row without going through the model's data; null outside the rows.
    TimelineEntry* entryAt(int row) const { return m_Entries.value(row); }

    // Missed calls and unread chats not yet seen, and unread voicemails.
    int newChatsCount() const { return m_NewChats; }
    int newCallsCount() const { return m_NewCalls; }
    int unreadVoiceMailsCount() const { return m_UnreadVoiceMails; }

    // Calls are offered (configuration value 125); voicemails with a visual-voicemail type.
    bool usesCallHistory() const;
    bool usesVoiceMails() const { return m_VvmType != 0; }
    int vvmType() const { return m_VvmType; }

    bool isCallHistoryViewActive() const { return m_CallHistoryViewActive; }
    bool isMediaMuted() const { return m_MediaMuted; }
    int mediaVolume() const { return m_MediaVolume; }
    QDateTime lastCallLogsVisitedTime() const { return m_LastCallLogsVisited; }

public slots:
    // While the call history is on screen, calls missed meanwhile are seen at once.
    void onCallHistoryViewActiveChanged(bool active);
    // Chats join the history from here on (the chat store is ready).
    void startAddingCommsDbMessages();
    void mediaMuteChanged(bool muted);
    void mediaVolumeChanged(int volume);
    // Stops every voicemail that plays.
    void pauseMedia();
    // Bring in what the server holds and the list lacks.
    void fetchCallLogs();
    void fetchVoiceMails();
    void refreshVoiceMails();
    void clearMissedHistory();
    void clearMissedCalls();
    void clearMissedCallsAndVoiceMails();
    void clearMissedChatItems();
    void clearUnreadVoiceMails();
    // voicemailDeleteFailed when the server refuses.
    void deleteVoiceMail(const QString& id);
    // Missed calls up to then count as seen.
    void setLastCallLogsVisitedTime(const QDateTime& time);

signals:
    void newChatsCountChanged();
    void newCallsCountChanged();
    void unreadVoiceMailsCountChanged();
    void voicemailDeleteFailed();
    void voicemailSetReadStatusFailed();
    // One of the faxes could not be shown (TimelineEntryVoiceMail::faxOpenFailed).
    void faxOpenFailed();

private:
    void loadHistory(bool chats);
    void loadVoicemail();
    void insertEntries(QVector<TimelineEntry*> entries);
    TimelineEntry* makeHistoryEntry(int recordIndex);
    // The chat record's conversation, as the rows know it: its party's JID or its address,
    // lower case.
    static QString conversationOf(const QString& party);
    TimelineEntry* makeVoicemailEntry(int recordIndex);
    void onHistoryAdded(const QString& id);
    // A chat entry took a newer message or was read: its row follows and moves up.
    void onHistoryChanged(const QString& id);
    // The entry takes its conversation's state from all of its records.
    void applyChatRecords(TimelineEntry* entry);
    // After applyChatRecords: the row goes to its place by its new time.
    void moveToItsTime(TimelineEntry* entry);
    void onVoicemailAdded(const QString& id);
    // The room's chat entries show its new name.
    void onRoomRenamed(const QString& jid);
    // Up to the visit time only, or all of the type; the caller recounts.
    void clearNew(int type, bool upToVisitTime);
    void recount();
    // An entry changed its own new state (marked viewed from its menu): recount once, later.
    void recountSoon();

    QPointer<Sessions::SessionManagerBase> m_Session;
    Utils::SharedPointer<Contacts::Contacts> m_Contacts;
    int m_VvmType;
    // Newest first.
    QVector<TimelineEntry*> m_Entries;
    // Every history record's and voicemail's id; a conversation's records share its entry.
    QHash<QString, TimelineEntry*> m_ById;
    QHash<QString, TimelineEntry*> m_ChatByConversation;
    bool m_AddingChats = false;
    bool m_RecountPending = false;
    bool m_CallHistoryViewActive = false;
    bool m_MediaMuted = false;
    int m_MediaVolume = 100;
    QDateTime m_LastCallLogsVisited;
    int m_NewChats = 0;
    int m_NewCalls = 0;
    int m_UnreadVoiceMails = 0;
};

} // namespace Models
} // namespace Zelq
