/*
 * Checks that a boolean read from a watched object reaches the enabled, visible or checked state
 * of a menu entry and stays in step with it. A small object with notifying properties is the
 * source, a notifier reads one property by name, and a feed ties that notifier to the entry.
 * Further cases chain one notifier to another and combine two flags in a predicate. Signals arrive
 * directly, so the state is compared right after each change.
 */
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_feeds.h"
#include "Utils/property_notifier_11.h"

#include <Zelq/Utils/PropertyNotifier.h>

#include <QTest>

using Utils::Menu::MenuItem;
using Zelq::Utils::PropertyNotifier;
namespace Feeds = Utils::MenuItemFeeds;

namespace {

constexpr unsigned kAll = 0xFFFFFFFF;

// A watched object with a flag and an object-valued property.
class Watched : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool flag READ flag WRITE setFlag NOTIFY flagChanged)
    Q_PROPERTY(QObject* other READ other WRITE setOther NOTIFY otherChanged)
public:
    bool flag() const { return m_Flag; }
    void setFlag(bool flag)
    {
        // Setting the same value emits nothing, so a feed hears of real changes only.
        if (flag == m_Flag)
            return;
        m_Flag = flag;
        emit flagChanged();
    }
    QObject* other() const { return m_Other; }
    void setOther(QObject* other)
    {
        m_Other = other;
        emit otherChanged();
    }

signals:
    void flagChanged();
    void otherChanged();

private:
    bool m_Flag = false;
    QObject* m_Other = nullptr;
};

} // namespace

class TestMenuItemFeeds : public QObject
{
    Q_OBJECT

private slots:
    // Each feed follows the value at once and on change, and its vote leaves with it.
    void feedsFollowTheValue_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::newRow("enabled") << "enabled";
        QTest::newRow("visible") << "visible";
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("checked") << "checked";
    }
    void feedsFollowTheValue()
    {
        QFETCH(QString, feed);
        Watched watched;
        MenuItem item(nullptr, kAll);
        // The item is the parent, so the notifier goes with it unless it is deleted earlier, as
        // below.
        auto* notifier = new PropertyNotifier(&watched, "flag", QMetaType::Bool, &item);
        const auto state = [&]() {
            if (feed == "enabled")
                return item.isEnabled();
            if (feed == "checked")
                return item.isChecked();
            return item.isVisible();
        };
        if (feed == "enabled")
            Feeds::feedEnabled(&item, notifier);
        else if (feed == "visible")
            Feeds::feedVisible(&item, notifier);
        else if (feed == "hidden")
            Feeds::feedHidden(&item, notifier);
        else
            Feeds::feedChecked(&item, notifier);

        // The flag starts out false, so a hidden feed begins with the item shown and the other
        // feeds begin with the state off.
        const bool inverted = feed == "hidden";
        QCOMPARE(state(), inverted);
        watched.setFlag(true);
        QCOMPARE(state(), !inverted);
        watched.setFlag(false);
        QCOMPARE(state(), inverted);
        if (feed == "checked") {
            // Feeding the checked state also makes the item checkable. This case ends here, as the
            // rest is about enabling and visibility votes.
            QVERIFY(item.isCheckable());
            return;
        }
        // A notifier that goes takes its vote along.
        watched.setFlag(inverted);
        // The flag is now true for hidden and false for the others, so the item is off either way
        // before the notifier goes.
        QVERIFY(!state());
        delete notifier;
        QVERIFY(state());
    }

    // A chained notifier reads the property of whatever object its source yields now.
    void chainedNotifierFollowsAReplacedObject()
    {
        Watched holder;
        Watched first;
        Watched second;
        // The two objects differ in their flag, so swapping them is enough to change the result
        // without any flag signal.
        second.setFlag(true);
        holder.setOther(&first);
        MenuItem item(nullptr, kAll);
        auto* source = new PropertyNotifier(&holder, "other", QMetaType::QObjectStar, &item);
        auto* chained = new PropertyNotifier(source, "flag", QMetaType::Bool);
        Feeds::feedEnabled(&item, chained);
        QVERIFY(!item.isEnabled());
        holder.setOther(&second);
        QVERIFY(item.isEnabled());
        second.setFlag(false);
        QVERIFY(!item.isEnabled());
        // The replaced object is cut off: its flag turns true, yet the item follows the second
        // object, which is false.
        first.setFlag(true);
        QVERIFY(!item.isEnabled());
    }

    // A predicate notifier re-reads its condition when a connected notifier changes.
    void predicateNotifierFollowsConnectedNotifiers()
    {
        Watched a;
        Watched b;
        MenuItem item(nullptr, kAll);
        auto* predicate = new Utils::PropertyNotifier11(&a, "flag", QMetaType::Bool, &item);
        // The condition takes the place of the plain flag value. With a true and b false the item
        // is shown, and with both true it is hidden.
        predicate->setGetAsBool([&a, &b]() { return a.flag() && !b.flag(); });
        auto* other = new PropertyNotifier(&b, "flag", QMetaType::Bool, &item);
        // The predicate itself watches only a, so without this link a change of b would go
        // unnoticed.
        predicate->connectNotifier(other);
        Feeds::feedVisible(&item, predicate);
        QVERIFY(!item.isVisible());
        a.setFlag(true);
        QVERIFY(item.isVisible());
        b.setFlag(true);
        QVERIFY(!item.isVisible());
        b.setFlag(false);
        QVERIFY(item.isVisible());
    }
};

QTEST_MAIN(TestMenuItemFeeds)
#include "tst_menu_item_feeds.moc"
