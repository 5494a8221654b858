#include "libqml/components/main_window.h"

#include "Models/recent_numbers_model.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/presence_helper.h"
#include "libqml/components/blf_window.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <log_capture.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <user_setting_guard.h>
#include <visual_items.h>
#include <x11_geometry.h>

using TestSupport::MainWindowFixture;
using TestSupport::simService;
using Config = QMap<int, QVariant>;
using TestSupport::UserSettingGuard;

namespace {
const int kTeamTelephony = 190;
const int kSearchSources = 227;
const int kEnterpriseDirectory = 188;
const int kRecentSearches = 84;
const int kAudioCalls = 125;
const int kPickup = 192;

QML::BlfWindow* blfOf(QML::MainWindow* window)
{
    return qobject_cast<QML::BlfWindow*>(window->getBlfWindow());
}

// Shows the main window with that geometry. Its frame is what the platform puts around it:
// nothing on a display without a window manager, a thin border offscreen.
bool showAt(QML::MainWindow* window, const QRect& geometry)
{
    window->setGeometry(geometry);
    window->show();
    return QTest::qWaitForWindowExposed(window) && window->geometry() == geometry;
}

// A main window with the busy-lamp service on and its window to be shown, shown 40 below the
// top of the screen's usable area and 10 from its left (or right) edge.
class ShownWithBlf
{
public:
    // withView: the main window loads its view first, as the application shows it.
    explicit ShownWithBlf(bool nearRightEdge = false, const Config& configuration = {}, bool withView = false)
        : m_Fixture(withTeamTelephony(configuration))
    {
        m_ShowTeam.set(true);
        window = m_Fixture.make();
        m_ViewLoaded = !withView || window->activate();
        const QRect area = window->screen()->availableGeometry();
        const QSize size = window->minimumSize().expandedTo(QSize(300, 500));
        m_Geometry = QRect(nearRightEdge ? QPoint(area.right() - size.width() - 10, area.top() + 40)
                                         : QPoint(area.left() + 10, area.top() + 40),
                           size);
    }
    // Where the main window shows, instead of the default place.
    void placeAt(const QRect& geometry) { m_Geometry = geometry; }
    // Shows the main window, takes its frame and makes the busy-lamp window.
    bool show()
    {
        if (!m_ViewLoaded || !showAt(window, m_Geometry))
            return false;
        frame = window->frameGeometry();
        window->createBlfWindow(true);
        blf = blfOf(window);
        return blf;
    }
    QPoint besideRight(const QRect& mainFrame) const { return {mainFrame.right() + 1, mainFrame.top()}; }

    QML::MainWindow* window = nullptr;
    QRect frame;
    QML::BlfWindow* blf = nullptr;

private:
    static Config withTeamTelephony(Config configuration)
    {
        configuration.insert(kTeamTelephony, true);
        return configuration;
    }

    QRect m_Geometry;
    bool m_ViewLoaded = false;
    MainWindowFixture m_Fixture;
    UserSettingGuard m_ShowTeam{m_Fixture.session(), 21};
};

// The one Answer button the busy-lamp window shows; null with none or several.
QQuickItem* shownAnswerButton(QML::BlfWindow* blf)
{
    QList<QQuickItem*> shown;
    for (QQuickItem* button : TestSupport::itemsNamed(blf->contentItem(), QStringLiteral("answerButton")))
        if (button->isVisible())
            shown << button;
    return shown.size() == 1 ? shown.first() : nullptr;
}

// The state text of the busy-lamp row of that name.
QString lineStateText(QML::BlfWindow* blf, const QString& name)
{
    for (QQuickItem* row : TestSupport::itemsNamed(blf->contentItem(), QStringLiteral("blfRow"))) {
        QQuickItem* shownName = TestSupport::findVisualItem(row, QStringLiteral("name"));
        if (shownName && shownName->property("text").toString() == name)
            if (QQuickItem* state = TestSupport::findVisualItem(row, QStringLiteral("state")))
                return state->property("text").toString();
    }
    return QString();
}

// The people part's record of the monitored line of that JID.
QVariantMap blfLine(const QString& jid)
{
    return simService()->snapshot()[QStringLiteral("parts")].toMap()[QStringLiteral("people")].toMap()
        [QStringLiteral("blfLines")].toMap()[jid.toLower()].toMap();
}

Utils::Menu::MenuItem* itemNamed(Utils::Menu::MenuModel* model, const QString& text)
{
    for (Utils::Menu::MenuItem* item : model->getItems())
        if (item && item->getText() == text)
            return item;
    return nullptr;
}
} // namespace

class TestMainWindowPresence : public QObject
{
    Q_OBJECT

private slots:

    // One busy-lamp window per main window, only with team telephony configured and the
    // controller available; its view loads without a warning.
    void blfWindowIsMadeOnce_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("made");
        QTest::newRow("configured, available") << true << true << true;
        QTest::newRow("configured, not available") << true << false << false;
        QTest::newRow("not configured, available") << false << true << false;
    }
    void blfWindowIsMadeOnce()
    {
        QFETCH(bool, configured);
        QFETCH(bool, available);
        QFETCH(bool, made);
        MainWindowFixture fixture({{kTeamTelephony, configured}});
        QML::MainWindow* window = fixture.make();
        TestSupport::QtWarningCollector warnings;
        window->createBlfWindow(available);
        QCOMPARE(bool(blfOf(window)), made);
        QCOMPARE(warnings.lines(), QStringList());
        if (!made)
            return;
        QVERIFY(blfOf(window)->getRootObject());
        QPointer<QML::BlfWindow> first = blfOf(window);
        window->createBlfWindow(true);
        QCOMPARE(blfOf(window), first.data());
        fixture.destroy();
        QVERIFY(!first);
    }

    // Beside the main window's frame: right of it, or left when the right side would leave
    // the screen.
    void blfWindowIsPlacedBeside_data()
    {
        QTest::addColumn<bool>("nearRightEdge");
        QTest::newRow("room on the right") << false;
        QTest::newRow("near the right edge") << true;
    }
    void blfWindowIsPlacedBeside()
    {
        QFETCH(bool, nearRightEdge);
        ShownWithBlf shown(nearRightEdge);
        QVERIFY(shown.show());
        QML::BlfWindow* blf = shown.blf;
        const QRect frame = shown.frame;
        QVERIFY(blf->isVisible());
        const int width = blf->frameGeometry().width();
        QVERIFY(width > 0);
        const QPoint expected(nearRightEdge ? frame.left() - width : frame.right() + 1, frame.top());
        QTRY_COMPARE(blf->frameGeometry().topLeft(), expected);
    }

    // The busy-lamp window stays where it was placed when the user moves, widens or narrows
    // the main window: only the Team Telephony command and changed preferences place it again.
    void blfWindowStaysWhereItWasPlaced_data()
    {
        QTest::addColumn<int>("startWidth");
        QTest::addColumn<bool>("againstRightEdge");
        QTest::addColumn<QPoint>("moveBy");
        QTest::addColumn<int>("widenBy");
        QTest::newRow("widened") << 360 << false << QPoint() << 60;
        // Beside it there would be no room left on the right.
        QTest::newRow("widened against the screen's right edge") << 360 << true << QPoint() << 60;
        QTest::newRow("narrowed") << 440 << false << QPoint() << -80;
        QTest::newRow("moved") << 400 << false << QPoint(60, 30) << 0;
    }
    void blfWindowStaysWhereItWasPlaced()
    {
        QFETCH(int, startWidth);
        QFETCH(bool, againstRightEdge);
        QFETCH(QPoint, moveBy);
        QFETCH(int, widenBy);
        if (!TestSupport::onX11())
            QSKIP("the user's move or resize comes from the X server");
        TestSupport::QtWarningCollector warnings;
        ShownWithBlf shown(false, {}, true);
        QML::MainWindow* window = shown.window;
        const QRect area = window->screen()->availableGeometry();
        // The panel is as wide as its list; against the edge it just fits right of the window.
        const int panelWidth = 320;
        const int left = againstRightEdge ? area.right() + 1 - panelWidth - startWidth - 20 : area.left() + 10;
        shown.placeAt(QRect(left, area.top() + 40, startWidth, qMax(window->minimumHeight(), 500)));
        QVERIFY(shown.show());
        QML::BlfWindow* blf = shown.blf;
        QVERIFY(QTest::qWaitForWindowExposed(blf));
        QTRY_COMPARE(TestSupport::x11Geometry(blf).topLeft(), shown.besideRight(shown.frame));
        QCOMPARE(TestSupport::x11Geometry(blf).width(), panelWidth);
        const QRect placed = TestSupport::x11Geometry(blf);

        const QRect changed = window->geometry().translated(moveBy).adjusted(0, 0, widenBy, 0);
        QVERIFY(TestSupport::x11MoveResize(window, changed));
        QTRY_COMPARE(window->geometry(), changed);
        QCOMPARE(TestSupport::x11Geometry(window), changed);
        QCOMPARE(TestSupport::x11Geometry(blf), placed);
        QCOMPARE(blf->geometry(), placed);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Answer on a ringing line picks up its call: the service hands that call's caller to
    // the user and the line stops ringing; the user's call row names the caller.
    void answerPicksUpTheRingingLine_data()
    {
        QTest::addColumn<QString>("reportedCaller");
        QTest::addColumn<QString>("caller");
        // The account lists Sven's line (2005) ringing for Dorian Rosmarch.
        QTest::newRow("ringing as the account lists it") << QString() << "Dorian Rosmarch";
        QTest::newRow("ringing as the server reports it") << "Walter Quill" << "Walter Quill";
    }
    void answerPicksUpTheRingingLine()
    {
        QFETCH(QString, reportedCaller);
        QFETCH(QString, caller);
        const QString line = QStringLiteral("sven.jorvane@kestrov.invalid");
        TestSupport::QtWarningCollector warnings;
        ShownWithBlf shown(false, Config{{kAudioCalls, true}, {kPickup, true}}, true);
        QVERIFY(shown.show());
        QML::BlfWindow* blf = shown.blf;
        if (!reportedCaller.isEmpty())
            simService()->setBlfState(line, 3, reportedCaller);
        QVERIFY(QTest::qWaitForWindowExposed(blf));
        QQuickItem* answer = nullptr;
        QTRY_VERIFY((answer = shownAnswerButton(blf)) && TestSupport::settledInPlace(answer));
        simService()->clearRequests();

        QTest::mouseClick(blf, Qt::LeftButton, Qt::NoModifier, TestSupport::centreOf(answer));

        QTRY_COMPARE(blfLine(line).value(QStringLiteral("state")).toInt(), 2);
        const QString id = simService()->snapshot()[QStringLiteral("parts")].toMap()[QStringLiteral("calls")]
                               .toMap()[QStringLiteral("lastCallId")].toString();
        const QVariantMap call = TestSupport::serverCall(id);
        QCOMPARE(call.value(QStringLiteral("pickedUpFrom")).toString(), line);
        QCOMPARE(call.value(QStringLiteral("remote")).toString(), caller);
        QVERIFY(call.value(QStringLiteral("answered")).toBool());
        QQuickItem* name = nullptr;
        QTRY_VERIFY((name = TestSupport::findVisualItem(qobject_cast<QQuickItem*>(shown.window->getRootObject()),
                                                         QStringLiteral("activeCommunicationName")))
                    && name->isVisible());
        QTRY_COMPARE(name->property("text").toString(), caller);
        QTRY_COMPARE(lineStateText(blf, QStringLiteral("Sven Jorvane")), QStringLiteral("Available"));
        QVERIFY(!shownAnswerButton(blf));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // While the main window is minimised the busy-lamp window stays; once restored the
    // Team Telephony command places it beside the main window again.
    void blfWindowStaysWhileMinimised()
    {
        ShownWithBlf shown;
        QVERIFY(shown.show());
        QML::MainWindow* window = shown.window;
        QML::BlfWindow* blf = shown.blf;
        const QRect first = shown.frame;
        const QPoint besideFirst = shown.besideRight(first);
        QTRY_COMPARE(blf->frameGeometry().topLeft(), besideFirst);

        window->showMinimized();
        const QRect secondGeometry = window->geometry().translated(0, 30);
        const QRect second = first.translated(0, 30);
        window->setGeometry(secondGeometry);
        window->showBlfWindow();
        QCOMPARE(blf->frameGeometry().topLeft(), besideFirst);

        window->showNormal();
        window->setGeometry(secondGeometry);
        window->showBlfWindow();
        QTRY_COMPARE(blf->frameGeometry().topLeft(), shown.besideRight(second));
    }

    // Changed preferences place the busy-lamp window beside the main window again.
    void preferencesPlaceTheBlfWindowAgain()
    {
        ShownWithBlf shown;
        QVERIFY(shown.show());
        QML::MainWindow* window = shown.window;
        const QRect first = shown.frame;
        QTRY_COMPARE(shown.blf->frameGeometry().topLeft(), shown.besideRight(first));

        const QRect second = first.translated(0, 30);
        window->setGeometry(window->geometry().translated(0, 30));
        QTRY_COMPARE(window->frameGeometry(), second);
        window->preferencesChanged();
        QTRY_COMPARE(shown.blf->frameGeometry().topLeft(), shown.besideRight(second));
    }

    // The show item stores the show setting and shows the window; without a window it only logs.
    void showBlfWindowStoresTheSetting()
    {
        MainWindowFixture fixture({{kTeamTelephony, true}});
        UserSettingGuard showTeam(fixture.session(), 21);
        showTeam.set(false);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showAt(window, QRect(QPoint(20, 40), window->minimumSize().expandedTo(QSize(300, 500)))));
        window->createBlfWindow(true);
        QML::BlfWindow* blf = blfOf(window);
        QVERIFY(blf);
        QVERIFY(!blf->isVisible());
        window->showBlfWindow();
        QCOMPARE(showTeam.value().toBool(), true);
        QVERIFY(blf->isVisible());
    }
    void showBlfWindowWithoutWindowLogs()
    {
        MainWindowFixture fixture({{kTeamTelephony, false}});
        UserSettingGuard showTeam(fixture.session(), 21);
        showTeam.set(false);
        QML::MainWindow* window = fixture.make();
        window->createBlfWindow(true);
        TestSupport::LogCapture log;
        window->showBlfWindow();
        QCOMPARE(log.count(QStringLiteral("condition: ( m_BlfWindow ) failed")), 1);
        QCOMPARE(showTeam.value().toBool(), false);
    }

    // A sort order change re-sorts the busy-lamp window.
    void sortOrderReachesBlfWindow()
    {
        MainWindowFixture fixture({{kTeamTelephony, true}});
        QML::MainWindow* window = fixture.make();
        window->createBlfWindow(true);
        QVERIFY(blfOf(window));
        window->contactSortByNameChanged(Zelq::Models::Helper::FirstName);
        QCOMPARE(blfOf(window)->primarySortField(), Zelq::Models::Helper::FirstName);
        window->contactSortByNameChanged(Zelq::Models::Helper::LastName);
        QCOMPARE(blfOf(window)->primarySortField(), Zelq::Models::Helper::LastName);
    }

    // The advanced presence dialog: the recent numbers are made once and follow the helper's
    // transfer number; the dialog flag is raised.
    void advancedPresenceDialogMakesRecentNumbersOnce()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        Utils::PresenceHelper* presence = fixture.factory()->getPresenceHelper();
        QVERIFY(presence);
        QSignalSpy models(window, &QML::MainWindow::recentNumbersModelChanged);
        QSignalSpy dialog(window, &QML::MainWindow::showVidizaPresenceDialogChanged);
        window->onOpenAdvancedPresenceDialog();
        QAbstractItemModel* recent = window->getRecentNumbersModel();
        QVERIFY(recent);
        window->onOpenAdvancedPresenceDialog();
        QCOMPARE(window->getRecentNumbersModel(), recent);
        QCOMPARE(models.count(), 1);
        QCOMPARE(dialog.count(), 1);
        QCOMPARE(dialog.at(0).at(0).toBool(), true);
        QVERIFY(window->isShowVidizaPresenceDialog());

        emit presence->ownPresenceTransferNumberChanged(QStringLiteral("+15550100"));
        QCOMPARE(recent->rowCount(), 3);
        QCOMPARE(recent->index(1, 0).data().toString(), QStringLiteral("+15550100"));
    }

    // The recent numbers go with the window, which stores them for the user.
    void recentNumbersStoredWithWindow()
    {
        MainWindowFixture fixture;
        TestSupport::UserSettingGuard stored(fixture.session(), 83);
        stored.clear();
        QML::MainWindow* window = fixture.make();
        window->onOpenAdvancedPresenceDialog();
        auto* recent = qobject_cast<Models::RecentNumbersModel*>(window->getRecentNumbersModel());
        QVERIFY(recent);
        recent->addNumber(QStringLiteral("Ines Owen"), QStringLiteral("5550101"), Zelq::Contacts::Properties::WorkPhone);
        fixture.destroy();
        QVERIFY(stored.value().toString().contains(QLatin1String("{\"name\":\"Ines Owen\",\"number\":\"5550101\",\"type\":1}")));
    }

    // The recent numbers: most recent first, at most five; a listed own number changes nothing.
    void recentNumbersKeepTheLatestFive()
    {
        Models::RecentNumbersModel model(nullptr, nullptr, {}, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QStringList numbers = {"101", "102", "103", "104", "105", "106"};
        for (const QString& number : numbers)
            model.addOwnPresenceTransferNumber(number);
        model.addOwnPresenceTransferNumber(QString());
        model.addOwnPresenceTransferNumber(QStringLiteral("104"));
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, 0).data().toString();
        QCOMPARE(shown, QStringList({"Do Not Transfer", "106", "105", "104", "103", "102", "Add a Number..."}));
        QCOMPARE(model.index(1, 0).data(Qt::UserRole), QVariant());
    }

    // "Availability Rules" opens the presence-rules page, once however often rules are
    // announced; the queues action opens the queues page.
    void settingsPagesOfPresence()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        Utils::PresenceHelper* presence = fixture.factory()->getPresenceHelper();
        QVERIFY(presence);
        window->presenceRulesEnabled();
        window->presenceRulesEnabled();
        Utils::Menu::MenuItem* rules = itemNamed(presence->getMenuRootItem()->getMenuModel(),
                                                 QStringLiteral("Availability Rules"));
        QVERIFY(rules);
        QSignalSpy pages(window, QOverload<int, int>::of(&QML::MainWindow::openSettingsPage));
        presence->onAvailabilityMenuItemTriggered(rules);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.at(0), QVariantList({5, 17}));
        window->openCallCenterQueuesSettings();
        QCOMPARE(pages.count(), 2);
        QCOMPARE(pages.at(1), QVariantList({5, 18}));
    }

    // The advanced presence search exists once the personal-assistant service reports in;
    // a second report only logs.
    void advancedPresenceSearchFollowsTheAssistant_data()
    {
        QTest::addColumn<bool>("assistant");
        QTest::newRow("assistant on") << true;
        QTest::newRow("assistant off") << false;
    }
    void advancedPresenceSearchFollowsTheAssistant()
    {
        QFETCH(bool, assistant);
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        Zelq::Controllers::ExecutiveHandler* executives = fixture.session()->getExecutiveHandler();
        QVERIFY(executives);
        TestSupport::simSession().setPersonalAssistantStatus(assistant);
        QSignalSpy received(executives, &Zelq::Controllers::ExecutiveHandler::personalAssistantStatusReceived);
        executives->fetchPersonalAssistantStatus();
        QVERIFY(received.wait());
        QCOMPARE(bool(window->getAdvPresenceSearchManager()), assistant);
        if (!assistant)
            return;
        QObject* search = window->getAdvPresenceSearchManager();
        TestSupport::LogCapture log;
        executives->fetchPersonalAssistantStatus();
        QVERIFY(received.wait());
        QCOMPARE(window->getAdvPresenceSearchManager(), search);
        QCOMPARE(log.count(QStringLiteral("m_AdvPresenceSearchManager ) failed")), 1);
    }

    // The session's busy-lamp holder reports its controller; its service follows
    // configuration value 190.
    void blfHolderReportsTheController_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("team telephony on") << true;
        QTest::newRow("team telephony off") << false;
    }
    void blfHolderReportsTheController()
    {
        QFETCH(bool, configured);
        MainWindowFixture fixture({{kTeamTelephony, configured}});
        Zelq::Sessions::Sip::Utils::BlfHolder* blf = fixture.session()->getBlf();
        QVERIFY(blf);
        QCOMPARE(blf->isServiceEnabled(), configured);
        QSignalSpy available(blf, &Zelq::Sessions::Sip::Utils::BlfHolder::blfControllerAvailable);
        QVERIFY(blf->isControllerAvailable() || available.wait());
        QVERIFY(blf->isControllerAvailable());
    }

    // Presence on demand follows the contacts the main search finds, also those found after
    // the feature was switched on.
    void presenceOnDemandFollowsSearchHits()
    {
        MainWindowFixture fixture({{kSearchSources, true}, {kEnterpriseDirectory, true}});
        // The window's search remembers the text when it goes.
        UserSettingGuard recentSearches(fixture.session(), kRecentSearches, [&fixture] { fixture.destroy(); });
        QML::MainWindow* window = fixture.make();
        Zelq::Presence::PresenceOnDemandHandler* handler = fixture.session()->presenceOnDemandHandler();
        QVERIFY(handler);
        auto* search = window->findChild<Utils::Search::SearchManager*>();
        QVERIFY(search);
        window->onPresenceOnDemandFeatureEnabled();
        window->onPresenceOnDemandFeatureEnabled();
        // Only the current page searches: the Contacts tab, as over the contact list.
        search->onActiveViewChanged(Models::LeftPaneButtonsModel::Contacts);
        search->setActive(true);
        search->setSearchText(QStringLiteral("Kestridge"));
        const QList<Utils::Search::Search*> searches = search->getContactsPageSearches();
        QVERIFY(!searches.isEmpty());
        const auto hitCount = [&searches] {
            int rows = 0;
            for (Utils::Search::Search* s : searches)
                rows += s->getResultsModel()->rowCount();
            return rows;
        };
        QTRY_VERIFY(hitCount() > 0);
        QStringList found;
        for (Utils::Search::Search* s : searches) {
            QAbstractItemModel* hits = s->getResultsModel();
            for (int row = 0; row < hits->rowCount(); ++row)
                if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(hits->index(row, 0).data(333).value<QObject*>()))
                    found << contact->getJid();
        }
        QVERIFY(!found.isEmpty());
        for (const QString& jid : found)
            QVERIFY2(handler->getPresence(jid), qPrintable(jid));
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowPresence)
#include "tst_main_window_presence.moc"
