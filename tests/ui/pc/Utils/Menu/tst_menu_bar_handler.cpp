#include "Providers/factory.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/communication_session_ui_data.h"
#include "libqml/window/window.h"

#include <sandboxed_sim.h>
#include <sim_session.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::MenuBarHandler;
using Utils::MenuBarLayout;
using WindowContext = Utils::MenuBar::WindowContext;

namespace {

// A conversation state object with its menu actions, as a conversation's bar is given them.
class Fixture
{
public:
    explicit Fixture(const TestSupport::SignedIn& signedIn)
        : session(signedIn.session())
        , factory(session, session->contactsManager(), nullptr)
        , uiData(nullptr, &factory, session, nullptr, nullptr)
        , windowActions(session->contactsManager(), session->commsSessionController(), &uiData,
                        &uiData)
        , participantActions(session, nullptr, &uiData, &uiData)
    {
    }
    // Owned by the conversation state object.
    MenuBarHandler* makeBar(unsigned windowContext)
    {
        return new MenuBarHandler(new MenuBarLayout(windowContext), session, nullptr, &factory,
                                  &windowActions, &participantActions, nullptr, nullptr, &uiData);
    }

    Zelq::Sessions::SessionManagerBase* session;
    Providers::Factory factory;
    Utils::CommunicationSessionUiData uiData;
    Utils::Actions::CommunicationsWindowMenuActions windowActions;
    Utils::Actions::ParticipantMenuActions participantActions;
};

// The ids a built menu should hold for these layout entries, nested menus in brackets;
// run-time sections and included layouts are left for the store.
QStringList expectedIds(const QVector<Utils::MenuBarLayoutItem>& entries)
{
    QStringList ids;
    for (const Utils::MenuBarLayoutItem& entry : entries) {
        if (entry.getType() == Utils::MenuBar::ItemType::EActionGroup
            || entry.getType() == Utils::MenuBar::ItemType::ELayout)
            continue;
        ids << QString::number(unsigned(entry.getId()));
        if (entry.getType() == Utils::MenuBar::ItemType::EMenu)
            ids << "[" << expectedIds(entry.getSubItems()) << "]";
    }
    return ids;
}

QStringList builtIds(const Utils::Menu::MenuModel* model)
{
    QStringList ids;
    for (const Utils::Menu::MenuItem* item : model->getItems()) {
        ids << QString::number(item->getItemId());
        if (item->getLayoutItemType() == Utils::MenuBar::ItemType::EMenu)
            ids << "[" << (item->getMenuModel() ? builtIds(item->getMenuModel()) : QStringList()) << "]";
    }
    return ids;
}

} // namespace

class TestMenuBarHandler : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    void conversationBarFollowsItsWindow()
    {
        Fixture f(*m_SignedIn);
        MenuBarHandler* bar = f.makeBar(WindowContext::ECommsWindow);
        QCOMPARE(bar->parent(), &f.uiData);
        QCOMPARE(bar->getWindowContext(), int(WindowContext::ECommsWindow));
        QCOMPARE(bar->getUiData(), &f.uiData);
        QCOMPARE(bar->getWindowMenuActions(), &f.windowActions);
        QCOMPARE(bar->getParticipantMenuActions(), &f.participantActions);
        QVERIFY(!bar->getWindow());

        auto window = std::make_unique<QML::Window>();
        bar->setWindow(window.get());
        QCOMPARE(bar->getWindow(), window.get());
        // A window that goes leaves no dangling window behind.
        window.reset();
        QVERIFY(!bar->getWindow());
    }

    void createActions_data()
    {
        QTest::addColumn<bool>("withTarget");
        QTest::newRow("own model") << false;
        QTest::newRow("target model") << true;
    }
    void createActions()
    {
        QFETCH(bool, withTarget);
        Fixture f(*m_SignedIn);
        // The sign-in bar has entries to build.
        MenuBarHandler* bar = f.makeBar(WindowContext::ELoginWindow);
        const MenuBarLayout layout(WindowContext::ELoginWindow);
        QVERIFY(!layout.getSubItems().isEmpty());
        QSignalSpy replaced(bar, &MenuBarHandler::menuModelChanged);
        Utils::Menu::MenuModel target(nullptr, WindowContext::ELoginWindow);

        bar->createActions(withTarget ? &target : nullptr);

        Utils::Menu::MenuModel* built = withTarget ? &target : bar->getMenuModel();
        QVERIFY(built);
        QCOMPARE(built->getCount(), layout.getSubItems().size());
        QCOMPARE(built->getItemAt(0)->getText(), QStringLiteral("&File"));
        QCOMPARE(replaced.count(), withTarget ? 0 : 1);
        QCOMPARE(bar->getMenuModel() == nullptr, withTarget);
    }

    // Every window's bar is built from its layout tree, nested menus included.
    void barFollowsTheLayoutTree_data()
    {
        QTest::addColumn<int>("windowContext");
        QTest::newRow("sign-in") << int(WindowContext::ELoginWindow);
        QTest::newRow("main") << int(WindowContext::EMainWindow);
        QTest::newRow("conversation") << int(WindowContext::ECommsWindow);
        QTest::newRow("meeting conversation") << int(WindowContext::EOndCommsWindow);
    }
    void barFollowsTheLayoutTree()
    {
        QFETCH(int, windowContext);
        Fixture f(*m_SignedIn);
        MenuBarHandler* bar = f.makeBar(unsigned(windowContext));
        bar->createActions(nullptr);
        QVERIFY(bar->getMenuModel());
        const MenuBarLayout layout{unsigned(windowContext)};
        QCOMPARE(builtIds(bar->getMenuModel()), expectedIds(layout.getSubItems()));
        // Every window can quit from its bar.
        QVERIFY(bar->getMenuItem(Utils::MenuBar::ActionId::EQuit));
    }
};

QTEST_MAIN(TestMenuBarHandler)
#include "tst_menu_bar_handler.moc"
