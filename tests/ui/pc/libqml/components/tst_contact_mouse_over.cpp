/*
 * Drives a real ContactMouseOver card through its show, hide and property calls, then checks both
 * its C++ getters and what the items under its QML root object display. Each test, and each row of
 * a data-driven one, starts with a fresh session, factory and card from init(); cleanup() takes
 * them apart and fails the test if a Qt warning was collected. The lookup helpers find QML items
 * by objectName, so renaming an item there breaks tests here. Tests that depend on the pointer or
 * on Ctrl first check that the platform really applied the change, and otherwise skip or pass over
 * the dependent checks.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Providers/factory.h"
#include "libqml/components/contact_mouse_over.h"
#include "register_types.h"

#include <configured_session.h>
#include <qt_warnings.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QLocale>
#include <QQuickItem>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using QML::ContactMouseOver;

namespace {
// Both addresses are looked up through the session's contacts manager, so the configured session
// has to supply a contact for each. Two are needed because showing the same contact again does not
// count as a contact change.
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kOther = QStringLiteral("hugo.harrowby@kestrov.invalid");
} // namespace

class TestContactMouseOver : public QObject
{
    Q_OBJECT

    std::unique_ptr<Zelq::Client> m_Client;
    // The factory is built from the session and the card from the factory, so each is declared
    // after what it uses. Members are destroyed in reverse order, which matches the explicit order
    // in cleanup().
    std::unique_ptr<TestSupport::ConfiguredSession> m_Session;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<ContactMouseOver> m_Card;
    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;

    // Gives a raw pointer taken out of the manager's handle, so the caller does not own it. Tests
    // call this repeatedly for one address and compare the result with getContact(), which relies
    // on the same pointer coming back each time.
    Zelq::Contacts::IContact* contact(const QString& jid) const
    {
        return m_Session->session()->contactsManager()->getContactByJid(jid).Ptr();
    }
    // An empty result has three possible causes: no item of that name, a hidden item, or a visible
    // item with empty text. Use shown() where the difference matters. isVisible() is the effective
    // state, so an item inside a hidden parent counts as hidden too.
    QString shownText(const char* name) const
    {
        auto* item = m_Card->rootObject()->findChild<QQuickItem*>(QLatin1String(name));
        return item && item->isVisible() ? item->property("text").toString() : QString();
    }
    bool shown(const char* name) const
    {
        auto* item = m_Card->rootObject()->findChild<QQuickItem*>(QLatin1String(name));
        return item && item->isVisible();
    }
    // The card's round buttons, left to right; the repeater parents them to their row only.
    QList<QQuickItem*> buttons() const
    {
        // findChild() follows QObject ownership, which reaches the row but not the buttons; those
        // are reached below through childItems(), which follows visual parents. A missing or
        // hidden row gives an empty list, the same as a row without buttons.
        auto* row = m_Card->rootObject()->findChild<QQuickItem*>(QStringLiteral("actionButtons"));
        QList<QQuickItem*> items;
        if (!row || !row->isVisible())
            return items;
        for (QQuickItem* item : row->childItems())
            if (item->objectName().startsWith(QLatin1String("actionButton")) && item->isVisible())
                items << item;
        // childItems() does not promise screen order, so sorting by x is what lets tests compare
        // the list with the buttons as seen from left to right.
        std::sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        return items;
    }
    // Searches only the visible buttons, so nullptr means the action is not offered on the card at
    // the moment.
    QQuickItem* button(Zelq::Actions::Action::Id id) const
    {
        for (QQuickItem* item : buttons())
            if (item->property("actionId").toInt() == int(id))
                return item;
        return nullptr;
    }
    // Keeps the left-to-right order of buttons(), so comparing the result with a list checks the
    // order of the actions as well as their presence.
    QList<int> buttonIds() const
    {
        QList<int> ids;
        for (QQuickItem* item : buttons())
            ids << item->property("actionId").toInt();
        return ids;
    }

private slots:
    // Runs once, before any card is created, so that the registered types are in place when a card
    // is activated. The client made here lives until cleanupTestCase(), across all the tests.
    void initTestCase()
    {
        QML::registerTypes();
        m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr);
    }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        // Created first so that warnings raised while the session, factory and card are being
        // built are collected as well.
        m_Warnings = std::make_unique<TestSupport::QtWarningCollector>();
        // Audio calls on, so the card offers an audio call as the default call action.
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(
            QMap<int, QVariant>{{Zelq::Configuration::KAudioCallsEnabled, true},
                                {Zelq::Configuration::KPresenceEnabled, true}},
            QStringList{QStringLiteral("presence")});
        m_Factory = std::make_unique<Providers::Factory>(m_Session->session(),
                                                         m_Session->session()->contactsManager(), nullptr);
        m_Card = std::make_unique<ContactMouseOver>(m_Factory.get());
        // The lookup helpers dereference rootObject() without a check, so a card that did not
        // activate has to stop the test here.
        QVERIFY(m_Card->activate());
    }
    void cleanup()
    {
        // Users go before what they use: card, factory, session. The collector is read only
        // afterwards, so warnings raised during teardown also fail the test.
        m_Card.reset();
        m_Factory.reset();
        m_Session.reset();
        const QStringList warnings = m_Warnings->lines();
        // Released before the check because a failing QVERIFY2 returns from the function at once.
        // The lines were copied out first, so the message can still list them.
        m_Warnings.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // Covers the failure path with a local card: activate() reports false and no root object
    // exists, so the lookup helpers could not be used on it.
    void withoutFactoryNoView()
    {
        ContactMouseOver card(nullptr);
        QVERIFY(!card.activate());
        QVERIFY(!card.rootObject());
    }

    void showsContactNamePresenceAndCallButton()
    {
        Zelq::Contacts::IContact* peer = contact(kPeer);
        QVERIFY(peer);
        m_Card->setDefaultCallActionId(Zelq::Actions::Action::AudioCall);
        // After the object come a flag telling whether it is a session participant rather than a
        // contact, the message, the message's time, the archived flag and the personal-room flag.
        m_Card->showForContact(peer, false, QStringLiteral("See you"), QDateTime(), false, false);
        QVERIFY(m_Card->isVisible());
        QCOMPARE(shownText("displayName"), peer->getDisplayName());
        QCOMPARE(shownText("chatMessage"), QStringLiteral("See you"));
        QVERIFY(m_Card->getDefaultCallAction());
        QVERIFY(button(Zelq::Actions::Action::AudioCall));
        // The same width is used for the card in the placementOffset() rows, so a change to the
        // card's width should be carried over to them.
        QCOMPARE(m_Card->rootObject()->property("width").toInt(), 252);
        // Presence is on in this fixture's session.
        QVERIFY(m_Factory->getPresenceHelper());
        QVERIFY(!shownText("presenceText").isEmpty());

        // The personal room offers no call button.
        m_Card->showForContact(peer, false, QString(), QDateTime(), false, true);
        QVERIFY(!m_Card->getDefaultCallAction());
    }

    void sameContactUpdatesOnlyTheMessage()
    {
        Zelq::Contacts::IContact* peer = contact(kPeer);
        m_Card->showForContact(peer, false, QStringLiteral("one"), QDateTime(), false, false);
        // The spies are attached after the first show, so the counts cover only the later calls:
        // the second show adds one message change and no contact change.
        QSignalSpy contactSpy(m_Card.get(), &ContactMouseOver::contactChanged);
        QSignalSpy messageSpy(m_Card.get(), &ContactMouseOver::chatMessageChanged);
        m_Card->showForContact(peer, false, QStringLiteral("two"), QDateTime(), false, false);
        QCOMPARE(contactSpy.count(), 0);
        QCOMPARE(messageSpy.count(), 1);
        QCOMPARE(m_Card->getChatMessage(), QStringLiteral("two"));
        // A different personal-room flag reloads the contact.
        m_Card->showForContact(peer, false, QStringLiteral("two"), QDateTime(), false, true);
        QCOMPARE(contactSpy.count(), 1);
        // The message was "two" both times, so reloading the contact for the new flag must not
        // announce a message change.
        QCOMPARE(messageSpy.count(), 1);
    }

    // The card holds either a contact or a conversation, and showing one clears the other. A plain
    // QObject is enough as the conversation because only its pointer is compared here.
    void contactAndConversationReplaceEachOther()
    {
        Zelq::Contacts::IContact* peer = contact(kPeer);
        QObject conversation;
        m_Card->showForContact(peer, false, QString(), QDateTime(), false, false);
        m_Card->showForConversation(&conversation, QString(), QDateTime(), true, true);
        QVERIFY(!m_Card->getContact());
        QCOMPARE(m_Card->getConversation(), &conversation);
        QVERIFY(m_Card->isPluvoSpace());
        QVERIFY(m_Card->isArchivedConversation());
        QVERIFY(!m_Card->getDefaultCallAction());
        m_Card->showForContact(contact(kOther), false, QString(), QDateTime(), false, false);
        QVERIFY(!m_Card->getConversation());
        QCOMPARE(m_Card->getContact(), contact(kOther));
    }

    void hidesUnlessPointerInside()
    {
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        QCursor::setPos(m_Card->frameGeometry().center());
        // Some platforms ignore setPos(), so each half below runs only if the pointer really is
        // where it is needed. The test does not skip, because the close request at the end needs
        // no pointer.
        const bool pointerMoved = m_Card->frameGeometry().contains(QCursor::pos());
        if (pointerMoved) {
            // hideMouseOver() returns true when the card stays up because the pointer is over it,
            // and false once it has hidden the card.
            QVERIFY(m_Card->hideMouseOver());
            QVERIFY(m_Card->isVisible());
        }
        QCursor::setPos(m_Card->frameGeometry().bottomRight() + QPoint(50, 50));
        if (!m_Card->frameGeometry().contains(QCursor::pos())) {
            QVERIFY(!m_Card->hideMouseOver());
            QVERIFY(!m_Card->isVisible());
        }
        // A close request hides the card and keeps it.
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        QVERIFY(!m_Card->handleClose());
        QVERIFY(!m_Card->isVisible());
    }

    // The card's offset from the pointer, for a 252 x 200 card unless the row says otherwise.
    void placementOffset_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("offset");
        const QRect screen(0, 0, 1280, 1024);
        const QSize card(252, 200);
        // Horizontally the card starts 16 px right of the pointer; vertically it is centred on it,
        // 200 / 2 = 100 px up. The odd height below gives 201 / 2 = 100 by integer division.
        QTest::newRow("room everywhere") << QPoint(500, 500) << screen << card << QPoint(16, -100);
        QTest::newRow("odd height") << QPoint(500, 500) << screen << QSize(252, 201) << QPoint(16, -100);
        // 1100 + 16 + 252 = 1368 passes the right edge at 1280, so the card moves to the left of
        // the pointer: -(252 + 16) = -268.
        QTest::newRow("near the right edge") << QPoint(1100, 500) << screen << card << QPoint(-268, -100);
        // Centred, the card would end at 1000 + 100 = 1100, below the edge at 1024, so it is
        // raised by its full height and ends level with the pointer.
        QTest::newRow("near the bottom") << QPoint(500, 1000) << screen << card << QPoint(16, -200);
        QTest::newRow("bottom right corner") << QPoint(1270, 1020) << screen << card << QPoint(-268, -200);
        // 16 px from the area's left edge: 100 - 84.
        QTest::newRow("narrow area") << QPoint(100, 500) << QRect(0, 0, 300, 1024) << card << QPoint(-84, -100);
        // The right edge of this area is x = 0, and -200 + 16 + 252 = 68 passes it, so the card
        // goes left. In the next row -1280 + 16 + 252 = -1012 still fits.
        QTest::newRow("screen at negative x") << QPoint(-200, 500) << QRect(-1280, 0, 1280, 1024) << card
                                              << QPoint(-268, -100);
        QTest::newRow("left edge of a screen at negative x") << QPoint(-1280, 500) << QRect(-1280, 0, 1280, 1024)
                                                             << card << QPoint(16, -100);
        // The pointer at a second screen's left edge keeps the card on that screen.
        QTest::newRow("left edge of a second screen") << QPoint(1280, 500) << QRect(1280, 0, 1280, 1024) << card
                                                      << QPoint(16, -100);
        // The bottom edge is 1024 + 1024 = 2048, and 1024 + 100 = 1124 fits. Comparing with the
        // area's height alone would wrongly raise the card to -200.
        QTest::newRow("top edge of a lower screen") << QPoint(500, 1024) << QRect(0, 1024, 1280, 1024) << card
                                                    << QPoint(16, -100);
    }
    // placementOffset() is static and works from its arguments alone, so these rows need no
    // matching screens and no pointer movement.
    void placementOffset()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QRect, area);
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        QCOMPARE(ContactMouseOver::placementOffset(pointer, area, size), offset);
    }

    // On the display: the card lands at the pointer plus the offset for its own screen.
    void shownCardFollowsThePointer()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect area = screen->availableGeometry();
        // 20 px inside the bottom right corner there is no room for the card to the right or
        // below, so both adjustments are exercised.
        const QPoint pointer(area.right() - 20, area.bottom() - 20);
        QCursor::setPos(pointer);
        if (QCursor::pos() != pointer)
            QSKIP("This display does not move the pointer");
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        // Uses the card's size after it was shown, since the height depends on the content and is
        // not fixed at the 200 used in the rows above.
        const QPoint expected = pointer + ContactMouseOver::placementOffset(pointer, area, m_Card->size());
        QCOMPARE(m_Card->position(), expected);
        // This check does not go through placementOffset(): without the move to the left, the card
        // would start 16 px right of the pointer.
        QVERIFY(m_Card->position().x() < pointer.x());
        QVERIFY(m_Card->position().y() < pointer.y());
    }

    // With the participant flag set, the card reports the participant's contact from getContact()
    // but passes the participant itself to the provider as the action source.
    void participantShowsItsContact()
    {
        Zelq::Contacts::IContact* peer = contact(kPeer);
        Zelq::Data::CommsSessionParticipant participant;
        participant.setContact(peer);
        QSignalSpy contactSpy(m_Card.get(), &ContactMouseOver::contactChanged);
        m_Card->showForContact(&participant, true, QString(), QDateTime(), false, false);
        QCOMPARE(m_Card->getContact(), peer);
        auto* provider = qobject_cast<Zelq::Actions::Provider*>(m_Card->getActionsProvider());
        QVERIFY(provider);
        QCOMPARE(provider->getActionSource(), &participant);
        // The same participant again changes nothing.
        m_Card->showForContact(&participant, true, QString(), QDateTime(), false, false);
        QCOMPARE(contactSpy.count(), 1);
        // A conversation clears the contact and the action source.
        QObject conversation;
        m_Card->showForConversation(&conversation, QString(), QDateTime(), false, false);
        QVERIFY(!m_Card->getContact());
        // Uses the provider pointer fetched earlier, so it checks that the existing provider lost
        // its source.
        QVERIFY(!provider->getActionSource());
    }

    void writingPropertiesShowsTheCard()
    {
        Zelq::Contacts::IContact* peer = contact(kPeer);
        // The message and both flags are set to non-default values here so that the checks after
        // the property write can show that they were reset.
        m_Card->showForContact(peer, false, QStringLiteral("old"), QDateTime(), true, true);
        QVERIFY(m_Card->setProperty("contact", QVariant::fromValue<QObject*>(contact(kOther))));
        QCOMPARE(m_Card->getContact(), contact(kOther));
        QVERIFY(m_Card->getChatMessage().isEmpty());
        QVERIFY(!m_Card->isArchivedConversation());
        QVERIFY(!m_Card->isMyRoom());
        QObject conversation;
        QVERIFY(m_Card->setProperty("conversation", QVariant::fromValue<QObject*>(&conversation)));
        QCOMPARE(m_Card->getConversation(), &conversation);
        // The property carries no flags, yet a conversation written this way is treated as a
        // space.
        QVERIFY(m_Card->isPluvoSpace());
        QVERIFY(m_Card->isVisible());
    }

    // Ctrl held when the card is shown gives the extended card; letting go changes nothing
    // until it is shown again.
    void ctrlGivesTheExtendedCard()
    {
        // Key events need a window to go to. A separate one is used so that Ctrl can be pressed
        // before the card is shown.
        QWindow keyTarget;
        keyTarget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keyTarget));
        QSignalSpy extended(m_Card.get(), &ContactMouseOver::extendedChanged);
        QTest::keyPress(&keyTarget, Qt::Key_Control, Qt::ControlModifier);
        if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
            QSKIP("Key events do not reach the modifier state here");
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        QVERIFY(m_Card->isExtended());
        QTest::keyRelease(&keyTarget, Qt::Key_Control, Qt::NoModifier);
        QVERIFY(m_Card->isExtended());
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        QVERIFY(!m_Card->isExtended());
        // One change when the card was shown with Ctrl and one when it was shown again without.
        // The release in between adds none, and the second show counts although the contact is the
        // same.
        QCOMPARE(extended.count(), 2);
    }

    // Every show restarts the 5-second timer; at its end the card stays while the pointer is
    // over it.
    void hideTimerKeepsACardUnderThePointer()
    {
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        QTimer* timer = nullptr;
        // The timer is found by its state, as a direct child that is single-shot and running, so
        // the card has to be shown first.
        for (QTimer* child : m_Card->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isSingleShot() && child->isActive())
                timer = child;
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 5000);
        const QPoint inside = m_Card->frameGeometry().center();
        QCursor::setPos(inside);
        if (QCursor::pos() != inside)
            QSKIP("This display does not move the pointer");
        // Emits the timer's signal directly, so the hide logic runs without a five-second wait.
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(m_Card->isVisible());
        QCursor::setPos(m_Card->frameGeometry().bottomRight() + QPoint(40, 40));
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(!m_Card->isVisible());
    }

    // Chat, audio call, join room and view profile are what this fixture's session offers:
    // audio calls on, video and calls from another device off.
    void oneButtonPerOfferedAction_data()
    {
        using Id = Zelq::Actions::Action;
        // The expected ids are listed from left to right, as buttonIds() returns them.
        QTest::addColumn<bool>("isMyRoom");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("contact") << false << QList<int>{Id::Chat, Id::AudioCall, Id::JoinRoom, Id::ViewProfile};
        QTest::newRow("personal room") << true << QList<int>{};
    }
    void oneButtonPerOfferedAction()
    {
        QFETCH(bool, isMyRoom);
        QFETCH(QList<int>, ids);
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, isMyRoom);
        QCOMPARE(buttonIds(), ids);
        // buttonIds() gives an empty list for both a hidden and an empty row, so the row's own
        // visibility is checked separately: a personal room hides it.
        QCOMPARE(shown("actionButtons"), !isMyRoom);
    }

    void clickingAButtonTriggersItsAction()
    {
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        // The click below is delivered through the window, so the card has to be exposed before it
        // is sent.
        QVERIFY(QTest::qWaitForWindowExposed(m_Card.get()));
        auto* provider = qobject_cast<Zelq::Actions::Provider*>(m_Card->getActionsProvider());
        QVERIFY(provider);
        Zelq::Actions::Action* chat = provider->getActionById(Zelq::Actions::Action::Chat);
        Zelq::Actions::Action* call = provider->getActionById(Zelq::Actions::Action::AudioCall);
        QVERIFY(chat && call);
        // Spying on the neighbouring chat action as well shows that the click reached the intended
        // button and nothing else was triggered with it.
        QSignalSpy chatSpy(chat, &Zelq::Actions::Action::triggered);
        QSignalSpy callSpy(call, &Zelq::Actions::Action::triggered);
        QQuickItem* item = button(Zelq::Actions::Action::AudioCall);
        QVERIFY(item);
        // QTest::mouseClick() expects a position in the window, while the button's own coordinates
        // start at its top left corner, so its centre is mapped to the scene first.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_Card.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCOMPARE(callSpy.count(), 1);
        QCOMPARE(chatSpy.count(), 0);
    }

    // All three shows use the same card, so a label or indicator left over from the previous kind
    // would fail the later checks. The plain contact comes last because it must clear both.
    void labelsFollowTheShownKind()
    {
        QObject conversation;
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, true);
        QCOMPARE(shownText("secondaryLabel"), QStringLiteral("My room"));
        QVERIFY(!shown("archivedIndicator"));
        m_Card->showForConversation(&conversation, QString(), QDateTime(), true, true);
        QCOMPARE(shownText("secondaryLabel"), QStringLiteral("Space"));
        QVERIFY(shown("archivedIndicator"));
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        QVERIFY(!shown("secondaryLabel"));
        QVERIFY(!shown("archivedIndicator"));
    }

    // The message and its time show only with a message; markup stays literal text.
    void messageLine_data()
    {
        // timeShown is the expected result: the time needs both a message and a valid time. The
        // row without a message has a valid time and still expects it hidden.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<bool>("timeShown");
        const QDateTime noon(QDate(2026, 3, 4), QTime(12, 5), Qt::UTC);
        QTest::newRow("message and time") << QStringLiteral("See you") << noon << true;
        QTest::newRow("message without time") << QStringLiteral("See you") << QDateTime() << false;
        QTest::newRow("no message") << QString() << noon << false;
        QTest::newRow("markup") << QStringLiteral("<a href=\"http://x.invalid\">click</a>") << noon << true;
    }
    void messageLine()
    {
        QFETCH(QString, message);
        QFETCH(QDateTime, time);
        QFETCH(bool, timeShown);
        m_Card->showForContact(contact(kPeer), false, message, time, false, false);
        QCOMPARE(shown("chatMessage"), !message.isEmpty());
        QCOMPARE(shownText("chatMessage"), message);
        // The text property returns the raw string whatever the format, so the comparison above
        // cannot tell whether markup would be rendered. The format itself is checked for that.
        auto* item = m_Card->rootObject()->findChild<QQuickItem*>(QStringLiteral("chatMessage"));
        QVERIFY(item);
        QCOMPARE(item->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(shown("chatMessageTime"), timeShown);
        // The time is given in UTC and expected in local time, so the expected text is converted
        // the same way and the test passes in any time zone. At UTC+2, for example, 12:05 becomes
        // 14:05.
        if (timeShown)
            QCOMPARE(shownText("chatMessageTime"), QLocale().toString(time.toLocalTime(), QLocale::ShortFormat));
    }

    // Ctrl decides whether the longer presence texts show.
    void extendedTextsOnlyWhenExtended_data()
    {
        QTest::addColumn<bool>("ctrl");
        QTest::newRow("plain") << false;
        QTest::newRow("ctrl held") << true;
    }
    void extendedTextsOnlyWhenExtended()
    {
        QFETCH(bool, ctrl);
        // The extended texts are about presence, so a missing helper is reported here instead of
        // as a hidden item further down.
        QVERIFY(m_Factory->getPresenceHelper());
        QWindow keyTarget;
        keyTarget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keyTarget));
        if (ctrl) {
            QTest::keyPress(&keyTarget, Qt::Key_Control, Qt::ControlModifier);
            if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
                QSKIP("Key events do not reach the modifier state here");
        }
        // Released however the case ends, so no later case sees Ctrl held.
        const auto release = qScopeGuard([&keyTarget, ctrl] {
            if (ctrl)
                QTest::keyRelease(&keyTarget, Qt::Key_Control, Qt::NoModifier);
        });
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        QCOMPARE(m_Card->isExtended(), ctrl);
        QCOMPARE(shown("extendedPresence"), ctrl);
        if (ctrl)
            QVERIFY(!shownText("extendedAvailability").isEmpty());
    }

    // Setting the same id twice must notify once. The count of 1 also relies on a fresh card not
    // starting with the id used here.
    void defaultCallActionIdNotifiesOnChange()
    {
        QSignalSpy spy(m_Card.get(), &ContactMouseOver::defaultCallActionIdChanged);
        m_Card->setDefaultCallActionId(5);
        m_Card->setDefaultCallActionId(5);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(m_Card->getDefaultCallActionId(), 5);
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file. It
// has to stay below the class, since the generated code refers to the full definition.
KC_OFFSCREEN_TEST_MAIN(TestContactMouseOver, ZULKApplication, Made)
#include "tst_contact_mouse_over.moc"
