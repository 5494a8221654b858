// The Incoming Calls page of a signed-in session: its rows per assigned service and
// configuration, their round trips with the simulated server, failures, offline state and
// the web pop URL; and on the real main window one toggle, and Do Not Disturb kept across
// sign-out and sign-in.
#include "zulk_application.h"
#include "libqml/utils/style.h"
#include <test_main.h>

#include <app_call_session.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <quick_scene.h>
#include <message_boxes.h>
#include <settings_page_selector.h>
#include <sim_requests.h>
#include <sim_state_guard.h>
#include <text_items.h>
#include <user_setting_guard.h>
#include <visual_items.h>

#include "Utils/Settings/call_forwarding_item.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::simService;
using ConfigValues = QMap<int, QVariant>;
using ServiceValues = QMap<int, QVariantMap>;
using Id = SettingsItemTextId;

// Drives the real settings model against a simulated server and checks what both sides hold. A
// fixture signs in, gives the account a chosen set of services, rebuilds the settings pages and
// clears the request log; a test then writes to a row as its view would, answers the pending
// requests, and compares the row, the log and the stored state. The server, its queue of answers
// and its log are shared by all tests, so setup and teardown order matters. QTest needs the map
// below as a metatype because it is a data column.
Q_DECLARE_METATYPE(ServiceValues)

namespace {

// A forwarding row that keeps every state its view writes to it.
class RecordingForwardingRow : public CallForwardingItem
{
public:
    using CallForwardingItem::CallForwardingItem;
    // The value is recorded before the base class acts on it, so a write that the base class
    // ignores as unchanged is still in the list.
    void setActive(bool active) override
    {
        written << active;
        CallForwardingItem::setActive(active);
    }
    // Oldest first and never cleared. A click followed by a change to off reported by the server
    // reads true, false.
    QList<bool> written;
};

// The text for the inactive state, not the current state: forwardingState expects it in its four
// rows, including the one where forwarding ends up on.
const QString kForwardOff = QStringLiteral("OFF - Call options not configured");
// The sub-session that offline() takes down and brings back. It is held as an int because the
// states it is used with travel through an int data column.
const int kServicesSubSession = Zelq::Sessions::SubSession::Qorx;

// Every service the page can show, as the fixture's server holds them.
ServiceValues allServices()
{
    // Shared by types 2, 3 and 4, which have no ring count. Type 5 is written out because it also
    // carries a count and its range.
    const QVariantMap forward{{"active", false}, {"number", "+1 555 0100"}};
    return {{1, {{"active", false}}},
            {11, {{"active", false}}},
            {10, {{"active", true}}},
            {6, {{"active", false}, {"number", "+1 555 0106"}}},
            {2, forward},
            {3, forward},
            {5, {{"active", false}, {"number", "+1 555 0100"}, {"rings", 3}, {"ringsMin", 2}, {"ringsMax", 5}}},
            {4, forward}};
}

// A session with the configuration and exactly the services given, and the application's
// preferences rebuilt for it.
class IncomingCallsPage
{
public:
    // The session member is declared before the model, so sign-in has happened by the time the
    // model is asked for. If sign-in fails, the services and pages are left alone and session() is
    // null.
    IncomingCallsPage(ZULKApplication* app, const ConfigValues& config, const ServiceValues& services)
        : m_Session(app, withCallSettings(config)), m_Model(app->getSettingsModel())
    {
        if (!m_Session.session())
            return;
        // Services outlive a session on the simulated server, so those of an earlier test are
        // withdrawn first. The range covers the types in allServices(), the highest being 11.
        for (int type = 1; type <= 12; ++type)
            TestSupport::simSession().unassignService(type);
        for (auto it = services.cbegin(); it != services.cend(); ++it)
            TestSupport::simSession().assignService(it.key(), it.value());
        // The pages are built after the services are assigned, so the rows reflect exactly the
        // given set.
        m_Model->initializePages(SettingsConfig(m_Session.session()));
        // Sign-in and page building may have made requests of their own. Clearing them lets a test
        // expect a count of 1 for its own action.
        simService()->clearRequests();
    }
    // This body runs before the members are destroyed, so the page is deactivated while the
    // session still exists. The model is checked first because the QPointer turns null if the
    // model has already gone.
    ~IncomingCallsPage()
    {
        if (m_Model)
            m_Model->activatePage(SettingsPageType::Invalid);
        TestSupport::deleteMessageBoxes();
    }

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    SettingsModel* model() const { return m_Model; }

    // Searched anew on each call, since rebuilding the pages replaces the sections and an empty
    // section leaves the page. Null is a normal result here: pageBuild expects it when no row is
    // due.
    SettingsSection* section() const
    {
        for (SettingsPage* page : m_Model->getPages())
            if (page->getType() == SettingsPageType::IncomingCalls)
                for (SettingsSection* s : page->getSections())
                    if (s->getType() == SettingsSectionType::IncomingCalls)
                        return s;
        return nullptr;
    }
    // An absent section gives an empty list, so callers can loop over it without a check.
    QList<SettingsItem*> rows() const { return section() ? section()->getItems() : QList<SettingsItem*>(); }
    QStringList descriptions() const
    {
        QStringList texts;
        for (SettingsItem* row : rows())
            texts << row->getDescription();
        return texts;
    }
    // A row or a row's child.
    SettingsItem* item(Id::Value textId) const
    {
        for (SettingsItem* row : rows()) {
            if (row->getTextId() == textId)
                return row;
            for (SettingsItem* child : row->getChildItems())
                if (child->getTextId() == textId)
                    return child;
        }
        return nullptr;
    }
    // Hiding means activating the General page, so a later show(true) is a real page change and
    // reads the services again. In errors() it also decides whether a failure opens a message box.
    void show(bool shown)
    {
        m_Model->activatePage(shown ? SettingsPageType::IncomingCalls : SettingsPageType::General);
    }

private:
    // Call settings are forced on, even if the caller says otherwise. The other keys are set to
    // false only where the caller left them out, so a test gets just the features it names and
    // does not depend on a default.
    static ConfigValues withCallSettings(ConfigValues config)
    {
        config.insert(KCallSettings, true);
        for (int key : {KCallService3, KCallService5, KCallService6, KWebPopUrl, KWebPopUrlEditable})
            if (!config.contains(key))
                config.insert(key, false);
        return config;
    }

    // Must stay ahead of m_Model: members are built in this order, and the model is fetched for a
    // session that already exists.
    TestSupport::AppCallSession m_Session;
    // A QPointer because the application owns the model and the destructor has to notice if it
    // went first.
    QPointer<SettingsModel> m_Model;
};

// Names have the form object.method, with the service type as part of the object, as in
// "callSettings1.setActive". Calls are counted since the last clearRequests().
int requestCount(const QString& what) { return TestSupport::requestsNamed(what).size(); }

// Keeps the order in which the requests were made, which requestCount() loses. forwardingFetches
// needs that order.
QStringList requestNames()
{
    QStringList names;
    for (const QVariant& request : simService()->requests())
        names << request.toMap().value(QStringLiteral("what")).toString();
    return names;
}

} // namespace

class TestIncomingCallsPage : public QObject
{
    Q_OBJECT
public:
    // Has to be set before the test functions run: nothing in this class assigns it, and the
    // fixture dereferences it at once.
    ZULKApplication* app = nullptr;

private slots:
    // Qt Test calls this after each data row, also when a check has ended the function early. A
    // box left open would be counted by the next row of errors().
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    void pageBuild_data()
    {
        QTest::addColumn<ServiceValues>("services");
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("forwardingKinds");
        const ServiceValues all = allServices();
        const QStringList kinds{"Always", "When Busy", "When No Answer", "When Not Reachable"};
        QTest::newRow("everything") << all << ConfigValues{{KCallService3, true}, {KWebPopUrl, true}}
                                    << QStringList{"Do Not Disturb", "Anonymous Call Rejection", "Call Waiting",
                                                   "Remote Office", "Call Forwarding", "More Information"}
                                    << kinds;
        // With no services and no configuration the expected result is no section at all, not a
        // section without rows.
        QTest::newRow("nothing") << ServiceValues() << ConfigValues() << QStringList() << QStringList();
        QTest::newRow("forwarding not configured") << all << ConfigValues()
                                                   << QStringList{"Do Not Disturb", "Anonymous Call Rejection",
                                                                  "Call Waiting", "Remote Office"}
                                                   << QStringList();
        // Together with the rows for KCallService3 and KCallService6 this shows that each of the
        // three keys alone brings the drop-down. Its children follow the assigned services: types
        // 3 and 4 give two kinds, not four.
        QTest::newRow("forwarding through 246") << ServiceValues{{3, all.value(3)}, {4, all.value(4)}}
                                                << ConfigValues{{KCallService5, true}}
                                                << QStringList{"Call Forwarding"}
                                                << QStringList{"When Busy", "When Not Reachable"};
        QTest::newRow("forwarding through 247") << ServiceValues{{5, all.value(5)}}
                                                << ConfigValues{{KCallService6, true}}
                                                << QStringList{"Call Forwarding"} << QStringList{"When No Answer"};
        // Configuration alone is not enough. With two forwarding keys on but only service 1
        // assigned, there is no kind to list, so the drop-down is left out.
        QTest::newRow("forwarding configured, no kind")
            << ServiceValues{{1, all.value(1)}} << ConfigValues{{KCallService3, true}, {KCallService5, true}}
            << QStringList{"Do Not Disturb"} << QStringList();
        QTest::newRow("web pop only") << ServiceValues() << ConfigValues{{KWebPopUrl, true}}
                                      << QStringList{"More Information"} << QStringList();
    }
    // Rows in their fixed order; an empty section is dropped from the page.
    void pageBuild()
    {
        QFETCH(ServiceValues, services);
        QFETCH(ConfigValues, config);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, forwardingKinds);
        IncomingCallsPage page(app, config, services);
        QVERIFY(page.session());
        // Objects released with deleteLater() go only when their event is delivered. Delivering
        // those events now lets the checks see the page as it is after such removals.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(page.descriptions(), rows);
        // Ties the two outcomes together: the section exists exactly when at least one row is
        // expected.
        QCOMPARE(page.section() != nullptr, !rows.isEmpty());
        QStringList kinds;
        if (SettingsItem* forwarding = page.item(Id::CallForwarding))
            for (SettingsItem* kind : forwarding->getChildItems())
                kinds << kind->getDescription();
        QCOMPARE(kinds, forwardingKinds);
        // The help text comes first and the number second. The number is the one allServices()
        // gives type 6, which shows that the child reads its own service and not a forwarding one.
        if (SettingsItem* office = page.item(Id::RemoteOffice)) {
            QCOMPARE(office->getChildItemsCount(), 2);
            QCOMPARE(office->getChildItems().at(0)->getTextId(), Id::RemoteOfficeHelpText);
            QCOMPARE(office->getChildItems().at(1)->getValue(), QStringLiteral("+1 555 0106"));
        }
    }

    // A toggle is one request, busy until answered; a state the server reports moves the switch
    // and its echo makes no second request.
    void doNotDisturbRoundTrip()
    {
        // Holds the answers back until completeAll(), so the busy state between request and answer
        // can be checked. It is created before the page and so outlives it.
        TestSupport::ManualTime time;
        IncomingCallsPage page(app, {}, allServices());
        SettingsItem* dnd = page.item(Id::DoNotDisturb);
        QVERIFY(dnd);
        QVERIFY(!dnd->isOn());
        dnd->setOn(true);
        QCOMPARE(requestCount("callSettings1.setActive"), 1);
        QVERIFY(dnd->isWaiting());
        TestSupport::simCompletions().completeAll();
        QVERIFY(!dnd->isWaiting());
        QVERIFY(dnd->isOn());

        // Attached after the toggle has been answered, so it counts only the change that the
        // server reports next.
        QSignalSpy switched(dnd, &SettingsItem::onChanged);
        TestSupport::simSession().changeService(1, {{"active", false}});
        QCOMPARE(switched.count(), 1);
        QVERIFY(!dnd->isOn());
        // The log was not cleared, so the 1 is still the toggle from above. A second entry would
        // mean that the row sent the server's own change back to it.
        QCOMPARE(requestCount("callSettings1.setActive"), 1);
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 0);
    }

    void errors_data()
    {
        QTest::addColumn<int>("textId");
        QTest::addColumn<QString>("objectKind");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<int>("boxes");
        // The expected text for kind 7 carries the message and the code of the failure, while kind
        // 2 has a fixed text of its own. Kind 0 stands for a request that does not fail.
        const QString busy = QStringLiteral("Busy\nError Code: 500");
        const QString auth = QStringLiteral("Authentication failed");
        struct Row { const char* name; int textId; const char* kind; };
        for (const Row& row : {Row{"switch", Id::DoNotDisturb, "callSettings1"},
                               Row{"forwarding kind", Id::CallForwardingAlways, "callSettings2"},
                               Row{"remote office", Id::RemoteOffice, "callSettings6"}}) {
            // A Remote Office failure is expected to show under its item only, with no box even
            // while the page is hidden.
            const bool opensBoxes = row.textId != Id::RemoteOffice;
            // Three items, two page states and three kinds give 18 rows. For example, "switch,
            // kind 7, page hidden" expects one box, and the same row with the page shown expects
            // none.
            for (bool shown : {false, true}) {
                const QByteArray suffix = shown ? ", page shown" : ", page hidden";
                QTest::newRow(QByteArray(row.name).append(", kind 7").append(suffix))
                    << row.textId << row.kind << 7 << shown << busy << (opensBoxes && !shown ? 1 : 0);
                QTest::newRow(QByteArray(row.name).append(", kind 2").append(suffix))
                    << row.textId << row.kind << 2 << shown << auth << (opensBoxes && !shown ? 1 : 0);
                QTest::newRow(QByteArray(row.name).append(", kind 0").append(suffix))
                    << row.textId << row.kind << 0 << shown << QString() << 0;
            }
        }
    }
    // Failures show under the item; while another page is shown one box titled with the item's
    // label opens and a second failure only raises it; no error clears the text.
    void errors()
    {
        QFETCH(int, textId);
        QFETCH(QString, objectKind);
        QFETCH(int, kind);
        QFETCH(bool, shown);
        QFETCH(QString, errorText);
        QFETCH(int, boxes);
        TestSupport::ManualTime time;
        IncomingCallsPage page(app, {{KCallService3, true}}, allServices());
        page.show(shown);
        // Showing the page reads the services. Those reads are answered here, so that what follows
        // concerns the toggle alone.
        TestSupport::simCompletions().completeAll();
        SettingsItem* item = page.item(Id::Value(textId));
        QVERIFY(item);
        const QString title = item->getDescription();
        // The switch or the forwarding check box, as the view writes it.
        const auto toggle = [item](bool on) {
            if (qobject_cast<CallForwardingItem*>(item))
                item->setActive(on);
            else
                item->setOn(on);
        };

        // The failure is queued before the toggle because it applies to the next setActive on that
        // object. Queued afterwards, it would miss this request and hit a later one.
        if (kind != 0)
            TestSupport::simCompletions().failNext(objectKind, "setActive", kind, 500, "Busy");
        toggle(true);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(item->getErrorText(), errorText);
        // Two counts are needed: the first looks for boxes with the right title, the second for
        // boxes of any title. Equal numbers rule out an extra box under another name.
        QCOMPARE(TestSupport::messageBoxes(TestSupport::AllBoxes, title).size(), boxes);
        QCOMPARE(TestSupport::messageBoxes().size(), boxes);

        // A second failure while the box is open makes no second box.
        if (boxes == 1) {
            // The code and message differ from the first failure, so this is a new error and not a
            // repeat of the same one. The expected number of boxes is still one.
            TestSupport::simCompletions().failNext(objectKind, "setActive", 7, 501, "Again");
            toggle(true);
            TestSupport::simCompletions().completeAll();
            QCOMPARE(TestSupport::messageBoxes().size(), 1);
            QCOMPARE(TestSupport::messageBoxes().first()->windowTitle(), title);
        }

        // A request that succeeds clears the text.
        TestSupport::simSession().changeService(objectKind.mid(12).toInt(), {{"active", false}});
        toggle(true);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(item->getErrorText(), QString());
    }

    void forwardingState_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("failure");
        QTest::addColumn<bool>("forwarding");
        QTest::newRow("on with a number") << true << "+1 555 0100" << false << true;
        // Active without a number does not count as forwarding: the first two rows differ only in
        // the number, and the result flips from true to false.
        QTest::newRow("on without a number") << true << "" << false << false;
        QTest::newRow("off with a number") << false << "+1 555 0100" << false << false;
        QTest::newRow("on with a number, failed") << true << "+1 555 0100" << true << false;
    }
    // The drop-down reads "ON" only while a kind is on, with a number and no error.
    void forwardingState()
    {
        QFETCH(bool, active);
        QFETCH(QString, number);
        QFETCH(bool, failure);
        QFETCH(bool, forwarding);
        TestSupport::ManualTime time;
        // The second kind is off but has a number. It must not make the drop-down read "ON", so
        // the result depends on type 2 alone.
        IncomingCallsPage page(app, {{KCallService3, true}},
                               {{2, {{"active", active}, {"number", number}}},
                                {3, {{"active", false}, {"number", "+1 555 0100"}}}});
        SettingsItem* dropDown = page.item(Id::CallForwarding);
        QVERIFY(dropDown);
        QCOMPARE(dropDown->getInactiveText(), kForwardOff);
        // Hits the read that opening the drop-down makes for type 2, so it has to be queued before
        // setOn(true).
        if (failure)
            TestSupport::simCompletions().failNext("callSettings2", "fetch", 7, 500, "Busy");
        dropDown->setOn(true);
        TestSupport::simCompletions().completeAll();
        // Passes at the first match. In the rows that expect false this can be at once, before
        // queued updates have run, which is why the same comparison is made again below.
        QTRY_COMPARE(dropDown->isActive(), forwarding);
        // The state holds once the queued updates are through.
        QCoreApplication::processEvents();
        QCOMPARE(dropDown->isActive(), forwarding);
    }

    // Opening re-reads the four kinds in order, closing reads nothing; "Reset" re-reads its kind.
    void forwardingFetches()
    {
        TestSupport::ManualTime time;
        IncomingCallsPage page(app, {{KCallService3, true}}, allServices());
        SettingsItem* dropDown = page.item(Id::CallForwarding);
        QVERIFY(dropDown);
        dropDown->setOn(true);
        // The order is 2, 3, 5, 4, not numeric: it follows the rows Always, When Busy, When No
        // Answer, When Not Reachable. All four are sent without waiting for an answer to the one
        // before.
        QCOMPARE(requestNames(), (QStringList{"callSettings2.fetch", "callSettings3.fetch", "callSettings5.fetch",
                                              "callSettings4.fetch"}));
        // Answers the reads from opening and then empties the log, so the check after closing sees
        // only what closing itself causes.
        TestSupport::simCompletions().completeAll();
        simService()->clearRequests();
        dropDown->setOn(false);
        QCOMPARE(requestNames(), QStringList());

        SettingsItem* busy = page.item(Id::CallForwardingWhenBusy);
        // The reset link must be in use on this row, since the next step raises its click signal
        // directly, with no view involved.
        QVERIFY(busy && busy->getUseErrorResetLink());
        emit busy->errorResetLinkClicked();
        QCOMPARE(requestNames(), QStringList{"callSettings3.fetch"});
    }

    void forwardingRings_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<bool>("useRings");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("rings");
        QTest::newRow("no answer 2..5") << 5 << QVariantMap{{"rings", 3}, {"ringsMin", 2}, {"ringsMax", 5}} << true
                                        << 2 << 5 << "3";
        QTest::newRow("no answer 0..3") << 5 << QVariantMap{{"rings", 0}, {"ringsMin", 0}, {"ringsMax", 3}} << true
                                        << 0 << 3 << "0";
        // A kind without ring counts still answers these properties: a range of 0 to 0 and the
        // count "-1". The "0" of the row above is a real count, so the two must stay distinct.
        QTest::newRow("always, no rings") << 2 << QVariantMap{{"number", "+1 555 0100"}} << false << 0 << 0 << "-1";
    }
    // The ring line's data, and a choice written as the view writes it.
    void forwardingRings()
    {
        QFETCH(int, type);
        QFETCH(QVariantMap, values);
        QFETCH(bool, useRings);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QString, rings);
        TestSupport::ManualTime time;
        IncomingCallsPage page(app, {{KCallService3, true}}, {{type, values}});
        SettingsItem* dropDown = page.item(Id::CallForwarding);
        QVERIFY(dropDown && dropDown->getChildItemsCount() == 1);
        // Held as a plain QObject so that the ring values are read by property name, the way QML
        // reads them.
        QObject* row = dropDown->getChildItems().first();
        QCOMPARE(row->property("useNumberOfRings").toBool(), useRings);
        QCOMPARE(row->property("numberOfRingsRangeMin").toInt(), min);
        QCOMPARE(row->property("numberOfRingsRangeMax").toInt(), max);
        QCOMPARE(row->property("numberOfRings").toString(), rings);
        // The row without ring counts ends here, as it has no count to choose.
        if (!useRings)
            return;
        // The string form of the signal is needed because the pointer is a QObject, which does not
        // declare it.
        QSignalSpy changed(row, SIGNAL(numberOfRingsChanged(QString)));
        // Writes the top of the range as text. For 2..5 the count goes from "3" to "5", so the
        // write is a real change and makes one request.
        QVERIFY(row->setProperty("numberOfRings", QString::number(max)));
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("callSettings%1.setNumberOfRings").arg(type)).size(), 1);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(row->property("numberOfRings").toString(), QString::number(max));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toString(), QString::number(max));
    }

    void forwardingRowView_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<int>("current");
        QTest::newRow("2..5") << QVariantMap{{"rings", 3}, {"ringsMin", 2}, {"ringsMax", 5}}
                              << QStringList{"2", "3", "4", "5"} << 1;
        // Shows the gap in the list: the range 0..3 gives 0, 2 and 3. Indexes therefore do not
        // equal counts from 2 upwards; a count of 2 sits at index 1.
        QTest::newRow("0..3") << QVariantMap{{"rings", 0}, {"ringsMin", 0}, {"ringsMax", 3}}
                              << QStringList{"0", "2", "3"} << 0;
        // A count of 1 lies in the range but is not offered, so no entry is selected and the index
        // is -1.
        QTest::newRow("count outside the list") << QVariantMap{{"rings", 1}, {"ringsMin", 0}, {"ringsMax", 3}}
                                                << QStringList{"0", "2", "3"} << -1;
    }
    // The row's view loads without a warning and lists the ring counts of the range but 1.
    void forwardingRowView()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, choices);
        QFETCH(int, current);
        IncomingCallsPage page(app, {{KCallService3, true}}, {{5, values}});
        SettingsItem* dropDown = page.item(Id::CallForwarding);
        QVERIFY(dropDown && dropDown->getChildItemsCount() == 1);
        // Created before the engine, so it also catches warnings from loading the view and
        // creating it.
        TestSupport::QtWarningCollector warnings;
        QQmlEngine engine;
        // The view's bindings find the style by this name, so it has to be in the context before
        // the view is created.
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        QQmlComponent component(
            &engine, QUrl(QStringLiteral("qrc:/modules/Quorvane/Controls/Settings/SettingsCallForwarding.qml")));
        // Creation is split in two so that settingsItem can be set in between. Bindings and
        // completion handlers then find an item at their first run, and no warning about a null
        // object spoils the check at the end.
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext())));
        QVERIFY2(view, qPrintable(component.errorString()));
        view->setProperty("settingsItem", QVariant::fromValue<QObject*>(dropDown->getChildItems().first()));
        component.completeCreate();
        auto* rings = view->findChild<QQuickItem*>(QStringLiteral("callForwardingRings"));
        QVERIFY(rings);
        QStringList listed;
        for (const QVariant& choice : rings->property("model").toList())
            listed << choice.toString();
        QCOMPARE(listed, choices);
        QCOMPARE(rings->property("currentIndex").toInt(), current);
        auto* active = view->findChild<QQuickItem*>(QStringLiteral("callForwardingActive"));
        QVERIFY(active);
        QCOMPARE(active->property("text").toString(), QStringLiteral("When No Answer"));
        // The view is destroyed before the warnings are read, so a binding that complains during
        // teardown fails the test too.
        view.reset();
        QCOMPARE(warnings.lines(), QStringList());
    }

    // A click on the row's check box is one request; a state the server reports later moves the
    // check box again and goes back once, unchanged, to the row, which makes no request of it.
    void forwardingRowFollowsTheServer()
    {
        IncomingCallsPage page(app, {{KCallService3, true}}, {{2, {{"active", false}, {"number", "+1 555 0100"}}}});
        SettingsItem* dropDown = page.item(Id::CallForwarding);
        QVERIFY(dropDown && dropDown->getChildItemsCount() == 1);
        auto* kind = qobject_cast<CallForwardingItem*>(dropDown->getChildItems().first());
        QVERIFY(kind && kind->getObject());
        // Sits on the same service object as the model's row, so both see the same server state.
        // Having no parent, it is owned by this scope, and it is declared before the view so that
        // it outlives it.
        RecordingForwardingRow row(kind->getObject(), nullptr, Id::CallForwardingAlways, nullptr);
        TestSupport::QuickScene scene(QSize(400, 120), Qt::white);
        // Clicks need a window that is really exposed.
        QVERIFY(scene.exposed());
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        QQmlComponent component(
            &engine, QUrl(QStringLiteral("qrc:/modules/Quorvane/Controls/Settings/SettingsCallForwarding.qml")));
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext())));
        QVERIFY2(view, qPrintable(component.errorString()));
        view->setProperty("settingsItem", QVariant::fromValue<QObject*>(&row));
        // This sets the visual parent only. The unique_ptr still owns the view and, being declared
        // later, deletes it before the scene and the engine.
        view->setParentItem(scene.root());
        component.completeCreate();
        view->setWidth(400);
        auto* box = view->findChild<QQuickItem*>(QStringLiteral("callForwardingActive"));
        QVERIFY(box);

        bool clicked = false;
        // QTRY_VERIFY evaluates its expression repeatedly. The flag stops the retries after the
        // first click that lands; a second click would switch the box back and make another
        // request.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(box)));
        QCOMPARE(requestCount("callSettings2.setActive"), 1);
        // There is no ManualTime in this test, so the answer arrives while the macro runs the
        // event loop.
        QTRY_VERIFY(kind->getObject()->getDone());
        QVERIFY(box->property("checked").toBool());
        QTRY_VERIFY(dropDown->isActive());
        // One click gives one write. The server's confirmation of the same state must not appear
        // as a second entry.
        QCOMPARE(row.written, QList<bool>{true});

        TestSupport::simSession().changeService(2, {{"active", false}});
        QCOMPARE(box->property("checked").toBool(), false);
        // The view hands the reported state to the row as false. The row already has that state
        // from its service object, so the request count below stays at 1.
        QCOMPARE(row.written, (QList<bool>{true, false}));
        QCOMPARE(requestCount("callSettings2.setActive"), 1);
        QTRY_VERIFY(!dropDown->isActive());

        // A fetch that finds the state unchanged hands nothing back.
        const int fetches = requestCount("callSettings2.fetch");
        kind->getObject()->fetch();
        QCOMPARE(requestCount("callSettings2.fetch"), fetches + 1);
        QTRY_VERIFY(kind->getObject()->getDone());
        QCOMPARE(row.written, (QList<bool>{true, false}));
        QCOMPARE(requestCount("callSettings2.setActive"), 1);
    }

    // Withdrawn services take their rows; the last forwarding kind takes the drop-down.
    void unassignedServicesLeave()
    {
        IncomingCallsPage page(app, {{KCallService3, true}},
                               {{1, {{"active", false}}}, {2, {{"number", "1"}}}, {4, {{"number", "2"}}}});
        page.show(true);
        // QPointers turn null when the rows are deleted, which is how the test sees them leave.
        // Plain pointers would dangle.
        QPointer<SettingsItem> dnd = page.item(Id::DoNotDisturb);
        QPointer<SettingsItem> dropDown = page.item(Id::CallForwarding);
        QVERIFY(dnd && dropDown);
        TestSupport::simSession().unassignService(1);
        // The row does not have to vanish within the call itself; the macro runs the event loop
        // until it has.
        QTRY_VERIFY(!dnd);
        QCOMPARE(page.descriptions(), QStringList{"Call Forwarding"});
        TestSupport::simSession().unassignService(2);
        // With one of two kinds withdrawn the drop-down stays and keeps the other as its single
        // child. It goes only after type 4 is withdrawn too.
        QTRY_COMPARE(dropDown->getChildItemsCount(), 1);
        TestSupport::simSession().unassignService(4);
        QTRY_VERIFY(!dropDown);
        QCOMPARE(page.descriptions(), QStringList());
    }

    // An edited number is handed over twice, one request; without the service it is empty.
    void remoteOfficeNumber()
    {
        TestSupport::ManualTime time;
        IncomingCallsPage page(app, {}, {{6, {{"active", true}, {"number", "+1 555 0106"}}}});
        SettingsItem* number = page.item(Id::RemoteOfficeNumber);
        QVERIFY(number);
        QCOMPARE(number->getValue(), QStringLiteral("+1 555 0106"));
        number->setValue(QStringLiteral("+1 555 0111"));
        const QList<QVariantMap> sets = TestSupport::requestsNamed("callSettings6.setRemoteOfficeNumber");
        QCOMPARE(sets.size(), 1);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(number->getValue(), QStringLiteral("+1 555 0111"));
        // Checked again after the answer: taking over the confirmed number must not send it a
        // second time.
        QCOMPARE(requestCount("callSettings6.setRemoteOfficeNumber"), 1);

        QPointer<SettingsItem> office = page.item(Id::RemoteOffice);
        TestSupport::simSession().unassignService(6);
        // Read straight after the withdrawal, before the event loop runs again, because the number
        // is a child of the row that the next line waits to see deleted.
        QCOMPARE(number->getValue(), QString());
        QTRY_VERIFY(!office);
    }

    void webpop_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("errorText");
        const QString invalid =
            QStringLiteral("The URL entered is not a valid URL.\nPlease verify the URL with your service provider");
        QTest::newRow("https") << true << "" << "https://a.example/x" << "https://a.example/x" << "";
        // The spaces at both ends are gone in the stored value, and the URL is judged without
        // them, so no error is expected.
        QTest::newRow("padded") << true << "" << " https://a.example/x " << "https://a.example/x" << "";
        QTest::newRow("no host") << true << "" << "http:///x" << "http:///x" << invalid;
        // Begins with an invalid URL so that there is an error to clear. Writing an empty text
        // must store an empty value and remove the mark.
        QTest::newRow("empty clears") << true << "http:///x" << "" << "" << "";
    }
    // Stored trimmed whether valid or not; an invalid URL is marked under the switch.
    void webpop()
    {
        QFETCH(bool, editable);
        QFETCH(QString, before);
        QFETCH(QString, url);
        QFETCH(QString, stored);
        QFETCH(QString, errorText);
        IncomingCallsPage page(app, {{KWebPopUrl, true}, {KWebPopUrlEditable, editable}}, {});
        // Needs the session, so it comes after the page, and for the same reason it is destroyed
        // before it.
        TestSupport::UserSettingGuard setting(page.session(), Zelq::Setting::UserKey::WebPopUrl);
        // Stored after the rows were built. The field must show it all the same, so the row has to
        // follow the setting and not keep the value from its creation.
        setting.set(QStringLiteral("https://old.example"));
        SettingsItem* field = page.item(Id::WebpopURL);
        SettingsItem* webSwitch = page.item(Id::WebpopSwitch);
        QVERIFY(field && webSwitch);
        QVERIFY(field->isEnabled());
        QCOMPARE(field->getValue(), QStringLiteral("https://old.example"));
        if (!before.isEmpty())
            field->setValue(before);
        field->setValue(url);
        // Reads the setting from the session's own data and not through the field, which proves
        // that the value was really stored.
        const Zelq::Setting::Settings store(0, page.session()->userLocalData());
        QCOMPARE(store.value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey::WebPopUrl)).toString(), stored);
        QCOMPARE(webSwitch->getErrorText(), errorText);
    }

    // Without 497 the field is disabled and empty, whatever is stored.
    void webpopNotEditable()
    {
        IncomingCallsPage page(app, {{KWebPopUrl, true}, {KWebPopUrlEditable, false}}, {});
        TestSupport::UserSettingGuard setting(page.session(), Zelq::Setting::UserKey::WebPopUrl);
        setting.set(QStringLiteral("https://old.example"));
        SettingsItem* field = page.item(Id::WebpopURL);
        QVERIFY(field);
        // Here the field must not even reveal the stored URL, unlike in webpop(), where the same
        // setting with an editable field is shown.
        QVERIFY(!field->isEnabled());
        QCOMPARE(field->getValue(), QString());
    }

    void offline_data()
    {
        QTest::addColumn<bool>("builtOffline");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("reconnecting");
        QTest::addColumn<bool>("enabled");
        const int connected = Zelq::Sessions::SubSession::Connected;
        const int down = Zelq::Sessions::SubSession::None;
        QTest::newRow("online") << false << connected << false << true;
        QTest::newRow("built offline") << true << down << false << false;
        QTest::newRow("going offline") << false << down << false << false;
        // The sub-session itself is connected here, yet the rows are expected to be disabled: a
        // reconnecting session counts as offline.
        QTest::newRow("reconnecting") << false << connected << true << false;
        // Built while down and then connected, so rows that start disabled must become enabled
        // without a rebuild.
        QTest::newRow("built offline, back") << true << connected << false << true;
    }
    // Service rows follow the services sub-session; showing the page reads only while online;
    // the web pop rows stay usable.
    void offline()
    {
        QFETCH(bool, builtOffline);
        QFETCH(int, state);
        QFETCH(bool, reconnecting);
        QFETCH(bool, enabled);
        TestSupport::ManualTime time;
        IncomingCallsPage page(app, {{KCallService3, true}, {KWebPopUrl, true}, {KWebPopUrlEditable, true}},
                               allServices());
        if (builtOffline) {
            // The state has to be down before the pages are built again, as the fixture has
            // already built them once while online.
            TestSupport::simSession().setSubSessionState(kServicesSubSession, Zelq::Sessions::SubSession::None);
            page.model()->initializePages(SettingsConfig(page.session()));
        }
        TestSupport::simSession().setSubSessionState(kServicesSubSession, state);
        // Stays in force to the end of the function, so it covers both the enabled checks and the
        // reads made by showing the page.
        const TestSupport::SimReconnectingGuard reconnection(reconnecting);
        // Items are looked up here and not earlier, because the rebuild above replaces the rows.
        for (Id::Value id : {Id::DoNotDisturb, Id::AnonymousCallRejection, Id::CallWaiting, Id::RemoteOffice,
                             Id::CallForwarding})
            QVERIFY2(page.item(id) && page.item(id)->isEnabled() == enabled, qPrintable(QString::number(id)));
        QVERIFY(page.item(Id::WebpopSwitch)->isEnabled());
        QVERIFY(page.item(Id::WebpopURL)->isEnabled());

        simService()->clearRequests();
        page.show(true);
        const int fetches = enabled ? 1 : 0;
        // One read per assigned service when online and none when offline. Counting each type
        // separately catches a service that is read twice as well as one that is skipped.
        for (int type : {1, 11, 10, 6, 2, 3, 5, 4})
            QCOMPARE(requestCount(QStringLiteral("callSettings%1.fetch").arg(type)), fetches);
        TestSupport::simCompletions().completeAll();
    }

    // On the real window: the page lists the services; a toggle is busy until answered and the
    // state survives showing another page and this one again.
    void mainWindowToggle()
    {
        IncomingCallsPage page(app, {{KCallService3, true}, {KWebPopUrl, true}}, allServices());
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::IncomingCalls);
        QVERIFY(root);
        bool clicked = false;
        QQuickItem* dndSwitch = nullptr;
        // The control is created by QML and may not exist at once, so it is looked up until it
        // does.
        QTRY_VERIFY((dndSwitch = TestSupport::settingsRowControl(root, Id::DoNotDisturb)) != nullptr);
        QVERIFY(TestSupport::findItemByText(root, "Do Not Disturb"));
        for (const char* text : {"Anonymous Call Rejection", "Call Waiting", "Remote Office", "More Information"})
            QVERIFY2(TestSupport::findItemByText(root, text), text);
        TestSupport::simCompletions().completeAll();
        SettingsItem* dnd = page.item(Id::DoNotDisturb);
        QVERIFY(dnd);
        QTRY_VERIFY(!dnd->isWaiting());
        simService()->clearRequests();

        // Records the busy state as it happens. The answer comes by itself here, so a plain
        // isWaiting() after the click could be too late to see it.
        QSignalSpy waiting(dnd, &SettingsItem::waitingChanged);
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(dndSwitch)));
        QCOMPARE(requestCount("callSettings1.setActive"), 1);
        QVERIFY(!waiting.isEmpty());
        QCOMPARE(waiting.first().at(0).toBool(), true);
        QTRY_VERIFY(!dnd->isWaiting());
        QVERIFY(dnd->isOn());

        page.show(false);
        page.show(true);
        TestSupport::simCompletions().completeAll();
        QTRY_VERIFY(!dnd->isWaiting());
        // The control is looked up again because returning to the page may have created a new one.
        // Waiting for its checked state gives the view time to follow the model.
        QTRY_VERIFY((dndSwitch = TestSupport::settingsRowControl(root, Id::DoNotDisturb)) != nullptr
                    && dndSwitch->property("checked").toBool());
        // Leaves the settings view while the model and the session still exist; the fixture ends
        // both its page and its session right after this.
        main->showContactList();
    }

    // On the real window: Do Not Disturb turned on, then sign-out and sign-in; the account keeps
    // it and the page of the next session shows it on.
    void doNotDisturbKeptAcrossSignIn()
    {
        // Declared before both sessions so that it outlives them and covers the whole sign-out and
        // sign-in.
        TestSupport::AccountSectionGuard kept({QStringLiteral("callServices")});
        // Spelled out in full because the second sign-in does not go through the fixture, which
        // would have filled in the absent keys. Both sessions thus run with the same
        // configuration.
        const ConfigValues config{{KCallService3, false}, {KCallService5, false}, {KCallService6, false},
                                  {KWebPopUrl, false},    {KWebPopUrlEditable, false}, {KCallSettings, true}};
        {
            IncomingCallsPage page(app, config, allServices());
            QML::MainWindow* main = app->mainWindow();
            QVERIFY(main);
            QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::IncomingCalls);
            QVERIFY(root);
            TestSupport::simCompletions().completeAll();
            SettingsItem* dnd = page.item(Id::DoNotDisturb);
            QVERIFY(dnd);
            QTRY_VERIFY(!dnd->isWaiting());
            QQuickItem* dndSwitch = nullptr;
            QTRY_VERIFY((dndSwitch = TestSupport::settingsRowControl(root, Id::DoNotDisturb)) != nullptr);
            QVERIFY(!dndSwitch->property("checked").toBool());
            simService()->clearRequests();

            QVERIFY(TestSupport::clickItem(dndSwitch));
            QCOMPARE(requestCount("callSettings1.setActive"), 1);
            QTRY_VERIFY(!dnd->isWaiting());
            QVERIFY(dnd->isOn());
            main->showContactList();
        }
        // Leaving the scope destroyed the fixture and its session. Without this check the second
        // part could pass on the state of a session that never ended.
        QVERIFY(!app->getCurrentSession());
        // Follows the server's own record: service "1" under callServices. With no session left,
        // the value can only come from the account.
        QCOMPARE(simService()->snapshot().value("callServices").toMap().value("1").toMap().value("active"),
                 QVariant(true));

        // Signed in again: the services are those the account holds.
        TestSupport::AppCallSession again(app, config);
        QVERIFY(again.session());
        Zelq::Services::CallSettingsHandler* handler = again.session()->getCallSettingsHandler();
        QVERIFY(handler);
        // The handler has to be ready before the pages are built from the session, since the rows
        // depend on the services it holds.
        QTRY_VERIFY(handler->isReady());
        SettingsModel* model = app->getSettingsModel();
        model->initializePages(SettingsConfig(again.session()));
        // The main window of this session.
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::IncomingCalls);
        QVERIFY(root);
        TestSupport::simCompletions().completeAll();
        QQuickItem* dndSwitch = nullptr;
        QTRY_VERIFY((dndSwitch = TestSupport::settingsRowControl(root, Id::DoNotDisturb)) != nullptr
                    && dndSwitch->property("checked").toBool());
        // Checked once more after the page was shown, so that neither sign-in nor opening the page
        // has switched the service off.
        QCOMPARE(simService()->snapshot().value("callServices").toMap().value("1").toMap().value("active"),
                 QVariant(true));
        // Done by hand, as there is no fixture in this part to deactivate the page before the
        // session ends.
        model->activatePage(SettingsPageType::Invalid);
        main->showContactList();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestIncomingCallsPage, ZULKApplication, Initialized)
#include "tst_incoming_calls_page.moc"
