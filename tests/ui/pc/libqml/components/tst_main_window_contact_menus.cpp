// A contact's menus, the one its row opens and the menu bar's Contacts menu, offer of each pair
// of opposite entries the one that applies to the contact's state.
#include "libqml/components/main_window.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>

#include <QQuickItem>
#include <QTest>

#include <main_window_fixture.h>
#include <main_window_root.h>
#include <menu_bar_view.h>
#include <qt_warnings.h>
#include <sim_part.h>
#include <visual_items.h>
#include <window_context_menu.h>

using TestSupport::MainWindowFixture;
using TestSupport::MenuBarView;

namespace {

// Calls, chat and the chat connection.
const QMap<int, QVariant> kConfig{{125, true}, {158, true}, {390, true}};
// Sorted first, so that her row is on screen.
const QString kAaron = QStringLiteral("Aaron Aabye");
const QString kAaronJid = QStringLiteral("aaron.aabye@kestrov.invalid");

// Unscoped, so that the values turn into int by themselves, for the loop over both menus and for
// the int column of the test data.
enum Menu { RowMenu, MenuBarMenu };

// How an entry of an open menu looks to the user.
struct Entry
{
    // Both flags start as false, which is also the answer for an entry that the menu does not
    // have.
    bool shown = false;
    bool enabled = false;
};

// The first item with exactly this text decides, and null items are passed over. A hidden item
// counts as disabled whatever its own flag says. A text that is not found gives the same result as
// a hidden entry.
Entry entryOf(const QList<QQuickItem*>& items, const QString& text)
{
    for (QQuickItem* item : items)
        if (item && item->property("text").toString() == text)
            return {item->isVisible(), item->isVisible() && item->isEnabled()};
    return {};
}

} // namespace

// The single test puts one contact into a given state, opens one of the two menus and compares a
// pair of opposite entries.
class TestMainWindowContactMenus : public QObject
{
    Q_OBJECT

private slots:
    // Favourite, presence subscription and group membership, each in either state, in the row's
    // menu and in the menu bar: the entry that changes the state is offered, its opposite is
    // not. The group entries that have nothing to list stay in their place, disabled.
    void oppositeEntries_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QVariantMap>("contact");
        QTest::addColumn<bool>("inEveryGroup");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("withheld");
        QTest::addColumn<bool>("withheldStaysDisabled");
        // Six states in each of two menus make twelve rows. The last column is true only for the
        // group pair, whose withheld entry stays visible but disabled; in the other pairs the
        // withheld entry is hidden.
        for (const int menu : {RowMenu, MenuBarMenu}) {
            const char* where = menu == RowMenu ? "row" : "menu bar";
            QTest::addRow("%s: a favourite", where) << menu << QVariantMap{{"favorite", true}} << false
                                                    << "Remove from Favorites" << "Set as Favorite" << false;
            QTest::addRow("%s: not a favourite", where) << menu << QVariantMap{{"favorite", false}} << false
                                                        << "Set as Favorite" << "Remove from Favorites" << false;
            QTest::addRow("%s: subscribed to", where) << menu << QVariantMap{{"subscribed", true}} << false
                                                      << "Unsubscribe" << "Subscribe" << false;
            QTest::addRow("%s: not subscribed to", where) << menu << QVariantMap{{"subscribed", false}} << false
                                                          << "Subscribe" << "Unsubscribe" << false;
            QTest::addRow("%s: in every group", where) << menu << QVariantMap{} << true << "Remove from Group"
                                                       << "Add to Group" << true;
            QTest::addRow("%s: in no group", where) << menu << QVariantMap{} << false << "Add to Group"
                                                    << "Remove from Group" << true;
        }
    }
    void oppositeEntries()
    {
        QFETCH(int, menu);
        QFETCH(QVariantMap, contact);
        QFETCH(bool, inEveryGroup);
        QFETCH(QString, offered);
        QFETCH(QString, withheld);
        QFETCH(bool, withheldStaysDisabled);
        // Made before the fixture, so that Qt warnings raised while the window is being built are
        // collected too. The last check of the test wants none.
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kConfig);
        Zelq::Contacts::Contacts* contacts = fixture.session()->contactsManager().Ptr();
        QVariantList groups;
        if (inEveryGroup)
            for (const auto& group : contacts->getGroups(true))
                groups << group->getId();
        // With no group to join, "in every group" would be the same state as "in no group" and the
        // row would prove nothing.
        QVERIFY(!inEveryGroup || !groups.isEmpty());
        // The data row holds only the state under test; the identity and the groups are added to
        // this local copy. The contact is complete before it goes to the simulation, and in the
        // simulation before the window is made.
        contact.insert("jid", kAaronJid);
        contact.insert("displayName", kAaron);
        contact.insert("groups", groups);
        TestSupport::simPeople().addContact(contact);
        QVERIFY(contacts->getContactByJid(kAaronJid));

        QML::MainWindow* window = fixture.make();
        window->resize(452, 680);
        QVERIFY(TestSupport::showMainWindow(window));
        window->showContactList();
        QQuickItem* row = nullptr;
        // The list creates its rows after the window is shown, so the search is repeated until it
        // yields one. The inner brackets make the assignment itself the tested value.
        QTRY_VERIFY((row = TestSupport::contactListRow(window->contentItem(), kAaron)));
        // The Contacts menu in the menu bar works on the selected contact, so the row is clicked
        // and its selection awaited before either menu is opened.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, TestSupport::centreOf(row));
        QTRY_VERIFY(row->property("isSelected").toBool());

        QList<QQuickItem*> items;
        MenuBarView bar(window);
        if (menu == RowMenu) {
            QVERIFY(TestSupport::openContextMenu(row));
            QObject* opened = TestSupport::windowContextMenu(window);
            // The retry fills the list declared above, which the lambda below reads. It ends once
            // the opened menu has items.
            QTRY_VERIFY(!(items = MenuBarView::items(opened)).isEmpty());
        } else {
            QVERIFY(bar.open({QStringLiteral("Contacts"), QStringLiteral("Profile")}));
        }
        // Hides which of the two menus is open. It captures by reference and reads the menu at the
        // moment of the call, so it must not be used before one of the branches above has opened
        // it.
        const auto entry = [&](const QString& text) {
            return menu == RowMenu ? entryOf(items, text) : Entry{bar.isShown(text), bar.isEnabled(text)};
        };
        QVERIFY2(entry(offered).shown && entry(offered).enabled, qPrintable(offered));
        // The withheld entry must not be usable in any row. Whether it may still be seen is a
        // separate question, answered by the next check.
        QVERIFY2(!entry(withheld).enabled, qPrintable(withheld));
        QCOMPARE(entry(withheld).shown, withheldStaysDisabled);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }
};

// The .moc include after this line is needed for the Q_OBJECT class declared in this source file.
KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowContactMenus)
#include "tst_main_window_contact_menus.moc"
