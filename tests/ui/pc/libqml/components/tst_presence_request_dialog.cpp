/*
 * Drives the presence request window through a simulated service inside one real application
 * instance, and checks what the window shows and which requests its buttons send back. Most tests
 * open a fresh session with RequestSession, push requests in through the simulated people and read
 * the result from the window's model, its QML items and the recorded service requests. The tests
 * of stubborn rows, stacking and translation build their own window over a plain
 * QStandardItemModel instead. The application and the service are shared by all tests, so each one
 * has to leave no session or pending request behind for the next.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Utils/window_manager.h"
#include "libqml/components/main_window.h"
#include "libqml/components/presence_request_dialog.h"

#include <application_setting_guard.h>
#include <env_guard.h>
#include <log_capture.h>
#include <manual_time.h>
#include <marking_translator.h>
#include <message_boxes.h>
#include <qt_warnings.h>
#include <shared_screen_guard.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <visual_items.h>

#include <Zelq/Contacts/ContactListModel.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/ScriptRunner.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScreen>
#include <QQuickItem>
#include <QStandardItemModel>
#include <QTest>

#include <memory>
#include <optional>
#include <sim_part.h>

using TestSupport::findVisualItem;
using TestSupport::simService;

namespace {
// KC_SOURCE_DIR has to expand to a string literal, because the path is joined to it at compile
// time.
const char kShippedSeed[] = KC_SOURCE_DIR "/platform/zelq/resources/simulation/seed.json";
// The tests push these in list order and look rows up by index, so the last entry pushed is at
// rows - 1. A data row asking for more requests than there are entries here would run past the
// end.
const QStringList kRequesters{QStringLiteral("ines.lindqvale@kestrov.invalid"),
                              QStringLiteral("hugo.harrowby@kestrov.invalid"),
                              QStringLiteral("elsa.nettlecombe@kestrov.invalid")};
const QString kSingular = QStringLiteral("The following user wants to share availability information with you:");
const QString kPlural = QStringLiteral("The following users want to share availability information with you:");
// A row is 50 pixels; the label and the margins around the list take 36.
int heightFor(int rows) { return rows * 50 + 36; }

// A session opened on the running application, which makes the window with the main window;
// at the end the session closes and the service forgets the requests.
class RequestSession
{
public:
    // Starts from a known state whatever the previous test did: the old session is closed before
    // the service is reset, and the new one is opened on the emptied service.
    explicit RequestSession(ZULKApplication* app) : m_App(app)
    {
        TestSupport::simSession().closeSession();
        simService()->reset();
        simService()->openTestSession();
    }
    // Undoes the constructor in reverse, also when a failed check returns early from the test.
    ~RequestSession()
    {
        TestSupport::MessageBoxCleaner boxes;
        TestSupport::simSession().closeSession();
        // There is no event loop running here, so objects released with deleteLater would
        // otherwise live on into the next test. They are deleted before the service they may still
        // refer to is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        simService()->reset();
    }
    // A copy would close the session and reset the service a second time when it is destroyed.
    RequestSession(const RequestSession&) = delete;
    RequestSession& operator=(const RequestSession&) = delete;

    // Asks the application every time instead of keeping a pointer, so the result follows the
    // application if the window is replaced or gone.
    QML::PresenceRequestDialog* window() const { return m_App->presenceRequestDialog(); }
    QAbstractItemModel* requests() const { return window() ? window()->getModel() : nullptr; }
    QQuickItem* view() const { return window() ? window()->rootObject() : nullptr; }
    // The heading is used without a null check, so call this once the window is shown and its QML
    // is loaded.
    QString label() const { return findVisualItem(view(), QStringLiteral("heading"))->property("text").toString(); }

    // The named item of the row that shows the JID.
    QQuickItem* rowItem(const QString& jid, const QString& name) const
    {
        // Returns null while the list or the row is not there yet, which lets callers poll it from
        // QTRY_VERIFY.
        QQuickItem* list = findVisualItem(view(), QStringLiteral("requestList"));
        if (!list)
            return nullptr;
        // The delegates of a list view are children of its content item, not of the view itself.
        QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* row : content ? content->childItems() : QList<QQuickItem*>()) {
            // The content item can also hold children that are not rows, such as a highlight;
            // those have no address and are skipped.
            QQuickItem* address = findVisualItem(row, QStringLiteral("contactAddress"));
            if (address && address->property("text").toString() == jid)
                return findVisualItem(row, name);
        }
        return nullptr;
    }

private:
    ZULKApplication* m_App;
};

// Where the shared screen lies against the main window's screen (0 none, 1 apart, 2 on it).
std::optional<QRect> sharedScreen(int overlap)
{
    if (overlap == 0)
        return std::nullopt;
    // Left unmoved, this is the overlap 2 case: the share covers the available area of the main
    // window's own screen.
    QRect shared = Utils::WindowManager::getAvailableGeometry();
    // QRect::right() is the last column inside the rectangle, so one more is needed to clear it.
    // An area from 0 with width 1920 has right() 1919 and moves to 1920, touching the original
    // without sharing a pixel.
    if (overlap == 1)
        shared.moveLeft(shared.right() + 1);
    return shared;
}
} // namespace

// The slots run one after another on the same application, which main() sets in app before the run
// starts.
class TestPresenceRequestDialog : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // The window shows for pending requests, sized to them, and takes the focus only while
    // no screen is shared; a share of the main window's screen keeps it hidden.
    void requestsAndShares_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("overlap");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("active");
        // Nine combinations. With 3 rows and overlap 1, shown is true and active is false: the
        // window comes up but must leave the focus alone. With 0 rows both are false whatever the
        // overlap.
        for (int rows : {0, 1, 3})
            for (int overlap : {0, 1, 2})
                QTest::addRow("%d rows, overlap %d", rows, overlap)
                    << rows << overlap << (rows > 0 && overlap < 2) << (rows > 0 && overlap == 0);
    }
    void requestsAndShares()
    {
        QFETCH(int, rows);
        QFETCH(int, overlap);
        QFETCH(bool, shown);
        QFETCH(bool, active);
        TestSupport::QtWarningCollector warnings;
        RequestSession session(app);
        QML::PresenceRequestDialog* window = session.window();
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        // Watches the model from before the first request, so a wrong insert or remove signal
        // fails the test at the moment it is sent.
        QAbstractItemModelTester tester(session.requests(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Filled only when there is a share. It is declared after the session, so the share ends
        // before the session closes.
        std::optional<TestSupport::SharedScreenGuard> share;
        if (const std::optional<QRect> shared = sharedScreen(overlap))
            share.emplace(*shared);

        // The requests come after the share is in place, because the window decides whether to
        // show when they arrive.
        for (int i = 0; i < rows; ++i)
            TestSupport::simPeople().presenceRequest(kRequesters.at(i));

        // The row count is expected even when a share keeps the window hidden: the requests are
        // held, not dropped.
        QCOMPARE(session.requests()->rowCount(), rows);
        QCOMPARE(window->isVisible(), shown);
        QCOMPARE(window->title(), QStringLiteral("Availability Request"));
        // One row gives 86 pixels and three give 186. This is checked for the hidden window too,
        // so it is sized before it is ever shown.
        if (rows > 0)
            QCOMPARE(window->height(), heightFor(rows));
        if (shown) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // The plural starts at two requests. The text is polled because the QML may catch up
            // with the model a little later.
            QTRY_COMPARE(session.label(), rows > 1 ? kPlural : kSingular);
            QCOMPARE(accessibleName(session.view()), session.label());
            // Centred in the available area of the main window's screen as the first request
            // showed it; later ones grow it in place.
            const QRect area = app->mainWindow()->screen()->availableGeometry();
            // Halving the width and QRect::center() both round to whole pixels, so the centre may
            // be off by one.
            QVERIFY(qAbs(window->x() + window->width() / 2 - area.center().x()) <= 1);
            // Uses the height of a single row, 86, rather than the present height. With three rows
            // the window is 186 high, but its top edge is still where the first request put it, 43
            // above the centre.
            QVERIFY(qAbs(window->y() + heightFor(1) / 2 - area.center().y()) <= 1);
            // The offscreen platform (the leak run) activates every window it shows: only a
            // display tells a window shown without the focus.
            if (active)
                QTRY_VERIFY(window->isActive());
            else if (QGuiApplication::platformName() != QLatin1String("offscreen"))
                QVERIFY(!window->isActive());
            // Looks at the newest row, the last one to be laid out.
            QVERIFY(TestSupport::settledInPlace(session.rowItem(kRequesters.at(rows - 1), QStringLiteral("acceptButton"))));
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // "Accept" subscribes to the contact, "Decline" unsubscribes; the answered row leaves,
    // and the window hides with the last one.
    void answers_data()
    {
        // The button is the item's name in the QML row and the request is the name the service
        // records, so both answers go through the same steps.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("request");
        QTest::newRow("Accept") << "acceptButton" << "contact.subscribe";
        QTest::newRow("Decline") << "declineButton" << "contact.unsubscribe";
    }
    void answers()
    {
        QFETCH(QString, button);
        QFETCH(QString, request);
        TestSupport::QtWarningCollector warnings;
        RequestSession session(app);
        QML::PresenceRequestDialog* window = session.window();
        TestSupport::simPeople().presenceRequest(kRequesters.at(0));
        TestSupport::simPeople().presenceRequest(kRequesters.at(1));
        // Clicks need a window that is really on screen, so wait for it to be exposed.
        QTRY_VERIFY(window->isExposed());
        // Drops what opening the session recorded, so the counts below come from the clicks alone.
        simService()->clearRequests();

        // QTRY_VERIFY evaluates its expression again and again. Once a click has landed, this flag
        // short-circuits the expression, so the button is not clicked a second time.
        bool clicked = false;
        // Answers the second request first. If the window acted on the first row regardless of
        // which button was clicked, the address check below would fail.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(session.rowItem(kRequesters.at(1), button))));
        QTRY_COMPARE(session.requests()->rowCount(), 1);
        QCOMPARE(TestSupport::requestsNamed(request).size(), 1);
        QCOMPARE(TestSupport::requestsNamed(request).first().value("jid").toString(), kRequesters.at(1));
        QCOMPARE(session.requests()->index(0, 0).data().toString(), kRequesters.at(0));
        QVERIFY(window->isVisible());
        // The window shrinks with the list, from 136 to 86 pixels, and its heading goes back to
        // the singular.
        QCOMPARE(window->height(), heightFor(1));
        QTRY_COMPARE(session.label(), kSingular);

        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(session.rowItem(kRequesters.at(0), button))));
        QTRY_COMPARE(session.requests()->rowCount(), 0);
        // The record was not cleared between the clicks, so this counts both answers.
        QCOMPARE(TestSupport::requestsNamed(request).size(), 2);
        QVERIFY(!window->isVisible());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Closing dismisses every pending request and keeps the window for later ones.
    void closingDismissesAll()
    {
        RequestSession session(app);
        // A QPointer turns null if closing deletes the window, which is what the check after the
        // close relies on.
        QPointer<QML::PresenceRequestDialog> window = session.window();
        TestSupport::simPeople().presenceRequest(kRequesters.at(0));
        TestSupport::simPeople().presenceRequest(kRequesters.at(1));
        QTRY_VERIFY(window->isExposed());
        simService()->clearRequests();

        window->close();
        // Carries out any pending deleteLater now, so a window that deletes itself on close is
        // caught here and not in a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(window);
        QVERIFY(!window->isVisible());
        QCOMPARE(session.requests()->rowCount(), 0);
        const QList<QVariantMap> dismissed = TestSupport::requestsNamed(QStringLiteral("contact.setKeyed"));
        QCOMPARE(dismissed.size(), 2);
        // Each dismissal is a contact.setKeyed request that sets key 2 to true, one per pending
        // contact. It must not subscribe to anybody.
        for (const QVariantMap& args : dismissed) {
            QCOMPARE(args.value("key").toInt(), 2);
            QCOMPARE(args.value("value").toBool(), true);
        }
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("contact.subscribe")).isEmpty());

        // The same window comes back for a new request. Its height is that of one row, which shows
        // that the two dismissed ones do not return with it.
        TestSupport::simPeople().presenceRequest(kRequesters.at(2));
        QVERIFY(window->isVisible());
        QCOMPARE(window->height(), heightFor(1));
    }

    // A request the list keeps after its dismissal (or one without a contact) does not hold
    // the window in a loop: it is logged and left.
    void closingWithARowThatStays()
    {
        RequestSession session(app);
        // A plain item model never removes a row by itself, so both rows are still there after the
        // window has tried to dismiss them.
        QStandardItemModel requests;
        // The rows reach the contact through ContactRole, so this model has to offer the same role
        // under the name "contact".
        requests.setItemRoleNames({{Qt::DisplayRole, "display"}, {Zelq::Contacts::ContactListModel::ContactRole, "contact"}});
        QML::PresenceRequestDialog window(&requests, false);
        Zelq::Contacts::IContact stranger;
        stranger.setProperty(Zelq::Contacts::Properties::Jid, QStringLiteral("stranger@elsewhere.invalid"));
        auto* kept = new QStandardItem(stranger.getJid());
        // Stored as a plain QObject pointer: the row does not own the contact, which lives on this
        // function's stack.
        kept->setData(QVariant::fromValue<QObject*>(&stranger), Zelq::Contacts::ContactListModel::ContactRole);
        requests.appendRow(kept);
        // This row has no contact at all, so there is nothing to send a dismissal for.
        requests.appendRow(new QStandardItem(QStringLiteral("nobody")));
        QVERIFY(window.isVisible());
        simService()->clearRequests();
        TestSupport::LogCapture log;

        window.close();

        QVERIFY(!window.isVisible());
        QCOMPARE(requests.rowCount(), 2);
        // Two rows but one request: only the row with a contact can be dismissed, and it is tried
        // once, not over and over.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("contact.setKeyed")).size(), 1);
        const QStringList lines = log.lines();
        // Each message must appear in exactly one line. A repeated try would log more, and a
        // silent one none.
        QVERIFY2(lines.filter(QStringLiteral("false failed")).size() == 1, qPrintable(lines.join('\n')));
        QVERIFY2(lines.filter(QStringLiteral("still pending")).size() == 1, qPrintable(lines.join('\n')));
    }

    // In the demo account signed in by a script, a scripted request brings the window with
    // the contact; "Accept" closes it and the service keeps the request answered.
    void scriptedRequestOnTheDemoAccount()
    {
        const QString jid = QStringLiteral("ines.lindqvale@kestrov.invalid");
        // Signing in happens at time 0 and the request comes at 1000, so the window exists for a
        // while before it has anything to show.
        const QJsonObject signIn{{"at", 0}, {"op", "signIn"},
                                 {"args", QJsonObject{{"user", "alice@kestrov.invalid"}, {"password", "secret"}}}};
        const QJsonObject request{{"at", 1000}, {"op", "people.presenceRequest"}, {"args", QJsonArray{jid}}};
        const QByteArray script = QJsonDocument(QJsonObject{{"steps", QJsonArray{signIn, request}}}).toJson();
        // Lives outside the inner block, so it also captures what is logged while the session
        // closes and the service is reset.
        TestSupport::LogCapture log;
        {
            // Has to be set before the reset below, so that the service starts again with the
            // shipped seed. The block ends its life before the final reset.
            TestSupport::EnvGuard seed("ZELQ_SIM_SEED", QByteArray(kShippedSeed));
            TestSupport::simSession().closeSession();
            simService()->reset();
            Zelq::Simulation::ScriptRunner runner(simService());
            // Puts the service's clock under the test's control, so the script moves on only when
            // advance() is called.
            TestSupport::ManualTime clock(simService()->clock());
            QVERIFY(runner.load(script));
            runner.start();
            // One step short of the request: the sign-in has run and the window exists, but it
            // must still be hidden. The next single step brings it up.
            clock.advance(999);
            QML::PresenceRequestDialog* window = app->presenceRequestDialog();
            QVERIFY(window);
            QVERIFY(!window->isVisible());
            clock.advance(1);
            QVERIFY(window->isVisible());
            QCOMPARE(window->title(), QStringLiteral("Availability Request"));

            QQuickItem* list = findVisualItem(window->rootObject(), QStringLiteral("requestList"));
            QQuickItem* accept = nullptr;
            // The extra parentheses hold an assignment, so the loop both waits for the button and
            // keeps it for the click.
            QTRY_VERIFY((accept = findVisualItem(list, QStringLiteral("acceptButton"))));
            QCOMPARE(findVisualItem(list, QStringLiteral("contactAddress"))->property("text").toString(), jid);
            bool clicked = false;
            QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(accept)));
            QTRY_VERIFY(!window->isVisible());
            // The record has not been cleared since the reset, so this also shows that signing in
            // subscribed to nobody.
            QCOMPARE(TestSupport::requestsNamed(QStringLiteral("contact.subscribe")).size(), 1);
            // The snapshot is nested maps: the service's parts by name, then the state of the
            // people part.
            const QVariantMap people = simService()->snapshot().value("parts").toMap().value("people").toMap();
            QCOMPARE(people.value("presenceRequests").toStringList(), QStringList());
            TestSupport::simSession().closeSession();
        }
        simService()->reset();
        const QStringList failed = log.texts(4).filter(QStringLiteral("failed"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
    }

    // The user's "always on top" setting wins over the application's state when the window
    // comes up.
    void alwaysOnTop_data()
    {
        QTest::addColumn<bool>("userSetting");
        QTest::addColumn<bool>("application");
        QTest::addColumn<bool>("onTop");
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("the user's setting") << true << false << true;
        QTest::newRow("the application's state") << false << true << true;
    }
    void alwaysOnTop()
    {
        QFETCH(bool, userSetting);
        QFETCH(bool, application);
        // Taken before the write on the next line, so the value it guards is the one from before
        // the test.
        TestSupport::ApplicationSettingGuard setting({Zelq::Setting::AlwaysOnTop});
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(Zelq::Setting::AlwaysOnTop), userSetting);
        QStandardItemModel requests;
        // The constructor gets the opposite of the state set on the next line. In the "neither"
        // row it is given true, and the window must still come up not on top.
        QML::PresenceRequestDialog window(&requests, !application);
        window.setAlwaysOnTop(application);
        // The window starts with an empty model. This row is what brings it up, and that is when
        // the setting and the state are weighed.
        requests.appendRow(new QStandardItem(QStringLiteral("nobody")));
        QVERIFY(window.isVisible());
        QTEST(window.isAlwaysOnTop(), "onTop");
    }

    // A language change names the window again.
    void titleFollowsTheLanguage()
    {
        QStandardItemModel requests;
        QML::PresenceRequestDialog window(&requests, false);
        requests.appendRow(new QStandardItem(QStringLiteral("nobody")));
        // Installed once the window is already up, so the new title can only come from reacting to
        // the language change. The context must match the class name for its texts to be marked.
        TestSupport::MarkingTranslator translator("QML::PresenceRequestDialog");
        QTRY_COMPARE(window.title(), QStringLiteral("T:Availability Request"));
    }

    // Names and addresses come from other users: shown as they are, never as markup.
    void namesShowAsPlainText()
    {
        TestSupport::QtWarningCollector warnings;
        RequestSession session(app);
        // Holds both tags and an entity: read as markup, the tags would vanish and "&amp;" would
        // become "&".
        const QString name = QStringLiteral("<b>Eve</b> &amp; <i>Co</i>");
        const QString jid = QStringLiteral("eve@kestrov.invalid");
        // Added before the request, so the contact already has its display name when the row is
        // made.
        TestSupport::simPeople().addContact({{"jid", jid}, {"displayName", name}});
        TestSupport::simPeople().presenceRequest(jid);
        QTRY_VERIFY(session.window()->isExposed());

        QQuickItem* nameItem = nullptr;
        QTRY_VERIFY((nameItem = session.rowItem(jid, QStringLiteral("contactName"))));
        QCOMPARE(nameItem->property("text").toString(), name);
        // The text property returns the raw string in any format, so the comparison above cannot
        // tell how it is drawn. The format check does that.
        QCOMPARE(nameItem->property("textFormat").toInt(), int(Qt::PlainText));
        QQuickItem* address = session.rowItem(jid, QStringLiteral("contactAddress"));
        QCOMPARE(address->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(address->property("text").toString(), jid);
        // Screen readers get the raw name as well, after the action, so the buttons of different
        // rows can be told apart.
        QCOMPARE(accessibleName(session.rowItem(jid, QStringLiteral("acceptButton"))), QStringLiteral("Accept, ") + name);
        QCOMPARE(accessibleName(session.rowItem(jid, QStringLiteral("declineButton"))), QStringLiteral("Decline, ") + name);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

private:
    // Finds the attached object by class name, because its class is private to Qt Quick. A null
    // item, or one without accessibility data, gives an empty string.
    static QString accessibleName(QQuickItem* item)
    {
        // The attached Accessible object is a child of its item.
        for (QObject* child : item ? item->children() : QObjectList())
            if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
                return child->property("name").toString();
        return QString();
    }
};

// On a display of its own, which tells a window shown without the focus; offscreen without one.
int main(int argc, char** argv)
{
    TestSupport::Sandbox sandbox;
    // Qt picks its platform when the application object is constructed, so the environment has to
    // be complete before that.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Draws without a GPU, which a test machine may not have.
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("ZELQ_SIM_TIMESCALE", "0");
    Zelq::KwoProvider provider;
    // The application gets arguments of its own. The real command line goes to qExec below, so
    // test options such as a function name are not taken for application options.
    ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
    // Written before initialize(), so the application starts with the agreement already accepted.
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::AgreementAccepted, true);
    // Without a working application no test can run, so stop with a non-zero exit code.
    if (!app.initialize())
        return 2;
    TestPresenceRequestDialog test;
    test.app = &app;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_presence_request_dialog.moc"
