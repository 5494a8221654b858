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
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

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
        m_Card->showForContact(peer, nullptr, QStringLiteral("See you"), QDateTime(), false, false);
        QVERIFY(m_Card->isVisible());
        QCOMPARE(shownText("displayName"), peer->getDisplayName());
        QCOMPARE(shownText("chatMessage"), QStringLiteral("See you"));
        QVERIFY(m_Card->getDefaultCallAction());
        QVERIFY(!shownText("defaultCallButton").isEmpty());
        QCOMPARE(m_Card->rootObject()->property("width").toInt(), 252);
        if (m_Factory->getPresenceHelper())
            QVERIFY(!shownText("presenceText").isEmpty());

        // The personal room offers no call button.
        m_Card->showForContact(peer, nullptr, QString(), QDateTime(), false, true);
        QVERIFY(!m_Card->getDefaultCallAction());
    }

    void sameContactUpdatesOnlyTheMessage()
    {
        Zelq::Contacts::IContact* peer = contact(kPeer);
        m_Card->showForContact(peer, nullptr, QStringLiteral("one"), QDateTime(), false, false);
        QSignalSpy contactSpy(m_Card.get(), &ContactMouseOver::contactChanged);
        QSignalSpy messageSpy(m_Card.get(), &ContactMouseOver::chatMessageChanged);
        m_Card->showForContact(peer, nullptr, QStringLiteral("two"), QDateTime(), false, false);
        QCOMPARE(contactSpy.count(), 0);
        QCOMPARE(messageSpy.count(), 1);
        QCOMPARE(m_Card->getChatMessage(), QStringLiteral("two"));
        // A different personal-room flag reloads the contact.
        m_Card->showForContact(peer, nullptr, QStringLiteral("two"), QDateTime(), false, true);
        QCOMPARE(contactSpy.count(), 1);
        QCOMPARE(messageSpy.count(), 1);
    }

    void contactAndConversationReplaceEachOther()
    {
        Zelq::Contacts::IContact* peer = contact(kPeer);
        QObject conversation;
        m_Card->showForContact(peer, nullptr, QString(), QDateTime(), false, false);
        m_Card->showForConversation(&conversation, QString(), QDateTime(), true, true);
        QVERIFY(!m_Card->getContact());
        QCOMPARE(m_Card->getConversation(), &conversation);
        QVERIFY(m_Card->isPluvoSpace());
        QVERIFY(m_Card->isArchivedConversation());
        QVERIFY(!m_Card->getDefaultCallAction());
        m_Card->showForContact(contact(kOther), nullptr, QString(), QDateTime(), false, false);
        QVERIFY(!m_Card->getConversation());
        QCOMPARE(m_Card->getContact(), contact(kOther));
    }

    void hidesUnlessPointerInside()
    {
        m_Card->showForContact(contact(kPeer), nullptr, QString(), QDateTime(), false, false);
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
        m_Card->showForContact(contact(kPeer), nullptr, QString(), QDateTime(), false, false);
        QVERIFY(!m_Card->handleClose());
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
