// The contact groups section of the menu bar: one sub-menu per user group in the groups'
// order, each with the group's commands, over the simulated session's contact list.
#include "Utils/Menu/groups_handler.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <language_guard.h>
#include <marking_translator.h>
#include <sandboxed_sim.h>
#include <sim_session.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/GroupImpl.h>
#include <Zelq/Contacts/IGroup.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTranslator>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>

using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using Zelq::Contacts::IGroup;
namespace MenuBar = Utils::MenuBar;

namespace {

// The seed's groups in their order (platform/zelq/tests/seeds).
const QString kProduct = QStringLiteral("Product Team");
const QString kCare = QStringLiteral("Customer Care");
const QString kEngineering = QStringLiteral("Engineering");
const QString kSales = QStringLiteral("Field Sales");
const QString kSuppliers = QStringLiteral("Suppliers");
const QString kBookClub = QStringLiteral("Book Club");
// The expected rows of a fresh menu. Tests also address groups by their place here, such as
// Engineering at row 2 and Field Sales at row 3.
const QStringList kSeedGroups = {kProduct, kCare, kEngineering, kSales, kSuppliers, kBookClub};
const QString kTennis = QStringLiteral("Tennis");

// Marks the command entries that exist now, to tell which were made again later.
const char kOldEntry[] = "madeBeforeTheStep";

// The commands a group offers at position `row` of `count` groups.
QStringList commandsAt(int row, int count)
{
    // The first group cannot move up and the last cannot move down. Row 0 of 6 offers Edit,
    // Remove, Move Down and Move Last, row 3 offers all six commands, and a group on its own would
    // offer just Edit and Remove.
    QStringList commands = {QStringLiteral("Edit"), QStringLiteral("Remove")};
    if (row > 0)
        commands << QStringLiteral("Move First") << QStringLiteral("Move Up");
    if (row < count - 1)
        commands << QStringLiteral("Move Down") << QStringLiteral("Move Last");
    return commands;
}

QStringList rowTexts(const MenuModel& model)
{
    QStringList texts;
    for (MenuItem* item : model.getItems())
        texts << item->getText();
    return texts;
}

// The shown command texts of a group's sub-menu.
QStringList commandTexts(const MenuItem* row)
{
    // Separators are left out so that the result compares directly with commandsAt(). A row
    // without a sub-menu gives an empty list.
    QStringList texts;
    if (MenuModel* sub = row->getMenuModel())
        for (MenuItem* item : sub->getItems())
            if (!item->isSeparator())
                texts << item->getText();
    return texts;
}

} // namespace

class TestGroupsSection : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    // Goes through the current sign-in each time, so it must not be called outside init() and
    // cleanup().
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts() const
    {
        return m_SignedIn->session()->contactsManager();
    }
    // Returns the first group of that name, or null when there is none. The plain pointer does not
    // keep the group alive; it is good only as long as the contact list holds the group.
    IGroup* group(const QString& name) const
    {
        for (const Zelq::Contacts::GroupPtr& group : contacts()->getGroups(true))
            if (group && group->getName() == name)
                return group.Ptr();
        return nullptr;
    }
    // "add:", "remove:", "first:", "up:", "down:", "last:" and a group name.
    bool apply(const QString& step)
    {
        const QString verb = step.section(QLatin1Char(':'), 0, 0);
        // Takes everything after the first colon, so "up:Customer Care" gives the whole name with
        // its space.
        const QString name = step.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("add")) {
            contacts()->addGroup(name);
            return true;
        }
        if (verb == QLatin1String("remove")) {
            contacts()->removeGroup(name);
            return true;
        }
        // Looked up after "add" and "remove", which work by name; a group about to be added could
        // not be found here.
        IGroup* moved = group(name);
        if (!moved)
            return false;
        if (verb == QLatin1String("first"))
            moved->moveFirst();
        else if (verb == QLatin1String("up"))
            moved->moveUp();
        else if (verb == QLatin1String("down"))
            moved->moveDown();
        else if (verb == QLatin1String("last"))
            moved->moveLast();
        else
            return false;
        return true;
    }

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    // A new sign-in for each data row: the steps change the contact list, and every row expects to
    // start from the seed's groups.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    // Steps taken in one pass of the event loop: the rows end up as the groups in their order,
    // every group offers the commands of its place, and the commands of a group whose place
    // at an end changed are made again while those of groups away from the ends stay.
    void rowsFollowTheGroups_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rows");
        // "rebuilt" lists groups whose commands must have been made again, "kept" those whose
        // commands must be the same objects. A group in neither list is not checked for this, such
        // as Suppliers in "added last".
        QTest::addColumn<QStringList>("rebuilt");
        QTest::addColumn<QStringList>("kept");

        // Book Club was last and now has Tennis behind it, so it gains Move Down and Move Last.
        QTest::newRow("added last") << QStringList{"add:Tennis"}
                                    << QStringList{kProduct, kCare, kEngineering, kSales, kSuppliers, kBookClub, kTennis}
                                    << QStringList{kBookClub, kTennis} << QStringList{kCare, kEngineering, kSales};
        QTest::newRow("last removed") << QStringList{"remove:Book Club"}
                                      << QStringList{kProduct, kCare, kEngineering, kSales, kSuppliers}
                                      << QStringList{kSuppliers} << QStringList{kCare, kEngineering, kSales};
        QTest::newRow("first removed") << QStringList{"remove:Product Team"}
                                       << QStringList{kCare, kEngineering, kSales, kSuppliers, kBookClub}
                                       << QStringList{kCare} << QStringList{kEngineering, kSales, kSuppliers};
        // No group enters or leaves an end of the list, so no commands need to be made again.
        QTest::newRow("middle removed") << QStringList{"remove:Engineering"}
                                        << QStringList{kProduct, kCare, kSales, kSuppliers, kBookClub}
                                        << QStringList{} << QStringList{kCare, kSales, kSuppliers};
        QTest::newRow("moved up in the middle") << QStringList{"up:Engineering"}
                                                << QStringList{kProduct, kEngineering, kCare, kSales, kSuppliers, kBookClub}
                                                << QStringList{} << QStringList{kEngineering, kCare, kSales};
        QTest::newRow("moved up to the top") << QStringList{"up:Customer Care"}
                                             << QStringList{kCare, kProduct, kEngineering, kSales, kSuppliers, kBookClub}
                                             << QStringList{kCare, kProduct} << QStringList{kEngineering, kSales};
        // Three places at the ends change at once: Book Club leaves the bottom for the top,
        // Product Team is no longer first, and Suppliers becomes last.
        QTest::newRow("last moved first") << QStringList{"first:Book Club"}
                                          << QStringList{kBookClub, kProduct, kCare, kEngineering, kSales, kSuppliers}
                                          << QStringList{kBookClub, kProduct, kSuppliers}
                                          << QStringList{kCare, kEngineering, kSales};
        QTest::newRow("first moved down") << QStringList{"down:Product Team"}
                                          << QStringList{kCare, kProduct, kEngineering, kSales, kSuppliers, kBookClub}
                                          << QStringList{kCare, kProduct} << QStringList{kEngineering, kSales};
        // The first step puts Engineering second and the next takes Product Team from the top to
        // the bottom, which leaves Engineering first. Book Club is then no longer last, so three
        // groups are rebuilt by a single sorting.
        QTest::newRow("two moves at once") << QStringList{"up:Engineering", "last:Product Team"}
                                           << QStringList{kEngineering, kCare, kSales, kSuppliers, kBookClub, kProduct}
                                           << QStringList{kEngineering, kBookClub, kProduct}
                                           << QStringList{kSales, kSuppliers};
        // Tennis goes from row 6 to 5 and then 4. Book Club ends up last as it began, yet its
        // commands are made again, because the added group stands behind it until the moves are
        // sorted in.
        QTest::newRow("added, then moved to the middle")
            << QStringList{"add:Tennis", "up:Tennis", "up:Tennis"}
            << QStringList{kProduct, kCare, kEngineering, kSales, kTennis, kSuppliers, kBookClub}
            << QStringList{kBookClub, kTennis} << QStringList{kCare, kEngineering, kSales};
    }
    void rowsFollowTheGroups()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, rebuilt);
        QFETCH(QStringList, kept);
        MenuModel menu(nullptr, MenuBar::WindowContext::EMainWindow);
        QAbstractItemModelTester tester(&menu, QAbstractItemModelTester::FailureReportingMode::QtTest);
        new Utils::GroupsHandler(&menu, contacts(), nullptr, &menu);
        // No waiting here: the rows for the existing groups are there as soon as the handler is
        // constructed.
        QCOMPARE(rowTexts(menu), kSeedGroups);
        for (MenuItem* row : menu.getItems()) {
            QVERIFY(row->getMenuModel() && row->getMenuModel()->rowCount() > 0);
            // The mark sits on the first command itself and vanishes with it, so a sub-menu filled
            // again shows an unmarked first entry.
            row->getMenuModel()->getItemAt(0)->setProperty(kOldEntry, true);
        }

        const QStringList before = rowTexts(menu);
        for (const QString& step : qAsConst(steps))
            QVERIFY2(apply(step), qPrintable(step));
        // Added and removed groups may change the rows at once, so the check that nothing has
        // moved yet applies to steps that are moves alone.
        const bool onlyMoves = std::none_of(steps.cbegin(), steps.cend(), [](const QString& step) {
            return step.startsWith(QLatin1String("add:")) || step.startsWith(QLatin1String("remove:"));
        });
        // Order changes wait for the event loop and are sorted in once.
        if (onlyMoves)
            QCOMPARE(rowTexts(menu), before);
        QTRY_COMPARE(rowTexts(menu), rows);

        for (int row = 0; row < menu.rowCount(); ++row) {
            MenuItem* item = menu.getItemAt(row);
            // The place is taken from the final rows and their final count, so commands left over
            // from an earlier place would show.
            QCOMPARE(commandTexts(item), commandsAt(row, menu.rowCount()));
            // An entry made after the marking does not have the property, which reads as false.
            const bool old = item->getMenuModel()->getItemAt(0)->property(kOldEntry).toBool();
            if (rebuilt.contains(item->getText()))
                QVERIFY2(!old, qPrintable(item->getText()));
            if (kept.contains(item->getText()))
                QVERIFY2(old, qPrintable(item->getText()));
        }
    }

    // A row shows the group's name as it changes.
    void rowFollowsTheGroupsName()
    {
        MenuModel menu(nullptr, MenuBar::WindowContext::EMainWindow);
        new Utils::GroupsHandler(&menu, contacts(), nullptr, &menu);
        // Engineering is the third seed group, hence row 2 below. The new name must be shown
        // without a turn of the event loop.
        group(kEngineering)->setName(QStringLiteral("Research"));
        QCOMPARE(menu.getItemAt(2)->getText(), QStringLiteral("Research"));
    }

    // The built-in groups never get a row, even when announced as added; groups of equal
    // order keep their relative place when the order is sorted again.
    void builtInAndEqualOrderGroups()
    {
        MenuModel menu(nullptr, MenuBar::WindowContext::EMainWindow);
        QAbstractItemModelTester tester(&menu, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* handler = new Utils::GroupsHandler(&menu, contacts(), nullptr, &menu);
        // The handler is called directly, as if the contact list had announced these groups, since
        // it must refuse them by itself.
        handler->onGroupAdded(contacts()->getGroup(IGroup::KFavoritesId));
        handler->onGroupAdded(contacts()->getGroup(IGroup::KMyContactsId));
        QCOMPARE(rowTexts(menu), kSeedGroups);

        // Two groups of a view with order values above the list's.
        Zelq::Contacts::GroupImpl first(5001, nullptr);
        first.setName(QStringLiteral("first"));
        first.setQValue(100);
        Zelq::Contacts::GroupImpl second(5002, nullptr);
        second.setName(QStringLiteral("second"));
        second.setQValue(101);
        handler->onGroupAdded(&first);
        handler->onGroupAdded(&second);
        // Skipping the six seed groups leaves just the two added here.
        QCOMPARE(rowTexts(menu).mid(kSeedGroups.size()), (QStringList{"first", "second"}));
        // Both now have the value 100, so a sort that is not stable could swap them.
        second.setQValue(100);
        // The sort is run directly instead of waited for: the expected order equals the present
        // one, so a waiting check would pass before any sorting had happened.
        handler->onGroupQChangeTimerTimeout();
        QCOMPARE(rowTexts(menu).mid(kSeedGroups.size()), (QStringList{"first", "second"}));
        // With 102 against 100 the order has to turn round, this time through the handler's own
        // delayed sorting.
        first.setQValue(102);
        QTRY_COMPARE(rowTexts(menu).mid(kSeedGroups.size()), (QStringList{"second", "first"}));
        // Beyond checking that rows go away, this makes the handler let go of the two groups
        // before they are destroyed at the end of the test.
        handler->onGroupRemoved(&first);
        handler->onGroupRemoved(&second);
        QCOMPARE(rowTexts(menu), kSeedGroups);
    }

    // A language change gives every group's commands their new texts.
    void commandsFollowTheLanguage()
    {
        TestSupport::LanguageGuard language;
        MenuModel menu(nullptr, MenuBar::WindowContext::EMainWindow);
        new Utils::GroupsHandler(&menu, contacts(), nullptr, &menu);
        {
            // The command texts belong to this translation context, so they get the "T:" mark
            // while the group names stay as they are.
            TestSupport::MarkingTranslator marking("Utils::ActionsHelper");
            // Row 0 is the first of six groups, so the two commands for moving up are missing.
            const QStringList marked = {"T:Edit", "T:Remove", "T:Move Down", "T:Move Last"};
            QTRY_COMPARE(commandTexts(menu.getItemAt(0)), marked);
            // A group in the middle offers all six commands. Once the first group has its new
            // texts, this one must have them too, so it is not waited for.
            QCOMPARE(commandTexts(menu.getItemAt(3)),
                     (QStringList{"T:Edit", "T:Remove", "T:Move First", "T:Move Up", "T:Move Down", "T:Move Last"}));
        }
        // Back, so no language change is left for the next test.
        QTRY_COMPARE(commandTexts(menu.getItemAt(0)), commandsAt(0, kSeedGroups.size()));
    }
};

QTEST_MAIN(TestGroupsSection)
#include "tst_groups_section.moc"
