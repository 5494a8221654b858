// A few hundred simulated events of every kind on the running application, signed in on the
// demo account with its main window shown: calls rung, answered, placed and ended, chats and
// messages, calls and chats arriving together, shares, files, presence changes and removed
// contacts. No guard may fail and no view may warn on the way.
#include "zulk_application.h"
#include <test_main.h>

#include "libqml/components/main_window.h"

#include <Zelq/Client.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QTest>
#include <QVector>

#include <app_call_session.h>
#include <event_drain.h>
#include <log_capture.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <shipped_account.h>

#include <algorithm>
#include <sim_part.h>

using Zelq::MediaEngine::CallBasePtr;
using Zelq::Simulation::Service;
using Session = Zelq::Controllers::CommunicationSession;

namespace {

const char kShippedSeed[] = KC_SOURCE_DIR "/platform/zelq/resources/simulation/seed.json";
// Fixed, so that a failure comes back on the next run.
constexpr quint32 kSeed = 20261216;
constexpr int kEvents = 300;
// Simulated time between two events: round trips and the share's start are over by then.
constexpr int kStepMs = 400;
// More open conversations than this and the oldest one ends.
constexpr int kMostOpen = 6;
// Removed in the whole run, at most.
constexpr int kMostRemovals = 8;

// The demo account's people, as its seed lists them: every contact's JID, and those of the
// user's executives.
struct People
{
    QStringList contacts;
    QStringList executives;
};

People seedPeople()
{
    QFile file(QString::fromUtf8(kShippedSeed));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject seed = QJsonDocument::fromJson(file.readAll()).object();
    People people;
    QMap<QString, QString> jidById;
    for (const QJsonValue& value : seed.value(QStringLiteral("contacts")).toArray()) {
        const QJsonObject contact = value.toObject();
        people.contacts << contact.value(QStringLiteral("jid")).toString();
        jidById.insert(contact.value(QStringLiteral("id")).toString(), people.contacts.last());
    }
    for (const QJsonValue& value : seed.value(QStringLiteral("executives")).toArray())
        if (value.toObject().value(QStringLiteral("role")).toString() == QLatin1String("executive"))
            people.executives << jidById.value(value.toObject().value(QStringLiteral("contact")).toString());
    return people;
}

enum Kind { IncomingCall, Answer, HangUp, OutgoingCall, CallAndChat, IncomingChat, Message, Share, File,
            Presence, Removal, End };

struct KindOf
{
    Kind kind;
    // How often it comes, out of the sum of all.
    int weight;
    const char* name;
};
const QVector<KindOf> kKinds{{IncomingCall, 4, "incoming call"}, {Answer, 3, "answer"}, {HangUp, 3, "hang up"},
                             {OutgoingCall, 2, "outgoing call"}, {CallAndChat, 3, "call and chat"},
                             {IncomingChat, 3, "incoming chat"}, {Message, 3, "message"}, {Share, 1, "share"},
                             {File, 2, "file"}, {Presence, 4, "presence"}, {Removal, 1, "removal"},
                             {End, 2, "end"}};

// Drives the events on the application's open session and keeps what it needs to pick the
// next one: the people, the calls still live on the server and how often each kind ran.
class EventMix
{
public:
    EventMix(TestSupport::AppCallSession& fixture, TestSupport::ManualTime& clock, const People& people)
        : m_Fixture(fixture), m_Clock(clock), m_People(people.contacts), m_Kept(people.contacts),
          m_Executives(people.executives)
    {
    }

    // One event of a kind drawn at random (nothing when that kind finds nothing to act on),
    // then the oldest conversations end while more than a few are open.
    void runOne()
    {
        const Kind kind = draw();
        if (run(kind))
            ++m_Done[kind];
        settle();
        const QList<Session*> open = sessions();
        for (int i = 0; i + kMostOpen < open.size(); ++i)
            TestSupport::simConversations().endConversation(open.at(i)->jid());
    }

    // Ends every conversation left and lets the clock run out.
    void endAll()
    {
        for (Session* open : sessions())
            TestSupport::simConversations().endConversation(open->jid());
        settle();
        m_Clock.runPending();
        TestSupport::drainEvents();
    }

    int done(Kind kind) const { return m_Done.value(kind); }

private:
    Kind draw()
    {
        int total = 0;
        for (const KindOf& kind : kKinds)
            total += kind.weight;
        int at = m_Random.bounded(total);
        for (const KindOf& kind : kKinds) {
            if (at < kind.weight)
                return kind.kind;
            at -= kind.weight;
        }
        return Presence;
    }

    template <typename T>
    T pick(const QList<T>& from) { return from.at(m_Random.bounded(from.size())); }

    // As between two events of the running program: what is due runs, and what was let go
    // (removed contacts, ended conversations) is deleted.
    void settle()
    {
        m_Clock.advance(kStepMs);
        TestSupport::drainEvents(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<Session*> sessions() const { return m_Fixture.session()->commsSessionController()->getSessions(); }

    CallBasePtr* liveCall(const QString& id) const
    {
        for (CallBasePtr* call : m_Fixture.session()->callController()->getCalls())
            if (call->serverId() == id && call->getCallState() != CallBasePtr::Disconnected)
                return call;
        return nullptr;
    }

    // Forgets the calls that ended meanwhile (hung up, timed out, their conversation gone).
    void dropEndedCalls()
    {
        for (QStringList* ids : {&m_Ringing, &m_Live})
            ids->erase(std::remove_if(ids->begin(), ids->end(), [this](const QString& id) { return !liveCall(id); }),
                       ids->end());
    }

    bool run(Kind kind)
    {
        Service* service = Service::instance();
        dropEndedCalls();
        switch (kind) {
        case IncomingCall: {
            const QString id = TestSupport::simCalls().incomingCall(pick(m_People));
            if (id.isEmpty())
                return false;
            m_Ringing << id;
            return true;
        }
        case Answer: {
            if (m_Ringing.isEmpty())
                return false;
            const QString id = m_Ringing.takeAt(m_Random.bounded(m_Ringing.size()));
            CallBasePtr* call = liveCall(id);
            Session* conversation = call ? m_Fixture.session()->commsSessionController()->getSession(call) : nullptr;
            // The user answers as the toast's Answer does.
            if (!conversation || !m_Fixture.answerFromActions(conversation))
                return false;
            m_Live << id;
            return true;
        }
        case HangUp: {
            QStringList& from = m_Live.isEmpty() ? m_Ringing : m_Live;
            if (from.isEmpty())
                return false;
            TestSupport::simCalls().remoteHangUp(from.takeAt(m_Random.bounded(from.size())));
            return true;
        }
        case OutgoingCall: {
            // An audio call stays in the main window; a video call opens its conversation.
            const int type = pick(QList<int>{CallBasePtr::Audio, CallBasePtr::Video});
            if (TestSupport::simConversations().createConversation(pick(m_People), {{QStringLiteral("call"), type}}).isEmpty())
                return false;
            m_Live << TestSupport::simCalls().lastCallId();
            return true;
        }
        case CallAndChat: {
            const QVariantMap opts{{QStringLiteral("incoming"), true},
                                   {QStringLiteral("call"), 0},
                                   {QStringLiteral("chat"), true},
                                   {QStringLiteral("reason"), QStringLiteral("Can we talk it over?")}};
            if (TestSupport::simConversations().createConversation(pick(m_People), opts).isEmpty())
                return false;
            m_Ringing << TestSupport::simCalls().lastCallId();
            return true;
        }
        case IncomingChat:
            TestSupport::simChat().incomingChat(pick(m_People), QStringLiteral("Have you got a minute?"));
            return true;
        case Message:
            for (Session* open : sessions()) {
                if (open->getChatInterface()) {
                    TestSupport::simChat().incomingMessage(open->jid(), open->jid(), QStringLiteral("One more thing."));
                    return true;
                }
            }
            return false;
        case Share:
            TestSupport::simShares().incomingShare(pick(m_People));
            return true;
        case File: {
            const QString id = service->incomingFile(pick(m_People), QStringLiteral("minutes.pdf"), 40960);
            // Now and then the sender's side breaks off.
            if (!id.isEmpty() && m_Random.bounded(3) == 0)
                service->failFileTransfer(id, 8, 0);
            return !id.isEmpty();
        }
        case Presence: {
            static const QList<int> states{2, 4, 7, 12, 16, 19, 21, 27};
            TestSupport::simPeople().setPresence(pick(m_People), pick(states), QString());
            return true;
        }
        case Removal: {
            if (m_People.size() - m_Kept.size() >= kMostRemovals)
                return false;
            // The executives go first: menus and models of their own list them. Calls and
            // chats still come from a removed address later: the user no longer knows it.
            const QString gone =
                m_Executives.isEmpty() ? m_Kept.at(m_Random.bounded(m_Kept.size())) : m_Executives.takeFirst();
            m_Kept.removeAll(gone);
            TestSupport::simPeople().removeContact(gone);
            return true;
        }
        case End: {
            const QList<Session*> open = sessions();
            if (open.isEmpty())
                return false;
            TestSupport::simConversations().endConversation(pick(open)->jid());
            return true;
        }
        }
        return false;
    }

    TestSupport::AppCallSession& m_Fixture;
    TestSupport::ManualTime& m_Clock;
    // Everyone who may call or write; those the user has not removed.
    const QStringList m_People;
    QStringList m_Kept;
    QStringList m_Executives;
    QStringList m_Ringing;
    QStringList m_Live;
    QMap<Kind, int> m_Done;
    QRandomGenerator m_Random{kSeed};
};

} // namespace

class TestAppMixedEvents : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    void initTestCase()
    {
        // Quitting would end every later event loop of the test.
        QObject::disconnect(app->getClient(), &Zelq::Client::quit, app, nullptr);
    }

    // Every kind of event runs a few times at least, in an order that mixes them, and the
    // session goes on to the end: no failed guard, no failed connection, no warning.
    void mixedEventsFailNoGuard()
    {
        const People people = seedPeople();
        QVERIFY(people.contacts.size() > kMostRemovals);
        QVERIFY(!people.executives.isEmpty());
        TestSupport::ShippedAccount account;
        TestSupport::LogCapture log;
        TestSupport::QtWarningCollector warnings;
        // Every conversation in a window of its own, with its menu bar.
        TestSupport::AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")}});
        QVERIFY(fixture.session());
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));

        TestSupport::ManualTime clock(Service::instance()->clock());
        EventMix mix(fixture, clock, people);
        // Checked after each event, so that a failure names the event that caused it.
        int seen = 0;
        for (int event = 0; event < kEvents; ++event) {
            mix.runOne();
            const QStringList failed = log.failedGuards(seen);
            seen = log.entries.size();
            QVERIFY2(failed.isEmpty(), qPrintable(QStringLiteral("event %1:\n").arg(event) + failed.join('\n')));
        }
        mix.endAll();
        QVERIFY(app->getCurrentSession());
        for (const KindOf& kind : kKinds)
            QVERIFY2(mix.done(kind.kind) >= 2, kind.name);
        QVERIFY2(log.failedGuards(seen).isEmpty(), qPrintable(log.failedGuards(seen).join('\n')));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestAppMixedEvents, ZULKApplication, Initialized)

#include "tst_app_mixed_events.moc"
