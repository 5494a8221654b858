#pragma once

#include <Zelq/Simulation/AccountModel.h>

#include <QHash>
#include <QSet>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Zelq {
namespace Simulation {

// The typed content of a seed with its lookup indexes. Indexes map to positions in the
// vectors; whoever changes a vector keeps its index in step.
struct AccountData
{
    OwnAccount account;
    QString password;
    QString variant = QStringLiteral("desktop");
    int runModeDefault = 0;
    QJsonObject timing;
    QMap<int, QVariant> configuration;
    // The sections kept as they are, by top-level key.
    QJsonObject sections;

    QVector<ContactRecord> contacts;
    QHash<QString, int> contactById;
    QHash<QString, int> contactByJid;   // lower-case JID
    QVector<GroupRecord> groups;
    QVector<HistoryRecord> history;
    QSet<QString> historyIds;
    QVector<VoicemailRecord> voicemail;
    QSet<QString> voicemailIds;
    QVector<RoomRecord> rooms;
    QHash<QString, int> roomByJid;      // lower-case JID
    QVector<ChatRecord> chats;
    QHash<QString, int> chatById;
    QSet<QString> messageIds;
    // Counters behind made ids ("c12", "h3", ...); a made id skips ids already in use.
    int lastContactId = 0;
    int lastHistoryId = 0;
    int lastVoicemailId = 0;
    int lastMessageId = 0;

    // Points the contact indexes at the positions from `from` on (after a removal).
    void reindexContacts(int from)
    {
        for (int i = from; i < contacts.size(); ++i) {
            contactById.insert(contacts.at(i).id, i);
            contactByJid.insert(jidKey(contacts.at(i).jid), i);
        }
    }

    static QString jidKey(const QString& jid) { return jid.toLower(); }

    template <typename Taken>
    static QString freshId(QChar prefix, int* counter, Taken taken)
    {
        QString id;
        do
            id = prefix + QString::number(++*counter);
        while (taken(id));
        return id;
    }
};

} // namespace Simulation
} // namespace Zelq
