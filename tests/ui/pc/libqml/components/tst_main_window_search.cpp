#include "libqml/components/main_window.h"

#include "Utils/Menu/menu_model.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_page.h"
#include "Utils/Search/search_pages_model.h"
#include "libqml/components/contact_mouse_over.h"
#include "Utils/menu_handler.h"
#include "Utils/selection_handler_base.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModel>
#include <QDateTime>
#include <QAction>
#include <QMenu>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <pinned_now.h>
#include <display_pointer.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <search_manager_fixture.h>
#include <user_setting_guard.h>
#include <visual_items.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sim_part.h>

using TestSupport::findVisualItem;
using Config = QMap<int, QVariant>;
using Manager = Utils::Search::SearchManager;

namespace {
constexpr int kRecentSearches = 84;
constexpr int kChat = 158;
constexpr int kXmpp = 390;
constexpr int kSearchSources = 227;
// The debounce when a test must not see the typed text searched.
constexpr int kNeverMs = 3600 * 1000;

// The main window of a session, shown, with its search manager and the recent searches of
// the test's own: stored is the value user setting 84 starts with.
class SearchWindow
{
public:
    SearchWindow(const QByteArray& stored = {}, const Config& configuration = {},
                 const QString& variant = QStringLiteral("desktop"), int debounceMs = 0)
        : m_Debounce(debounceMs)
        , m_Fixture(std::make_unique<TestSupport::MainWindowFixture>(configuration, QStringList{}, true, variant))
        , m_Recent(std::make_unique<TestSupport::UserSettingGuard>(m_Fixture->session(), kRecentSearches,
                                                                   [this] { m_Fixture->destroy(); }))
    {
        m_Recent->set(stored);
        m_Window = m_Fixture->make();
    }
    ~SearchWindow()
    {
        // The window writes the recent searches as it goes; the guard then puts them back.
        m_Recent.reset();
        m_Fixture.reset();
    }

    bool show()
    {
        if (!m_Window->activate())
            return false;
        m_Window->show();
        m_Window->requestActivate();
        return QTest::qWaitForWindowActive(m_Window);
    }
    QML::MainWindow* window() const { return m_Window; }
    Zelq::Sessions::SessionManagerBase* session() const { return m_Fixture->session(); }
    Manager* manager() const
    {
        return TestSupport::contextObject<Manager>(m_Window, "mainWindowSearchManager");
    }
    QQuickItem* item(const char* name) const
    {
        return findVisualItem(qobject_cast<QQuickItem*>(m_Window->getRootObject()), QLatin1String(name));
    }
    QQuickItem* field() const { return item("searchField"); }
    QString fieldText() const { return field()->property("text").toString(); }
    QVariant storedRecentSearches() const { return m_Recent->value(); }

    // The field focused as by the user's click, and the text typed into it.
    bool typeText(const QString& text)
    {
        if (!TestSupport::clickItem(field()))
            return false;
        for (const QChar c : text)
            QTest::keyClick(m_Window, c.toLatin1());
        return true;
    }
    // The results shown, then the Messages tab clicked unless it is already the page shown.
    bool showMessagesPage() const
    {
        if (!QTest::qWaitFor([this] { return manager()->property("showingResults").toBool(); }))
            return false;
        const int messages = qobject_cast<Utils::Search::SearchPagesModel*>(
                                 qvariant_cast<QAbstractItemModel*>(manager()->property("pagesModel")))
                                 ->indexOfPage(Utils::Search::SearchPagesModel::Messages);
        if (messages < 0)
            return false;
        if (manager()->pageIndex() == messages)
            return true;
        return click(findVisualItem(item("searchTabs"), QStringLiteral("searchTab%1").arg(messages)))
               && QTest::qWaitFor([this, messages] { return manager()->pageIndex() == messages; });
    }
    // A click on an item of the header or the result area, once the area lies under the
    // header (the window lays it out after it opens).
    bool click(QQuickItem* target) const
    {
        const bool laidOut = QTest::qWaitFor([this] { return item("searchResults")->y() >= item("mainHeader")->height(); });
        return laidOut && TestSupport::clickItem(target);
    }
    // The pointer over a point of an item of the result area, once the area lies under the
    // header.
    bool hover(QQuickItem* target, const QPointF& at) const
    {
        const bool laidOut = QTest::qWaitFor([this] { return item("searchResults")->y() >= item("mainHeader")->height(); });
        return laidOut && target && TestSupport::movePointer(m_Window, target->mapToScene(at).toPoint());
    }
    // The shown result row whose visible text is that one, searching the row delegates.
    QQuickItem* rowItem(const QString& text, const char* name) const
    {
        for (QQuickItem* row : resultItems(name)) {
            if (row->isVisible() && row->property("text").toString() == text)
                return row;
        }
        return nullptr;
    }
    // The heading item of the group whose name starts with that text.
    QQuickItem* groupHeader(const QString& name) const
    {
        for (QQuickItem* label : resultItems("groupName")) {
            if (label->isVisible() && label->property("text").toString().startsWith(name))
                return label->parentItem()->parentItem();
        }
        return nullptr;
    }
    static QString text(QQuickItem* header, const char* name)
    {
        auto* child = header ? header->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
        return child && child->isVisible() ? child->property("text").toString() : QString();
    }
    // The items of that name in the result list's rows; a list's rows are its children in
    // the visual tree only.
    QList<QQuickItem*> resultItems(const char* name) const
    {
        QList<QQuickItem*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* parent) {
            for (QQuickItem* child : parent->childItems()) {
                if (child->objectName() == QLatin1String(name))
                    found << child;
                walk(child);
            }
        };
        walk(item("searchResults"));
        return found;
    }
    // The page of a row of the manager's pages.
    Utils::Search::SearchPage* page(int row) const
    {
        auto* pages = qvariant_cast<QAbstractItemModel*>(manager()->property("pagesModel"));
        return pages ? qvariant_cast<Utils::Search::SearchPage*>(
                           pages->index(row, 0).data(pages->roleNames().key("page")))
                     : nullptr;
    }
    // The rows of the manager's current list under the group row named name.
    int rowsUnder(const QString& name) const
    {
        QAbstractItemModel* model = qvariant_cast<QAbstractItemModel*>(manager()->property("model"));
        int rows = 0;
        bool inGroup = false;
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(323).toInt() == 0)
                inGroup = index.data().toString() == name;
            else if (inGroup)
                ++rows;
        }
        return rows;
    }

private:
    TestSupport::DebounceGuard m_Debounce;
    std::unique_ptr<TestSupport::MainWindowFixture> m_Fixture;
    std::unique_ptr<TestSupport::UserSettingGuard> m_Recent;
    QML::MainWindow* m_Window = nullptr;
};
} // namespace

class TestMainWindowSearch : public QObject
{
    Q_OBJECT

private slots:
    // The field keeps the first 100 characters of what is typed, and so does the search.
    void fieldTakesAtMostHundredCharacters()
    {
        SearchWindow view({}, {}, QStringLiteral("desktop"), kNeverMs);
        QVERIFY(view.show());
        QVERIFY(view.typeText(QString(101, QLatin1Char('q'))));
        QCOMPARE(view.fieldText(), QString(100, QLatin1Char('q')));
        QCOMPARE(view.manager()->searchText(), QString(100, QLatin1Char('q')));
    }

    void escapeOrEnterInAnEmptyFieldClears_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("clears");
        QTest::newRow("escape") << int(Qt::Key_Escape) << QStringLiteral("abc") << true;
        QTest::newRow("enter with text") << int(Qt::Key_Return) << QStringLiteral("abc") << false;
        QTest::newRow("enter when empty") << int(Qt::Key_Return) << QString() << true;
        QTest::newRow("keypad enter when empty") << int(Qt::Key_Enter) << QString() << true;
    }
    // Escape, and Enter in an empty field, clear the search at once; Enter with text does not.
    void escapeOrEnterInAnEmptyFieldClears()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(bool, clears);
        TestSupport::QtWarningCollector warnings;
        SearchWindow view({}, {}, QStringLiteral("desktop"), kNeverMs);
        QVERIFY(view.show());
        QVERIFY(view.typeText(typed));
        QSignalSpy texts(view.manager(), &Manager::searchTextChanged);
        QTest::keyClick(view.window(), Qt::Key(key));
        QCOMPARE(texts.count(), clears ? 1 : 0);
        QCOMPARE(view.manager()->searchText(), clears ? QString() : typed);
        QCOMPARE(view.fieldText(), clears ? QString() : typed);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Inactive, the manager empties the field.
    void deactivatingEmptiesTheField()
    {
        SearchWindow view({}, {}, QStringLiteral("desktop"), kNeverMs);
        QVERIFY(view.show());
        QVERIFY(view.typeText(QStringLiteral("abc")));
        QVERIFY(view.manager()->isActive());
        view.manager()->setActive(false);
        QCOMPARE(view.fieldText(), QString());
    }

    // The clear button shows with text only; it empties the field, and the emptied text is
    // handed to the manager.
    void clearButtonEmptiesTheField()
    {
        SearchWindow view({}, {}, QStringLiteral("desktop"), kNeverMs);
        QVERIFY(view.show());
        QQuickItem* clear = view.item("searchClearButton");
        QVERIFY(!clear->isVisible());
        QVERIFY(view.typeText(QStringLiteral("abc")));
        QTRY_VERIFY(clear->isVisible());
        QVERIFY(view.click(clear));
        QCOMPARE(view.fieldText(), QString());
        QCOMPARE(view.manager()->searchText(), QString());
        QVERIFY(!clear->isVisible());
    }

    // A right click opens the field's menu and leaves the field's selection as it was.
    void rightClickOpensTheFieldMenu()
    {
        SearchWindow view({}, {}, QStringLiteral("desktop"), kNeverMs);
        QVERIFY(view.show());
        QVERIFY(view.typeText(QStringLiteral("abcdef")));
        QQuickItem* field = view.field();
        QVERIFY(QMetaObject::invokeMethod(field, "select", Q_ARG(int, 1), Q_ARG(int, 3)));
        auto* menus = TestSupport::contextObject<Utils::MenuHandler>(view.window(), "menuHandler");
        QVERIFY(menus);
        QSignalSpy opening(menus, &Utils::MenuHandler::aboutToOpenMenu);
        QStringList offered;
        connect(menus, &Utils::MenuHandler::openMenu, this, [&](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    offered << action->text().remove(QLatin1Char('&'));
        });
        const QPointF centre = field->mapToScene(QPointF(field->width() / 2, field->height() / 2));
        QTest::mouseClick(view.window(), Qt::RightButton, {}, centre.toPoint());
        QTRY_COMPARE(opening.count(), 1);
        // The field's own actions follow the selection's communication actions.
        const int cut = offered.indexOf(QStringLiteral("Cut"));
        QVERIFY2(cut >= 0, qPrintable(offered.join(',')));
        QCOMPARE(offered.value(cut + 1), QStringLiteral("Copy"));
        QCOMPARE(offered.last(), QStringLiteral("Select All"));
        QCOMPARE(field->property("selectedText").toString(), QStringLiteral("bc"));
        QCOMPARE(field->property("cursorPosition").toInt(), 3);
    }

    void recentSearchesBeforeTyping_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("two entries") << QByteArray("eA==|YWJj") << QStringList{"x", "abc"};
        QTest::newRow("none") << QByteArray() << QStringList{};
    }
    // Opened before anything is typed, the area lists the recent searches under a heading
    // without a count, with "Clear" only while there are entries and no "No results" row.
    void recentSearchesBeforeTyping()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, entries);
        TestSupport::QtWarningCollector warnings;
        SearchWindow view(stored);
        QVERIFY(view.show());
        QVERIFY(TestSupport::clickItem(view.field()));
        QTRY_VERIFY(view.manager()->isActive());
        QVERIFY(!view.manager()->property("showingResults").toBool());
        QQuickItem* header = nullptr;
        QTRY_VERIFY(header = view.groupHeader(QStringLiteral("Recent Searches")));
        QCOMPARE(SearchWindow::text(header, "groupName"), QStringLiteral("Recent Searches"));
        QCOMPARE(SearchWindow::text(header, "groupLink"), entries.isEmpty() ? QString() : QStringLiteral("Clear"));
        QVERIFY(SearchWindow::text(header, "groupNoResults").isEmpty());
        for (const QString& entry : entries)
            QTRY_VERIFY2(view.rowItem(entry, "recentSearchText"), qPrintable(entry));
        if (entries.isEmpty())
            return;

        // Clear empties the list and its stored form at once.
        QVERIFY(view.click(header->findChild<QQuickItem*>(QStringLiteral("groupLinkArea"))));
        QTRY_VERIFY(SearchWindow::text(header, "groupLink").isEmpty());
        QCOMPARE(view.rowsUnder(QStringLiteral("Recent Searches")), 0);
        QCOMPARE(view.storedRecentSearches().toByteArray(), QByteArray());
        QVERIFY(SearchWindow::text(header, "groupNoResults").isEmpty());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A recent search clicked goes back into the field and is searched again.
    void recentSearchIsSearchedAgain()
    {
        SearchWindow view(QByteArray("RG9yaWFu"));
        QVERIFY(view.show());
        QVERIFY(TestSupport::clickItem(view.field()));
        QQuickItem* row = nullptr;
        QTRY_VERIFY(row = view.rowItem(QStringLiteral("Dorian"), "recentSearchText"));
        QVERIFY(view.click(row));
        QCOMPARE(view.fieldText(), QStringLiteral("Dorian"));
        QTRY_VERIFY(view.manager()->property("showingResults").toBool());
        QCOMPARE(view.manager()->searchText(), QStringLiteral("Dorian"));
    }

    // Hiding the result area empties every page and goes back to the recent searches.
    void hidingTheAreaReturnsToRecentSearches()
    {
        SearchWindow view;
        QVERIFY(view.show());
        QVERIFY(view.typeText(QStringLiteral("Dorian")));
        QTRY_VERIFY(view.manager()->property("showingResults").toBool());
        view.manager()->setActive(false);
        QTRY_COMPARE(view.item("searchResults")->height(), 0.0);
        QTRY_VERIFY(!view.manager()->property("showingResults").toBool());
        QCOMPARE(view.manager()->searchText(), QString());
        auto* pages = qvariant_cast<QAbstractItemModel*>(view.manager()->property("pagesModel"));
        QVERIFY(pages && pages->rowCount() > 0);
        for (int row = 0; row < pages->rowCount(); ++row) {
            QVERIFY(view.page(row));
            QCOMPARE(view.page(row)->searchText(), QString());
        }
    }

    // Typed text that only contacts match shows "More" under "My Contacts" with five rows;
    // More shows them all and turns into Less, which shows five again.
    void moreAndLessOpenAndCloseTheGroup()
    {
        TestSupport::QtWarningCollector warnings;
        SearchWindow view;
        QVERIFY(view.show());
        QVERIFY(view.typeText(QStringLiteral("Dorian")));
        QQuickItem* header = nullptr;
        QTRY_VERIFY(header = view.groupHeader(QStringLiteral("My Contacts")));
        // The seed has six contacts called Dorian.
        QTRY_COMPARE(SearchWindow::text(header, "groupName"), QStringLiteral("My Contacts (6)"));
        QCOMPARE(SearchWindow::text(header, "groupLink"), QStringLiteral("More"));
        QCOMPARE(view.rowsUnder(QStringLiteral("My Contacts")), 5);
        QVERIFY(view.click(header->findChild<QQuickItem*>(QStringLiteral("groupLinkArea"))));
        QTRY_COMPARE(view.rowsUnder(QStringLiteral("My Contacts")), 6);
        QTRY_COMPARE(SearchWindow::text(header, "groupLink"), QStringLiteral("Less"));
        QCOMPARE(SearchWindow::text(header, "groupName"), QStringLiteral("My Contacts (6)"));
        QVERIFY(view.click(header->findChild<QQuickItem*>(QStringLiteral("groupLinkArea"))));
        QTRY_COMPARE(view.rowsUnder(QStringLiteral("My Contacts")), 5);
        QTRY_COMPARE(SearchWindow::text(header, "groupLink"), QStringLiteral("More"));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    void directRowRule_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("dial");
        QTest::addColumn<bool>("chat");
        const QString desktop = QStringLiteral("desktop");
        const QString cloud = QStringLiteral("pluvo");
        QTest::newRow("number") << desktop << QStringLiteral("+1 (555) 123-9") << true << false;
        QTest::newRow("digits and blanks") << desktop << QStringLiteral("555 0000") << true << false;
        QTest::newRow("name") << desktop << QStringLiteral("zzqx") << false << false;
        QTest::newRow("letters in a number") << desktop << QStringLiteral("555-CALL") << false << false;
        QTest::newRow("address, desktop") << desktop << QStringLiteral("nobody@example.invalid") << false << false;
        QTest::newRow("address, cloud") << cloud << QStringLiteral("nobody@example.invalid") << false << true;
    }
    // A typed number that no contact has gets a dial button; a typed address a chat button,
    // in the cloud variant only.
    void directRowRule()
    {
        QFETCH(QString, variant);
        QFETCH(QString, typed);
        QFETCH(bool, dial);
        QFETCH(bool, chat);
        SearchWindow view({}, {}, variant);
        QVERIFY(view.show());
        view.window()->setDefaultCallAction(Zelq::Actions::Action::AudioCall);
        QVERIFY(view.typeText(typed));
        QTRY_VERIFY(view.manager()->property("showingResults").toBool());
        QTRY_VERIFY(!view.manager()->property("searching").toBool());
        QQuickItem* row = view.item("searchDirectRow");
        QTRY_COMPARE(row->isVisible(), dial || chat || (typed.contains('@') && variant == QLatin1String("desktop")));
        QCOMPARE(view.item("searchDialButton")->isVisible(), dial);
        QCOMPARE(view.item("searchChatButton")->isVisible(), chat);
    }

    // The dial button records the number and calls it with the default call action, then
    // closes the search.
    void dialButtonCallsTheNumber()
    {
        SearchWindow view;
        QVERIFY(view.show());
        view.window()->setDefaultCallAction(Zelq::Actions::Action::AudioCall);
        QVERIFY(view.typeText(QStringLiteral("555 0000")));
        QQuickItem* dial = view.item("searchDialButton");
        QTRY_VERIFY(dial->isVisible());
        TestSupport::simService()->clearRequests();
        QVERIFY(view.click(dial));
        QTRY_VERIFY(!view.manager()->isActive());
        QCOMPARE(view.window()->property("dialpadText").toString(), QStringLiteral("555 0000"));
        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("action.trigger")).first().value("id").toInt(),
                 int(Zelq::Actions::Action::AudioCall));
    }

    void tabsFollowThePages_data()
    {
        QTest::addColumn<Config>("configuration");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("icons");
        QTest::newRow("contacts only") << Config{{125, false}} << 1 << false;
        QTest::newRow("contacts and calls") << Config{} << 2 << false;
        QTest::newRow("messages, contacts and calls")
            << Config{{kSearchSources, true}, {kChat, true}, {kXmpp, true}} << 3 << true;
    }
    // One page hides the tabs; three always show icons. A tab clicked while results show
    // becomes the current page and searches the text at once.
    void tabsFollowThePages()
    {
        QFETCH(Config, configuration);
        QFETCH(int, pages);
        QFETCH(bool, icons);
        TestSupport::QtWarningCollector warnings;
        SearchWindow view({}, configuration);
        QVERIFY(view.show());
        QVERIFY(view.typeText(QStringLiteral("Dorian")));
        QTRY_VERIFY(view.manager()->property("showingResults").toBool());
        auto* model = qvariant_cast<QAbstractItemModel*>(view.manager()->property("pagesModel"));
        QCOMPARE(model->rowCount(), pages);
        QQuickItem* tabs = view.item("searchTabs");
        QTRY_COMPARE(tabs->isVisible(), pages > 1);
        if (pages == 1)
            return;
        QQuickItem* last = findVisualItem(tabs, QStringLiteral("searchTab%1").arg(pages - 1));
        QVERIFY(last);
        QTRY_COMPARE(findVisualItem(last, QStringLiteral("searchTabIcon"))->isVisible(), icons);
        QCOMPARE(findVisualItem(last, QStringLiteral("searchTabLabel"))->isVisible(), !icons);
        QVERIFY(view.click(last));
        QTRY_COMPARE(view.manager()->pageIndex(), pages - 1);
        QVERIFY(view.page(pages - 1));
        QCOMPARE(view.page(pages - 1)->searchText(), QStringLiteral("Dorian"));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Hovering a message hit shows the hover card with the hit's time as the row shows it,
    // only while the main window has the focus.
    void messageHitCardShowsItsTime_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("focused window") << true;
        QTest::newRow("another window focused") << false;
    }
    void messageHitCardShowsItsTime()
    {
        QFETCH(bool, focused);
        SearchWindow view({}, Config{{kSearchSources, true}, {kChat, true}, {kXmpp, true}});
        QVERIFY(view.show());
        TestSupport::simSearch().setSearchResults(
            9, QStringLiteral("plan"), {},
            {QVariantMap{{"chatType", 0},
                         {"conversationContext", "ines.lindqvale@kestrov.invalid"},
                         {"messageContext", "m-1"},
                         {"text", "plan for friday"},
                         {"timeStamp", "2026-03-04T12:05:00Z"}}});
        QVERIFY(view.typeText(QStringLiteral("plan")));
        QVERIFY(view.showMessagesPage());
        QTRY_VERIFY(!view.resultItems("messageRowArea").isEmpty());
        QQuickItem* row = view.resultItems("messageRowArea").first();
        QTRY_VERIFY(row->isVisible() && row->width() > 0);

        QWindow other;
        if (!focused) {
            other.setGeometry(view.window()->geometry().right() + 10, 0, 100, 100);
            other.show();
            other.requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        QML::ContactMouseOver* card = view.window()->getContactMouseOver();
        QVERIFY(card);
        QSignalSpy changed(card, &QML::ContactMouseOver::chatMessageChanged);
        // From the search field onto the row, above its texts, which take the pointer for their
        // own links.
        QVERIFY(view.hover(view.field(), QPointF(1, 1)));
        QVERIFY(view.hover(row, QPointF(row->width() / 2, 3)));
        if (focused) {
            QTRY_VERIFY(card->isVisible());
            const QString time = card->property("chatMessageTimestamp").toString();
            QVERIFY2(time.contains(QStringLiteral("12:05")), qPrintable(time));
        } else {
            // A hover the card would act on reaches it at once; nothing came.
            QTRY_VERIFY(row->property("containsMouse").toBool());
            QVERIFY(!card->isVisible());
            QCOMPARE(changed.count(), 0);
        }
    }

    // A corporate-directory hit whose display name only repeats its first and last names is
    // shown by those names, not by its address.
    void directoryHitShowsThePersonsName()
    {
        const QString jid = QStringLiteral("ines.pellridge@kestrov.invalid");
        TestSupport::QtWarningCollector warnings;
        SearchWindow view({}, Config{{kSearchSources, true}});
        QVERIFY(view.show());
        TestSupport::simSearch().setSearchResults(
            7, QStringLiteral("pellr"), {},
            {QVariantMap{{"displayName", "Ines Pellridge"},
                         {"firstName", "Ines"},
                         {"lastName", "Pellridge"},
                         {"jid", jid},
                         {"uri", "sip:" + jid}}});
        QVERIFY(view.typeText(QStringLiteral("pellr")));
        QTRY_COMPARE(view.rowsUnder(QStringLiteral("Corporate Directory")), 1);
        QTRY_VERIFY(view.rowItem(QStringLiteral("Ines Pellridge"), "searchContactName"));
        QVERIFY(!view.rowItem(jid, "searchContactName"));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Message hits come newest first, across the chats they belong to.
    void messageHitsNewestFirst()
    {
        SearchWindow view({}, Config{{kSearchSources, true}, {kChat, true}, {kXmpp, true}});
        QVERIFY(view.show());
        // Per hit its chat and its age in seconds; neither a chat's own order nor the chats'
        // order is the answer's.
        struct Sent
        {
            QString chat, text;
            int ago;
        };
        const QString ines = QStringLiteral("ines.lindqvale@kestrov.invalid");
        const QString hugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
        const QList<Sent> sent{{ines, "quokka one", 5000}, {ines, "quokka two", 300},
                               {hugo, "quokka three", 9000}, {hugo, "quokka four", 60}};
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const Sent& message : sent) {
            TestSupport::PinnedNow pinned(now.addSecs(-message.ago));
            TestSupport::simChat().incomingMessage(message.chat, message.chat, message.text);
        }
        QList<Sent> newestFirst = sent;
        std::sort(newestFirst.begin(), newestFirst.end(), [](const Sent& a, const Sent& b) { return a.ago < b.ago; });
        QStringList expected;
        for (const Sent& message : newestFirst)
            expected << message.text;

        QVERIFY(view.typeText(QStringLiteral("quokka")));
        QVERIFY(view.showMessagesPage());
        const auto shown = [&view] {
            QStringList texts;
            auto* model = qvariant_cast<QAbstractItemModel*>(view.manager()->property("model"));
            for (int row = 0; model && row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, 0);
                auto* hit = index.data(323).toInt() == 7 ? index.data(332).value<QObject*>() : nullptr;
                auto* result = hit ? hit->property("result").value<QObject*>() : nullptr;
                if (result)
                    texts << result->property("content").toString();
            }
            return texts;
        };
        QTRY_COMPARE(shown(), expected);
    }

    // A right click on a contact hit selects it and opens its menu of contact actions.
    void rightClickOnAHitOpensItsMenu()
    {
        // Offscreen the menu handler is never asked for this menu; the display runs show it.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("the right click's menu is not asked for on the offscreen platform");
        SearchWindow view;
        QVERIFY(view.show());
        QVERIFY(view.typeText(QStringLiteral("Dorian")));
        QTRY_VERIFY(!view.manager()->isSearching() && !view.resultItems("searchContactName").isEmpty());
        QQuickItem* name = view.resultItems("searchContactName").first();
        auto* hit = name->parentItem()->property("contact").value<QObject*>();
        QVERIFY(hit);
        auto* menus = TestSupport::contextObject<Utils::MenuHandler>(view.window(), "menuHandler");
        QVERIFY(menus);
        QStringList offered;
        connect(menus, &Utils::MenuHandler::openMenu, this, [&](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    offered << action->text().remove(QLatin1Char('&'));
        });
        auto* handler = qobject_cast<Utils::SelectionHandlerBase*>(view.manager()->getSelectionHandler());
        QVERIFY(handler);
        QVERIFY(handler->getSelection().isEmpty());
        // The pointer onto the row once the area lies under the header, then one right click.
        QVERIFY(view.hover(name, QPointF(name->width() / 2, name->height() / 2)));
        const QPointF centre = name->mapToScene(QPointF(name->width() / 2, name->height() / 2));
        QTest::mouseClick(view.window(), Qt::RightButton, {}, centre.toPoint());
        QTRY_VERIFY(!offered.isEmpty());
        QCOMPARE(handler->getSelection(), QList<QObject*>{hit});
        QVERIFY2(offered.contains(QStringLiteral("View Profile")), qPrintable(offered.join(',')));
    }

    // A contact chosen in the results becomes the window's selection: a double click calls
    // that contact with the default call action.
    void chosenResultIsTheWindowsContact()
    {
        SearchWindow view;
        QVERIFY(view.show());
        view.window()->setDefaultCallAction(Zelq::Actions::Action::AudioCall);
        QVERIFY(view.typeText(QStringLiteral("Dorian")));
        // What the user waits for: the results of the text typed, every source answered.
        QTRY_VERIFY(!view.manager()->isSearching() && !view.resultItems("searchContactName").isEmpty());
        QQuickItem* name = view.resultItems("searchContactName").first();
        QVERIFY2(name->property("text").toString().startsWith(QStringLiteral("Dorian ")),
                 qPrintable(name->property("text").toString()));
        QQuickItem* row = name->parentItem();
        QVERIFY(view.click(row));
        auto* handler = qobject_cast<Utils::SelectionHandlerBase*>(view.manager()->getSelectionHandler());
        QVERIFY(handler);
        QTRY_COMPARE(handler->getSelection().size(), 1);
        Zelq::MediaEngine::CallControllerBase* calls = view.session()->callController();
        const int before = calls->callCount();
        const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        QTest::mouseDClick(view.window(), Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE(calls->callCount(), before + 1);
    }

    // A result clicked while the text typed last still waits for its search: that search
    // runs at once and the clicked person stays chosen in its results.
    void clickBeforeTheTypedTextIsSearched()
    {
        SearchWindow view;
        QVERIFY(view.show());
        QVERIFY(view.typeText(QStringLiteral("Dori")));
        QTRY_VERIFY(!view.manager()->isSearching() && !view.resultItems("searchContactName").isEmpty());
        TestSupport::DebounceGuard slowTyping(kNeverMs);
        for (const char c : {'a', 'n'})
            QTest::keyClick(view.window(), c);
        QVERIFY(view.manager()->isSearching());
        QQuickItem* name = view.resultItems("searchContactName").first();
        const QString chosen = name->property("text").toString();
        QVERIFY2(chosen.startsWith(QStringLiteral("Dorian ")), qPrintable(chosen));
        QVERIFY(view.click(name->parentItem()));
        auto* handler = qobject_cast<Utils::SelectionHandlerBase*>(view.manager()->getSelectionHandler());
        QVERIFY(handler);
        QTRY_VERIFY(!view.manager()->isSearching());
        const QList<QObject*> selection = handler->getSelection();
        QCOMPARE(selection.size(), 1);
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(selection.first());
        QVERIFY(contact);
        QCOMPARE(contact->getDisplayName(), chosen);
        QVERIFY(view.rowItem(chosen, "searchContactName"));
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowSearch)
#include "tst_main_window_search.moc"
