#include "widget_test_app.h"

#include "Providers/factory.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/utils/register_types.h"

#include <configured_session.h>
#include <qt_warnings.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using QML::ContactMouseOver;

namespace {
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kOther = QStringLiteral("hugo.harrowby@kestrov.invalid");
} // namespace

class TestContactMouseOver : public QObject
{
    Q_OBJECT

    std::unique_ptr<Zelq::Client> m_Client;
    std::unique_ptr<TestSupport::ConfiguredSession> m_Session;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<ContactMouseOver> m_Card;
    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;

    Zelq::Contacts::IContact* contact(const QString& jid) const
    {
        return m_Session->session()->contactsManager()->getContactByJid(jid).Ptr();
    }
    QString shownText(const char* name) const
    {
        auto* item = m_Card->rootObject()->findChild<QQuickItem*>(QLatin1String(name));
        return item && item->isVisible() ? item->property("text").toString() : QString();
    }

private slots:
    void initTestCase()
    {
        QML::registerTypes();
        m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr);
    }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        m_Warnings = std::make_unique<TestSupport::QtWarningCollector>();
        // Audio calls on, so the card offers an audio call as the default call action.
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(
            QMap<int, QVariant>{{Zelq::Configuration::KAudioCallsEnabled, true},
                                {Zelq::Configuration::KPresenceEnabled, true}},
            QStringList{QStringLiteral("presence")});
        m_Factory = std::make_unique<Providers::Factory>(m_Session->session(),
                                                         m_Session->session()->contactsManager(), nullptr);
        m_Card = std::make_unique<ContactMouseOver>(m_Factory.get());
        QVERIFY(m_Card->activate());
    }
    void cleanup()
    {
        m_Card.reset();
        m_Factory.reset();
        m_Session.reset();
        const QStringList warnings = m_Warnings->lines();
        m_Warnings.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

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
        m_Card->showForContact(peer, false, QStringLiteral("See you"), QDateTime(), false, false);
        QVERIFY(m_Card->isVisible());
        QCOMPARE(shownText("displayName"), peer->getDisplayName());
        QCOMPARE(shownText("chatMessage"), QStringLiteral("See you"));
        QVERIFY(m_Card->getDefaultCallAction());
        QVERIFY(!shownText("defaultCallButton").isEmpty());
        QCOMPARE(m_Card->rootObject()->property("width").toInt(), 252);
        if (m_Factory->getPresenceHelper())
            QVERIFY(!shownText("presenceText").isEmpty());

        // The personal room offers no call button.
        m_Card->showForContact(peer, false, QString(), QDateTime(), false, true);
        QVERIFY(!m_Card->getDefaultCallAction());
    }

    void sameContactUpdatesOnlyTheMessage()
    {
        Zelq::Contacts::IContact* peer = contact(kPeer);
        m_Card->showForContact(peer, false, QStringLiteral("one"), QDateTime(), false, false);
        QSignalSpy contactSpy(m_Card.get(), &ContactMouseOver::contactChanged);
        QSignalSpy messageSpy(m_Card.get(), &ContactMouseOver::chatMessageChanged);
        m_Card->showForContact(peer, false, QStringLiteral("two"), QDateTime(), false, false);
        QCOMPARE(contactSpy.count(), 0);
        QCOMPARE(messageSpy.count(), 1);
        QCOMPARE(m_Card->getChatMessage(), QStringLiteral("two"));
        // A different personal-room flag reloads the contact.
        m_Card->showForContact(peer, false, QStringLiteral("two"), QDateTime(), false, true);
        QCOMPARE(contactSpy.count(), 1);
        QCOMPARE(messageSpy.count(), 1);
    }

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
        const bool pointerMoved = m_Card->frameGeometry().contains(QCursor::pos());
        if (pointerMoved) {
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
        QTest::newRow("room everywhere") << QPoint(500, 500) << screen << card << QPoint(16, -100);
        QTest::newRow("odd height") << QPoint(500, 500) << screen << QSize(252, 201) << QPoint(16, -100);
        QTest::newRow("near the right edge") << QPoint(1100, 500) << screen << card << QPoint(-268, -100);
        QTest::newRow("near the bottom") << QPoint(500, 1000) << screen << card << QPoint(16, -200);
        QTest::newRow("bottom right corner") << QPoint(1270, 1020) << screen << card << QPoint(-268, -200);
        // 16 px from the area's left edge: 100 - 84.
        QTest::newRow("narrow area") << QPoint(100, 500) << QRect(0, 0, 300, 1024) << card << QPoint(-84, -100);
        QTest::newRow("screen at negative x") << QPoint(-200, 500) << QRect(-1280, 0, 1280, 1024) << card
                                              << QPoint(-268, -100);
        QTest::newRow("left edge of a screen at negative x") << QPoint(-1280, 500) << QRect(-1280, 0, 1280, 1024)
                                                             << card << QPoint(16, -100);
        // The pointer at a second screen's left edge keeps the card on that screen.
        QTest::newRow("left edge of a second screen") << QPoint(1280, 500) << QRect(1280, 0, 1280, 1024) << card
                                                      << QPoint(16, -100);
        QTest::newRow("top edge of a lower screen") << QPoint(500, 1024) << QRect(0, 1024, 1280, 1024) << card
                                                    << QPoint(16, -100);
    }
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
        const QPoint pointer(area.right() - 20, area.bottom() - 20);
        QCursor::setPos(pointer);
        if (QCursor::pos() != pointer)
            QSKIP("This display does not move the pointer");
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        const QPoint expected = pointer + ContactMouseOver::placementOffset(pointer, area, m_Card->size());
        QCOMPARE(m_Card->position(), expected);
        QVERIFY(m_Card->position().x() < pointer.x());
        QVERIFY(m_Card->position().y() < pointer.y());
    }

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
        QVERIFY(!provider->getActionSource());
    }

    void writingPropertiesShowsTheCard()
    {
        Zelq::Contacts::IContact* peer = contact(kPeer);
        m_Card->showForContact(peer, false, QStringLiteral("old"), QDateTime(), true, true);
        QVERIFY(m_Card->setProperty("contact", QVariant::fromValue<QObject*>(contact(kOther))));
        QCOMPARE(m_Card->getContact(), contact(kOther));
        QVERIFY(m_Card->getChatMessage().isEmpty());
        QVERIFY(!m_Card->isArchivedConversation());
        QVERIFY(!m_Card->isMyRoom());
        QObject conversation;
        QVERIFY(m_Card->setProperty("conversation", QVariant::fromValue<QObject*>(&conversation)));
        QCOMPARE(m_Card->getConversation(), &conversation);
        QVERIFY(m_Card->isPluvoSpace());
        QVERIFY(m_Card->isVisible());
    }

    // Ctrl held when the card is shown gives the extended card; letting go changes nothing
    // until it is shown again.
    void ctrlGivesTheExtendedCard()
    {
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
        QCOMPARE(extended.count(), 2);
    }

    // Every show restarts the 5-second timer; at its end the card stays while the pointer is
    // over it.
    void hideTimerKeepsACardUnderThePointer()
    {
        m_Card->showForContact(contact(kPeer), false, QString(), QDateTime(), false, false);
        QTimer* timer = nullptr;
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
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(m_Card->isVisible());
        QCursor::setPos(m_Card->frameGeometry().bottomRight() + QPoint(40, 40));
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(!m_Card->isVisible());
    }

    void defaultCallActionIdNotifiesOnChange()
    {
        QSignalSpy spy(m_Card.get(), &ContactMouseOver::defaultCallActionIdChanged);
        m_Card->setDefaultCallActionId(5);
        m_Card->setDefaultCallActionId(5);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(m_Card->getDefaultCallActionId(), 5);
    }
};

int main(int argc, char** argv) { return runWithApplication<TestContactMouseOver>(argc, argv); }
#include "tst_contact_mouse_over.moc"
