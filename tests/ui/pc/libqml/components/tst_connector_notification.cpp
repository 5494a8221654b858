/*
 * Checks the window in which the user enables or disables add-ins, from the appearance of a row to
 * the decision sent back. Each case opens an AddInSession, which resets the simulation and starts
 * a test session, then adds add-ins through the simulated host. Rows and windows change some time
 * later, so the cases poll for them, find the QML items by object name, click them and compare the
 * outcome with the model and the recorded requests. The application is shared by the cases, which
 * is why the session helper clears up behind each one.
 */
#include "zulk_application.h"
#include "libqml/utils/style.h"
#include <test_main.h>

#include "libqml/components/connector_notification.h"

#include <message_boxes.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <visual_items.h>

#include <Zelq/ApiProvider/ConnectorData.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <sim_part.h>

using TestSupport::clickItem;
using TestSupport::findVisualItem;
using TestSupport::simService;

namespace {
// A session whose local interface offers the add-in list; every add-in still waiting at the
// end is declined so that the next test starts with an empty list.
class AddInSession
{
public:
    // The order matters: an earlier session is closed and the simulation reset first, then the
    // add-in list is offered, and only then does the session open, so it finds the offer in place
    // from its start.
    explicit AddInSession(ZULKApplication* app) : m_App(app)
    {
        TestSupport::simSession().closeSession();
        simService()->reset();
        TestSupport::simHost().setApiAddInListOffered(true);
        simService()->openTestSession();
    }
    ~AddInSession()
    {
        // No window means no model, and the clearing is skipped.
        if (QAbstractItemModel* model = window() ? window()->getModel() : nullptr) {
            while (model->rowCount() > 0) {
                // Row 0 is taken each time because a declined add-in leaves the list and the rest
                // move up; counting an index upwards would skip rows.
                QObject* connector = model->index(0, 0).data(Qt::UserRole + 2).value<QObject*>();
                // setProperty() returns false when the object has no such property. Stopping then,
                // or when there is no object, keeps the loop from spinning on a row it can't
                // remove.
                if (!connector || !connector->setProperty("state", Zelq::ApiProvider::ConnectorData::Rejected))
                    break;
            }
        }
        // Created before the session closes, so it lives through both the closing and the reset.
        TestSupport::MessageBoxCleaner boxes;
        TestSupport::simSession().closeSession();
        simService()->reset();
    }
    // A copy would run the destructor's clearing and closing a second time.
    AddInSession(const AddInSession&) = delete;
    AddInSession& operator=(const AddInSession&) = delete;

    // Asked of the application on every call instead of being stored; it may be null, and item()
    // then returns null too.
    QML::ConnectorNotification* window() const { return m_App->connectorNotification(); }
    QQuickItem* item(const char* name) const
    {
        return window() ? findVisualItem(window()->rootObject(), QString::fromLatin1(name)) : nullptr;
    }
    // The named item of the shown row of the add-in; the list may still hold rows it is
    // letting go.
    QQuickItem* rowItem(const QString& addin, const char* name) const
    {
        // A list view keeps its row items as children of its contentItem, so the rows are searched
        // there. Null means either that no visible row has this add-in's name or that the row
        // lacks the item, so callers repeat the search until the row is built.
        QQuickItem* list = item("connectorList");
        QQuickItem* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
        for (QQuickItem* row : content ? content->childItems() : QList<QQuickItem*>()) {
            QQuickItem* label = findVisualItem(row, QStringLiteral("connectorName"));
            if (row->isVisible() && label && label->property("text").toString() == addin)
                return findVisualItem(row, QString::fromLatin1(name));
        }
        return nullptr;
    }

private:
    ZULKApplication* m_App;
};
} // namespace

class TestConnectorNotification : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};
public:
    // No slot assigns it, yet each case passes it to AddInSession, so it has to be set before the
    // slots run.
    ZULKApplication* app = nullptr;

private slots:
    // The window follows the rows: hidden, shown and activated, hidden but alive, shown again;
    // each button hands the user's decision to the add-in.
    void decisionsFollowRows_data()
    {
        // Holds the object name of the button to click; the second column is the state expected in
        // the request, as a plain int.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("state");
        QTest::newRow("Enable") << "enableButton" << int(Zelq::ApiProvider::ConnectorData::Accepted);
        QTest::newRow("Disable") << "disableButton" << int(Zelq::ApiProvider::ConnectorData::Rejected);
    }
    void decisionsFollowRows()
    {
        QFETCH(QString, button);
        QFETCH(int, state);
        // Starts collecting before the session opens, so QML warnings from building the window
        // count as well.
        TestSupport::QtWarningCollector warnings;
        AddInSession session(app);
        // A QPointer turns null if the window is deleted, which is how the check after hiding can
        // tell hidden from destroyed.
        QPointer<QML::ConnectorNotification> window = session.window();
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        // Watches the model for the rest of the case and reports a broken row insertion or removal
        // as a test failure.
        QAbstractItemModelTester tester(window->getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        const QStringList names{QStringLiteral("Dictation"), QStringLiteral("Desk Phone Link")};
        // The second pass shows that the same window comes back after hiding, and its row count of
        // 1 shows that the first add-in's row has gone.
        for (const QString& name : names) {
            TestSupport::simHost().addConnector(name, QStringLiteral("Voxel Tools"), QStringLiteral("Types what you say"),
                                       QStringLiteral("2.1"));
            QTRY_VERIFY(window->isVisible());
            QTRY_VERIFY(window->isActive());
            QCOMPARE(window->getModel()->rowCount(), 1);
            QTRY_VERIFY(session.rowItem(name, "connectorName"));
            QCOMPARE(session.rowItem(name, "vendorLine")->property("text").toString(),
                     QStringLiteral("Vendor Name: Voxel Tools"));
            QCOMPARE(session.rowItem(name, "descriptionLine")->property("text").toString(),
                     QStringLiteral("Description: Types what you say"));
            QCOMPARE(session.rowItem(name, "versionLine")->property("text").toString(), QStringLiteral("Version: 2.1"));

            // Requests pile up over the passes, so only the growth is checked: if the first pass
            // starts at 0 it must end at 1, and the second must go from 1 to 2.
            const int before = TestSupport::requestsNamed(QStringLiteral("api.connectorState")).size();
            bool clicked = false;
            // QTRY_VERIFY evaluates its expression repeatedly, and once more after it succeeds.
            // The flag makes sure that no second click follows the one that landed.
            QTRY_VERIFY(clicked || (clicked = clickItem(session.rowItem(name, button.toLatin1().constData()))));
            QTRY_VERIFY(!window->isVisible());
            QVERIFY(window);
            const QList<QVariantMap> decisions = TestSupport::requestsNamed(QStringLiteral("api.connectorState"));
            QCOMPARE(decisions.size(), before + 1);
            QCOMPARE(decisions.last().value(QStringLiteral("name")).toString(), name);
            QCOMPARE(decisions.last().value(QStringLiteral("state")).toInt(), state);
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }

    // The expand button hides and shows a row's details.
    void expandButtonTogglesDetails()
    {
        AddInSession session(app);
        QVERIFY(session.window());
        TestSupport::simHost().addConnector(QStringLiteral("Dictation"), QStringLiteral("Voxel Tools"),
                                   QStringLiteral("Types what you say"), QStringLiteral("2.1"));
        const QString name = QStringLiteral("Dictation");
        // Once the row exists its items can be held in pointers, as nothing removes the row before
        // the case ends.
        QTRY_VERIFY(session.rowItem(name, "details"));
        QQuickItem* details = session.rowItem(name, "details");
        QQuickItem* expand = session.rowItem(name, "expandButton");
        QVERIFY(details->isVisible());
        // The label shows what a click will do: "-" while the details are open, as they are at
        // first, and "+" once they are hidden.
        QCOMPARE(expand->property("label").toString(), QStringLiteral("-"));
        QVERIFY(clickItem(expand));
        QTRY_VERIFY(!details->isVisible());
        QCOMPARE(expand->property("label").toString(), QStringLiteral("+"));
        QVERIFY(clickItem(expand));
        QTRY_VERIFY(details->isVisible());
    }

    // More add-ins than the window shows: the list scrolls with the program's own scroll bar,
    // whose handle has the style's scroll-bar colour, and a press on its track moves the list.
    void longListScrollsWithOwnScrollBar()
    {
        TestSupport::QtWarningCollector warnings;
        AddInSession session(app);
        QML::ConnectorNotification* window = session.window();
        QVERIFY(window);
        const QStringList names{QStringLiteral("Dictation"), QStringLiteral("Desk Phone Link"),
                                QStringLiteral("Screen Notes")};
        for (const QString& name : names)
            TestSupport::simHost().addConnector(name, QStringLiteral("Voxel Tools"),
                                                QStringLiteral("Types what you say"), QStringLiteral("2.1"));
        QTRY_VERIFY(window->isVisible());
        QTRY_COMPARE(window->getModel()->rowCount(), names.size());
        QQuickItem* list = session.item("connectorList");
        QVERIFY(list);
        // The content must really be taller than the list, otherwise there is nothing to scroll;
        // the height is polled because it grows as rows are laid out.
        QTRY_VERIFY(list->property("contentHeight").toReal() > list->height());

        QQuickItem* bar = session.item("scrollBar");
        QVERIFY(bar);
        QQuickItem* handle = bar->property("contentItem").value<QQuickItem*>();
        QVERIFY(handle);
        QCOMPARE(handle->objectName(), QStringLiteral("scrollBarHandle"));
        QTRY_VERIFY(handle->isVisible() && bar->width() > 0);
        // The expected colour comes from the test's own style object, so the check follows the
        // style and not a fixed value.
        QCOMPARE(handle->property("color").value<QColor>(), m_Style.getColor(QStringLiteral("ScrollBar")));
        QVERIFY(handle->width() < bar->width());

        // A press on the track below the handle pages the list down.
        QCOMPARE(list->property("contentY").toReal(), list->property("originY").toReal());
        // A point in the middle of the bar, 2 above its lower end: on a bar 100 high that is y =
        // 98, clear of the handle, which is at the top while the list is unscrolled. It is mapped
        // to scene coordinates because the click goes to the window.
        const QPointF below = bar->mapToScene(QPointF(bar->width() / 2, bar->height() - 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, below.toPoint());
        // Compared with originY and not with 0, since a list view's content need not start at 0.
        QTRY_VERIFY(list->property("contentY").toReal() > list->property("originY").toReal());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }

    // Fixed width, bounded height, on top, no minimise button.
    void windowShape()
    {
        AddInSession session(app);
        QML::ConnectorNotification* window = session.window();
        QVERIFY(window);
        // Equal minimum and maximum widths of 640 fix the width, while the height may range from
        // 160 to 1024.
        QCOMPARE(window->minimumSize(), QSize(640, 160));
        QCOMPARE(window->maximumSize(), QSize(640, 1024));
        QVERIFY(window->isAlwaysOnTop());
        QVERIFY(!(window->flags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(window->title(), QStringLiteral("New Add-ins"));
    }
};

// Runs with the program's own application class, since the cases get the notification window from
// it.
KC_OFFSCREEN_TEST_MAIN(TestConnectorNotification, ZULKApplication, Initialized)
#include "tst_connector_notification.moc"
