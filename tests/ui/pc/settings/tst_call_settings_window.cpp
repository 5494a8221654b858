// On the real main window: the settings button's call-settings menu, its badge and tooltip,
// its page entry; a ring number typed into the Incoming Calls page's simultaneous-ring
// block, kept across showing the page again; and the blocks' header arrows as drawn.
#include "zulk_application.h"
#include <test_main.h>

#include <incoming_calls_page.h>
#include <menu_bar_view.h>
#include <settings_page_selector.h>
#include <sim_requests.h>
#include <text_items.h>
#include <visual_items.h>

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/simultaneous_ring_detail_item.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>

#include <QAccessible>
#include <QImage>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QTransform>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace Utils::Settings;
using TestSupport::IncomingCallsPage;
using TestSupport::simService;
using Id = SettingsItemTextId;

namespace {

// Switches on each key from the first constant to the last, both ends included. It relies on the
// first being numbered no higher than the last; a key later numbered between the two is switched
// on here as well.
IncomingCallsPage::ConfigValues menuConfig()
{
    IncomingCallsPage::ConfigValues values;
    for (int key = Zelq::Configuration::KCallSettingsMenu; key <= Zelq::Configuration::KCallSettingsMenuHideNumber; ++key)
        values.insert(key, true);
    return values;
}

// Services 1, 8 and 9 start inactive, which lets settingsButtonMenu expect a hidden badge before
// it triggers anything.
IncomingCallsPage::ServiceValues menuServices()
{
    return {{1, {{"active", false}}}, {8, {{"active", false}}}, {9, {{"active", false}}}};
}

// Which way the chevron an image item shows points: its picture, from the image provider the
// window reads it from, turned by the item's rotation. The tip is where the strokes of its
// middle columns lie, the ends where those of its outer columns lie.
enum class Pointing { Unknown, Up, Down };

// Gives Unknown for whatever it cannot measure: no engine, a source that is not an image
// provider's, an empty picture, or no clear tip. A comparison with Up or Down then fails instead
// of passing by chance.
Pointing chevronPointing(QQuickItem* image)
{
    const QUrl source = image->property("source").toUrl();
    QQmlEngine* engine = qmlEngine(image);
    auto* provider = engine && source.scheme() == QLatin1String("image")
                         ? dynamic_cast<QQuickImageProvider*>(engine->imageProvider(source.host()))
                         : nullptr;
    if (!provider)
        return Pointing::Unknown;
    const QString id = source.toString().section(QLatin1Char('/'), 3);
    QSize size;
    QImage picture = provider->requestImage(id, &size, image->property("sourceSize").toSize());
    if (picture.isNull())
        return Pointing::Unknown;
    // The provider hands out the picture unturned, so the item's own rotation has to be applied
    // here; at 180 degrees a downward chevron measures as an upward one. Rotation set on a parent
    // item is not counted.
    picture = picture.transformed(QTransform().rotate(image->rotation()), Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32);
    const qreal middle = picture.width() / 2.0;
    qreal middleY = 0, outerY = 0;
    int middleCount = 0, outerCount = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Pixels less than half opaque are skipped, so the soft edges left by smoothing do not
            // pull on the averages.
            if (qAlpha(picture.pixel(x, y)) < 128)
                continue;
            // Measured from the pixel's centre. In a picture 16 wide the middle is 8: columns 6 to
            // 9 lie within 2 of it and count as middle, columns 0 to 3 and 12 to 15 lie at least 4
            // away and count as outer, and the rest are left out.
            const qreal off = qAbs(x + 0.5 - middle);
            if (off <= picture.width() / 8.0) {
                middleY += y;
                ++middleCount;
            } else if (off >= picture.width() / 4.0) {
                outerY += y;
                ++outerCount;
            }
        }
    // The counts are tested first, so neither average is divided by zero. Equal averages, as a
    // level line would give, show no direction.
    if (middleCount == 0 || outerCount == 0 || qFuzzyCompare(middleY / middleCount, outerY / outerCount))
        return Pointing::Unknown;
    // Image rows are numbered downwards, so the larger average is the lower one: a tip at 10 with
    // ends at 6 points down.
    return middleY / middleCount > outerY / outerCount ? Pointing::Down : Pointing::Up;
}

// Finds the first entry with exactly this shown text, or null. It looks only at the items the
// model itself returns and does not go into submenus, and it depends on the language the texts are
// shown in.
Utils::Menu::MenuItem* menuEntry(Utils::Menu::MenuModel* menu, const QString& text)
{
    for (Utils::Menu::MenuItem* item : menu->getItems())
        if (item->getText() == text)
            return item;
    return nullptr;
}

} // namespace

class TestCallSettingsWindow : public QObject
{
    Q_OBJECT
public:
    // Nothing in this class sets the pointer, yet each test uses it straight away, so it has to be
    // filled in before the first one runs.
    ZULKApplication* app = nullptr;

private slots:
    // A right click on the settings button opens the call-settings menu; checking "Do Not
    // Disturb" there shows the badge and the tooltip line; "Incoming Calls" opens that page.
    void settingsButtonMenu()
    {
        IncomingCallsPage page(app, menuConfig(), menuServices(),
                               {{"anywhere", QVariantMap{{"locations", QVariantList{}}}}});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        auto* helper = main->getCallSettingsToolbarHelper();
        QVERIFY(helper);
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = TestSupport::findVisualItem(main->contentItem(), "settingsButton")) != nullptr);
        QQuickItem* badge = TestSupport::findVisualItem(button, "settingsButtonBadge");
        QVERIFY(badge);
        QVERIFY(!badge->isVisible());
        // The click position is worked out once, just below, so the button must have its size and
        // final place before that.
        QTRY_VERIFY(button->width() > 0 && TestSupport::settledInPlace(button));

        // A scene position in a Qt Quick window is also a position in that window, which is what
        // mouseClick() expects.
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(main, Qt::RightButton, {}, centre.toPoint());
        QTRY_COMPARE(main->getMenuModel(), helper->getMenuModel());

        Utils::Menu::MenuItem* dnd = menuEntry(helper->getMenuModel(), "Do Not Disturb");
        QVERIFY(dnd && dnd->isVisible() && dnd->isEnabled());
        dnd->trigger();
        // The request is expected as soon as trigger() returns, while the badge is waited for, as
        // it follows the service's answer.
        QCOMPARE(TestSupport::requestsNamed("callSettings1.setActive").size(), 1);
        QTRY_VERIFY(badge->isVisible());
        QVERIFY(dnd->isChecked());
        QCOMPARE(helper->getCallSettingsTooltip(), QStringLiteral("Do Not Disturb enabled"));
        QTRY_COMPARE(button->property("accessibleText").toString(), QStringLiteral("Options\nDo Not Disturb enabled"));

        // The spy has to exist before the entry is triggered, since the count is compared without
        // waiting.
        QSignalSpy opened(helper, &Utils::CallSettingsToolbarHelper::openCallSettings);
        menuEntry(helper->getMenuModel(), "Incoming Calls")->trigger();
        QCOMPARE(opened.count(), 1);
        // Gives -1 while there is no active page or it is not a SettingsPage, so the comparison
        // below can keep retrying instead of reading through a null pointer.
        const auto shownPage = [&page] {
            auto* active = qobject_cast<SettingsPage*>(page.model()->getActivePage());
            return active ? int(active->getType()) : -1;
        };
        QTRY_COMPARE(shownPage(), int(SettingsPageType::IncomingCalls));
        main->showContactList();
    }

    // A number typed into the empty row becomes a row after the round trip, and stays when the
    // page is shown again.
    void typedRingNumber()
    {
        IncomingCallsPage page(app, {}, {{8, {{"active", false}}}},
                               {{"simultaneousRing", QVariantMap{{"locations", QVariantList{
                                                       QVariantMap{{"number", "+1 555 0150"}}}}}}});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::IncomingCalls);
        QVERIFY(root);
        QQuickItem* header = nullptr;
        // The row is looked up by its text id first and the header inside it second, because other
        // blocks have a header of the same name.
        QTRY_VERIFY((header = TestSupport::findVisualItem(
                         TestSupport::findVisualItem(root, QStringLiteral("settingsItem_%1").arg(Id::SimultaneousRing)),
                         "dropDownHeader")) != nullptr);
        TestSupport::scrollIntoView(header);
        bool clicked = false;
        // QTRY_VERIFY evaluates its expression repeatedly. Once a click has succeeded, the flag
        // stops further ones; a second click would close the block again.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(header)));
        QTRY_VERIFY(page.item(Id::SimultaneousRing)->isOn());

        QQuickItem* field = nullptr;
        // The number from the service already fills one row, so the visible field without text is
        // the one for a new entry. If several match, the last one is taken.
        QTRY_VERIFY([&] {
            for (QQuickItem* candidate : TestSupport::itemsNamed(root, "simultaneousRingNumber"))
                if (candidate->isVisible() && candidate->property("text").toString().isEmpty())
                    field = candidate;
            return field != nullptr;
        }());
        TestSupport::scrollIntoView(field);
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(field)));
        QTRY_VERIFY(field->hasActiveFocus());
        // Going through a QByteArray ends before the terminating zero; a loop over the literal
        // itself would send that zero as a twelfth key.
        for (char key : QByteArray("+1 555 0160"))
            QTest::keyClick(main, key);
        QTest::keyClick(main, Qt::Key_Return);
        QTRY_COMPARE(TestSupport::requestsNamed("simultaneousRing.addNewLocation").size(), 1);
        QCOMPARE(TestSupport::requestsNamed("simultaneousRing.addNewLocation").first().value("number").toString(),
                 QStringLiteral("+1 555 0160"));
        // The text alone is not proof, as it could still be sitting in the entry field. The row
        // two parents above the field must also carry a detail, which ties this check to how the
        // row's items are nested.
        const auto numberShown = [root] {
            for (QQuickItem* candidate : TestSupport::itemsNamed(root, "simultaneousRingNumber"))
                if (candidate->property("text").toString() == QLatin1String("+1 555 0160")) {
                    auto* row = qobject_cast<SimultaneousRingDetailItem*>(
                        candidate->parentItem()->parentItem()->property("detail").value<QObject*>());
                    return row && row->getDetail() != nullptr;
                }
            return false;
        };
        QTRY_VERIFY(numberShown());

        page.show(false);
        page.show(true);
        // The rows are looked at only after the controller reports that it is done, so the number
        // is not judged in the middle of loading.
        QTRY_VERIFY(page.session()->simultaneousRingController()->getDone());
        QTRY_VERIFY(numberShown());
        main->showContactList();
    }

    // Options opened from the File menu: a closed block's header arrow points down, an open
    // one's up; one press on the closed header opens it and turns its arrow up.
    void blockHeaderArrows()
    {
        IncomingCallsPage page(app, {}, {{8, {{"active", false}}}, {7, {{"active", false}}}},
                               {{"anywhere", QVariantMap{{"locations", QVariantList{}}}}});
        SettingsItem* closed = page.item(Id::SimultaneousRing);
        SettingsItem* open = page.item(Id::VarnholtAnywhere);
        QVERIFY(closed && open);
        // Opened before the window shows the page, so its arrow has to be right from the first
        // drawing and not only after a press.
        open->setOn(true);
        QVERIFY(!closed->isOn());
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        TestSupport::MenuBarView bar(main);
        QVERIFY(bar.choose({QStringLiteral("File")}, QStringLiteral("Options...")));
        QQuickItem* root = main->contentItem();
        QVERIFY(TestSupport::choosePageInSettingsView(root, SettingsPageType::IncomingCalls));

        const auto arrowOf = [root](int textId) {
            QQuickItem* row = TestSupport::findVisualItem(root, QStringLiteral("settingsItem_%1").arg(textId));
            return TestSupport::findVisualItem(row, QStringLiteral("dropDownArrow"));
        };
        QQuickItem* closedArrow = nullptr;
        QQuickItem* openArrow = nullptr;
        QTRY_VERIFY((closedArrow = arrowOf(Id::SimultaneousRing)) && (openArrow = arrowOf(Id::VarnholtAnywhere)));
        QVERIFY(closedArrow->isVisible() && openArrow->isVisible());
        QCOMPARE(chevronPointing(closedArrow), Pointing::Down);
        QCOMPARE(chevronPointing(openArrow), Pointing::Up);

        // Searched from the arrow's own parent, which keeps the press on the closed block and away
        // from the open one.
        QQuickItem* header = TestSupport::findVisualItem(closedArrow->parentItem(), QStringLiteral("dropDownHeader"));
        QVERIFY(header);
        TestSupport::scrollIntoView(header);
        QVERIFY(TestSupport::clickItem(header));
        QTRY_VERIFY(closed->isOn());
        QCOMPARE(chevronPointing(closedArrow), Pointing::Up);
        // The block that was already open keeps its arrow up: opening one block does not close the
        // other.
        QCOMPARE(chevronPointing(openArrow), Pointing::Up);
        main->showContactList();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestCallSettingsWindow, ZULKApplication, Initialized)
#include "tst_call_settings_window.moc"
