#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/menu_handler.h"
#include "Utils/text_field_actions_handler.h"

#include <configured_session.h>
#include <sandboxed_sim.h>
#include <test_sandbox.h>

#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Providers::MenuActionId;
using Utils::MenuHandler;

namespace {
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");

// A text field as the text-field actions reach it: through its meta-object.
class FakeField : public QObject
{
    Q_OBJECT
public:
    int selectAllCalls = 0;
    Q_INVOKABLE void selectAll() { ++selectAllCalls; }
};
} // namespace

class TestMenuHandler : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::ConfiguredSession> m_Session;
    std::unique_ptr<Providers::MenuActionProvider> m_MenuActions;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<Zelq::Actions::ContactSourceComposite> m_Contacts;
    std::unique_ptr<MenuHandler> m_Handler;

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session->session(); }

private slots:
    void initTestCase()
    {
        m_Client = std::make_unique<TestSupport::SandboxedSim>();
    }
    void cleanupTestCase()
    {
        m_Client.reset();
    }
    void init()
    {
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(
            QMap<int, QVariant>{{Zelq::Configuration::KChatEnabled, true},
                                {Zelq::Configuration::KAudioCallsEnabled, true}});
        m_MenuActions.reset(Providers::MenuActionProvider::create(nullptr));
        m_Factory = std::make_unique<Providers::Factory>(session(), session()->contactsManager(), nullptr);
        m_Contacts = std::make_unique<Zelq::Actions::ContactSourceComposite>(session()->config());
        m_Handler = std::make_unique<MenuHandler>(session(), m_Factory.get(), m_MenuActions.get(),
                                                  session()->config(), nullptr, m_Contacts.get(),
                                                  nullptr, nullptr);
    }
    void cleanup()
    {
        m_Handler.reset();
        m_Contacts.reset();
        m_Factory.reset();
        m_MenuActions.reset();
        m_Session.reset();
    }

    void setActionCheckedMakesItCheckable()
    {
        QAction* onTop = m_MenuActions->getAction(MenuActionId::ActionAlwaysOnTop);
        QVERIFY(onTop);
        m_Handler->setActionChecked(MenuActionId::ActionAlwaysOnTop, true);
        QVERIFY(onTop->isCheckable());
        QVERIFY(onTop->isChecked());
        m_Handler->setActionChecked(MenuActionId::ActionAlwaysOnTop, false);
        QVERIFY(!onTop->isChecked());
    }

    // The contact menu offers the selection's actions, then the edit actions; a chosen
    // communication action comes back through commActionTriggered.
    void contactMenuOffersTheSelectionsActions()
    {
        Zelq::Contacts::IContact* peer = session()->contactsManager()->getContactByJid(kPeer).Ptr();
        QVERIFY(peer);
        m_Contacts->addSource(peer);
        QSignalSpy about(m_Handler.get(), &MenuHandler::aboutToOpenMenu);
        QMenu* opened = nullptr;
        QPoint openedAt(-1, -1);
        bool deleteOnClose = false;
        connect(m_Handler.get(), &MenuHandler::openMenu, this,
                [&](QMenu* menu, QPoint pos, bool del, Utils::Menu::MenuModel*) {
                    QCOMPARE(about.count(), 1);
                    opened = menu;
                    openedAt = pos;
                    deleteOnClose = del;
                });
        m_Handler->showPopupMenu();
        QVERIFY(opened);
        std::unique_ptr<QMenu> owned(opened);
        QCOMPARE(openedAt, QPoint());
        QVERIFY(deleteOnClose);

        const QList<QAction*> actions = opened->actions();
        QVERIFY(actions.size() >= 6);
        QVERIFY(actions.last()->text().remove(QLatin1Char('&')).contains(QStringLiteral("Select All")));
        QAction* chat = nullptr;
        for (QAction* action : actions)
            if (action->text().contains(QStringLiteral("Chat"), Qt::CaseInsensitive) && !chat)
                chat = action;
        QVERIFY2(chat, "no chat action in the contact menu");
        QSignalSpy comm(m_Handler.get(), &MenuHandler::commActionTriggered);
        chat->trigger();
        QCOMPARE(comm.count(), 1);
    }

    // The search field's menu holds only the text-field actions, and they act on the field
    // that has the focus.
    void searchFieldMenuOffersTheFieldsActions()
    {
        FakeField field;
        Utils::TextFieldActionsHandler* fields = m_Handler->getTextFieldActionsHandler();
        fields->setEnabled(true, &field);
        fields->setSelectedText(QStringLiteral("abc"));
        QSignalSpy about(m_Handler.get(), &MenuHandler::aboutToOpenMenu);
        QMenu* opened = nullptr;
        QPoint openedAt(-1, -1);
        bool deleteOnClose = false;
        connect(m_Handler.get(), &MenuHandler::openMenu, this,
                [&](QMenu* menu, QPoint pos, bool del, Utils::Menu::MenuModel* model) {
                    QCOMPARE(about.count(), 1);
                    QVERIFY(!model);
                    opened = menu;
                    openedAt = pos;
                    deleteOnClose = del;
                });
        m_Handler->openSearchFieldMenu();
        QVERIFY(opened);
        std::unique_ptr<QMenu> owned(opened);
        QCOMPARE(openedAt, QPoint());
        QVERIFY(deleteOnClose);

        QStringList texts;
        QAction* selectAll = nullptr;
        for (QAction* action : opened->actions()) {
            if (action->isSeparator())
                continue;
            texts << action->text().remove(QLatin1Char('&'));
            if (texts.last() == QStringLiteral("Select All"))
                selectAll = action;
        }
        QVERIFY2(texts.size() >= 3, qPrintable(texts.join(',')));
        QCOMPARE(texts.mid(0, 2), (QStringList{QStringLiteral("Cut"), QStringLiteral("Copy")}));
        QCOMPARE(texts.last(), QStringLiteral("Select All"));
        QVERIFY(selectAll);
        selectAll->trigger();
        QCOMPARE(field.selectAllCalls, 1);
        fields->setEnabled(false, &field);
    }

    // The session's contacts manager, held guarded: null once the session is gone, and null
    // for a handler made without a session.
    void contactsManagerIsTheSessions()
    {
        QPointer<Zelq::Contacts::Contacts> contacts = session()->contactsManager().Ptr();
        QVERIFY(contacts);
        MenuHandler handler(session(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(handler.getContactsManager().Ptr(), contacts.data());
        QCOMPARE(m_Handler->getContactsManager().Ptr(), contacts.data());

        cleanup();
        QVERIFY(contacts.isNull());
        QVERIFY(handler.getContactsManager().isNull());

        MenuHandler sessionless(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        QVERIFY(sessionless.getContactsManager().isNull());
    }

    // A signed-in window's menu bar takes the application's actions from the menu handler.
    void menuBarTakesTheHandlersActions()
    {
        Utils::MenuBarHandler bar(Utils::MenuBarLayout(Utils::MenuBar::WindowContext::ELoginWindow),
                                  m_Handler.get(), nullptr);
        bar.createActions();
        Utils::Menu::MenuItem* quitItem = bar.getMenuItem(Utils::MenuBar::ActionId::EQuit);
        QVERIFY(quitItem);
        QAction* quit = m_MenuActions->getAction(MenuActionId::ActionQuit);
        QVERIFY(quit);
        // Only the trigger is of interest here, not quitting.
        quit->disconnect();
        QSignalSpy triggered(quit, &QAction::triggered);
        quitItem->trigger();
        // Quitting starts on a later turn, never inside the menu's own signal.
        QCOMPARE(triggered.count(), 0);
        QTRY_COMPARE(triggered.count(), 1);
    }
};

QTEST_MAIN(TestMenuHandler)
#include "tst_menu_handler.moc"
