/*
 * Checks a set of small QML-facing items and helpers against exact pixels, positions, signal
 * counts and strings. A slot whose name ends in _data fills a table, and the slot of the same name
 * without the suffix runs once per row, reading its values with QFETCH and QTEST. Items are built
 * directly in C++ or compiled from inline QML by create(), which uses the one engine the test
 * object holds. Painted results are read back from images, while the drag distance test shows a
 * real view and sends it mouse events.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "libqml/items/centered_flow.h"
#include "libqml/items/circular_progress_bar.h"
#include "libqml/items/declarative_drag_area.h"
#include "libqml/items/hover_foreground_chat_message_image.h"
#include "libqml/items/presence_watcher_context.h"
#include "libqml/items/space_remover_reg_exp_validator.h"
#include "libqml/items/tab_remover_reg_exp_validator.h"
#include "libqml/items/text_selection_focus_item.h"
#include "libqml/utils/application_adapter.h"
#include "register_types.h"
#include "libqml/utils/window_top_most.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Simulation/Service.h>

#include <default_locale_guard.h>

#include <QEasingCurve>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QStyleHints>

#include <memory>
#include <sim_part.h>

using Zelq::Contacts::IContact;

namespace {

// Puts the simulated network back on however the test ends.
struct NetworkGuard
{
    // A failed QCOMPARE returns from the test function, so a plain call at its end would be
    // skipped; the destructor runs on that path too.
    ~NetworkGuard() { TestSupport::simHost().setNetworkAvailable(true); }
};

// The caller owns the contact and the tests hand on raw pointers only, so the returned object has
// to live as long as it is expected to be listed. The default colour is invalid, which leaves the
// contact without an avatar.
std::unique_ptr<IContact> contact(const QString& name, const QColor& avatar = QColor())
{
    auto c = std::make_unique<IContact>();
    c->setProperty(Zelq::Contacts::Properties::DisplayName, name);
    if (avatar.isValid()) {
        // Smaller than the 16 and 24 pixel squares that dragPicture() expects, so the drag area
        // has to scale the avatar up to fill them.
        QPixmap picture(10, 10);
        picture.fill(avatar);
        c->getPresence()->setAvatar(picture);
    }
    return c;
}

// Keeps the order of the list, so a comparison checks order as well as content. Each object must
// be a contact, because the cast result is used directly.
QStringList names(const QList<QObject*>& objects)
{
    QStringList list;
    for (QObject* o : objects)
        list << qobject_cast<IContact*>(o)->getName();
    return list;
}

} // namespace

// The small QML items and helpers: drag area, centred flow, progress ring, presence watch
// context, validators, motion constants, application information and the top-most switch.
class TestQmlItems : public QObject
{
    Q_OBJECT

    QQmlEngine m_Engine;

    // Compiles the QML text and hands its root object to the caller. A compile error is logged and
    // gives null, so each test verifies the object, or its cast, before using it.
    std::unique_ptr<QObject> create(const QByteArray& qml)
    {
        QQmlComponent component(&m_Engine);
        // The text is compiled from memory; the URL serves only as its base address and as the
        // name in error messages.
        component.setData(qml, QUrl::fromLocalFile(QStringLiteral("/items.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning() << component.errorString();
        return object;
    }

private slots:
    // Qt Test runs this slot before the others, so the types are registered by the time create()
    // compiles anything.
    void initTestCase() { QML::registerTypes(); }

    // shortOf is how many pixels the move stops short of the drag distance. At 0 the move just
    // reaches it, which is a drag and no click; at 1 it stays below, which is a click and no drag.
    // The disabled row still expects the press and the click, so setEnabled() here gates the
    // dragging and not the mouse input.
    void dragDistance_data()
    {
        QTest::addColumn<int>("shortOf");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("drags");
        QTest::addColumn<int>("clicks");
        QTest::newRow("exactly the distance") << 0 << true << 1 << 0;
        QTest::newRow("one pixel less") << 1 << true << 0 << 1;
        QTest::newRow("disabled") << 0 << false << 0 << 1;
    }
    void dragDistance()
    {
        QFETCH(int, shortOf);
        QFETCH(bool, enabled);
        QQuickView view;
        view.resize(200, 200);
        auto* area = new DeclarativeDragArea(view.contentItem());
        area->setSize(QSizeF(200, 200));
        area->setEnabled(enabled);
        view.show();
        // The events below are meant for a live window, so the test waits until it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy pressed(area, &DeclarativeDragArea::pressed);
        QSignalSpy drags(area, &DeclarativeDragArea::startDrag);
        QSignalSpy clicks(area, &DeclarativeDragArea::clicked);
        const QPoint start(20, 20);
        QTest::mousePress(&view, Qt::LeftButton, {}, start);
        // The distance is read from the platform, so the rows hold for any setting. With a
        // distance of 10, shortOf 1 moves the pointer 9 pixels.
        QTest::mouseMove(&view, start + QPoint(QGuiApplication::styleHints()->startDragDistance() - shortOf, 0));
        // The button is released back at the start point, so a drag that has begun must suppress
        // the click even though the pointer has returned to where it was pressed.
        QTest::mouseRelease(&view, Qt::LeftButton, {}, start);
        QCOMPARE(pressed.count(), 1);
        QTEST(drags.count(), "drags");
        QTEST(clicks.count(), "clicks");
    }

    // The sizes grow in step with the scale: 18, 16 and 200 at 1.0 become 18 x 1.5 = 27, 16 x 1.5
    // = 24 and 200 x 1.5 = 300.
    void dragPicture_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("avatarSize");
        QTest::addColumn<int>("minWidth");
        QTest::newRow("1.0") << 1.0 << 18 << 16 << 200;
        QTest::newRow("1.5") << 1.5 << 27 << 24 << 300;
    }
    void dragPicture()
    {
        QFETCH(qreal, scale);
        QFETCH(int, rowHeight);
        QFETCH(int, avatarSize);
        QFETCH(int, minWidth);
        auto a = contact(QStringLiteral("Ann"), Qt::red);
        auto b = contact(QStringLiteral("Bob"), Qt::blue);
        DeclarativeDragArea area;
        // Given as Bob, Ann but expected as a red row above a blue one, so the colour checks also
        // show that the picture follows the sorted order.
        area.setContacts({b.get(), a.get()});
        const QImage picture = area.dragPicture(scale).toImage();
        QCOMPARE(picture.height(), 2 * rowHeight);
        QVERIFY(picture.width() >= minWidth);
        // Avatars fill a square at (3, row + 1).
        const QColor rowColors[] = {Qt::red, Qt::blue};
        // Probes the first and last pixel of each avatar square and the pixel just right of it,
        // which must be transparent. At scale 1.5 the second row has top = 27 + 1 = 28, so its
        // square runs from (3, 28) to (26, 51).
        for (int row = 0; row < 2; ++row) {
            const int top = row * rowHeight + 1;
            QCOMPARE(picture.pixelColor(3, top), rowColors[row]);
            QCOMPARE(picture.pixelColor(3 + avatarSize - 1, top + avatarSize - 1), rowColors[row]);
            QCOMPARE(picture.pixelColor(3 + avatarSize, top).alpha(), 0);
            // The name starts at 26 x scale, after a gap.
            int firstInk = -1;
            // Scans column by column from the avatar's right edge, so the first pixel with any ink
            // gives the leftmost column of the name. Both loops test firstInk so that a find ends
            // them together. A row without text leaves it at -1, which fails the check below.
            for (int x = 3 + avatarSize; x < picture.width() && firstInk < 0; ++x)
                for (int y = row * rowHeight; y < (row + 1) * rowHeight && firstInk < 0; ++y)
                    if (picture.pixelColor(x, y).alpha() > 0)
                        firstInk = x;
            // Leaves up to three pixels for the blank space at the left of the first letter: at
            // scale 1.5 ink is accepted from column 39 to 42.
            QVERIFY2(firstInk >= int(26 * scale) && firstInk < int(26 * scale) + 4, qPrintable(QString::number(firstInk)));
        }
        // Without contacts the result is a null picture, not a blank one of the minimum width.
        QVERIFY(DeclarativeDragArea().dragPicture(scale).isNull());
    }

    // A contact deleted after the press (removed from the list) is left out of the drag and of
    // its picture.
    void deletedContactLeavesTheDrag()
    {
        auto a = contact(QStringLiteral("Ann"), Qt::red);
        auto b = contact(QStringLiteral("Bob"), Qt::blue);
        DeclarativeDragArea area;
        area.setContacts({b.get(), a.get()});
        // Nothing tells the area about the deletion, so it has to notice by itself that one of its
        // contacts is gone.
        b.reset();
        QCOMPARE(names(area.getContacts()), QStringList{QStringLiteral("Ann")});
        // One row of 18 pixels is left; two contacts would give 36.
        QCOMPARE(area.dragPicture(1.0).height(), 18);
    }

    // The row "two" separates a locale order from an order by character code: by code "B" (66)
    // comes before "a" (97), yet "a" is expected first.
    void contactOrder_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("locale, not codes") << QStringList{"b", "A", "c"} << QStringList{"A", "b", "c"};
        QTest::newRow("two") << QStringList{"B", "a"} << QStringList{"a", "B"};
        QTest::newRow("one") << QStringList{"z"} << QStringList{"z"};
    }
    void contactOrder()
    {
        QFETCH(QStringList, given);
        // Sorting depends on the default locale, so it is fixed here to make the expected order
        // the same on every machine.
        TestSupport::DefaultLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
        // Keeps the contacts alive while the list and the area hold raw pointers. It is declared
        // before the area and so is destroyed after it.
        std::vector<std::unique_ptr<IContact>> owned;
        QList<QObject*> list;
        for (const QString& name : given) {
            owned.push_back(contact(name));
            list << owned.back().get();
        }
        DeclarativeDragArea area;
        QSignalSpy changed(&area, &DeclarativeDragArea::contactsChanged);
        area.setContacts(list);
        // Setting an equal list again is announced again, hence the two signals expected for two
        // calls.
        area.setContacts(list);
        QCOMPARE(changed.count(), 2);
        QTEST(names(area.getContacts()), "sorted");
    }

    // Two boxes and a gap take 40 + 10 + 40 = 90 of the 100 pixels, and a third would need 140, so
    // each row holds two. A row starts at (100 - 90) / 2 = 5 and its second box stands at 5 + 40 +
    // 10 = 55. The second row lies at 20 + 10 = 30, which makes the height 30 + 20 = 50.
    void centredFlow()
    {
        auto root = create("import QtQuick 2.15\nimport Quorvane 2.0\n"
                           "CenteredFlow { width: 100; spacing: 10\n"
                           " Repeater { model: 4; Rectangle { width: 40; height: 20 } } }");
        auto* flow = qobject_cast<QQuickItem*>(root.get());
        QVERIFY(flow);
        QList<QQuickItem*> children;
        // The Repeater is a child item of the flow too, so the boxes are picked out by their
        // width.
        for (QQuickItem* child : flow->childItems())
            if (child->width() == 40)
                children << child;
        QCOMPARE(children.size(), 4);
        const QList<QPointF> expected{{5, 0}, {55, 0}, {5, 30}, {55, 30}};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(children.at(i)->position(), expected.at(i));
        QCOMPARE(flow->implicitWidth(), 100.0);
        QCOMPARE(flow->implicitHeight(), 50.0);
        // A child of width 0 leaves its row; the rest close up.
        children.at(0)->setWidth(0);
        // Checked right after the width change with no event processing in between, so the flow
        // has to place its children again at once.
        QCOMPARE(children.at(1)->position(), QPointF(5, 0));
        // The second and third box now share the first row, which leaves the fourth alone in the
        // second row at (100 - 40) / 2 = 30.
        QCOMPARE(children.at(3)->position(), QPointF(30, 30));
    }

    // Rows break only at an explicit width and are centred; a child counts while it has a
    // size and opacity, whether visible or not; a row that does not fit stands at x 0.
    void centredFlowRows_data()
    {
        QTest::addColumn<QByteArray>("flow");
        QTest::addColumn<QList<QPointF>>("positions");
        QTest::addColumn<QSizeF>("implicitSize");
        const QByteArray box = " Rectangle { width: 40; height: 20 }\n";
        // The invisible box still takes its slot, so the row is laid out for two boxes at 5 and
        // 55. The transparent one keeps its initial position of (0, 0).
        QTest::newRow("hidden keeps its place, transparent is left out")
            << QByteArray("width: 100; spacing: 10\n" + box + " Rectangle { width: 40; height: 20; opacity: 0 }\n"
                          " Rectangle { width: 40; height: 20; visible: false }\n")
            << QList<QPointF>{{5, 0}, {0, 0}, {55, 0}} << QSizeF(100, 20);
        // The wide box fits beside neither neighbour and gets a row of its own, at 0 and not at
        // (100 - 150) / 2 = -25. Three rows and two gaps make 3 x 20 + 2 x 10 = 80.
        QTest::newRow("wider than the flow")
            << QByteArray("width: 100; spacing: 10\n" + box + " Rectangle { width: 150; height: 20 }\n" + box)
            << QList<QPointF>{{30, 0}, {0, 30}, {30, 60}} << QSizeF(100, 80);
        // The positions agree with a row of 90 centred on a width of 0: it would start at -45,
        // where the first box is held at 0, and the second comes to -45 + 40 + 10 = 5.
        QTest::newRow("no explicit width")
            << QByteArray("spacing: 10\n" + box + box) << QList<QPointF>{{0, 0}, {5, 0}} << QSizeF(0, 20);
        // With no row at all the expected implicit height is -1 and not 0, while the implicit
        // width still follows the explicit 100.
        QTest::newRow("nothing takes part")
            << QByteArray("width: 100\n Rectangle { width: 0; height: 20 }\n") << QList<QPointF>{{0, 0}}
            << QSizeF(100, -1);
    }

    // The inline QML holds no Repeater here, so the child items are just the boxes in the order
    // they are declared, including those the layout leaves out.
    void centredFlowRows()
    {
        QFETCH(QByteArray, flow);
        QFETCH(QList<QPointF>, positions);
        auto root = create("import QtQuick 2.15\nimport Quorvane 2.0\nCenteredFlow {\n" + flow + "}");
        auto* item = qobject_cast<QQuickItem*>(root.get());
        QVERIFY(item);
        QList<QPointF> placed;
        for (QQuickItem* child : item->childItems())
            placed << child->position();
        QCOMPARE(placed, positions);
        QTEST(QSizeF(item->implicitWidth(), item->implicitHeight()), "implicitSize");
    }

    void progressRing()
    {
        QML::CircularProgressBar ring;
        ring.setSize(QSizeF(40, 40));
        ring.setMaximumValue(100);
        ring.setCurrentValue(25);
        ring.setColor(Qt::black);
        // The span is in sixteenths of a degree, the unit of QPainter's arcs, and a negative value
        // runs clockwise. 25 of 100 is a quarter turn: 90 x 16 = 1440.
        QCOMPARE(ring.progressSpan(), -1440);
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the alpha checks below need a start at zero.
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&image);
            ring.paint(&painter);
        }
        // The quarter from 12 to 3 o'clock is drawn fully, the rest at half opacity.
        auto darkest = [&image](int x0, int y0) {
            // Takes the strongest alpha in a block of 5 x 5 pixels, so the check does not hang on
            // the exact line of the ring or on its smoothed edges.
            int alpha = 0;
            for (int x = x0 - 2; x <= x0 + 2; ++x)
                for (int y = y0 - 2; y <= y0 + 2; ++y)
                    alpha = std::max(alpha, image.pixelColor(x, y).alpha());
            return alpha;
        };
        // (31, 8) lies on the upper right of the ring, inside the progress arc. (8, 8) is its
        // mirror image on the left, where only the half-opaque rest may show: some ink, but well
        // below full.
        QVERIFY(darkest(31, 8) > 200);
        QVERIFY(darkest(8, 8) < 160 && darkest(8, 8) > 0);
        ring.setCurrentValue(75);
        ring.setMinimumValue(50);
        QCOMPARE(ring.progressSpan(), -8640);
    }

    // The hover shade squares the bubble's corners on the sender's side by the message's
    // place in its run and covers the shape with black at half alpha.
    void hoverShade_data()
    {
        // The last place in a run has no flag of its own: it is the row where first and middle are
        // both false. Incoming bubbles have their square corners on the left, outgoing ones on the
        // right.
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("middle");
        QTest::addColumn<QStringList>("squareCorners");
        QTest::newRow("incoming, first") << true << true << false << QStringList{"bottomLeft"};
        QTest::newRow("outgoing, middle") << false << false << true << QStringList{"topRight", "bottomRight"};
        QTest::newRow("incoming, last") << true << false << false << QStringList{"topLeft"};
    }

    void hoverShade()
    {
        QFETCH(bool, incoming);
        QFETCH(bool, first);
        QFETCH(bool, middle);
        QFETCH(QStringList, squareCorners);
        QML::HoverForegroundChatMessageImage shade;
        shade.setSize(QSizeF(40, 40));
        shade.setBubbleRadius(10);
        shade.setIsIncoming(incoming);
        shade.setIsFirst(first);
        shade.setIsMiddle(middle);
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            shade.paint(&painter);
        }
        // Half of 255 falls between 127 and 128, so a difference of one step is accepted.
        QVERIFY(std::abs(qAlpha(image.pixel(20, 20)) - 127) <= 1);
        QCOMPARE(qGray(image.pixel(20, 20)), 0);
        const QList<QPair<QString, QPoint>> corners{
            {"topLeft", {0, 0}}, {"topRight", {39, 0}}, {"bottomLeft", {0, 39}}, {"bottomRight", {39, 39}}};
        // Tests all four corners in each row, so a corner that is wrongly square fails just like
        // one that is wrongly round. With a radius of 10 the outermost pixel of a rounded corner
        // stays fully transparent, while a square corner covers it.
        for (const auto& corner : corners)
            QVERIFY2((qAlpha(image.pixel(corner.second)) > 0) == squareCorners.contains(corner.first),
                     qPrintable(corner.first));
    }

    // The selection of a view reaches the input-method system; each new text is announced once.
    void textSelectionFocus()
    {
        QML::TextSelectionFocusItem item;
        QSignalSpy changed(&item, &QML::TextSelectionFocusItem::selectedTextChanged);
        item.setProperty("selectedText", QStringLiteral("hello"));
        item.setProperty("selectedText", QStringLiteral("hello"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(item.inputMethodQuery(Qt::ImCurrentSelection).toString(), QStringLiteral("hello"));
        // Clearing the text is a change as well, so it brings the second signal, and the
        // input-method query must not go on returning the old selection.
        item.setProperty("selectedText", QString());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(item.inputMethodQuery(Qt::ImCurrentSelection).toString(), QString());
    }

    // The five entries hold two contacts, repeats of one of them and a plain QObject. Each contact
    // is kept once, at the place where it first appears, and the object that is no contact is
    // dropped, which leaves Ann and Bob.
    void presenceWatch()
    {
        auto a = contact(QStringLiteral("Ann"));
        auto b = contact(QStringLiteral("Bob"));
        QML::PresenceWatcherContext context;
        QObject other;
        context.updateVisibleContacts({a.get(), &other, a.get(), b.get(), a.get()});
        QCOMPARE(context.visibleContacts().size(), 2);
        QCOMPARE(context.visibleContacts().at(0).Ptr(), a.get());
        QCOMPARE(context.visibleContacts().at(1).Ptr(), b.get());
    }

    // The flag picks both the validator and its pattern. The space remover takes out blanks only,
    // so the tab in the second row stays and then fails the digits-only pattern. The tab remover
    // puts a blank in place of each tab, also at the end, and its pattern allows blanks.
    void validators_data()
    {
        QTest::addColumn<bool>("spaces");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<int>("state");
        QTest::newRow("blanks inside and around") << true << " 12 34 " << "1234" << int(QValidator::Acceptable);
        QTest::newRow("a tab stays") << true << "12\t34" << "12\t34" << int(QValidator::Invalid);
        QTest::newRow("tabs become blanks") << false << "a\tb\t" << "a b " << int(QValidator::Acceptable);
    }
    void validators()
    {
        QFETCH(bool, spaces);
        QFETCH(QString, input);
        std::unique_ptr<QRegExpValidator> validator;
        if (spaces)
            validator = std::make_unique<QML::SpaceRemoverRegExpValidator>();
        else
            validator = std::make_unique<QML::TabRemoverRegExpValidator>();
        validator->setRegExp(QRegExp(spaces ? QStringLiteral("\\d+") : QStringLiteral("[a-z ]+")));
        int position = 0;
        // validate() takes the text by reference and rewrites it, so the input is compared after
        // the call. The state belongs to the cleaned text: " 12 34 " as typed would not match the
        // digits pattern, but "1234" does.
        const int state = validator->validate(input, position);
        QTEST(input, "cleaned");
        QTEST(state, "state");
    }

    // Binds each constant to a property of a throwaway object, where C++ can read it by name. A
    // constant that QML cannot resolve would leave its property at 0 or empty and fail the
    // comparison.
    void qmlConstants()
    {
        auto object = create("import QtQuick 2.15\nimport Quorvane 2.0\nQtObject {\n"
                             " property int small: UxConstants.motionSmall\n"
                             " property int expressive: UxConstants.motionExpressive\n"
                             " property int easing: UxConstants.easingOut\n"
                             " property string patch: AppInfo.patchVersion }");
        QVERIFY(object);
        QCOMPARE(object->property("small").toInt(), 200);
        QCOMPARE(object->property("expressive").toInt(), 500);
        QCOMPARE(object->property("easing").toInt(), int(QEasingCurve::OutQuart));
        QCOMPARE(object->property("patch").toString(), QStringLiteral("22.9.31"));
    }

    // Four version parts are cut to three, and a version with a single part gives an empty string.
    // The upper-case word is replaced even between other letters, while the lower-case one stays.
    void applicationTexts()
    {
        QCOMPARE(QML::ApplicationAdapter::patchVersionOf(QStringLiteral("22.9.31.249")), QStringLiteral("22.9.31"));
        QCOMPARE(QML::ApplicationAdapter::patchVersionOf(QStringLiteral("22")), QString());
        QCOMPARE(QML::ApplicationAdapter::expandAmpersands(QStringLiteral("a?bAMPERSANDcAMPERSANDd ampersand")),
                 QStringLiteral("a?b&c&d ampersand"));
    }

    void networkChanges()
    {
        NetworkGuard guard;
        QML::ApplicationAdapter adapter;
        QSignalSpy changes(&adapter, &QML::ApplicationAdapter::networkAvailableChanged);
        // Counts as a change only if the host was online before, so no earlier test may leave it
        // offline. The test runs no event loop of its own before counting, so the adapter has to
        // pass both changes on without waiting for one.
        TestSupport::simHost().setNetworkAvailable(false);
        TestSupport::simHost().setNetworkAvailable(true);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toBool(), false);
        QCOMPARE(changes.at(1).at(0).toBool(), true);
        QVERIFY(adapter.isNetworkAvailable());
    }

    void topMost()
    {
        // An id that belongs to no window must be refused by a false return.
        QVERIFY(!QML::setWindowTopMost(WId(0xdead), true));
        QWindow window;
        // Creates the native window without showing it, so that winId() has a window to name.
        window.create();
        QVERIFY(QML::setWindowTopMost(window.winId(), true));
        // The switch must show in the flags of the QWindow itself, and turning it off below has to
        // clear the same hint.
        QVERIFY(window.flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(QML::setWindowTopMost(window.winId(), false));
        QVERIFY(!window.flags().testFlag(Qt::WindowStaysOnTopHint));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestQmlItems, ZULKApplication, Made)

#include "tst_qml_items.moc"
