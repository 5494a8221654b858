/*
 * Turns join, leave, share and guest events into time-stamped rich-text lines and serves them as
 * list rows, with the new-messages banner as one extra row behind them. The slots build a sentence
 * and pass it through addLine to addOrUpdateInfoMessage, which appends it or, for a known key,
 * replaces a line. The banner is not stored as a line: a valid m_BannerTime stands for its row, so
 * the row count, the data and the banner methods derive from that one value.
 */
#include "Models/Chat/chat_info_model.h"

#include "Utils/connect_check.h"
#include "Utils/string_helper.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Utils/Utils.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QUrl>
#include <QXmppUtils.h>

namespace Models {
namespace Chat {

namespace {

// The view opens an activated link with the system's handler: only web addresses become
// links, anything else stays visible as plain text.
QString joinLink(const QString& joinUrl)
{
    // QUrl lower-cases the scheme, so an upper-case one passes the comparison below, while an
    // address typed without a scheme has no host and stays plain text.
    const QUrl url(joinUrl);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return joinUrl.toHtmlEscaped();
    // Both values go in with one arg() call. An encoded address may contain "%2F", and a second,
    // chained call would take its "%2" for the next place marker. Escaping the quotes keeps the
    // address inside the href attribute.
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), joinUrl.toHtmlEscaped());
}

} // namespace

ChatInfoModel::ChatInfoModel(Zelq::Controllers::CommunicationSession* session,
                             Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                             QObject* parent)
    : QAbstractListModel(parent)
    , m_Session(session)
    , m_Contacts(contacts)
{
}

int ChatInfoModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Three lines and a banner give four rows, with the banner in row 3.
    return m_Lines.size() + (m_BannerTime.isValid() ? 1 : 0);
}

QVariant ChatInfoModel::data(const QModelIndex& index, int role) const
{
    GUARD_RETURN_VALUE(checkIndex(index, QAbstractItemModel::CheckIndexOption::IndexIsValid),
                       QVariant());
    const int row = index.row();
    // checkIndex has already bounded the row by rowCount, so a row past the lines can only be the
    // banner.
    if (row >= m_Lines.size()) {
        switch (role) {
        case LocalTimeRole:
            return m_BannerTime.toLocalTime();
        case UtcTimeRole:
            return m_BannerTime.toUTC();
        case ItemTypeRole:
            return TypeNewMessagesBanner;
        default:
            return QVariant();
        }
    }
    const InfoLine& line = m_Lines.at(row);
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return line.text;
    case LocalTimeRole:
        return line.localTime;
    case UtcTimeRole:
        return line.utcTime;
    case ShowReadMoreLinkRole:
        return line.showReadMoreLink;
    case UnsupportedFeatureMessageRole:
        return line.unsupportedFeatureMessage;
    case ItemTypeRole:
        return TypeInfoMessage;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ChatInfoModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    // The item type and the unsupported-feature flag get their names in MessageModel::roleNames,
    // which merges this table into its own.
    names.insert(ShowReadMoreLinkRole, "showReadMoreLink");
    return names;
}

QString ChatInfoModel::formatName(const QString& name)
{
    return QStringLiteral("<b>%1</b>").arg(name.toHtmlEscaped());
}

void ChatInfoModel::addOrUpdateInfoMessage(const QString& text, const QDateTime& localTime,
                                           const QDateTime& utcTime, bool showReadMoreLink,
                                           bool unsupportedFeatureMessage, const QString& key)
{
    KWO_LOG(1) << text;
    // The initializers follow the field order of InfoLine, where the key comes second although it
    // is the last parameter here.
    const InfoLine line{text, key, localTime, utcTime, showReadMoreLink, unsupportedFeatureMessage};
    // Unkeyed lines are stored with an empty key, so searching for an empty key would overwrite
    // the first of them.
    if (!key.isEmpty()) {
        for (int row = 0; row < m_Lines.size(); ++row) {
            if (m_Lines.at(row).key != key)
                continue;
            m_Lines[row] = line;
            emit dataChanged(index(row), index(row));
            return;
        }
    }
    // Before the banner, which stays the last row.
    const int row = m_Lines.size();
    // With three lines and a banner, the new line becomes row 3 and the banner moves to row 4,
    // although m_BannerTime is untouched.
    beginInsertRows(QModelIndex(), row, row);
    m_Lines.append(line);
    endInsertRows();
}

void ChatInfoModel::clear()
{
    beginResetModel();
    m_Lines.clear();
    endResetModel();
}

void ChatInfoModel::addNewMessagesBanner(const QDateTime& time)
{
    // A second banner, or one without a time, would announce a row that never shows.
    GUARD_RETURN(time.isValid() && !m_BannerTime.isValid());
    // Read before m_BannerTime is set, while rowCount still equals the number of lines; read later
    // it would be one too high.
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_BannerTime = time;
    endInsertRows();
}

void ChatInfoModel::removeNewMessagesBanner()
{
    const int row = getNewMessagesBannerRow();
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // Clearing the time is what removes the row, so it has to happen between the begin and end
    // calls.
    m_BannerTime = QDateTime();
    endRemoveRows();
}

int ChatInfoModel::getNewMessagesBannerRow() const
{
    return m_BannerTime.isValid() ? rowCount() - 1 : -1;
}

QString ChatInfoModel::getDesktopShareDisplayName(const QString& jid) const
{
    // An empty id means nobody is sharing; onCurrentSharerChanged relies on the empty result to
    // leave out that line.
    if (jid.isEmpty())
        return QString();
    // Without a session the id is cut to its bare form, without the resource after the slash, and
    // the contact is looked up by that.
    const QString address =
        m_Session ? m_Session->getSharerAddress(jid) : QXmppUtils::jidToBareJid(jid);
    KWO_LOG(0) << "Evaluating data: " << jid << " -> " << address;
    if (m_Contacts) {
        const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> contact =
            m_Contacts->getContactByJid(address);
        if (contact && !contact->getDisplayName().isEmpty())
            return contact->getDisplayName();
    }
    return jid;
}

void ChatInfoModel::addLine(const QString& text, const QDateTime& moment)
{
    addOrUpdateInfoMessage(text, moment.toLocalTime(), moment.toUTC(), false, false, QString());
}

QString ChatInfoModel::withNameAndTime(const QString& text, const QString& name,
                                       const QDateTime& moment)
{
    // One pass, so that a "%2" inside the name stays as it is.
    return text.arg(formatName(name), Utils::StringHelper::formatTime(moment.toLocalTime().time()));
}

void ChatInfoModel::onChatParticipantsAdded(const QStringList& names)
{
    if (names.isEmpty())
        return;
    const QDateTime moment = Zelq::Utils::now();
    addLine(withNameAndTime(tr("%1 joined chat. %2"), names.first(), moment), moment);
}

void ChatInfoModel::onChatParticipantRemoved(
    const QString& name, Zelq::Data::CommsSessionParticipant::ChatAffiliation affiliation,
    Zelq::Data::CommsSessionParticipant::ParticipantLeaveReason reason)
{
    using Participant = Zelq::Data::CommsSessionParticipant;
    QString text;
    // The affiliation picks the pair of sentences and the reason picks one of the two. Outside the
    // pending case, any reason but Left reads as a dismissal.
    if (affiliation == Participant::Pending)
        text = reason == Participant::Kicked
                   ? tr("%1 failed to join your room due to a server error. %2")
                   : tr("%1 requested to join your room, and was declined. %2");
    else
        text = reason == Participant::Left ? tr("%1 left chat. %2")
                                                      : tr("%1 was dismissed. %2");
    const QDateTime moment = Zelq::Utils::now();
    addLine(withNameAndTime(text, name, moment), moment);
}

void ChatInfoModel::onGuestParticipantPending(const QString& name)
{
    const QDateTime moment = Zelq::Utils::now();
    addLine(withNameAndTime(tr("%1 is requesting to join your room. %2"), name, moment), moment);
}

void ChatInfoModel::onGuestParticipantAccepted(const QString& name)
{
    onChatParticipantsAdded(QStringList{name});
}

void ChatInfoModel::onRoomClosed()
{
    // Only the user's own share ended by someone else is worth a line.
    const auto* share = qobject_cast<const Zelq::Share::ShareBrix*>(sender());
    // sender() is null when the slot is called directly rather than by a signal, and the cast is
    // null for any other kind of sender; both add nothing.
    if (!share || !share->isOwner() || share->isStoppedByOwner())
        return;
    addLine(tr("Your share was stopped."), Zelq::Utils::now());
}

void ChatInfoModel::onCurrentSharerChanged(const QString& oldSharerJid,
                                           const QString& newSharerJid)
{
    if (oldSharerJid == newSharerJid)
        return;
    const QString oldName = getDesktopShareDisplayName(oldSharerJid);
    const QString newName = getDesktopShareDisplayName(newSharerJid);
    const QDateTime moment = Zelq::Utils::now();
    // A handover adds two lines, the stop before the start, both with the same moment. When
    // sharing begins, the old id is empty and only the second line is added.
    if (!oldName.isEmpty())
        addLine(withNameAndTime(tr("%1 stopped sharing. %2"), oldName, moment), moment);
    if (!newName.isEmpty())
        addLine(withNameAndTime(tr("%1 started sharing. %2"), newName, moment), moment);
}

void ChatInfoModel::onExternalShareStarted(const QString& inviter, const QString& joinUrl)
{
    if (inviter.isEmpty() || joinUrl.isEmpty())
        return;
    const QDateTime moment = Zelq::Utils::now();
    // One arg() call for all three, because the link may hold "%2" sequences. An inviter without a
    // contact appears by the id.
    const QString text = tr("%1 started sharing. %2 %3")
                             .arg(formatName(getDesktopShareDisplayName(inviter)),
                                  Utils::StringHelper::formatTime(moment.toLocalTime().time()),
                                  joinLink(joinUrl));
    addLine(text, moment);
}

void ChatInfoModel::onShowAddUsersInfo()
{
    addLine(tr("Drag and drop contacts from the contact list to add them as participants to this "
               "chat."),
            Zelq::Utils::now());
}

} // namespace Chat
} // namespace Models
