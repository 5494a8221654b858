/*
 * Loads the search result heading from its QML resource into a small window and checks it against
 * a group whose state the test sets. HeaderFixture supplies the names the QML looks up in its
 * context, binds a FixtureGroup and places the finished item in the scene. The tests then change
 * the group, read what is visible or send clicks and keys, and count what comes back through the
 * group's methods, a QML signal or the menu handler. The QML types and the resource have to be
 * registered before a fixture is built, which initTestCase and main take care of.
 */
#include "register_types.h"
#include "libqml/utils/style.h"

#include <qt_warnings.h>
#include <quick_scene.h>
#include <visual_items.h>

#include <Zelq/Contacts/IGroup.h>

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::findVisualItem;

namespace {
// The window the delegate reads its language-change text from.
const QByteArray kWindowStub = "import QtQuick 2.15\n"
                               "QtObject { property string languageChangeProperty: \"\" }\n";

// A result group whose counts the test sets, counting the view's requests.
class FixtureGroup : public Zelq::Contacts::IGroup
{
public:
    FixtureGroup(int id, const QString& name) : IGroup(id, name, nullptr) {}

    int itemCount() const override { return m_Items; }
    int unFilteredItemCount() const override { return m_Unfiltered; }
    bool canFetchMore() const override { return m_CanFetchMore; }
    bool isExpanded() const override { return m_Expanded; }
    int contactCount() const override { return m_Contacts; }
    // This and reset() just count; the group's state stays as set() left it, so a click does not
    // change the heading's link during a test.
    void fetchMore() override { ++fetchMoreCalls; }
    void reset() override { ++resetCalls; }

    // The five values are written before the single signal, so a binding that reads several of
    // them sees one consistent state. Whether a search is running is not part of this; the tests
    // set it through setSearching().
    void set(int items, int unfiltered, bool canFetchMore, bool expanded, int contacts)
    {
        m_Items = items;
        m_Unfiltered = unfiltered;
        m_CanFetchMore = canFetchMore;
        m_Expanded = expanded;
        m_Contacts = contacts;
        emit itemsChanged();
    }

    int fetchMoreCalls = 0;
    int resetCalls = 0;

private:
    int m_Items = 0;
    int m_Unfiltered = 0;
    bool m_CanFetchMore = false;
    bool m_Expanded = false;
    int m_Contacts = 0;
};

// Chooses the group's id and name in HeaderFixture, and whether the group is also handed over as
// the recent searches.
enum Kind { Recent, Plain, Favorites };

// The window's menu handler as the heading reaches it: the groups it was asked a menu for.
class MenuRequests : public QObject
{
    Q_OBJECT
public:
    QList<QObject*> groups;
    // Invokable so that QML can call it by name. The pointers are not owned, and an argument that
    // holds no QObject is recorded as null.
    Q_INVOKABLE void popupGroupMenu(QVariant v) { groups << v.value<QObject*>(); }
};

// One group heading shown in a window of its own.
struct HeaderFixture
{
    // If the component cannot be created, the constructor returns early with header null and the
    // reason in error. A test therefore checks header before it uses anything else of the fixture.
    explicit HeaderFixture(Kind kind)
        : group(kind == Favorites ? Zelq::Contacts::IGroup::KFavoritesId : 0x1234,
                kind == Recent ? QStringLiteral("Recent Searches") : QStringLiteral("Recents"))
    {
        // The context names have to exist before the heading is created, because its bindings look
        // them up. A name that resolves to nothing could raise a QML warning, and the heading test
        // accepts none; brandedImgs is therefore defined, though null.
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        engine.rootContext()->setContextProperty(QStringLiteral("brandedImgs"), QVariant::fromValue<QObject*>(nullptr));
        QQmlComponent windowComponent(&engine);
        windowComponent.setData(kWindowStub, QUrl());
        window.reset(windowComponent.create());
        engine.rootContext()->setContextProperty(QStringLiteral("rootWindow"), window.get());
        engine.rootContext()->setContextProperty(QStringLiteral("menuHandler"), &menus);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/windows/MainWindow/Search/SearchGroupDelegate.qml")));
        // Creation is split in two so that the group is in place before completeCreate() finishes
        // the bindings and runs the completion handlers. Creating in one step would first evaluate
        // them without a group.
        header.reset(qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext())));
        if (!header) {
            error = component.errorString();
            return;
        }
        header->setProperty("group", QVariant::fromValue<QObject*>(&group));
        // For this kind both properties point to the same group; for the others
        // recentSearchesGroup stays unset. That is what separates a heading with "Clear" and no
        // count from one such as "Recents (8)".
        if (kind == Recent)
            header->setProperty("recentSearchesGroup", QVariant::fromValue<QObject*>(&group));
        // Just the width is given; the height is left to the QML, since the tests compare it.
        header->setWidth(300);
        component.completeCreate();
        // This sets the visual parent, which puts the item in a window where it can be seen and
        // clicked. Ownership stays with the header pointer.
        header->setParentItem(scene.window()->contentItem());
    }

    QQuickItem* item(const char* name) const { return findVisualItem(header.get(), QLatin1String(name)); }
    // A missing item and a hidden one both give an empty string, so an expected "" in the tables
    // means that nothing is shown.
    QString shownText(const char* name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible() ? found->property("text").toString() : QString();
    }

    // The order of these members matters: they are destroyed from the bottom up, so the heading
    // goes first, then the window object and the engine, and the menus and group that its bindings
    // refer to go last.
    FixtureGroup group;
    MenuRequests menus;
    TestSupport::QuickScene scene{QSize(320, 120), Qt::white};
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    std::unique_ptr<QQuickItem> header;
    QString error;
};
} // namespace

// Lets a Kind be stored in a QVariant, which addColumn<Kind> and QFETCH need. It has to stand
// outside the anonymous namespace and before the first use as a column.
Q_DECLARE_METATYPE(Kind)

class TestSearchGroupDelegate : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    void initTestCase() { QML::registerTypes(); }

    void headingShowsCountLinkAndEmptyRow_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("unfiltered");
        QTest::addColumn<bool>("canFetchMore");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<bool>("searching");
        QTest::addColumn<int>("contacts");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("noResults");
        QTest::addColumn<bool>("spinner");
        QTest::newRow("recent searches") << Recent << 2 << 2 << false << false << false << 0 << true
                                         << "Recent Searches" << "Clear" << false << false;
        QTest::newRow("no recent searches") << Recent << 0 << 0 << false << false << false << 0 << true
                                            << "Recent Searches" << "" << false << false;
        // The count is the unfiltered one, 8, not the 5 rows currently listed.
        QTest::newRow("more to show") << Plain << 5 << 8 << true << false << false << 5 << true << "Recents (8)"
                                      << "More" << false << false;
        QTest::newRow("shown whole") << Plain << 8 << 8 << false << true << false << 8 << true << "Recents (8)"
                                     << "Less" << false << false;
        QTest::newRow("under the limit") << Plain << 3 << 3 << false << false << false << 3 << true
                                         << "Recents (3)" << "" << false << false;
        // The counts equal those of the next row. The running search alone removes the "(0)" and
        // shows the spinner in place of the empty row.
        QTest::newRow("searching") << Plain << 0 << 0 << false << false << true << 0 << true << "Recents" << ""
                                   << false << true;
        QTest::newRow("nothing found") << Plain << 0 << 0 << false << false << false << 0 << true << "Recents (0)"
                                       << "" << true << false;
        // Without contacts this heading disappears altogether, so the test ends after checking the
        // height and does not reach the last four columns.
        QTest::newRow("favourites without contacts") << Favorites << 0 << 0 << false << false << false << 0 << false
                                                     << "" << "" << false << false;
        // The fixture names this group "Recents" too, so the expected "Favorites" does not come
        // from the name passed in; the group's id is what differs.
        QTest::newRow("favourites") << Favorites << 2 << 2 << false << false << false << 2 << true << "Favorites (2)"
                                    << "" << false << false;
    }
    // The heading's count, link and empty row follow the group's state.
    void headingShowsCountLinkAndEmptyRow()
    {
        QFETCH(Kind, kind);
        QFETCH(int, items);
        QFETCH(int, unfiltered);
        QFETCH(bool, canFetchMore);
        QFETCH(bool, expanded);
        QFETCH(bool, searching);
        QFETCH(int, contacts);
        QFETCH(bool, shown);
        QFETCH(QString, name);
        QFETCH(QString, link);
        QFETCH(bool, noResults);
        QFETCH(bool, spinner);
        // Starts collecting before the fixture exists, so that warnings raised while the QML loads
        // count as well.
        TestSupport::QtWarningCollector warnings;
        HeaderFixture f(kind);
        QVERIFY2(f.header, qPrintable(f.error));
        f.group.set(items, unfiltered, canFetchMore, expanded, contacts);
        f.group.setSearching(searching);
        QCOMPARE(f.header->isVisible(), shown);
        if (!shown) {
            QCOMPARE(f.header->height(), 0.0);
            return;
        }
        QCOMPARE(f.shownText("groupName"), name);
        QCOMPARE(f.shownText("groupLink"), link);
        // The two rows below the heading are polled because they may appear with a delay, while
        // name and link must be right at once.
        QTRY_COMPARE(f.item("groupNoResults")->isVisible(), noResults);
        QTRY_COMPARE(f.item("groupSpinner")->isVisible(), spinner);
        // 28 for the heading alone, and another 28 when the empty row or the spinner is shown
        // under it.
        QCOMPARE(f.header->height(), noResults || spinner ? 56.0 : 28.0);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    void linkActs_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("canFetchMore");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("clears");
        QTest::addColumn<int>("fetches");
        QTest::addColumn<int>("resets");
        for (bool byKey : {false, true}) {
            const char* how = byKey ? ", by key" : ", by click";
            QTest::addRow("clear%s", how) << Recent << false << false << byKey << 1 << 0 << 0;
            QTest::addRow("more%s", how) << Plain << true << false << byKey << 0 << 1 << 0;
            QTest::addRow("less%s", how) << Plain << false << true << byKey << 0 << 0 << 1;
        }
    }
    // Clear asks for the recent searches to go, More shows all rows, Less the first ones;
    // the link is clicked, or Enter is pressed on the focused heading.
    void linkActs()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, canFetchMore);
        QFETCH(bool, expanded);
        QFETCH(bool, byKey);
        QFETCH(int, clears);
        QFETCH(int, fetches);
        QFETCH(int, resets);
        HeaderFixture f(kind);
        QVERIFY2(f.header, qPrintable(f.error));
        // The 4 items matter for the recent searches: with none, the heading offers no "Clear" to
        // act on.
        f.group.set(4, 8, canFetchMore, expanded, 4);
        // The signal is declared in QML and has no C++ member to point to, hence the string form.
        QSignalSpy cleared(f.header.get(), SIGNAL(clearRecentSearches()));
        if (byKey) {
            // Key events reach the item with active focus in an active window, so both are awaited
            // before the key is sent.
            f.scene.window()->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(f.scene.window()));
            f.header->forceActiveFocus();
            QTRY_VERIFY(f.header->hasActiveFocus());
            QTest::keyClick(f.scene.window(), Qt::Key_Return);
        } else {
            QVERIFY(TestSupport::clickItem(f.item("groupLinkArea")));
        }
        // The three counts are compared in each row, so a link that also triggers another action
        // fails.
        QCOMPARE(cleared.count(), clears);
        QCOMPARE(f.group.fetchMoreCalls, fetches);
        QCOMPARE(f.group.resetCalls, resets);
        QVERIFY(f.menus.groups.isEmpty());
    }

    // A right click on the heading asks for its group's menu; the link keeps to the left button.
    void rightClickAsksForTheGroupsMenu()
    {
        HeaderFixture f(Plain);
        QVERIFY2(f.header, qPrintable(f.error));
        // More rows can be fetched here, so the "More" link is present for the second click to
        // land on.
        f.group.set(4, 8, true, false, 4);
        QQuickItem* name = f.item("groupName");
        // The click position is computed from the item's place in the scene, so the layout has to
        // come to rest first.
        QVERIFY(name && TestSupport::settledInPlace(name));
        QTest::mouseClick(f.scene.window(), Qt::RightButton, {},
                          name->mapToScene(QPointF(name->width() / 2, name->height() / 2)).toPoint());
        QCOMPARE(f.menus.groups, QList<QObject*>{&f.group});
        QQuickItem* link = f.item("groupLinkArea");
        QVERIFY(link && TestSupport::settledInPlace(link));
        QTest::mouseClick(f.scene.window(), Qt::RightButton, {},
                          link->mapToScene(QPointF(link->width() / 2, link->height() / 2)).toPoint());
        // The click over the link passes through to the heading, which asks for a second menu, and
        // nothing is fetched.
        QCOMPARE(f.menus.groups.size(), 2);
        QCOMPARE(f.group.fetchMoreCalls, 0);
    }
};

// The application has to exist before the test object, which holds a QML::Style, and is destroyed
// after it. Q_INIT_RESOURCE makes sure the embedded files are registered before HeaderFixture
// loads the heading by its qrc path.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    TestSearchGroupDelegate test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_search_group_delegate.moc"
