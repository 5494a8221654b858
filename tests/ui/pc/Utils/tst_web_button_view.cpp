/*
 * Drives WebButtonView.qml with a real helper and handler, and checks the main window's wiring of
 * the same parts. ButtonView assembles a button: it gives the QML item its handler and helper
 * before completion, so the view can ask for the configured address as it starts. Tests then click
 * a link or call reload, and read the result from the helper rather than from a rendered page.
 * Own-scheme addresses and hidden views keep the web engine from starting, which the tests confirm
 * by finding no webView object.
 */
#include "Utils/web_button_ui_helper.h"
#include "libqml/utils/style.h"
#include "Models/left_pane_buttons_model.h"

#include <configured_session.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <quick_scene.h>
#include <sandboxed_sim.h>
#include <sim_session.h>

#include <Zelq/Services/WebButtonHandler.h>
#include <Zelq/Services/WebButtonLink.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Zelq::Services::WebButtonHandler;
using Zelq::Services::WebButtonLink;

namespace {
// The first item named name among item's descendants; list delegates have no object parent.
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    // Walks the visual tree through childItems, since findChild follows object parents and would
    // miss the delegates. An item is compared before its own descendants are searched, so the
    // outer one wins if names repeat.
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    // Null means not there yet or not at all; callers can retry while the list builds its
    // delegates.
    return nullptr;
}

const int kEnabled = 444;
const int kUrl = 452;
const int kTarget = 456;
const int kRoundTrip = 250;
const QString kPage = QStringLiteral("https://portal.invalid/x");
} // namespace

// One configured web button, its helper and its view.
struct ButtonView
{
    // Builds the view in the order the QML needs. A constructor cannot report a failed load to
    // QTest, so it leaves view null and the reason in error; a test must check view before using
    // anything else.
    ButtonView(const QString& configured, bool shown, const QList<QObject*>& links = {})
        : open({{kUrl, configured}, {kTarget, 1}})
        , handler(open.session(), open.session()->config(), open.session()->contactsManager(), "en", 0)
        , helper(&handler)
    {
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), &style);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/windows/MainWindow/WebButtonView.qml")));
        // beginCreate holds completion back until completeCreate, leaving room to set the
        // properties first. The cast also gives null when the root is not a visual item.
        view.reset(qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext())));
        if (!view) {
            error = component.errorString();
            return;
        }
        // Visibility is set before completion as well, so a button meant to be hidden is never
        // shown, not even briefly.
        view->setVisible(shown);
        view->setProperty("handler", QVariant::fromValue<QObject*>(&handler));
        view->setProperty("helper", QVariant::fromValue<QObject*>(&helper));
        component.completeCreate();
        QVariantList list;
        for (QObject* link : links)
            list << QVariant::fromValue(link);
        // The links are handed over as object pointers after completion. They stay the caller's
        // and must outlive the view.
        view->setProperty("links", list);
    }

    // The order of the members matters, as they are destroyed in reverse: the view goes before its
    // engine, the engine before the style, helper and handler that QML refers to, and the session
    // goes last.
    TestSupport::ConfiguredSession open;
    // Made after sign-in, so that token replies wait for the test.
    TestSupport::ManualTime time;
    WebButtonHandler handler;
    Utils::WebButtonUiHelper helper;
    // QML reads the style the application gives its windows.
    QML::Style style{true};
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> view;
    QString error;
};

class TestWebButtonView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(KC_SEED)); }
    void cleanupTestCase() { m_Sim.reset(); }

    // A clicked link of the list opens where its own target says.
    void clickedLink_data()
    {
        // The two expected columns exclude each other: target 1 changes the helper's url, target 2
        // emits openLinkInTab and leaves the url empty.
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("tab");
        QTest::newRow("main view") << 1 << kPage << QString();
        QTest::newRow("tab") << 2 << QString() << kPage;
    }
    void clickedLink()
    {
        QFETCH(int, target);
        QFETCH(QString, url);
        QFETCH(QString, tab);
        TestSupport::QtWarningCollector warnings;
        WebButtonLink link(kPage, target);
        // The own scheme is never shown in the view, so no web engine starts.
        ButtonView button(QStringLiteral("zulk:home"), true, {&link});
        QVERIFY2(button.view, qPrintable(button.error));
        // The view has already passed the configured address to the helper during completion. This
        // is the starting state that the click must replace.
        QCOMPARE(button.helper.getUnresolvedUrl(), QStringLiteral("zulk:home"));
        QSignalSpy tabs(&button.helper, &Utils::WebButtonUiHelper::openLinkInTab);

        TestSupport::QuickScene scene(QSize(400, 300), Qt::white);
        QVERIFY(scene.exposed());
        button.view->setParentItem(scene.root());
        button.view->setSize(QSizeF(400, 300));
        QQuickItem* delegate = nullptr;
        // The delegate is created and laid out after the view gets its size, so both its existence
        // and its height are waited for; a click on an item without height would miss.
        QTRY_VERIFY((delegate = findItem(button.view.get(), QStringLiteral("link"))));
        QTRY_VERIFY(delegate->height() > 0);
        // mouseClick takes window coordinates, while the delegate's size is in its own, so the
        // centre is mapped through the scene.
        const QPointF centre = delegate->mapToScene(QPointF(delegate->width() / 2, delegate->height() / 2));
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());

        // The clicked link becomes the unresolved address for both targets; only the resolved url
        // below depends on the target.
        QCOMPARE(button.helper.getUnresolvedUrl(), kPage);
        QCOMPARE(button.helper.getUrl(), url);
        QCOMPARE(tabs.count(), tab.isEmpty() ? 0 : 1);
        if (!tab.isEmpty())
            QCOMPARE(tabs.at(0).at(0).toString(), tab);
        QVERIFY(!button.view->findChild<QObject*>(QStringLiteral("webView")));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Reloading asks for a fresh token when the page needs one; the view is not shown, so
    // no web engine starts.
    void reload_data()
    {
        // The requests column counts the tokens over the whole test: one for the start and one for
        // the reload make 2, and a page without {token} makes none.
        QTest::addColumn<QString>("configured");
        QTest::addColumn<int>("requests");
        QTest::newRow("page with a token") << "https://portal.invalid/r?t={token}" << 2;
        QTest::newRow("page without a token") << kPage << 0;
    }
    void reload()
    {
        QFETCH(QString, configured);
        QFETCH(int, requests);
        TestSupport::QtWarningCollector warnings;
        ButtonView button(configured, false);
        QVERIFY2(button.view, qPrintable(button.error));
        QSignalSpy tokens(&button.handler, &WebButtonHandler::loginTokenReceived);
        // The start's token request is still unanswered here because the clock stands still, so a
        // spy attached after construction sees that answer too.
        button.time.advance(kRoundTrip);
        QVERIFY(!button.helper.getUrl().isEmpty());

        QVERIFY(QMetaObject::invokeMethod(button.view.get(), "reload"));
        button.time.advance(kRoundTrip);
        QCOMPARE(tokens.count(), requests);
        if (requests > 0) {
            // The url must carry the latest token, which shows that the reload replaced the first
            // one instead of keeping it.
            QCOMPARE(button.helper.getUrl(),
                     QStringLiteral("https://portal.invalid/r?t=") + tokens.last().at(1).toString());
        }
        QVERIFY(!button.view->findChild<QObject*>(QStringLiteral("webView")));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The main window's web view is handed the chosen button's helper, which opens its page.
    void mainWindowChoosesTheButton()
    {
        TestSupport::WindowEnvironment environment;
        TestSupport::MainWindowFixture fixture({{kEnabled, true}, {kUrl, QStringLiteral("zulk:home")}, {kTarget, 1}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        // Collected from here on, so warnings from building and activating the window do not count
        // against choosing the button.
        TestSupport::QtWarningCollector warnings;
        auto* buttons = qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel());
        QVERIFY(buttons);
        buttons->setActiveView(Models::LeftPaneButtonsModel::Web, 0);
        QObject* page = nullptr;
        // The page is looked for repeatedly, as it need not exist at once after the active view
        // changes.
        QTRY_VERIFY((page = window->getRootObject()->findChild<QObject*>(QStringLiteral("webButtonPage"))));
        Utils::WebButtonUiHelper* helper = window->getWebButtonUiHelper(0);
        QVERIFY(helper);
        // Compared as pointers: the page must use the window's own helper for index 0, the index
        // chosen above, not another one with equal values.
        QCOMPARE(page->property("helper").value<QObject*>(), helper);
        QCOMPARE(helper->getUnresolvedUrl(), QStringLiteral("zulk:home"));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// The test object is declared after the application and so is destroyed before it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestWebButtonView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_button_view.moc"
