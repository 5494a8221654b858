/*
 * Keeps the state of one conversation and changes it by two routes. The setters change a value and
 * record a request for it; apply() takes a map of changes and records nothing. Both routes end in
 * the change functions, which store a value and emit its signal only when it differs, and report
 * whether it did.
 */
#include <Zelq/PluvoConversation.h>

#include <Zelq/Contacts/IContact.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {

namespace {
// The names serve both directions: requests carry them and apply() compares its text with them, so
// a renamed one changes both.
const char* notificationsName(PluvoConversation::Notifications notifications)
{
    switch (notifications) {
    case PluvoConversation::GlobalNotifications:
        return "global";
    case PluvoConversation::MessageNotifications:
        return "messages";
    case PluvoConversation::MentionsNotifications:
        return "mentions";
    case PluvoConversation::NotificationsOff:
        return "off";
    }
    return "";
}
} // namespace

PluvoConversation::PluvoConversation(QObject* parent) : QObject(parent) {}

PluvoConversation::PluvoConversation(const QString& conversationId, Type type, Contacts::IContact* contact,
                                     const QString& title, QObject* parent)
    : QObject(parent), m_Id(conversationId), m_Type(type), m_Contact(contact), m_Title(title)
{
}

Contacts::IContact* PluvoConversation::getContact() const
{
    // Null for no contact and also for an object that is not an IContact; getContactObject() hands
    // out the latter as it is.
    return qobject_cast<Contacts::IContact*>(m_Contact.data());
}

QObject* PluvoConversation::getContactObject() const { return m_Contact.data(); }

void PluvoConversation::request(const char* member, const QVariant& value)
{
    // The member name becomes part of the request name: "setTitle" is recorded as
    // "pluvo.setTitle".
    Simulation::recordRequest(QStringLiteral("pluvo.") + QLatin1String(member),
                              {{QStringLiteral("conversation"), m_Id}, {QStringLiteral("value"), value}});
}

void PluvoConversation::setTitle(const QString& title)
{
    // The signal goes out inside changeTitle(), so a directly connected slot runs before the
    // request is recorded.
    if (changeTitle(title))
        request("setTitle", title);
}

void PluvoConversation::setFavorite(bool favorite)
{
    if (changeFavorite(favorite))
        request("setFavorite", favorite);
}

void PluvoConversation::setMuted(bool muted)
{
    if (changeMuted(muted))
        request("setMuted", muted);
}

void PluvoConversation::setAvatar(const QUrl& file)
{
    // An empty URL is not a local file either, so it ends here; removing the picture goes through
    // clearAvatar().
    if (!file.isLocalFile()) {
        KWO_LOG(4) << "Zelq: setAvatar: not a local file " << file;
        return;
    }
    // The URL names the user's file; its path stays out of the request log.
    if (changeAvatar(file))
        request("setAvatar", true);
}

void PluvoConversation::clearAvatar()
{
    // A second clear finds the empty URL already stored and records nothing.
    if (changeAvatar(QUrl()))
        request("clearAvatar", true);
}

void PluvoConversation::setGlobalNotifications() { requestNotifications(GlobalNotifications); }
void PluvoConversation::setMessageNotifications() { requestNotifications(MessageNotifications); }
void PluvoConversation::setMentionsNotifications() { requestNotifications(MentionsNotifications); }
void PluvoConversation::setNotificationsOff() { requestNotifications(NotificationsOff); }

// Every choice is sent, also a repeated one: the view's buttons ask for it.
void PluvoConversation::requestNotifications(Notifications notifications)
{
    // Recorded without asking whether the value differs, so a repeated choice gives a request but
    // no signal.
    request("setNotifications", QString::fromLatin1(notificationsName(notifications)));
    changeNotifications(notifications);
}

void PluvoConversation::apply(const QVariantMap& changes)
{
    // The map is walked in key order, not in the order of insertion: "avatar" is applied before
    // "title". An entry that is not understood is logged and the rest still apply.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const QString& key = it.key();
        if (key == QLatin1String("title")) {
            changeTitle(it.value().toString());
        } else if (key == QLatin1String("favorite")) {
            // For text, an empty string, "0" and "false" count as false and other text as true.
            changeFavorite(it.value().toBool());
        } else if (key == QLatin1String("muted")) {
            changeMuted(it.value().toBool());
        } else if (key == QLatin1String("avatar")) {
            // An empty text gives an empty URL, which removes the picture.
            changeAvatar(QUrl(it.value().toString()));
        } else if (key == QLatin1String("notifications")) {
            bool known = false;
            // The comparison is case-sensitive, so "Global" is unknown. A name that matches the
            // current choice still counts as known, though it changes nothing.
            for (Notifications n : {GlobalNotifications, MessageNotifications, MentionsNotifications, NotificationsOff})
                if (it.value().toString() == QLatin1String(notificationsName(n))) {
                    changeNotifications(n);
                    known = true;
                }
            if (!known)
                KWO_LOG(4) << "Zelq: changePluvoConversation: unknown notifications " << it.value().toString();
        } else {
            KWO_LOG(4) << "Zelq: changePluvoConversation: unknown key " << key;
        }
    }
}

bool PluvoConversation::changeTitle(const QString& title)
{
    if (title == m_Title)
        return false;
    // Stored before the signal, so that a slot reads the new title, and one that sets the same
    // title again stops at the comparison above.
    m_Title = title;
    emit titleChanged();
    return true;
}

bool PluvoConversation::changeFavorite(bool favorite)
{
    if (favorite == m_Favorite)
        return false;
    m_Favorite = favorite;
    emit favoriteChanged();
    return true;
}

bool PluvoConversation::changeMuted(bool muted)
{
    if (muted == m_Muted)
        return false;
    m_Muted = muted;
    emit mutedChanged();
    return true;
}

bool PluvoConversation::changeAvatar(const QUrl& file)
{
    if (file == m_Avatar)
        return false;
    m_Avatar = file;
    emit avatarChanged();
    return true;
}

bool PluvoConversation::changeNotifications(Notifications notifications)
{
    if (notifications == m_Notifications)
        return false;
    // The old choice is kept because both the flag that goes off and the one that comes on are
    // announced. From global to mentions, the global and the mentions signals are emitted; from
    // messages to off, only the messages signal, as off has none of its own.
    const Notifications before = m_Notifications;
    m_Notifications = notifications;
    if (before == GlobalNotifications || notifications == GlobalNotifications)
        emit isGlobalNotificationsChanged();
    if (before == MessageNotifications || notifications == MessageNotifications)
        emit isMessageNotificationsChanged();
    if (before == MentionsNotifications || notifications == MentionsNotifications)
        emit isMentionsNotificationsChanged();
    return true;
}

} // namespace Zelq
