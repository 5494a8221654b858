#pragma once

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
} // namespace Zelq

namespace Models {
namespace Chat {

// The information lines between a conversation's chat messages (joins, leaves, shares,
// file problems, hints) and, last, the new-messages banner. The lines are rich text.
class ChatInfoModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The numbers the message model and the chat views read.
    enum Roles {
        LocalTimeRole = 291,
        UtcTimeRole = 292,
        ShowReadMoreLinkRole = 301,
        UnsupportedFeatureMessageRole = 303,
        TextRole = 319,
        ItemTypeRole = 323,
    };
    enum ItemType { TypeInfoMessage = 1, TypeNewMessagesBanner = 3 };

    ChatInfoModel(Zelq::Controllers::CommunicationSession* session,
                  Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A bold, HTML-escaped name for the rich-text lines.
    static QString formatName(const QString& name);

    // A line with a key replaces the first line of that key; any other line is appended
    // before the banner.
    void addOrUpdateInfoMessage(const QString& text, const QDateTime& localTime,
                                const QDateTime& utcTime, bool showReadMoreLink,
                                bool unsupportedFeatureMessage, const QString& key);
    // Removes every line; the banner stays.
    void clear();

    void addNewMessagesBanner(const QDateTime& time);
    void removeNewMessagesBanner();
    QDateTime getNewMessagesBannerTime() const { return m_BannerTime; }
    // -1 without a banner.
    int getNewMessagesBannerRow() const;

    // The contact's display name for a sharer's id, else the id itself.
    QString getDesktopShareDisplayName(const QString& jid) const;

public slots:
    void onChatParticipantsAdded(const QStringList& names);
    void onChatParticipantRemoved(
        const QString& name, Zelq::Data::CommsSessionParticipant::ChatAffiliation affiliation,
        Zelq::Data::CommsSessionParticipant::ParticipantLeaveReason reason);
    void onGuestParticipantPending(const QString& name);
    void onGuestParticipantAccepted(const QString& name);
    void onRoomClosed();
    void onCurrentSharerChanged(const QString& oldSharerJid, const QString& newSharerJid);
    void onExternalShareStarted(const QString& inviter, const QString& joinUrl);
    void onShowAddUsersInfo();

private:
    struct InfoLine {
        QString text;
        QString key;
        QDateTime localTime;
        QDateTime utcTime;
        bool showReadMoreLink = false;
        bool unsupportedFeatureMessage = false;
    };

    // An unkeyed line at the given moment.
    void addLine(const QString& text, const QDateTime& moment);
    // The line's text with the name in bold and the moment's time.
    static QString withNameAndTime(const QString& text, const QString& name,
                                   const QDateTime& moment);

    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QList<InfoLine> m_Lines;
    QDateTime m_BannerTime;
};

} // namespace Chat
} // namespace Models
