/*
 * Shows a small card beside the mouse pointer for either a contact or a conversation, with an
 * optional message and time. Both entry points replace the shown object only when it differs, then
 * share one path that updates the texts, shows the card, places it and starts the hide timer.
 * Name, presence, picture and call action are worked out on demand from the shown contact, which
 * may come from the conversation. A pair of connections follows that contact and is renewed
 * whenever the shown object changes. The view must be loaded with activate() before the card has
 * content.
 */
#include "libqml/components/contact_mouse_over.h"

#include "Providers/factory.h"
#include "Utils/connect_check.h"
#include "Utils/presence_helper.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Presence/PresenceData.h>

#include <QCursor>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QScreen>
#include <QTimer>

namespace QML {

namespace {
const char kContactMouseOverView[] = "qrc:/windows/MainWindow/ContactMouseOver.qml";
const int kHideAfterMs = 5000;
const int kPointerGap = 16;

using Id = Zelq::Actions::Action::Id;
// Chat, audio call, call from another device, video call, join room, view profile.
const QList<Id> kCardActions = {Id(3), Id(4), Id(6), Id(5), Id(8), Id(18)};
} // namespace

ContactMouseOver::ContactMouseOver(Providers::Factory* factory, QWindow* parent)
    : Window(false, false, true, parent)
    , m_Factory(factory)
    , m_HideTimer(new QTimer(this))
{
    // Without a factory there is no actions provider, so each later use of it is guarded by a null
    // test.
    if (factory)
        m_ActionsProvider = factory->createActionsProvider(this, true, nullptr);
    // The window takes its size from the view's root object, so the card grows and shrinks with
    // its content; placeAtCursor relies on size() for that reason.
    setResizeMode(QQuickView::SizeViewToRootObject);
    if (m_ActionsProvider)
        m_ActionsProvider->setAcceptedActions(kCardActions, false);
    setFlags(flags() | Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    m_HideTimer->setSingleShot(true);
    CHECKED_CONNECT(m_HideTimer, &QTimer::timeout, this, &ContactMouseOver::hideMouseOver);
}

ContactMouseOver::~ContactMouseOver() = default;

bool ContactMouseOver::activate()
{
    GUARD_RETURN_VALUE(m_Factory, false);
    // Set before the view loads, so that its bindings find the helper when they are first
    // evaluated.
    setContextProperty(QStringLiteral("presenceHelper"), m_Factory->getPresenceHelper());
    return loadQML(document(), true);
}

QString ContactMouseOver::document() { return QString::fromLatin1(kContactMouseOverView); }

void ContactMouseOver::showForContact(QObject* object, bool isParticipant, const QString& message,
                                      const QVariant& timestamp, bool isArchivedConversation,
                                      bool isMyRoom)
{
    // If isParticipant is set but the object is not a participant, the cast gives null and the
    // card has no contact, rather than treating the object as one.
    auto* participant = isParticipant ? qobject_cast<Zelq::Data::CommsSessionParticipant*>(object) : nullptr;
    // A participant is compared by the contact it shows.
    QObject* shown = participant ? participant->getContact() : isParticipant ? nullptr : object;
    // Hovering over the same contact again skips this block, so the view's bindings and the action
    // source are left alone. The room flag counts as part of the identity.
    if (shown != m_Contact || isMyRoom != m_IsMyRoom) {
        m_Conversation.clear();
        emit conversationChanged();
        if (m_ActionsProvider)
            m_ActionsProvider->setActionSource(qobject_cast<Zelq::Actions::Source*>(participant ? participant : object));
        // Contact and room flag are stored before the signals, because listeners read them back
        // through the getters. watchShownContact comes last, as it looks up the contact from these
        // members.
        m_Contact = shown;
        m_IsMyRoom = isMyRoom;
        emit contactChanged();
        watchShownContact();
    }
    showCommon(message, timestamp, isArchivedConversation);
}

void ContactMouseOver::showForConversation(QObject* object, const QString& message,
                                           const QVariant& timestamp, bool isArchivedConversation,
                                           bool isPluvoSpace)
{
    if (object != m_Conversation) {
        // The contact must be cleared, since shownContact() prefers it over the conversation's own
        // contact.
        m_Contact.clear();
        m_IsMyRoom = false;
        // A conversation card offers no actions, so the source left by an earlier contact is
        // dropped.
        if (m_ActionsProvider)
            m_ActionsProvider->setActionSource(nullptr);
        emit contactChanged();
        m_Conversation = object;
        m_IsPluvoSpace = isPluvoSpace;
        emit conversationChanged();
        watchShownContact();
    }
    showCommon(message, timestamp, isArchivedConversation);
}

void ContactMouseOver::showCommon(const QString& message, const QVariant& timestamp,
                                  bool isArchivedConversation)
{
    QString time;
    // A valid date becomes local time in the short locale format, and an invalid one leaves the
    // time empty. Other values are taken as finished text.
    if (timestamp.type() == QVariant::DateTime) {
        const QDateTime date = timestamp.toDateTime();
        if (date.isValid())
            time = QLocale().toString(date.toLocalTime(), QLocale::ShortFormat);
    } else {
        time = timestamp.toString();
    }
    // Message and time share one signal, so a change in either announces both.
    if (message != m_ChatMessage || time != m_ChatMessageTimestamp) {
        m_ChatMessage = message;
        m_ChatMessageTimestamp = time;
        emit chatMessageChanged();
    }
    if (isArchivedConversation != m_IsArchivedConversation) {
        m_IsArchivedConversation = isArchivedConversation;
        emit isArchivedConversationChanged();
    }
    // Control is read once per showing; pressing or releasing it while the card is up changes
    // nothing until the next call.
    const bool extended = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    if (extended != m_IsExtended) {
        m_IsExtended = extended;
        emit extendedChanged();
    }
    setWindowScreen(QCursor::pos());
    show();
    raise();
    // Placed after the texts are updated, because the offset depends on the card's size.
    placeAtCursor();
    // Starting a running timer restarts it, so the five seconds count from the latest showing.
    m_HideTimer->start(kHideAfterMs);
}

// Left of the pointer or above it where the area ends; 16 px from the left edge of an area
// too narrow for either side.
QPoint ContactMouseOver::placementOffset(const QPoint& pointer, const QRect& area, const QSize& size)
{
    // Relative to the area, never negative: a pointer left of or above a screen that does
    // not start at the origin must not push the card onto another screen.
    const int rx = qMax(0, pointer.x() - area.x());
    const int ry = qMax(0, pointer.y() - area.y());
    int dx = kPointerGap;
    // With an area 1920 wide, a card of 300 and the pointer at 1800, the right side would end at
    // 2116, so dx becomes -316 and the card spans 1484 to 1784.
    if (rx + kPointerGap + size.width() > area.width()) {
        dx = -kPointerGap - size.width();
        // With an area 400 wide, a card of 380 and the pointer at 200, the left side would start
        // at -196. dx becomes -184 instead, which puts the card's edge at 16.
        if (rx + dx < kPointerGap)
            dx = kPointerGap - rx;
    }
    // Centred on the pointer by default. For a card 200 high in an area of 1080 with the pointer
    // at 1000, the bottom would reach 1100, so dy goes from -100 to -200 and the card ends at the
    // pointer.
    int dy = -(size.height() / 2);
    if (ry + size.height() + dy > area.height())
        dy = -size.height();
    return QPoint(dx, dy);
}

void ContactMouseOver::placeAtCursor()
{
    const QPoint pointer = QCursor::pos();
    // No screen is found when the pointer lies outside all of them; the primary one then serves,
    // and without any screen the card keeps its position.
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint offset = placementOffset(pointer, screen->availableGeometry(), size());
    setPosition(QCursor::pos() + offset);
}

bool ContactMouseOver::hideMouseOver()
{
    // Visibility is tested too, because a hidden window still has a frame geometry that could
    // contain the pointer.
    if (isVisible() && frameGeometry().contains(QCursor::pos()))
        return true;
    hide();
    return false;
}

bool ContactMouseOver::handleClose()
{
    hide();
    // Refusing the close keeps the window and its loaded view, so the card can be shown again.
    return false;
}

void ContactMouseOver::setDefaultCallActionId(int id)
{
    if (id == m_DefaultCallActionId)
        return;
    m_DefaultCallActionId = id;
    emit defaultCallActionIdChanged();
    // The defaultCallAction property notifies through this signal, so it must follow the id change
    // or the view would keep the old action.
    emit shownContactChanged();
}

void ContactMouseOver::setContact(QObject* contact)
{
    // Writing the property also shows the card at the pointer. The null date yields an empty time.
    showForContact(contact, false, QString(), QDateTime(), false, false);
}

void ContactMouseOver::setConversation(QObject* conversation)
{
    // As with setContact, the write itself brings up the card, without message or time.
    showForConversation(conversation, QString(), QDateTime(), false, true);
}

Zelq::Contacts::IContact* ContactMouseOver::shownContact() const
{
    // A contact set directly wins; otherwise the conversation supplies its own, which may be null.
    // Anything that is neither type gives null.
    if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(m_Contact.data()))
        return contact;
    if (auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(m_Conversation.data()))
        return conversation->getContact();
    return nullptr;
}

// The card's name and presence follow the shown contact while it is shown.
void ContactMouseOver::watchShownContact()
{
    // Both old connections go first, so a contact no longer shown cannot update or hide the card.
    // On the first call they are empty and disconnecting does nothing.
    QObject::disconnect(m_PresenceConnection);
    QObject::disconnect(m_GoneConnection);
    if (Zelq::Contacts::IContact* contact = shownContact()) {
        m_PresenceConnection = connect(contact->presence(), &Zelq::Presence::PresenceData::internalPresenceChanged,
                                       this, &ContactMouseOver::shownContactChanged);
        m_GoneConnection = connect(contact, &QObject::destroyed, this, &ContactMouseOver::shownContactDestroyed);
    }
    // Sent even when there is no contact, so that name, presence and picture fall back to their
    // empty values in the view.
    emit shownContactChanged();
}

// A contact removed from the list is no longer shown: a card of the contact hides, a card of
// a conversation stays without it.
void ContactMouseOver::shownContactDestroyed()
{
    if (!m_Conversation) {
        m_Contact.clear();
        emit contactChanged();
        hide();
    }
    // Runs for both kinds of card: it drops the old connections and makes the view read the
    // contact's properties again.
    watchShownContact();
}

QAbstractItemModel* ContactMouseOver::getActionsProvider() const { return m_ActionsProvider; }
// Held by a QPointer, as the conversation is, so the view gets null rather than a dangling pointer
// once the object is deleted.
QObject* ContactMouseOver::getContact() const { return m_Contact; }
QObject* ContactMouseOver::getConversation() const { return m_Conversation; }
bool ContactMouseOver::isArchivedConversation() const { return m_IsArchivedConversation; }
bool ContactMouseOver::isMyRoom() const { return m_IsMyRoom; }
bool ContactMouseOver::isPluvoSpace() const { return m_IsPluvoSpace; }
QString ContactMouseOver::getChatMessage() const { return m_ChatMessage; }
QString ContactMouseOver::getChatMessageTimestamp() const { return m_ChatMessageTimestamp; }
int ContactMouseOver::getDefaultCallActionId() const { return m_DefaultCallActionId; }

QString ContactMouseOver::getDisplayName() const
{
    Zelq::Contacts::IContact* contact = shownContact();
    return contact ? contact->getDisplayName() : QString();
}

int ContactMouseOver::getPresenceState() const
{
    Zelq::Contacts::IContact* contact = shownContact();
    // -1 stands for having no contact and lets the view tell that apart from a reported state.
    return contact ? int(contact->presence()->getState()) : -1;
}

QObject* ContactMouseOver::getDefaultCallAction() const
{
    // Needs a directly shown contact with an action source: conversation cards and the user's own
    // room have no default call, even if an id is set.
    if (!m_ActionsProvider || !m_Contact || m_IsMyRoom || !m_ActionsProvider->getActionSource())
        return nullptr;
    return m_ActionsProvider->getActionById(Id(m_DefaultCallActionId));
}

QString ContactMouseOver::getAvatarSource() const
{
    Zelq::Contacts::IContact* contact = shownContact();
    // An id no provider answers would only log a warning.
    if (!contact || !engine() || !engine()->imageProvider(QStringLiteral("avatars")))
        return QString();
    return QStringLiteral("image://avatars/%1/avatar").arg(contact->getId());
}

void ContactMouseOver::syncActions()
{
    // The refresh works by setting the current source again, so what the card shows does not
    // change.
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(m_ActionsProvider->getActionSource());
}

} // namespace QML
