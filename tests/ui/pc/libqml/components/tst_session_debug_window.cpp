/*
 * Checks the window that lists the sub-sessions of the signed-in session, from its model handling
 * up to clicks on its rows. The first tests build bare windows and need no session: they cover
 * model changes, the minimum size and the name functions of the QML view. The last two sign in to
 * the simulated service, open the window through the application and click in a row. They then
 * follow the effect through the recorded service requests, the settings or the sub-session's
 * state, and back to the text and colour of the same row.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "libqml/components/session_debug_window.h"

#include <Zelq/Client.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SipSession.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <application_setting_guard.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <visual_items.h>

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using Zelq::Sessions::SubSession;
using TestSupport::findVisualItem;
using TestSupport::simService;

namespace {
// Lets a test load the view into a window of its own, without the application or a session.
const QString kView = QStringLiteral("qrc:/windows/SessionDebugWindow/SessionDebugWindow.qml");

// Closes the window the application made.
struct DebugWindowCloser
{
    // Turns null if the window is deleted elsewhere first, and deleting null does nothing, so the
    // window is never freed twice. Being a local object, the closer also works when a failed check
    // leaves the test early.
    QPointer<QML::SessionDebugWindow> window;
    ~DebugWindowCloser() { delete window; }
};

// The row of the window that shows the sub-session of that type; null until drawn.
QQuickItem* rowOf(QML::SessionDebugWindow* window, SubSession::Type type)
{
    // Every step copes with a missing item, so this can be polled while the view is still being
    // built.
    QQuickItem* list = findVisualItem(window->rootObject(), QStringLiteral("sessionList"));
    QQuickItem* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
    for (QQuickItem* row : content ? content->childItems() : QList<QQuickItem*>()) {
        // Children without a subSession property give a null pointer here and are passed over, so
        // the order of the rows and any helper items do not matter.
        auto* sub = qobject_cast<SubSession*>(row->property("subSession").value<QObject*>());
        if (sub && sub->getType() == type)
            return row;
    }
    return nullptr;
}

// A missing item gives a text such as "<missing hostText>", so a failed comparison names the item
// instead of crashing or showing an empty string.
QString textIn(QQuickItem* row, const char* name)
{
    QQuickItem* item = findVisualItem(row, QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// Makes a single attempt and returns whether it worked, so call it once the row is drawn.
bool clickIn(QQuickItem* row, const char* name)
{
    return TestSupport::clickItem(findVisualItem(row, QString::fromLatin1(name)));
}
} // namespace

// The application in app has to be set before the two signed-in tests run, as they open the window
// through it.
class TestSessionDebugWindow : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // Only a change of model is announced, with the model now shown; a destroyed model leaves
    // the window empty, and a model let go no longer reaches it.
    void setModelSignals_data()
    {
        // The step names the action, announced is how many signals it may cause, and shown names
        // the model the window must hold afterwards.
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("announced");
        QTest::addColumn<QString>("shown");
        QTest::newRow("same model") << "same" << 0 << "first";
        QTest::newRow("another model") << "another" << 1 << "second";
        QTest::newRow("model destroyed") << "destroy" << 1 << "none";
        // The one signal belongs to the replacement. Destroying the old model afterwards must not
        // add a second or clear the new one.
        QTest::newRow("old model destroyed") << "replaceThenDestroyOld" << 1 << "second";
        QTest::newRow("cleared") << "clear" << 1 << "none";
    }
    void setModelSignals()
    {
        QFETCH(QString, step);
        QFETCH(int, announced);
        QFETCH(QString, shown);
        QML::SessionDebugWindow window;
        // Made on the heap so that a step can delete it. As a child of the window it is freed with
        // the window in the other steps.
        auto* first = new QStandardItemModel(&window);
        QStandardItemModel second;
        window.setModel(first);
        // Starts listening after the first model is set, so that change is not counted.
        QSignalSpy changed(&window, &QML::SessionDebugWindow::modelChanged);

        if (step == QLatin1String("same")) {
            window.setModel(first);
        } else if (step == QLatin1String("another")) {
            window.setModel(&second);
        } else if (step == QLatin1String("destroy")) {
            delete first;
        } else if (step == QLatin1String("replaceThenDestroyOld")) {
            window.setModel(&second);
            delete first;
        } else {
            window.setModel(nullptr);
        }

        // Turns the names in the data into pointers. After the "destroy" step first is dangling,
        // so null stands in for it.
        const QMap<QString, QAbstractItemModel*> models{
            {QStringLiteral("first"), step == QLatin1String("destroy") ? nullptr : first},
            {QStringLiteral("second"), &second},
            {QStringLiteral("none"), nullptr}};
        QCOMPARE(changed.count(), announced);
        QCOMPARE(window.getModel(), models.value(shown));
        // With no signal there is no last entry to read, so the argument is checked only when one
        // was expected.
        if (announced)
            QCOMPARE(changed.last().value(0).value<QAbstractItemModel*>(), models.value(shown));
    }

    void minimumSize()
    {
        QML::SessionDebugWindow window;
        // Polled, as the size may only be set once the QML has been loaded.
        QTRY_COMPARE(window.minimumSize(), QSize(745, 100));
    }

    // The names the rows give a sub-session's type and state; anything else has a name too.
    void names_data()
    {
        // The function is the name of a QML function and the value the number of a type or state.
        // The rows past the last known number, and the negative one, check the fallback names.
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("type SIP") << "typeName" << 0 << "SIP";
        QTest::newRow("type XMPP") << "typeName" << 1 << "XMPP";
        QTest::newRow("type Qorx") << "typeName" << 2 << "Qorx";
        QTest::newRow("type OndSip") << "typeName" << 3 << "OndSip";
        QTest::newRow("type Ondrel") << "typeName" << 4 << "Ondrel";
        QTest::newRow("type SelfContained") << "typeName" << 5 << "SelfContained";
        QTest::newRow("type Pluvo") << "typeName" << 6 << "Pluvo";
        QTest::newRow("type other") << "typeName" << 7 << "Default";
        QTest::newRow("type negative") << "typeName" << -1 << "Default";
        QTest::newRow("state None") << "stateName" << 0 << "None";
        QTest::newRow("state Initialized") << "stateName" << 1 << "Initialized";
        QTest::newRow("state Connecting") << "stateName" << 2 << "Connecting";
        QTest::newRow("state Connected") << "stateName" << 3 << "Connected";
        QTest::newRow("state Disconnecting") << "stateName" << 4 << "Disconnecting";
        QTest::newRow("state Reconnecting") << "stateName" << 5 << "Reconnecting";
        QTest::newRow("state other") << "stateName" << 6 << "Unknown";
    }
    void names()
    {
        QFETCH(QString, function);
        QFETCH(int, value);
        QFETCH(QString, name);
        TestSupport::QtWarningCollector warnings;
        QML::SessionDebugWindow window;
        QVERIFY(window.loadQML(kView, true));
        QVariant result;
        // Functions written in QML take and return QVariant when called from C++, so the integer
        // is wrapped and the result unwrapped. A misspelt function name makes the call itself
        // return false.
        QVERIFY(QMetaObject::invokeMethod(window.rootObject(), function.toLatin1().constData(),
                                          Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, value)));
        QCOMPARE(result.toString(), name);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Signed in, the window lists every sub-session with its state and host; only the SIP row
    // has the address-family switches, and each switch flips its setting and asks for a new
    // look-up.
    void rowsOfTheSignedInSession()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::ApplicationSettingGuard settings({Zelq::Setting::SipForceIPv4, Zelq::Setting::SipForceIPv6});
        // The two settings start out opposite, so the buttons must differ in colour at first and
        // the two clicks test both directions of the switch.
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SipForceIPv4, false);
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SipForceIPv6, true);
        TestSupport::SignedIn signedIn;
        app->showSessionDebugWindow();
        // Takes the window over at once, so it goes away even if the next check fails.
        DebugWindowCloser closer{app->sessionDebugWindow()};
        QML::SessionDebugWindow* window = closer.window;
        QVERIFY(window);
        QVERIFY(window->isVisible());
        const int rows = window->getModel()->rowCount();
        // SIP and XMPP are there in either case; a third row is expected only if the session has a
        // Qorx sub-session.
        QCOMPARE(rows, signedIn.session()->qorxSession() ? 3 : 2);
        QTRY_COMPARE(findVisualItem(window->rootObject(), QStringLiteral("sessionCount"))->property("text").toString(),
                     QStringLiteral("Sessions: %1").arg(rows));

        // Waits for the XMPP row, then requires the SIP row to be there as well.
        QTRY_VERIFY(rowOf(window, SubSession::XMPP));
        QQuickItem* sip = rowOf(window, SubSession::SIP);
        QQuickItem* xmpp = rowOf(window, SubSession::XMPP);
        QVERIFY(sip);
        QCOMPARE(textIn(sip, "typeText"), QStringLiteral("Type: SIP"));
        QCOMPARE(textIn(xmpp, "typeText"), QStringLiteral("Type: XMPP"));
        QCOMPARE(textIn(xmpp, "stateText"), QStringLiteral("State: Connected"));
        QCOMPARE(textIn(xmpp, "hostText"),
                 QStringLiteral("CurrentHost: ") + signedIn.session()->xmppSession()->currentHost());
        // Without this, an empty host on both sides would pass the comparison above.
        QVERIFY(!signedIn.session()->xmppSession()->currentHost().isEmpty());
        // Both rows contain the buttons and the XMPP row hides them, so visibility is compared and
        // not whether the item is found.
        for (const char* name : {"forceIPv4Button", "forceIPv6Button"}) {
            QVERIFY(findVisualItem(sip, QString::fromLatin1(name))->isVisible());
            QVERIFY(!findVisualItem(xmpp, QString::fromLatin1(name))->isVisible());
        }
        QCOMPARE(textIn(sip, "forceIPv4Button"), QStringLiteral("Force IPv4"));
        QCOMPARE(textIn(sip, "forceIPv6Button"), QStringLiteral("Force IPv6"));
        // Looks the item up on each call, so the polling below sees the present colour.
        const auto colour = [sip](const char* name) {
            return findVisualItem(sip, QString::fromLatin1(name))->property("color").value<QColor>();
        };
        QVERIFY(colour("forceIPv4Button") != colour("forceIPv6Button"));
        // IPv4 is off at this point, so this is the colour of a switch that is off, kept for
        // comparison after IPv6 is turned off.
        const QColor off = colour("forceIPv4Button");

        simService()->clearRequests();
        QVERIFY(clickIn(sip, "forceIPv4Button"));
        QVERIFY(Zelq::Setting::Settings(1).value(Zelq::Setting::SipForceIPv4).toBool());
        // IPv4 has joined IPv6 in being on, so the two colours become equal. Turning IPv6 off next
        // must give it the colour IPv4 had at the start.
        QTRY_COMPARE(colour("forceIPv4Button"), colour("forceIPv6Button"));
        QVERIFY(clickIn(sip, "forceIPv6Button"));
        QVERIFY(!Zelq::Setting::Settings(1).value(Zelq::Setting::SipForceIPv6).toBool());
        QTRY_COMPARE(colour("forceIPv6Button"), off);
        // Each click asks for one look-up with the record types that follow from the settings at
        // that moment. After the first click both families are on, which gives A and AAAA; after
        // the second only IPv4 is left, which gives A.
        const QList<QVariantMap> lookUps =
            TestSupport::requestsNamed(QStringLiteral("subSession.updateServiceDiscoveryRecordTypes"));
        QCOMPARE(lookUps.size(), 2);
        QCOMPARE(lookUps.at(0).value(QStringLiteral("recordTypes")).toStringList(),
                 (QStringList{QStringLiteral("A"), QStringLiteral("AAAA")}));
        QCOMPARE(lookUps.at(1).value(QStringLiteral("recordTypes")).toStringList(), QStringList{QStringLiteral("A")});
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // "Stop" on a connected row disconnects that sub-session; the row then offers "Start",
    // which connects it again.
    void stopAndStartFromTheRow()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::SignedIn signedIn;
        app->showSessionDebugWindow();
        DebugWindowCloser closer{app->sessionDebugWindow()};
        QVERIFY(closer.window);
        QTRY_VERIFY(rowOf(closer.window, SubSession::XMPP));
        QQuickItem* xmpp = rowOf(closer.window, SubSession::XMPP);
        SubSession* sub = signedIn.session()->xmppSession();
        QCOMPARE(textIn(xmpp, "startStopButton"), QStringLiteral("Stop"));
        // Signing in records requests of its own; from here on the record holds what the row's
        // button causes.
        simService()->clearRequests();

        QVERIFY(clickIn(xmpp, "startStopButton"));
        // The request is recorded by the time the click returns, while the change of state that
        // follows has to be waited for.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("subSession.stop")).size(), 1);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("subSession.stop")).first().value("type").toInt(),
                 int(SubSession::XMPP));
        // A stopped sub-session goes back to Initialized, not to None, and the row loses its host
        // but stays in the list.
        QTRY_COMPARE(sub->getState(), SubSession::Initialized);
        QTRY_COMPARE(textIn(xmpp, "stateText"), QStringLiteral("State: Initialized"));
        QCOMPARE(textIn(xmpp, "hostText"), QStringLiteral("CurrentHost: "));
        QTRY_COMPARE(textIn(xmpp, "startStopButton"), QStringLiteral("Start"));
        // Stopping one row must leave the other sub-session connected.
        QCOMPARE(signedIn.session()->sipSession()->getState(), SubSession::Connected);

        // Clicks the same item again: its text has changed from "Stop" to "Start", and so has the
        // request it sends.
        QVERIFY(clickIn(xmpp, "startStopButton"));
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("subSession.start")).size(), 1);
        QTRY_COMPARE(sub->getState(), SubSession::Connected);
        QTRY_COMPARE(textIn(xmpp, "startStopButton"), QStringLiteral("Stop"));
        QCOMPARE(textIn(xmpp, "stateText"), QStringLiteral("State: Connected"));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }
};

// Provides the program's entry point for this test class. The moc output is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
KC_OFFSCREEN_TEST_MAIN(TestSessionDebugWindow, ZULKApplication, Initialized)
#include "tst_session_debug_window.moc"
