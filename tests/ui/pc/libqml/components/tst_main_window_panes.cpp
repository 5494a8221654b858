#include "libqml/components/main_window.h"
#include "libqml/items/tool_tip_view.h"
#include "libqml/utils/style.h"
#include "Models/left_pane_buttons_model.h"

#include <visual_items.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Utils/Utils.h>

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

#include <contrast_probe.h>
#include <font_probe.h>
#include <main_window_fixture.h>
#include <main_window_root.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <quick_scene.h>
#include <user_setting_guard.h>
#include <sim_calls.h>
#include <sim_part.h>

using TestSupport::MainWindowFixture;
using TestSupport::simService;
using View = Models::LeftPaneButtonsModel::ActiveViewType;
using TestSupport::itemsNamed;
using TestSupport::centreOf;
using TestSupport::leftPaneButton;
using Config = QMap<int, QVariant>;

namespace {

// Calls in the history, no visual voicemail (its counts would join the history badge), the
// conversations button, the directory and the web portal without a page of its own.
// The account acts for two executives too, so that their selector is swept with the panes.
const Config kPanes{{125, true}, {154, false}, {158, true}, {188, true}, {465, true}, {467, QString()}, {489, true}};

const QString kFamily = QStringLiteral("Roboto");
// The user setting of the dark mode.
const int kDarkMode = 43;
// Sorted first by first or last name, so its row is on screen.
const QString kAaron = QStringLiteral("aaron.aabye@kestrov.invalid");
const QString kAaronName = QStringLiteral("Aaron Aabye");
// One of the account's rooms.
const QString kBookClub = QStringLiteral("book-club@conference.kestrov.invalid");
const QString kOwnName = QStringLiteral("Alice Example");
// The user setting of the view shown last.
const int kLastLeftPaneView = 7;

QQuickItem* rootItem(QML::MainWindow* window) { return window->contentItem(); }

QQuickItem* itemNamed(QQuickItem* root, const QString& name)
{
    const QList<QQuickItem*> all = itemsNamed(root, name);
    return all.isEmpty() ? nullptr : all.first();
}

void click(QML::MainWindow* window, QQuickItem* item)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(item));
}

// The badge text a left-pane button shows; empty when it shows none.
QString badgeOf(QML::MainWindow* window, View type)
{
    QQuickItem* button = leftPaneButton(window, type);
    QQuickItem* badge = button ? itemNamed(button, QStringLiteral("leftPaneBadge")) : nullptr;
    if (!badge || !badge->isVisible())
        return QString();
    return itemNamed(badge, QStringLiteral("leftPaneBadgeText"))->property("text").toString();
}

// The contact list's row of that name, if on screen.
QQuickItem* contactRow(QML::MainWindow* window, const QString& name)
{
    for (QQuickItem* row : itemsNamed(rootItem(window), QStringLiteral("contactRow"))) {
        QQuickItem* label = itemNamed(row, QStringLiteral("rowName"));
        if (row->isVisible() && label && label->property("text").toString() == name)
            return row;
    }
    return nullptr;
}

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

QColor styleColor(const char* name) { return QML::Style::instance()->getColor(QLatin1String(name)); }

QColor colorOf(QQuickItem* item) { return item->property("color").value<QColor>(); }

// Every text any item of the window shows.
QStringList shownTexts(QQuickItem* item)
{
    QStringList texts;
    if (!item || !item->isVisible())
        return texts;
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        texts << text;
    for (QQuickItem* child : item->childItems())
        texts << shownTexts(child);
    return texts;
}

// The shared tooltip view, once it shows.
QML::ToolTipView* shownToolTip()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* view = qobject_cast<QML::ToolTipView*>(window))
            if (view->isVisible())
                return view;
    return nullptr;
}

// The pointer rests on the item until the tooltip shows; the item may still move while the
// window settles, so the pointer follows it.
bool restOn(QWindow* window, QQuickItem* item)
{
    int step = 0;
    return QTest::qWaitFor([&] {
        QTest::mouseMove(window, centreOf(item) + QPoint(step++ % 2, 0));
        return shownToolTip() != nullptr;
    });
}

// A main window of the panes' configuration, shown, with Aaron in the contacts.
class ShownWindow
{
public:
    ShownWindow() : m_Fixture(kPanes)
    {
        TestSupport::simPeople().addContact({{"jid", kAaron}, {"displayName", kAaronName}, {"presence", 12}});
        window = m_Fixture.make();
        window->resize(452, 680);
        shown = TestSupport::showMainWindow(window);
    }
    void select(View view)
    {
        QQuickItem* button = leftPaneButton(window, view);
        QVERIFY2(button, "no such button");
        click(window, button);
        QTRY_COMPARE(int(qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel())->activeView()),
                     int(view));
    }

    Zelq::Sessions::SessionManagerBase* session() const { return m_Fixture.session(); }
    // Closes the window as sign-out does and opens a new one, as the next start would.
    void restart()
    {
        destroy();
        window = m_Fixture.make();
        window->resize(452, 680);
        shown = TestSupport::showMainWindow(window);
    }
    void destroy()
    {
        m_Fixture.destroy();
        window = nullptr;
    }

    QML::MainWindow* window = nullptr;
    bool shown = false;

private:
    MainWindowFixture m_Fixture;
};

} // namespace

// The main window's left pane, lists, header and own card as a user meets them.
class TestMainWindowPanes : public QObject
{
    Q_OBJECT

private slots:
    // Each button shows its own icon, filled while its view is active; a click moves the
    // filled icon to the clicked button. No resource path shows as text.
    void buttonIcons()
    {
        TestSupport::QtWarningCollector warnings;
        ShownWindow shown;
        QVERIFY(shown.shown);
        const QList<View> views{View::Contacts, View::ChatHistory, View::CallHistory, View::Directory};
        for (View view : views) {
            shown.select(view);
            for (View other : views) {
                QQuickItem* icon = itemNamed(leftPaneButton(shown.window, other), QStringLiteral("leftPaneIcon"));
                QVERIFY(icon);
                const QString source = icon->property("source").toUrl().toString();
                QVERIFY2(source.startsWith(QLatin1String("image://branded_imgs/")), qPrintable(source));
                QCOMPARE(source.endsWith(QLatin1String("_filled_normal.png")), other == view);
                QTRY_COMPARE(icon->property("status").toInt(), 1);  // Image.Ready
            }
            for (const QString& text : shownTexts(rootItem(shown.window)))
                QVERIFY2(!text.contains(QLatin1String("image:")) && !text.contains(QLatin1String("qrc:"))
                             && !text.contains(QLatin1String(".png")) && !text.contains(QLatin1String(".qml")),
                         qPrintable(text));
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Resting on a button shows its name in the window's tooltip.
    void buttonToolTips_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("text");
        QTest::newRow("contacts") << int(View::Contacts) << QStringLiteral("Contacts");
        QTest::newRow("calls") << int(View::CallHistory) << QStringLiteral("Calls");
        QTest::newRow("messages") << int(View::ChatHistory) << QStringLiteral("Messages");
    }
    void buttonToolTips()
    {
        QFETCH(int, view);
        QFETCH(QString, text);
        ShownWindow shown;
        QVERIFY(shown.shown);
        QQuickItem* button = leftPaneButton(shown.window, View(view));
        QVERIFY(button);
        QVERIFY(restOn(shown.window, button));
        QCOMPARE(shownToolTip()->getText(), text);
        QTest::mouseMove(shown.window, QPoint(shown.window->width() - 5, shown.window->height() - 5));
        QTRY_VERIFY(!shownToolTip());
    }

    // A missed call counts on the history button; leaving the history view clears it; more
    // than 99 read "99+".
    void historyBadge()
    {
        TestSupport::ManualTime time;
        ShownWindow shown;
        QVERIFY(shown.shown);
        const auto settle = [&time](const std::function<bool()>& done) {
            return QTest::qWaitFor([&] {
                time.runPending();
                return done();
            });
        };
        // The account's earlier missed calls are seen once the history was visited.
        shown.select(View::CallHistory);
        shown.select(View::Contacts);
        QTRY_COMPARE(badgeOf(shown.window, View::CallHistory), QString());
        time.advance(1000);

        const QString call = TestSupport::simCalls().incomingCall(QStringLiteral("ines.lindqvale@kestrov.invalid"));
        time.advance(2000);
        TestSupport::simCalls().remoteHangUp(call);
        QVERIFY(settle([&] { return badgeOf(shown.window, View::CallHistory) == QLatin1String("1"); }));

        shown.select(View::CallHistory);
        shown.select(View::Contacts);
        QTRY_COMPARE(badgeOf(shown.window, View::CallHistory), QString());
        time.advance(1000);

        for (int i = 0; i < 100; ++i)
            TestSupport::simCalls().addHistoryEntry({{"type", 0},
                                                     {"party", "hugo.harrowby@kestrov.invalid"},
                                                     {"direction", 1},
                                                     {"missed", true}});
        QVERIFY(settle([&] { return badgeOf(shown.window, View::CallHistory) == QLatin1String("99+"); }));
        QCOMPARE(badgeOf(shown.window, View::Contacts), QString());
    }

    // With visual voicemail the history button counts the unread voicemails too.
    void historyBadgeCountsVoicemail()
    {
        TestSupport::ManualTime time;
        MainWindowFixture fixture(Config{{125, true}, {154, true}});
        int unread = 0;
        for (const Zelq::Simulation::VoicemailRecord& record : simService()->account()->voicemail())
            unread += record.read ? 0 : 1;
        QML::MainWindow* window = fixture.make();
        QVERIFY(TestSupport::showMainWindow(window));
        // The account's missed calls are seen once the history was visited.
        auto* buttons = qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel());
        click(window, leftPaneButton(window, View::CallHistory));
        QTRY_COMPARE(int(buttons->activeView()), int(View::CallHistory));
        click(window, leftPaneButton(window, View::Contacts));
        QTRY_COMPARE(int(buttons->activeView()), int(View::Contacts));
        time.advance(1000);

        TestSupport::simCalls().newVoicemail(QStringLiteral("+1 555 0101"), 4, false);
        QVERIFY(QTest::qWaitFor([&] {
            time.runPending();
            return badgeOf(window, View::CallHistory) == QString::number(unread + 1);
        }));
    }

    // Each contact row shows the avatar with a presence mark, the name and the status; the
    // mark and the status follow the contact's presence. The own contact has no row.
    void contactPresenceMark()
    {
        TestSupport::QtWarningCollector warnings;
        ShownWindow shown;
        QVERIFY(shown.shown);
        shown.select(View::Contacts);
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = contactRow(shown.window, kAaronName)));
        QVERIFY(!contactRow(shown.window, kOwnName));
        QQuickItem* mark = itemNamed(row, QStringLiteral("presenceMark"));
        QVERIFY(mark && mark->isVisible());
        QTRY_COMPARE(itemNamed(row, QStringLiteral("avatarPicture"))->property("status").toInt(), 1);
        QCOMPARE(colorOf(mark), styleColor("SymbolicGreen"));
        QCOMPARE(textOf(itemNamed(row, QStringLiteral("rowStatus"))), QStringLiteral("Available"));

        TestSupport::simPeople().setPresence(kAaron, 19, QStringLiteral("Heads down"));
        QTRY_COMPARE(colorOf(mark), styleColor("SymbolicRed"));
        QTRY_COMPARE(textOf(itemNamed(row, QStringLiteral("rowStatus"))), QStringLiteral("Heads down"));

        TestSupport::simPeople().setPresence(kAaron, 7, QString());
        QTRY_COMPARE(colorOf(mark), styleColor("SymbolicOrange"));
        QTRY_COMPARE(textOf(itemNamed(row, QStringLiteral("rowStatus"))), QStringLiteral("Away"));

        // A contact whose presence is set automatically is seen as available, with its mark.
        TestSupport::simPeople().setPresence(kAaron, 33, QString());
        QTRY_COMPARE(colorOf(mark), styleColor("SymbolicGreen"));
        QVERIFY(mark->isVisible());
        QCOMPARE(textOf(itemNamed(row, QStringLiteral("rowStatus"))), QStringLiteral("Available"));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Many conversations under way: their list takes at most its area, shows whole rows only
    // and scrolls the rest; the executive selector follows right below it.
    void activeConversationsShowWholeRows()
    {
        TestSupport::QtWarningCollector warnings;
        ShownWindow shown;
        QVERIFY(shown.shown);
        shown.select(View::Contacts);
        QStringList parties;
        for (const Zelq::Simulation::ContactRecord& contact : simService()->account()->contacts())
            if (parties.size() < 6 && contact.jid != kAaron)
                parties << contact.jid;
        for (const QString& jid : parties)
            QVERIFY2(TestSupport::simulatedConversation(shown.session(), jid, {{"call", 0}}), qPrintable(jid));
        QQuickItem* root = rootItem(shown.window);
        // The container, not its list of the same name.
        QQuickItem* strip = nullptr;
        for (QQuickItem* candidate : itemsNamed(root, QStringLiteral("activeCommunications")))
            if (!strip && candidate->property("windowAreaHeight").isValid())
                strip = candidate;
        QQuickItem* selector = itemNamed(root, QStringLiteral("executiveSelector"));
        QVERIFY(strip && selector);
        const auto rows = [&] {
            QList<QQuickItem*> shownRows;
            for (QQuickItem* row : itemsNamed(strip, QStringLiteral("activeCommunication")))
                if (row->isVisible())
                    shownRows << row;
            return shownRows;
        };
        // Rows that start within the strip end within it.
        const auto wholeRows = [&] {
            if (strip->height() <= 0)
                return false;
            for (QQuickItem* row : rows()) {
                const qreal top = row->mapToItem(strip, QPointF(0, 0)).y();
                if (top < strip->height() && top + row->height() > strip->height() + 0.5)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(strip->height() > 0 && rows().size() >= 4);
        QTRY_VERIFY(wholeRows());
        QVERIFY(strip->height() <= strip->property("windowAreaHeight").toReal());
        QVERIFY(selector->isVisible());
        QTRY_COMPARE(selector->y(), strip->y() + strip->height());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // An unread chat counts on the conversations button, and its row shows the party's
    // avatar with its presence mark and the unread count.
    void unreadChat()
    {
        ShownWindow shown;
        QVERIFY(shown.shown);
        QCOMPARE(badgeOf(shown.window, View::ChatHistory), QString());
        TestSupport::simCalls().addHistoryEntry({{"type", 1}, {"party", kAaron}, {"direction", 1}, {"missed", true}});
        QTRY_COMPARE(badgeOf(shown.window, View::ChatHistory), QStringLiteral("1"));

        shown.select(View::ChatHistory);
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = contactRow(shown.window, kAaronName)));
        QQuickItem* count = itemNamed(row, QStringLiteral("unreadCount"));
        QVERIFY(count && count->isVisible());
        QCOMPARE(textOf(count), QStringLiteral("1"));
        QQuickItem* mark = itemNamed(row, QStringLiteral("presenceMark"));
        QVERIFY(mark && mark->isVisible());
        QCOMPARE(colorOf(mark), styleColor("SymbolicGreen"));
    }

    // A message from a peer or in a room puts its conversation at the top of Messages: the
    // row turns bold with an unread badge and shows the message under the name; the
    // service's history keeps the entry unread with that text. A room the history did not
    // list yet gets a row named after the room.
    void receivedMessageRaisesItsChat_data()
    {
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("name");
        QTest::newRow("one-to-one, listed further down") << kAaron << kAaron << kAaronName;
        QTest::newRow("room, not listed") << kBookClub << QStringLiteral("jonas.lindqvale@kestrov.invalid")
                                          << QStringLiteral("Book club");
    }
    void receivedMessageRaisesItsChat()
    {
        QFETCH(QString, conversation);
        QFETCH(QString, from);
        QFETCH(QString, name);
        const QString text = QStringLiteral("Are we still on for <b>three</b>?");
        ShownWindow shown;
        QVERIFY(shown.shown);
        const QDateTime now = Zelq::Utils::now();
        TestSupport::simCalls().addHistoryEntry({{"type", 1}, {"party", kAaron}, {"direction", 0}, {"time", now.addDays(-2)}});
        TestSupport::simCalls().addHistoryEntry({{"type", 1}, {"party", QStringLiteral("hugo.harrowby@kestrov.invalid")},
                                                 {"direction", 1}, {"time", now.addSecs(-60)}});
        shown.select(View::ChatHistory);
        QQuickItem* list = itemNamed(itemNamed(rootItem(shown.window), QStringLiteral("chatListContainer")),
                                     QStringLiteral("contactList"));
        QVERIFY(list);
        const auto topRow = [list]() -> QQuickItem* {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
            return row;
        };
        QAbstractItemModelTester history(shown.window->getTimelineModel(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester rows(list->property("model").value<QAbstractItemModel*>(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_VERIFY(topRow());
        QVERIFY(textOf(itemNamed(topRow(), QStringLiteral("rowName"))) != name);
        QCOMPARE(badgeOf(shown.window, View::ChatHistory), QString());

        TestSupport::simChat().incomingMessage(conversation, from, text, {});

        QTRY_COMPARE(textOf(itemNamed(topRow(), QStringLiteral("rowName"))), name);
        QQuickItem* row = topRow();
        QVERIFY(itemNamed(row, QStringLiteral("rowName"))->property("font").value<QFont>().bold());
        QQuickItem* badge = itemNamed(row, QStringLiteral("unreadBadge"));
        QVERIFY(badge && badge->isVisible());
        QQuickItem* second = itemNamed(row, QStringLiteral("rowStatus"));
        QVERIFY(second && second->isVisible());
        QCOMPARE(textOf(second), text);
        QCOMPARE(second->property("textFormat").toInt(), int(Qt::PlainText));
        QTRY_COMPARE(badgeOf(shown.window, View::ChatHistory), QStringLiteral("1"));
        // The service's history holds the message once: on the entry moved up, or the one made.
        QVariantList holding;
        for (const QVariant& value : simService()->snapshot().value(QStringLiteral("history")).toList())
            if (value.toMap().value(QStringLiteral("text")).toString() == text)
                holding << value;
        QCOMPARE(holding.size(), 1);
        const QVariantMap entry = holding.first().toMap();
        QCOMPARE(entry.value(QStringLiteral("party")).toString().toLower(), conversation);
        QCOMPARE(entry.value(QStringLiteral("missed")).toBool(), true);
    }

    // Messages lists a conversation once, however many chats the history holds with it: at
    // its newest chat, with that chat's message under the name. The service keeps every chat.
    void messagesListConversationOnce_data()
    {
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one-to-one, three chats") << kAaron << 1 << kAaronName
                                                 << QStringList{"Lunch?", "Which floor?", "Third, by the window"};
        QTest::newRow("room, two chats") << kBookClub << 9 << QStringLiteral("Book club")
                                         << QStringList{"Chapter four tonight", "Bring the second volume"};
    }
    void messagesListConversationOnce()
    {
        QFETCH(QString, conversation);
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QStringList, texts);
        ShownWindow shown;
        QVERIFY(shown.shown);
        // Oldest first, each a minute after the last; the newest is the newest of the history.
        const QDateTime now = Zelq::Utils::now();
        QStringList ids;
        for (int i = 0; i < texts.size(); ++i)
            ids << TestSupport::simCalls().addHistoryEntry({{"type", type}, {"party", conversation},
                                                            {"direction", i % 2}, {"text", texts.at(i)},
                                                            {"time", now.addSecs(60 * (i - texts.size()))}});

        shown.select(View::ChatHistory);

        QQuickItem* list = itemNamed(itemNamed(rootItem(shown.window), QStringLiteral("chatListContainer")),
                                     QStringLiteral("contactList"));
        QVERIFY(list);
        auto* rows = list->property("model").value<QAbstractItemModel*>();
        QVERIFY(rows);
        QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_VERIFY(rows->rowCount() > 0);
        QStringList names;
        for (int row = 0; row < rows->rowCount(); ++row)
            names << rows->index(row, 0).data().toString();
        QCOMPARE(names.count(name), 1);
        QCOMPARE(names.first(), name);
        QCOMPARE(names.removeDuplicates(), 0);
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = contactRow(shown.window, name)));
        QCOMPARE(textOf(itemNamed(row, QStringLiteral("rowStatus"))), texts.last());

        QStringList kept;
        for (const QVariant& value : simService()->snapshot().value(QStringLiteral("history")).toList())
            if (ids.contains(value.toMap().value(QStringLiteral("id")).toString()))
                kept << value.toMap().value(QStringLiteral("text")).toString();
        kept.sort();
        texts.sort();
        QCOMPARE(kept, texts);
    }

    // Restarted with Messages active, the list shows the chats, not the call history.
    void restartedOnMessagesListsChats()
    {
        ShownWindow shown;
        QVERIFY(shown.shown);
        TestSupport::UserSettingGuard lastView(shown.session(), kLastLeftPaneView, [&shown] { shown.destroy(); });
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", QStringLiteral("+15550142")}, {"direction", 1}});
        TestSupport::simCalls().addHistoryEntry({{"type", 1}, {"party", kAaron}, {"direction", 1}});
        shown.select(View::ChatHistory);
        // The list shows Aaron's chat and only chats (types 1 and 9), no call (0) or voicemail (2).
        const auto listsChats = [&shown] {
            QQuickItem* list = itemNamed(rootItem(shown.window), QStringLiteral("chatListContainer"));
            bool aaron = false;
            for (QQuickItem* row : itemsNamed(list, QStringLiteral("contactRow"))) {
                QObject* entry = row->property("rowObject").value<QObject*>();
                if (!row->isVisible() || !entry)
                    continue;
                const int type = entry->property("type").toInt();
                if (type != 1 && type != 9)
                    return false;
                aaron = aaron || textOf(itemNamed(row, QStringLiteral("rowName"))) == kAaronName;
            }
            return aaron;
        };
        QTRY_VERIFY(listsChats());

        shown.restart();
        QVERIFY(shown.shown);
        QCOMPARE(int(qobject_cast<Models::LeftPaneButtonsModel*>(shown.window->getLeftpaneButtonsModel())->activeView()),
                 int(View::ChatHistory));
        QTRY_VERIFY(listsChats());
    }

    // The header shows the user's own name, availability and status, and the own avatar's
    // mark follows the own presence.
    void headerShowsOwnPresence()
    {
        ShownWindow shown;
        QVERIFY(shown.shown);
        QQuickItem* root = rootItem(shown.window);
        QTRY_COMPARE(textOf(itemNamed(root, QStringLiteral("ownName"))), kOwnName);
        QTRY_COMPARE(textOf(itemNamed(root, QStringLiteral("ownStatus"))), QStringLiteral("Available"));
        QQuickItem* mark = itemNamed(itemNamed(root, QStringLiteral("ownAvatarButton")), QStringLiteral("presenceMark"));
        QVERIFY(mark && mark->isVisible());
        QCOMPARE(colorOf(mark), styleColor("SymbolicGreen"));

        TestSupport::simPeople().setOwnPresence(19, QStringLiteral("Heads down"));
        QTRY_COMPARE(textOf(itemNamed(root, QStringLiteral("ownStatus"))), QString::fromUtf8("Busy · Heads down"));
        QTRY_COMPARE(colorOf(mark), styleColor("SymbolicRed"));
    }

    // The own card opens from the own avatar with the own contact and availability, and
    // closes on Escape or on a press outside it.
    void ownPopoverCloses_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("escape") << true;
        QTest::newRow("press outside") << false;
    }
    void ownPopoverCloses()
    {
        QFETCH(bool, escape);
        ShownWindow shown;
        QVERIFY(shown.shown);
        QQuickItem* root = rootItem(shown.window);
        QQuickItem* popover = itemNamed(root, QStringLiteral("ownPopover"));
        QVERIFY(popover && !popover->isVisible());
        click(shown.window, itemNamed(root, QStringLiteral("ownAvatarButton")));
        QTRY_VERIFY(popover->isVisible());
        QCOMPARE(textOf(itemNamed(popover, QStringLiteral("ownPopoverName"))), kOwnName);
        QCOMPARE(textOf(itemNamed(popover, QStringLiteral("ownPopoverAvailability"))), QStringLiteral("Available"));
        QVERIFY(itemNamed(popover, QStringLiteral("presenceMark"))->isVisible());
        if (escape) {
            QTest::keyClick(shown.window, Qt::Key_Escape);
        } else {
            const QPointF outside = popover->mapToScene(QPointF(popover->width() + 40, popover->height() + 40));
            QTest::mouseClick(shown.window, Qt::LeftButton, Qt::NoModifier, outside.toPoint());
        }
        QTRY_VERIFY(!popover->isVisible());
    }

    // Choosing an availability in the own card publishes it, and the own mark follows.
    void ownPopoverChangesAvailability()
    {
        ShownWindow shown;
        QVERIFY(shown.shown);
        QQuickItem* root = rootItem(shown.window);
        QQuickItem* popover = itemNamed(root, QStringLiteral("ownPopover"));
        click(shown.window, itemNamed(root, QStringLiteral("ownAvatarButton")));
        QTRY_VERIFY(popover->isVisible());
        QQuickItem* busy = nullptr;
        for (QQuickItem* choice : itemsNamed(popover, QStringLiteral("availabilityChoice")))
            if (choice->isVisible() && shownTexts(choice).contains(QStringLiteral("Busy")))
                busy = choice;
        QVERIFY(busy);
        click(shown.window, busy);
        QTRY_VERIFY(!popover->isVisible());
        QQuickItem* mark = itemNamed(itemNamed(root, QStringLiteral("ownAvatarButton")), QStringLiteral("presenceMark"));
        QTRY_COMPARE(colorOf(mark), styleColor("SymbolicRed"));
        QTRY_COMPARE(textOf(itemNamed(root, QStringLiteral("ownStatus"))), QStringLiteral("Busy"));
    }

    // The portal's view without a page shows its empty state and starts no web engine.
    void webViewWithoutPage()
    {
        TestSupport::QtWarningCollector warnings;
        ShownWindow shown;
        QVERIFY(shown.shown);
        shown.select(View::Vesto);
        QQuickItem* root = rootItem(shown.window);
        QTRY_VERIFY(itemNamed(root, QStringLiteral("webEmptyState"))
                    && itemNamed(root, QStringLiteral("webEmptyState"))->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(!shown.window->getRootObject()->findChild<QObject*>(QStringLiteral("webView")));
        for (const QString& text : shownTexts(root))
            QVERIFY2(!text.contains(QLatin1String("import QtQuick")), qPrintable(text));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Every text of the window, its tooltip and its message boxes is in the style's family.
    void oneFontFamily()
    {
        ShownWindow shown;
        QVERIFY(shown.shown);
        for (View view : {View::Contacts, View::ChatHistory, View::Directory, View::Vesto}) {
            shown.select(view);
            QCoreApplication::processEvents();
            const QStringList others = TestSupport::otherFamilies(TestSupport::fontsOf(shown.window), kFamily);
            QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));
        }
        QVERIFY(restOn(shown.window, leftPaneButton(shown.window, View::CallHistory)));
        const QList<TestSupport::FontUse> tip = TestSupport::fontsOf(shownToolTip());
        QVERIFY(!tip.isEmpty());
        QVERIFY2(TestSupport::otherFamilies(tip, kFamily).isEmpty(),
                 qPrintable(TestSupport::otherFamilies(tip, kFamily).join('\n')));
    }

    // Every text of the panes stands out from its background by 4.5:1 at least, light and
    // dark, with the own card open too.
    void textContrast_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("popover");
        for (bool dark : {false, true}) {
            const char* look = dark ? "dark" : "light";
            QTest::newRow(qPrintable(QStringLiteral("%1, contacts").arg(look))) << dark << int(View::Contacts) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, messages").arg(look))) << dark << int(View::ChatHistory) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, directory").arg(look))) << dark << int(View::Directory) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, calls").arg(look))) << dark << int(View::CallHistory) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, dial pad").arg(look))) << dark << int(View::Dialpad) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, portal").arg(look))) << dark << int(View::Vesto) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, own card").arg(look))) << dark << int(View::Contacts) << true;
        }
    }
    void textContrast()
    {
        QFETCH(bool, dark);
        QFETCH(int, view);
        QFETCH(bool, popover);
        ShownWindow shown;
        QVERIFY(shown.shown);
        // The user's dark-mode choice, which the window follows.
        TestSupport::UserSettingGuard darkMode(shown.session(), kDarkMode);
        darkMode.set(dark);
        QTRY_COMPARE(styleColor("MainBackground"), QColor(dark ? "#24282b" : "#f2f4f5"));
        shown.select(View(view));
        QQuickItem* root = rootItem(shown.window);
        if (popover) {
            click(shown.window, itemNamed(root, QStringLiteral("ownAvatarButton")));
            QTRY_VERIFY(itemNamed(root, QStringLiteral("ownPopover"))->isVisible());
        }
        // Move the pointer away, so that no hover colours the rows.
        QTest::mouseMove(shown.window, QPoint(shown.window->width() - 2, 2));
        QQuickItem* area = popover ? itemNamed(root, QStringLiteral("ownPopover")) : root;
        // A text not yet drawn measures as no contrast at all: measured again until drawn. The
        // scene is drawn at twice its size, where the strokes of small texts reach their colour
        // with every renderer.
        QStringList low;
        QTRY_VERIFY2((low = TestSupport::lowContrastTexts(area, TestSupport::QuickScene::grab(root, 2), 4.5, 2)).isEmpty(),
                     qPrintable(low.join('\n')));
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowPanes)
#include "tst_main_window_panes.moc"
