#include "zulk_application.h"
#include <test_main.h>

#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_voter.h"
#include "libqml/components/login_window.h"
#include "register_types.h"
#include "libqml/window/window.h"

#include <Zelq/LoginHandler.h>
#include <event_drain.h>
#include <menu_bar_view.h>
#include <menu_trigger_watch.h>
#include <qt_warnings.h>

#include <QFile>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

using Zelq::LoginHandler;

// The QML menu bar: what it lists, what picking an entry does, and the keyboard path in and
// out of it, first over a hand-built model in a framed view, then on the sign-in window.
namespace {

const char* const kFramedView = R"(
import QtQuick 2.15
import Quorvane.Controls 2.0

Window {
    width: 300
    height: 300
    menuBar: bar
    Keys.forwardTo: [bar]
    MenuBar {
        id: bar
        objectName: "menuBar"
        width: parent.width
        menuModel: testMenu
    }
    TextInput {
        objectName: "field"
        y: 150
        width: 100
        height: 20
        focus: true
    }
}
)";

using Messages = TestSupport::QtWarnings;
using TestSupport::MenuTriggerWatch;
using Utils::MenuBar::WindowContext;

const unsigned kMainWindow = unsigned(WindowContext::EMainWindow);
const unsigned kCommsWindow = unsigned(WindowContext::ECommsWindow);

struct Entry
{
    QString text;
    QString shortcut;
    bool enabled;
    bool operator==(const Entry& other) const
    {
        return text == other.text && shortcut == other.shortcut && enabled == other.enabled;
    }
};

char* toString(const Entry& entry)
{
    return qstrdup(qPrintable(QStringLiteral("%1|%2|%3").arg(entry.text, entry.shortcut).arg(entry.enabled)));
}

QQuickItem* find(QQuickWindow* window, const QString& name)
{
    return TestSupport::findVisualItem(window->contentItem(), name);
}

// Clicked on the window that shows it: the bar's entries on the view's, a menu's entries on the
// menu's own popup window.
void click(QQuickItem* item)
{
    QTest::mouseClick(item->window(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

QObject* dropDown(QQuickWindow* window)
{
    return window->contentItem()->findChild<QObject*>(QStringLiteral("menuBarDropDown"));
}

QList<QQuickItem*> dropDownItems(QQuickWindow* window)
{
    return TestSupport::MenuBarView::items(dropDown(window));
}

// What the open drop-down shows: its visible entries, separators as "-".
QList<Entry> shownEntries(QQuickWindow* window)
{
    QList<Entry> entries;
    for (QQuickItem* item : dropDownItems(window)) {
        if (!item || !item->isVisible())
            continue;
        if (item->objectName() == QLatin1String("menuBarSeparator")) {
            entries << Entry{QStringLiteral("-"), QString(), false};
            continue;
        }
        auto* shortcut = item->findChild<QQuickItem*>(QStringLiteral("shortcutText"));
        entries << Entry{item->property("text").toString(),
                         shortcut ? shortcut->property("text").toString() : QString(), item->isEnabled()};
    }
    return entries;
}

QQuickItem* dropDownItem(QQuickWindow* window, const QString& text)
{
    for (QQuickItem* item : dropDownItems(window))
        if (item && item->property("text").toString() == text)
            return item;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(QList<Entry>)

class TestLoginMenuBar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Files;
    QML::Window* m_Window = nullptr;
    LoginHandler* m_Handler = nullptr;
    Utils::Menu::MenuModel* m_Model = nullptr;
    // File: Open (Ctrl+O), hidden Recent, separator, disabled Print, Save && Close;
    // a hidden Edit; View: Zoom.
    Utils::Menu::MenuItem* m_Open = nullptr;
    Utils::Menu::MenuItem* m_Print = nullptr;
    Utils::Menu::MenuItem* m_Save = nullptr;
    Utils::Menu::MenuItem* m_Zoom = nullptr;

    void buildModel()
    {
        m_Model = new Utils::Menu::MenuModel(nullptr, 0xFFFFFFFF);
        Utils::Menu::MenuItem* file = m_Model->addMenuItem(m_Model->createMenuItem("&File"));
        Utils::Menu::MenuModel* fileMenu = file->getCreateMenuModel(false);
        m_Open = fileMenu->addMenuItem(fileMenu->createMenuItem("&Open"));
        m_Open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
        fileMenu->addMenuItem(fileMenu->createMenuItem("Recent"))->getCreateVoter(this)->setVisible(false);
        fileMenu->addSeparator();
        m_Print = fileMenu->addMenuItem(fileMenu->createMenuItem("Print"));
        m_Print->getCreateVoter(this)->setEnabled(false);
        m_Save = fileMenu->addMenuItem(fileMenu->createMenuItem("Save && Close"));

        Utils::Menu::MenuItem* edit = m_Model->addMenuItem(m_Model->createMenuItem("&Edit"));
        edit->getCreateMenuModel(false)->addTextItem("Undo");
        edit->getCreateVoter(this)->setVisible(false);

        Utils::Menu::MenuItem* view = m_Model->addMenuItem(m_Model->createMenuItem("&View"));
        Utils::Menu::MenuModel* viewMenu = view->getCreateMenuModel(false);
        m_Zoom = viewMenu->addMenuItem(viewMenu->createMenuItem("Zoom"));
    }

    // Main window: File with an entry for this window only (Ctrl+1) and one for conversation
    // windows only (Ctrl+2); Conversation, a conversation's menu (its entries belong to the
    // conversation window) with Close (Ctrl+3); Calls, a menu for conversation windows only.
    Utils::Menu::MenuItem* m_MainOnly = nullptr;
    Utils::Menu::MenuItem* m_CommsOnly = nullptr;
    Utils::Menu::MenuItem* m_Close = nullptr;

    Utils::Menu::MenuItem* maskedItem(Utils::Menu::MenuModel* menu, const QString& text, unsigned visibility,
                                      const QString& shortcut)
    {
        const Utils::MenuBarLayoutItem layout(menu->getWindowContext(), Utils::MenuBar::ItemType::EMenuBarAction,
                                              1000 + menu->getCount(), Utils::KeyboardShortcuts::sNone, visibility);
        Utils::Menu::MenuItem* item = Utils::Menu::MenuItem::fromLayoutItem(layout, menu);
        item->setText(text);
        item->setShortcut(QKeySequence(shortcut));
        return menu->addMenuItem(item);
    }

    void buildMaskedModel()
    {
        m_Model = new Utils::Menu::MenuModel(nullptr, kMainWindow);
        Utils::Menu::MenuItem* file = m_Model->addMenuItem(m_Model->createMenuItem("&File"));
        Utils::Menu::MenuModel* fileMenu = file->getCreateMenuModel(false);
        m_MainOnly = maskedItem(fileMenu, "Main only", kMainWindow, "Ctrl+1");
        m_CommsOnly = maskedItem(fileMenu, "Conversations only", kCommsWindow, "Ctrl+2");

        Utils::Menu::MenuItem* conversation = m_Model->addMenuItem(m_Model->createMenuItem("&Conversation"));
        auto* conversationMenu = new Utils::Menu::MenuModel(conversation, kCommsWindow);
        conversation->setMenuModel(conversationMenu);
        m_Close = maskedItem(conversationMenu, "Close", kMainWindow | kCommsWindow, "Ctrl+3");

        const Utils::MenuBarLayoutItem callsLayout(kMainWindow, Utils::MenuBar::ItemType::EMenu,
                                                   Utils::MenuBar::MenuId::ECalls, Utils::KeyboardShortcuts::sNone,
                                                   kCommsWindow);
        Utils::Menu::MenuItem* calls = m_Model->addMenuItem(Utils::Menu::MenuItem::fromLayoutItem(callsLayout, m_Model));
        calls->setText("C&alls");
        calls->getMenuModel()->addMenuItem(calls->getMenuModel()->createMenuItem("Answer"));
    }

    // Go: Back, a Size sub-menu (Small checkable, Large, a Tiny sub-sub-menu with Dot) and a
    // hidden Empty sub-menu.
    Utils::Menu::MenuItem* m_Small = nullptr;
    Utils::Menu::MenuItem* m_Large = nullptr;
    Utils::Menu::MenuItem* m_Dot = nullptr;
    Utils::Menu::MenuItem* m_SizeMenu = nullptr;

    void buildNestedModel()
    {
        m_Model = new Utils::Menu::MenuModel(nullptr, 0xFFFFFFFF);
        Utils::Menu::MenuItem* go = m_Model->addMenuItem(m_Model->createMenuItem("&Go"));
        Utils::Menu::MenuModel* goMenu = go->getCreateMenuModel(false);
        goMenu->addMenuItem(goMenu->createMenuItem("Back"));
        m_SizeMenu = goMenu->addMenuItem(goMenu->createMenuItem("&Size"));
        Utils::Menu::MenuModel* sizeMenu = m_SizeMenu->getCreateMenuModel(false);
        m_Small = sizeMenu->addMenuItem(sizeMenu->createMenuItem("Small"));
        m_Small->setIsCheckable(true);
        m_Large = sizeMenu->addMenuItem(sizeMenu->createMenuItem("Large"));
        Utils::Menu::MenuItem* tiny = sizeMenu->addMenuItem(sizeMenu->createMenuItem("Tiny"));
        Utils::Menu::MenuModel* tinyMenu = tiny->getCreateMenuModel(false);
        m_Dot = tinyMenu->addMenuItem(tinyMenu->createMenuItem("Dot"));
        Utils::Menu::MenuItem* empty = goMenu->addMenuItem(goMenu->createMenuItem("Empty"));
        empty->getCreateMenuModel(false)->addTextItem("Nothing");
        empty->getCreateVoter(this)->setVisible(false);
    }

    // Wide enough for two sub-menus beside the drop-down.
    void makeNestedView()
    {
        makeFramedView(kMainWindow, false, true);
        m_Window->resize(800, 400);
        QTRY_COMPARE(m_Window->width(), 800);
    }

    // Long: Entry 1 … Entry 40, more than the test screen holds.
    static constexpr int kLongMenuEntries = 40;
    void buildLongModel()
    {
        m_Model = new Utils::Menu::MenuModel(nullptr, 0xFFFFFFFF);
        Utils::Menu::MenuModel* longMenu = m_Model->addMenuItem(m_Model->createMenuItem("&Long"))->getCreateMenuModel(false);
        for (int i = 1; i <= kLongMenuEntries; ++i)
            longMenu->addMenuItem(longMenu->createMenuItem(QStringLiteral("Entry %1").arg(i)));
    }

    void makeFramedView(unsigned windowContext = kMainWindow, bool masked = false, bool nested = false)
    {
        if (nested)
            buildNestedModel();
        else if (masked)
            buildMaskedModel();
        else
            buildModel();
        showFramedView(windowContext);
    }

    void showFramedView(unsigned windowContext = kMainWindow)
    {
        m_Window = new QML::Window();
        m_Window->setContextProperty(QStringLiteral("testMenu"), m_Model);
        QVERIFY(m_Window->loadQML(QUrl::fromLocalFile(m_Files.filePath("Framed.qml")).toString(), false));
        // What a window's menu-bar handler gives its view.
        QVERIFY(m_Window->rootObject()->setProperty("windowContext", windowContext));
        m_Window->resize(300, 300);
        showWindow();
    }

    void makeLoginWindow(LoginHandler::LoginState state, const QString& password)
    {
        m_Handler = new LoginHandler();
        m_Handler->setUsername(QStringLiteral("alice"));
        m_Handler->setPassword(password);
        m_Handler->setLoginState(state);
        auto* window = new QML::LoginWindow(m_Handler, nullptr, nullptr);
        m_Window = window;
        QVERIFY(window->activate());
        showWindow();
    }

    // The open drop-down is laid out: its entries have their final width.
    bool dropDownSettled()
    {
        QObject* menu = dropDown(m_Window);
        return menu && menu->property("opened").toBool() && m_Window->isExposed();
    }

    void showWindow()
    {
        m_Window->show();
        m_Window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_Window));
    }

    QQuickItem* bar() const { return find(m_Window, QStringLiteral("menuBar")); }

    // The visible top-level entries, left to right.
    QStringList barEntries() const
    {
        QList<QQuickItem*> shown;
        for (int i = 0;; ++i) {
            QQuickItem* entry = find(m_Window, QStringLiteral("menuBarEntry_%1").arg(i));
            if (!entry)
                break;
            if (entry->isVisible())
                shown << entry;
        }
        std::sort(shown.begin(), shown.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        QStringList texts;
        for (QQuickItem* entry : shown)
            texts << entry->property("text").toString();
        return texts;
    }

    bool openMenu(int index)
    {
        QQuickItem* entry = find(m_Window, QStringLiteral("menuBarEntry_%1").arg(index));
        if (!entry)
            return false;
        click(entry);
        return QTest::qWaitFor([this]() { return dropDown(m_Window)->property("opened").toBool(); });
    }

    bool menuOpened() const { return dropDown(m_Window)->property("opened").toBool(); }

private slots:
    void initTestCase()
    {
        QML::registerTypes();
        qInstallMessageHandler(Messages::handler);
        QFile file(m_Files.filePath("Framed.qml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kFramedView);
    }
    void init() { Messages::warnings().clear(); }
    void cleanup()
    {
        delete m_Window;
        m_Window = nullptr;
        delete m_Handler;
        m_Handler = nullptr;
        delete m_Model;
        m_Model = nullptr;
        QVERIFY2(Messages::warnings().isEmpty(), qPrintable(Messages::warnings().join(QLatin1Char('\n'))));
    }

    // "&&" is a literal ampersand, the first single "&" the mnemonic; the underlined form is
    // styled text, so markup characters of the text must come out escaped.
    void mnemonicText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QString>("shown");
        QTest::newRow("stripped") << "&File" << false << "File";
        QTest::newRow("underlined") << "&File" << true << "<u>F</u>ile";
        QTest::newRow("literal ampersand") << "Save && Close" << false << "Save & Close";
        QTest::newRow("literal ampersand, styled") << "Save && Close" << true << "Save &amp; Close";
        QTest::newRow("only the first mnemonic") << "A&b&c" << true << "A<u>b</u>c";
        QTest::newRow("markup escaped") << "<i>&x" << true << "&lt;i&gt;<u>x</u>";
        QTest::newRow("markup kept plain") << "<i>&x" << false << "<i>x";
        QTest::newRow("trailing ampersand") << "End&" << false << "End";
    }
    void mnemonicText()
    {
        QFETCH(QString, text);
        QFETCH(bool, underline);
        QFETCH(QString, shown);
        makeFramedView();
        QVariant result;
        QVERIFY(QMetaObject::invokeMethod(bar(), "displayText", Q_RETURN_ARG(QVariant, result),
                                          Q_ARG(QVariant, text), Q_ARG(QVariant, underline)));
        QCOMPARE(result.toString(), shown);
    }

    // Hidden entries are left out of the bar and of the drop-down; a disabled entry is shown
    // disabled; shortcuts stand beside their entry.
    void listsVisibleEntries()
    {
        makeFramedView();
        QCOMPARE(barEntries(), (QStringList{"File", "View"}));
        QVERIFY(openMenu(0));
        const QList<Entry> expected{{"Open", "Ctrl+O", true},
                                    {"-", "", false},
                                    {"Print", "", false},
                                    {"Save & Close", "", true}};
        QTRY_COMPARE(shownEntries(m_Window), expected);

        // Votes change what an open drop-down shows.
        m_Print->getCreateVoter(this)->setEnabled(true);
        QCOMPARE(shownEntries(m_Window).at(2), (Entry{"Print", "", true}));
        // With a drop-down open, hovering another entry switches to it.
        QTest::mouseMove(m_Window, find(m_Window, "menuBarEntry_2")->mapToScene(QPointF(5, 5)).toPoint());
        QTRY_COMPARE(shownEntries(m_Window), (QList<Entry>{{"Zoom", "", true}}));
        QVERIFY(menuOpened());
    }

    // Clicking an entry triggers it once, on a later turn, and closes the drop-down; a disabled
    // one does nothing.
    void clickTriggers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<int>("triggered");
        QTest::newRow("enabled") << "Open" << false << 1;
        QTest::newRow("disabled") << "Open" << true << 0;
        QTest::newRow("disabled by its vote") << "Print" << false << 0;
    }
    void clickTriggers()
    {
        QFETCH(QString, text);
        QFETCH(bool, disabled);
        QFETCH(int, triggered);
        makeFramedView();
        Utils::Menu::MenuItem* target = text == QLatin1String("Open") ? m_Open : m_Print;
        if (disabled)
            target->getCreateVoter(this)->setEnabled(false);
        MenuTriggerWatch watch(target);
        QVERIFY(openMenu(0));
        QQuickItem* item = dropDownItem(m_Window, text);
        QVERIFY(item);
        click(item);
        QTRY_COMPARE(watch.triggered.count(), triggered);
        TestSupport::drainEvents();
        QCOMPARE(watch.triggered.count(), triggered);
        QCOMPARE(watch.deferrals, triggered ? QList<int>{0} : QList<int>{});
        QTRY_COMPARE(menuOpened(), triggered == 0);
    }

    // The view's window context decides what shows and which keys work: an entry, a menu or
    // a separator shows only when its visibility mask shares a bit with it, and a shortcut
    // works (and stands beside its entry) only when the entry's own window context does.
    // The keys act whether a drop-down is open or not; one that acts closes the drop-down.
    void windowMasks_data()
    {
        QTest::addColumn<unsigned>("context");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QList<Entry>>("fileEntries");
        QTest::addColumn<QString>("closeShortcut");
        QTest::addColumn<QList<int>>("firedByKeys"); // of Ctrl+1, Ctrl+2, Ctrl+3
        QTest::newRow("main window")
            << kMainWindow << QStringList{"File", "Conversation"}
            << QList<Entry>{{"Main only", "Ctrl+1", true}} << "" << QList<int>{1, 0, 0};
        QTest::newRow("conversation window")
            << kCommsWindow << QStringList{"File", "Conversation", "Calls"}
            << QList<Entry>{{"Conversations only", "", true}} << "Ctrl+3" << QList<int>{0, 0, 1};
    }
    void windowMasks()
    {
        QFETCH(unsigned, context);
        QFETCH(QStringList, menus);
        QFETCH(QList<Entry>, fileEntries);
        QFETCH(QString, closeShortcut);
        QFETCH(QList<int>, firedByKeys);
        makeFramedView(context, true);
        QCOMPARE(bar()->property("windowContext").toUInt(), context);
        QCOMPARE(barEntries(), menus);
        QVERIFY(openMenu(0));
        QTRY_COMPARE(shownEntries(m_Window), fileEntries);
        QVERIFY(openMenu(1));
        QTRY_COMPARE(shownEntries(m_Window), (QList<Entry>{{"Close", closeShortcut, true}}));
        QTest::keyClick(m_Window, Qt::Key_Escape);
        QTRY_VERIFY(!menuOpened());

        MenuTriggerWatch mainOnly(m_MainOnly);
        MenuTriggerWatch commsOnly(m_CommsOnly);
        MenuTriggerWatch close(m_Close);
        const auto fired = [&]() {
            return QList<int>{mainOnly.triggered.count(), commsOnly.triggered.count(), close.triggered.count()};
        };
        for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
            QTest::keyClick(m_Window, key, Qt::ControlModifier);
        TestSupport::drainEvents();
        QCOMPARE(fired(), firedByKeys);
        for (MenuTriggerWatch* watch : {&mainOnly, &commsOnly, &close})
            QCOMPARE(watch->deferrals, watch->triggered.count() ? QList<int>{0} : QList<int>{});

        QVERIFY(openMenu(1));
        QTest::keyClick(m_Window, Qt::Key_3, Qt::ControlModifier);
        TestSupport::drainEvents();
        QList<int> twice = firedByKeys;
        twice[2] *= 2;
        QCOMPARE(fired(), twice);
        // A key that acted closed its drop-down.
        QCOMPARE(menuOpened(), firedByKeys.at(2) == 0);
    }

    // An entry that shows but whose shortcut belongs to another window is still picked by
    // a click, on a later turn.
    void clickOnEntryOfAnotherWindow()
    {
        makeFramedView(kMainWindow, true);
        MenuTriggerWatch close(m_Close);
        QVERIFY(openMenu(1));
        QQuickItem* item = dropDownItem(m_Window, "Close");
        QVERIFY(item);
        click(item);
        QTRY_COMPARE(close.triggered.count(), 1);
        QCOMPARE(close.deferrals, QList<int>{0});
        QTRY_VERIFY(!menuOpened());
    }

    // A shortcut follows its entry's votes: disabled or hidden, it does nothing.
    void shortcutOfUnusableEntry_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("fired");
        QTest::addColumn<bool>("menuOpen");
        for (bool open : {false, true}) {
            const char* suffix = open ? ", menu open" : ", menus closed";
            QTest::addRow("usable%s", suffix) << true << true << 1 << open;
            QTest::addRow("disabled%s", suffix) << false << true << 0 << open;
            QTest::addRow("hidden%s", suffix) << true << false << 0 << open;
        }
    }
    void shortcutOfUnusableEntry()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QFETCH(int, fired);
        QFETCH(bool, menuOpen);
        makeFramedView(kMainWindow, true);
        m_MainOnly->getCreateVoter(this)->setEnabled(enabled);
        m_MainOnly->getCreateVoter(this)->setVisible(visible);
        MenuTriggerWatch mainOnly(m_MainOnly);
        if (menuOpen)
            QVERIFY(openMenu(0));
        QTest::keyClick(m_Window, Qt::Key_1, Qt::ControlModifier);
        TestSupport::drainEvents();
        QCOMPARE(mainOnly.triggered.count(), fired);
    }

    // Alt takes the keyboard into the bar and reports altPressed to the window; Escape leaves
    // and gives the focus back.
    void keyboard()
    {
        makeFramedView();
        QQuickItem* field = find(m_Window, "field");
        QQuickItem* menuBar = bar();
        field->forceActiveFocus();
        QVERIFY(field->hasActiveFocus());

        QTest::keyClick(m_Window, Qt::Key_Alt);
        QVERIFY(menuBar->hasActiveFocus());
        QVERIFY(menuBar->property("altPressed").toBool());
        QVERIFY(m_Window->isAltPressed());
        QCOMPARE(menuBar->property("currentIndex").toInt(), 0);

        // Right skips the hidden entry and wraps around.
        QTest::keyClick(m_Window, Qt::Key_Right);
        QCOMPARE(menuBar->property("currentIndex").toInt(), 2);
        QTest::keyClick(m_Window, Qt::Key_Right);
        QCOMPARE(menuBar->property("currentIndex").toInt(), 0);

        // Return opens the entry with its first item highlighted; Escape goes back to the bar.
        QTest::keyClick(m_Window, Qt::Key_Return);
        QTRY_VERIFY(menuOpened());
        QCOMPARE(dropDown(m_Window)->property("currentIndex").toInt(), 0);
        QTest::keyClick(m_Window, Qt::Key_Escape);
        QTRY_VERIFY(!menuOpened());
        QVERIFY(menuBar->hasActiveFocus());
        QVERIFY(m_Window->isAltPressed());

        QTest::keyClick(m_Window, Qt::Key_Escape);
        QVERIFY(!menuBar->property("altPressed").toBool());
        QVERIFY(!m_Window->isAltPressed());
        QCOMPARE(menuBar->property("currentIndex").toInt(), -1);
        QVERIFY(field->hasActiveFocus());

        // Alt, Down into File, Down over the separator and the disabled entry, Return.
        QSignalSpy saved(m_Save, &Utils::Menu::MenuItem::triggered);
        QSignalSpy printed(m_Print, &Utils::Menu::MenuItem::triggered);
        QTest::keyClick(m_Window, Qt::Key_Alt);
        QTest::keyClick(m_Window, Qt::Key_Down);
        QTRY_VERIFY(menuOpened());
        QTest::keyClick(m_Window, Qt::Key_Down);
        QTest::keyClick(m_Window, Qt::Key_Return);
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(printed.count(), 0);
        QTRY_VERIFY(!menuOpened());
        QVERIFY(!m_Window->isAltPressed());
        QVERIFY(field->hasActiveFocus());

        // Right in an open drop-down moves to the next entry's drop-down.
        QTest::keyClick(m_Window, Qt::Key_Alt);
        QTest::keyClick(m_Window, Qt::Key_Return);
        QTRY_VERIFY(menuOpened());
        QTest::keyClick(m_Window, Qt::Key_Right);
        QTRY_COMPARE(shownEntries(m_Window), (QList<Entry>{{"Zoom", "", true}}));
        QCOMPARE(menuBar->property("currentIndex").toInt(), 2);
    }

    // Alt pressed again in the bar leaves it; the window's focus-out clears the Alt state.
    void leavingTheBar_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("alt again") << 0;
        QTest::newRow("mouse press in the window") << 1;
        QTest::newRow("window lost focus") << 2;
    }
    void leavingTheBar()
    {
        QFETCH(int, how);
        makeFramedView();
        QQuickItem* field = find(m_Window, "field");
        field->forceActiveFocus();
        QTest::keyClick(m_Window, Qt::Key_Alt);
        QVERIFY(m_Window->isAltPressed());
        if (how == 0)
            QTest::keyClick(m_Window, Qt::Key_Alt);
        else
            emit m_Window->menuBarFocusOut(how == 1 ? Qt::MouseFocusReason : Qt::OtherFocusReason);
        QVERIFY(!bar()->property("altPressed").toBool());
        QVERIFY(!bar()->property("keyboardActive").toBool());
        QVERIFY(!m_Window->isAltPressed());
        QVERIFY(field->hasActiveFocus());
    }

    // The sign-in window's File menu follows the sign-in state.
    void signInFileMenu_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QList<Entry>>("entries");
        const Entry quit{"Exit Kestrov Connect", "Ctrl+Shift+Q", true};
        const Entry separator{"-", "", false};
        QTest::newRow("signed out")
            << int(LoginHandler::SignedOut) << "pw"
            << QList<Entry>{separator, {"Sign In", "", true}, {"Edit Server Address", "", true}, quit};
        QTest::newRow("signed out, no password")
            << int(LoginHandler::SignedOut) << ""
            << QList<Entry>{separator, {"Sign In", "", false}, {"Edit Server Address", "", true}, quit};
        QTest::newRow("signing in") << int(LoginHandler::SigningIn) << "pw"
                                    << QList<Entry>{separator, {"Cancel Sign In", "", true}, quit};
    }
    void signInFileMenu()
    {
        QFETCH(int, state);
        QFETCH(QString, password);
        QFETCH(QList<Entry>, entries);
        makeLoginWindow(LoginHandler::LoginState(state), password);
        QCOMPARE(barEntries().value(0), QStringLiteral("File"));
        QCOMPARE(bar()->height(), 20.0);
        QVERIFY(find(m_Window, "signInContent")->y() >= bar()->height());
        QVERIFY(openMenu(0));
        // About; separator; Preferences come first, then the sign-in entries and Quit.
        QTRY_COMPARE(shownEntries(m_Window).mid(3), entries);
        QCOMPARE(shownEntries(m_Window).value(1).text, QStringLiteral("-"));
        // The long Exit entry keeps clear of its shortcut: the drop-down widens for it.
        QVERIFY(QTest::qWaitFor([this] { return dropDownSettled(); }));
        for (QQuickItem* item : dropDownItems(m_Window)) {
            auto* name = item ? item->findChild<QQuickItem*>(QStringLiteral("entryText")) : nullptr;
            auto* shortcut = item ? item->findChild<QQuickItem*>(QStringLiteral("shortcutText")) : nullptr;
            if (!item->isVisible() || !name || !shortcut || shortcut->property("text").toString().isEmpty())
                continue;
            const qreal nameEnd = name->mapToScene(QPointF(name->width(), 0)).x();
            QVERIFY2(nameEnd < shortcut->mapToScene(QPointF(0, 0)).x(),
                     qPrintable(item->property("text").toString()));
        }
    }

    // Edit Server Address on the bar opens the server-address editor with the focus in the
    // address field (the account offers no regions).
    void editServerAddressOnTheBar()
    {
        makeLoginWindow(LoginHandler::SignedOut, QStringLiteral("pw"));
        TestSupport::MenuBarView view(m_Window);
        QVERIFY(view.choose({"File"}, "Edit Server Address"));
        QTRY_COMPARE(m_Handler->getLoginState(), LoginHandler::Initializing);
        QObject* signInView = m_Window->contentItem()->childItems().first();
        QVERIFY(signInView->property("editingServerOrAccessCode").toBool());
        QQuickItem* url = find(m_Window, "urlField");
        QVERIFY(url);
        QTRY_VERIFY(url->hasActiveFocus());
        // Shown only while signed out: no longer on the bar now.
        QVERIFY(view.open({"File"}));
        QVERIFY(!view.isShown("Edit Server Address"));
        QVERIFY(view.close());
    }

    // Picking Sign In signs in, Cancel Sign In signs out again; a disabled Sign In does nothing.
    void signInItemsAct()
    {
        makeLoginWindow(LoginHandler::SignedOut, QString());
        QSignalSpy signin(m_Handler, &LoginHandler::signin);
        QVERIFY(openMenu(0));
        click(dropDownItem(m_Window, "Sign In"));
        TestSupport::drainEvents();
        QCOMPARE(signin.count(), 0);
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);
        QTest::keyClick(m_Window, Qt::Key_Escape);
        QTRY_VERIFY(!menuOpened());

        m_Handler->setPassword(QStringLiteral("pw"));
        QVERIFY(openMenu(0));
        click(dropDownItem(m_Window, "Sign In"));
        QTRY_COMPARE(signin.count(), 1);
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SigningIn);
        QTRY_VERIFY(!menuOpened());

        QVERIFY(openMenu(0));
        QSignalSpy states(m_Handler, &LoginHandler::loginStateChanged);
        click(dropDownItem(m_Window, "Cancel Sign In"));
        QTRY_COMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);
        QVERIFY(!states.isEmpty());
        QCOMPARE(states.first().first().value<LoginHandler::LoginState>(), LoginHandler::SigningOut);
    }

    // A menu inside a menu opens beside its entry; its entries trigger like any other, hidden
    // sub-menus stay out of sight and votes reach entries inside them.
    void subMenus()
    {
        makeNestedView();
        TestSupport::MenuBarView view(m_Window);
        QVERIFY(view.open({"Go"}));
        QCOMPARE(view.shownTexts(), (QStringList{"Back", "Size"}));
        QVERIFY(view.open({"Go", "Size"}));
        QCOMPARE(view.shownTexts(), (QStringList{"Small", "Large", "Tiny"}));
        QVERIFY(!view.isChecked("Small"));

        MenuTriggerWatch large(m_Large);
        QVERIFY(view.click("Large"));
        QTRY_COMPARE(large.triggered.count(), 1);
        QCOMPARE(large.deferrals, QList<int>{0});
        QTRY_VERIFY(!view.isOpen());

        // Two levels down.
        MenuTriggerWatch dot(m_Dot);
        QVERIFY(view.choose({"Go", "Size", "Tiny"}, "Dot"));
        QTRY_COMPARE(dot.triggered.count(), 1);

        // A checkable entry shows the item's own state; a disabled one does nothing.
        m_Small->setIsChecked(true);
        m_Large->getCreateVoter(this)->setEnabled(false);
        QVERIFY(view.open({"Go", "Size"}));
        QVERIFY(view.isChecked("Small"));
        QVERIFY(view.isShown("Large"));
        QVERIFY(!view.isEnabled("Large"));
        QVERIFY(!view.click("Large"));
        click(view.entry("Large"));
        TestSupport::drainEvents();
        QCOMPARE(large.triggered.count(), 1);

        // A sub-menu voted away is neither shown nor opened.
        m_SizeMenu->getCreateVoter(this)->setVisible(false);
        QVERIFY(view.open({"Go"}));
        QCOMPARE(view.shownTexts(), (QStringList{"Back"}));
        QVERIFY(!view.open({"Go", "Size"}));
        QVERIFY(view.close());
    }

    // As on the desktop, the pointer resting on a sub-menu's entry opens it; a click on that
    // entry then leaves it open.
    void subMenuOpensOnHover()
    {
        makeNestedView();
        TestSupport::MenuBarView view(m_Window);
        QVERIFY(view.open({"Go"}));
        QQuickItem* size = view.entry("Size");
        QVERIFY(size);
        QObject* sub = size->property("subMenu").value<QObject*>();
        QVERIFY(sub);
        QVERIFY(!sub->property("opened").toBool());
        QVERIFY(TestSupport::settledInPlace(size));
        QTest::mouseMove(size->window(), TestSupport::centreOf(size));
        QTRY_VERIFY(sub->property("opened").toBool());
        QTest::mouseClick(size->window(), Qt::LeftButton, {}, TestSupport::centreOf(size));
        TestSupport::drainEvents();
        QVERIFY(sub->property("opened").toBool());
        QVERIFY(view.close());
    }

    // The keyboard walks into a sub-menu with Right and back out with Left.
    void subMenuKeyboard()
    {
        makeNestedView();
        find(m_Window, "field")->forceActiveFocus();
        QSignalSpy small(m_Small, &Utils::Menu::MenuItem::triggered);
        QTest::keyClick(m_Window, Qt::Key_Alt);
        QTest::keyClick(m_Window, Qt::Key_Down);
        QTRY_VERIFY(menuOpened());
        QTest::keyClick(m_Window, Qt::Key_Down);
        QTest::keyClick(m_Window, Qt::Key_Right);
        QQuickItem* sizeEntry = dropDownItems(m_Window).value(1);
        QVERIFY(sizeEntry);
        QCOMPARE(sizeEntry->property("text").toString(), QStringLiteral("Size"));
        QObject* sub = sizeEntry->property("subMenu").value<QObject*>();
        QVERIFY(sub);
        QTRY_VERIFY(sub->property("opened").toBool());
        QTest::keyClick(m_Window, Qt::Key_Left);
        QTRY_VERIFY(!sub->property("opened").toBool());
        QVERIFY(menuOpened());
        QTest::keyClick(m_Window, Qt::Key_Right);
        QTRY_VERIFY(sub->property("opened").toBool());
        QTest::keyClick(m_Window, Qt::Key_Return);
        QTRY_COMPARE(small.count(), 1);
        QTRY_VERIFY(!menuOpened());
    }

    // Menus lie in windows of their own, inside the screen whatever the window: a sub-menu
    // opens beside its parent, on its left where the screen ends on the right, and moves up
    // where it would run past the screen's bottom, its entries all on the screen and usable.
    void subMenusInsideTheScreen_data()
    {
        QTest::addColumn<bool>("atRightEdge");
        QTest::addColumn<bool>("nearBottom");
        QTest::newRow("right edge") << true << false;
        QTest::newRow("near the bottom") << false << true;
        QTest::newRow("bottom right corner") << true << true;
    }
    void subMenusInsideTheScreen()
    {
        QFETCH(bool, atRightEdge);
        QFETCH(bool, nearBottom);
        makeFramedView(kMainWindow, false, true);
        const QRect screen = m_Window->screen()->availableGeometry();
        const QPoint at(atRightEdge ? screen.right() + 1 - m_Window->width() : screen.left() + 20,
                        nearBottom ? screen.bottom() + 1 - 90 : screen.top() + 20);
        m_Window->setPosition(at);
        QTRY_COMPARE(m_Window->position(), at);

        TestSupport::MenuBarView view(m_Window);
        QVERIFY(view.open({"Go", "Size", "Tiny"}));
        QQuickWindow* goMenu = TestSupport::MenuBarView::windowOf(dropDown(m_Window));
        QVERIFY(goMenu && screen.contains(goMenu->geometry()));
        const auto entryOf = [](QObject* menu, const QString& text) -> QQuickItem* {
            for (QQuickItem* item : TestSupport::MenuBarView::items(menu))
                if (item && item->property("text").toString() == text)
                    return item;
            return nullptr;
        };
        QQuickItem* size = entryOf(goMenu, QStringLiteral("Size"));
        QVERIFY(size);
        QQuickItem* tiny = entryOf(size->property("subMenu").value<QObject*>(), QStringLiteral("Tiny"));
        QVERIFY(tiny);

        // Each level beside the entry it opened from, on the side the screen leaves room,
        // level with it unless that would run past the screen's bottom.
        for (QQuickItem* opener : {size, tiny}) {
            const QRect parentRect = opener->window()->geometry();
            auto* sub = TestSupport::MenuBarView::windowOf(opener->property("subMenu").value<QObject*>());
            QVERIFY(sub && sub->isVisible());
            const QRect subRect = sub->geometry();
            const QString where = QStringLiteral("%1: %2,%3 %4x%5")
                                      .arg(opener->property("text").toString())
                                      .arg(subRect.x()).arg(subRect.y()).arg(subRect.width()).arg(subRect.height());
            QVERIFY2(screen.contains(subRect), qPrintable(where));
            if (atRightEdge)
                QCOMPARE(subRect.right() + 1, parentRect.left());
            else
                QCOMPARE(subRect.left(), parentRect.right() + 1);
            const int openerTop = qRound(opener->mapToGlobal(QPointF()).y());
            if (nearBottom && opener == size)
                QVERIFY2(openerTop + subRect.height() > screen.bottom() + 1, qPrintable(where));
            QVERIFY2(qAbs(subRect.top() - qMin(openerTop, screen.bottom() + 1 - subRect.height())) <= 6,
                     qPrintable(where));
            for (QQuickItem* entry : TestSupport::MenuBarView::items(sub))
                if (entry && entry->isVisible())
                    QVERIFY(screen.contains(QRectF(entry->mapToGlobal(QPointF()), entry->size()).toRect()));
        }

        MenuTriggerWatch dot(m_Dot);
        QVERIFY(view.click("Dot"));
        QTRY_COMPARE(dot.triggered.count(), 1);
        QTRY_VERIFY(!menuOpened());
    }

    // A menu higher than the screen is cut to the screen's height and scrolls: the wheel
    // brings its last entry into sight, and a click picks it.
    void menuTallerThanTheScreenScrolls()
    {
        buildLongModel();
        showFramedView();
        const QRect screen = m_Window->screen()->availableGeometry();
        TestSupport::MenuBarView view(m_Window);
        QVERIFY(view.open({"Long"}));
        QQuickWindow* menu = TestSupport::MenuBarView::windowOf(dropDown(m_Window));
        QVERIFY(screen.contains(menu->geometry()));
        QCOMPARE(menu->height(), screen.height());
        const QString lastText = QStringLiteral("Entry %1").arg(kLongMenuEntries);
        QQuickItem* last = view.entry(lastText);
        QVERIFY(last);
        QVERIFY(last->mapToScene(QPointF()).y() > menu->height());

        Utils::Menu::MenuItem* lastItem = m_Model->getItemAt(0)->getMenuModel()->getItemAt(kLongMenuEntries - 1);
        MenuTriggerWatch watch(lastItem);
        QVERIFY(view.click(lastText));
        QTRY_COMPARE(watch.triggered.count(), 1);
        QTRY_VERIFY(!menuOpened());
    }

    // A press outside the menus closes them without picking anything; the press still reaches
    // what lies under it. A press inside a menu leaves it open.
    void pressOutsideCloses()
    {
        makeNestedView();
        TestSupport::MenuBarView view(m_Window);
        QVERIFY(view.open({"Go", "Size"}));
        QQuickItem* large = view.entry("Large");
        QVERIFY(large);
        MenuTriggerWatch watch(m_Large);
        QTest::mousePress(large->window(), Qt::RightButton, {}, TestSupport::centreOf(large));
        QTest::mouseRelease(large->window(), Qt::RightButton, {}, TestSupport::centreOf(large));
        TestSupport::drainEvents();
        QVERIFY(menuOpened());

        QQuickItem* field = find(m_Window, "field");
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, TestSupport::centreOf(field));
        QTRY_VERIFY(!menuOpened());
        QVERIFY(!large->window()->isVisible());
        TestSupport::drainEvents();
        QCOMPARE(watch.triggered.count(), 0);
        QVERIFY(field->hasActiveFocus());
    }

    // On the sign-in window Alt reaches the bar from the user-name field and Escape returns.
    void signInAltKey()
    {
        makeLoginWindow(LoginHandler::SignedOut, QStringLiteral("pw"));
        QQuickItem* field = find(m_Window, "usernameField");
        QVERIFY(field);
        field->forceActiveFocus();
        QVERIFY(field->hasActiveFocus());
        QTest::keyClick(m_Window, Qt::Key_Alt);
        QVERIFY(bar()->hasActiveFocus());
        QVERIFY(m_Window->isAltPressed());
        QTest::keyClick(m_Window, Qt::Key_Escape);
        QVERIFY(!m_Window->isAltPressed());
        QVERIFY(field->hasActiveFocus());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestLoginMenuBar, ZULKApplication, Made)

#include "tst_login_menu_bar.moc"
