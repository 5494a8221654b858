/*
 * Drives the about window in a running application: opens it through the menu action or builds it
 * directly, waits until a page is loaded, then finds items by object name and checks their text,
 * visibility and reaction to clicks. The free helpers look items up through page(), so a test
 * first waits for page() to give something and only then reads or clicks. Process-wide state
 * (organisation name, environment, variant, logger window) is held by guard objects whose
 * destructors undo it, because a failing check returns early from the test function. Two tests
 * share the application's own window and delete it at their end; the others build a window on the
 * stack.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Providers/menu_action_provider.h"
#include "Utils/product.h"
#include "Utils/shortcut_handler.h"
#include "libqml/components/about.h"
#include "libqml/components/qml_logger_window.h"
#include "libqml/components/session_debug_window.h"

#include <Zelq/Client.h>
#include <Zelq/Simulation/Service.h>

#include <env_guard.h>
#include <qt_warnings.h>
#include <sim_part.h>
#include <variant_guard.h>
#include <visual_items.h>

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QPointer>
#include <QRegularExpression>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using Providers::MenuActionId;
using TestSupport::clickItem;
using TestSupport::findVisualItem;

namespace {
// The one name the window handles without the handler. It serves as an entry of activeShortcuts(),
// as the argument of shortcutLinkClicked() and, behind "link_", as the object name of the link.
const QString kSessionDebug = QStringLiteral("showSessionDebugWindow");

// Puts the application's organisation name back at the end.
class OrganizationNameGuard
{
public:
    // The old name is taken in the initialiser list, before the body overwrites it.
    explicit OrganizationNameGuard(const QString& name) : m_Old(QCoreApplication::organizationName())
    {
        QCoreApplication::setOrganizationName(name);
    }
    ~OrganizationNameGuard() { QCoreApplication::setOrganizationName(m_Old); }
    // A copy would write the old name back a second time, possibly over a name set in between.
    OrganizationNameGuard(const OrganizationNameGuard&) = delete;
    OrganizationNameGuard& operator=(const OrganizationNameGuard&) = delete;

private:
    QString m_Old;
};

// Closes the QML logger window a link opened.
struct LoggerWindowCloser
{
    // Runs on an early return too, so the logger window, which is reached through a static
    // instance(), does not stay open for the next test.
    ~LoggerWindowCloser() { QML::QmlLoggerWindow::destroyInstance(); }
};

// Gives the item the loader holds right now, or null while there is no loader or nothing loaded,
// which is what lets tests wait on it. Fetch it again after a change of tab, since the loader then
// holds another item.
QQuickItem* page(QML::About& about)
{
    QQuickItem* loader = findVisualItem(about.rootObject(), QStringLiteral("pageLoader"));
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

// An item that is not found yields a text such as "<missing rightsLine>", so a failed comparison
// tells a wrong object name apart from an item whose text is empty.
QString textOf(QML::About& about, const char* name)
{
    QQuickItem* item = findVisualItem(page(about), QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// The handler's chord names, in the order of their key sequences: Ctrl+Shift+S+V for the
// style view comes before Ctrl+Alt+Shift+F12 for the logger.
const QStringList kHandlerNames{QStringLiteral("showStyleView"), QStringLiteral("showQmlLoggerWindow")};

// The result says only that the click was sent, not that the links appeared; callers wait for the
// effect themselves. After false nothing was clicked and the call can be repeated.
bool ctrlClickLogo(QML::About& about)
{
    QQuickItem* logo = findVisualItem(page(about), QStringLiteral("logoArea"));
    // The click goes to a point in the window, so a logo still being moved by the layout could be
    // missed.
    if (!logo || !TestSupport::settledInPlace(logo))
        return false;
    // The centre is mapped to window coordinates because the click is sent to the window and has
    // to find its way to the logo as a user's click does.
    const QPoint centre = logo->mapToScene(QPointF(logo->width() / 2, logo->height() / 2)).toPoint();
    QTest::mouseClick(&about, Qt::LeftButton, Qt::ControlModifier, centre);
    return true;
}

// The labels of the developer links as the page shows them.
QStringList linkLabels(QML::About& about)
{
    QStringList labels;
    QQuickItem* links = findVisualItem(page(about), QStringLiteral("shortcutLinks"));
    // Without the row of links the loop runs over an empty list and the result is empty. Children
    // named otherwise are skipped, and the pattern cuts out markup tags, so a text like
    // "<b>Show</b>" would come back as "Show".
    for (QQuickItem* child : links ? links->childItems() : QList<QQuickItem*>())
        if (child->objectName().startsWith(QLatin1String("link_")))
            labels << child->property("text").toString().remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return labels;
}

// The shipped demo account while it lives, signed out and the tests' account again after.
class DemoAccount
{
public:
    // The variable is set before the constructor's body runs, so the reset already happens with
    // the demo seed in force.
    DemoAccount() : m_Seed(std::in_place, "ZELQ_SIM_SEED", QByteArray(":/zelq/simulation/seed.json"))
    {
        service()->reset();
    }
    ~DemoAccount()
    {
        // The order matters: the session is closed, then objects waiting in deleteLater() are
        // destroyed at once, since no event loop runs in between, then the seed variable is given
        // back, and only then does the service start over with it.
        TestSupport::simSession().closeSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Seed.reset();
        service()->reset();
    }
    DemoAccount(const DemoAccount&) = delete;
    DemoAccount& operator=(const DemoAccount&) = delete;

private:
    static Zelq::Simulation::Service* service() { return Zelq::Simulation::Service::instance(); }
    // Optional so that the destructor can end the guard in the middle of its body; a plain member
    // would live on until after the last reset.
    std::optional<TestSupport::EnvGuard> m_Seed;
};

// Takes the bare shortcut name: "showQmlLoggerWindow" looks for the item
// "link_showQmlLoggerWindow". As with the logo, true only means that the click was sent.
bool clickLink(QML::About& about, const QString& name)
{
    QQuickItem* link = findVisualItem(page(about), QStringLiteral("link_") + name);
    // The lookup also finds hidden items, as logoRevealsLinks() relies on, so visibility needs its
    // own check here.
    if (!link || !link->isVisible() || !TestSupport::settledInPlace(link))
        return false;
    // Aims four pixels in from the left edge at half height, so the point does not depend on how
    // wide the item is.
    QTest::mouseClick(&about, Qt::LeftButton, {}, link->mapToScene(QPointF(4, link->height() / 2)).toPoint());
    return true;
}
} // namespace

// Each private slot is a test; one ending in "_data" fills the table for the slot it is named
// after, which then runs once per row.
class TestAboutWindow : public QObject
{
    Q_OBJECT
public:
    // Nothing in the class assigns it and the tests use it unchecked, so it has to be set from
    // outside before the first test runs.
    ZULKApplication* app = nullptr;

private slots:
    // The About action opens one fixed-size window on its information tab; the tabs switch
    // the page below them.
    void aboutActionOpensOneWindow()
    {
        // Starts collecting before the window exists, so warnings from loading its page count too.
        TestSupport::QtWarningCollector warnings;
        QAction* about = app->getMenuActionProvider()->getAction(MenuActionId::ActionAbout);
        QVERIFY(about);
        about->trigger();
        QPointer<QML::About> window = app->aboutWindow();
        QVERIFY(window);
        about->trigger();
        // The second trigger must lead back to the same object, not to a new window.
        QCOMPARE(app->aboutWindow(), window.data());
        QVERIFY(window->isVisible());
        QCOMPARE(window->title(), QStringLiteral("About Kestrov Connect"));
        // Equal minimum and maximum are what make the size fixed.
        QCOMPARE(window->minimumSize(), QSize(400, 500));
        QCOMPARE(window->maximumSize(), QSize(400, 500));

        QQuickItem* root = window->rootObject();
        QQuickItem* loader = findVisualItem(root, QStringLiteral("pageLoader"));
        QVERIFY(loader);
        QCOMPARE(loader->property("source").toUrl(), QUrl(QStringLiteral("qrc:/windows/About/Info.qml")));
        const QStringList labels{QStringLiteral("Info"), QStringLiteral("License"), QStringLiteral("Legal Notices")};
        const QStringList pages{QStringLiteral("qrc:/windows/About/Info.qml"),
                                QStringLiteral("qrc:/windows/About/EulaPage.qml"),
                                QStringLiteral("qrc:/windows/About/LegalNoticesContent.qml")};
        // The first tab is already active, so it comes last, when going back to it is a real
        // change. Tab numbers start at 1 and the lists at 0: tab 2 takes "License" and
        // EulaPage.qml.
        for (int tab : {2, 3, 1}) {
            QQuickItem* button = findVisualItem(root, QStringLiteral("tab%1").arg(tab));
            QVERIFY(button);
            QCOMPARE(button->childItems().value(0)->property("text").toString(), labels.at(tab - 1));
            QVERIFY(clickItem(button));
            QTRY_COMPARE(loader->property("source").toUrl(), QUrl(pages.at(tab - 1)));
            // A page with the right address that fails to load leaves the loader without an item,
            // which the comparison of the address alone would not notice.
            QTRY_VERIFY(loader->property("item").value<QQuickItem*>());
        }
        // Deleted before the warnings are compared, so those from taking the window down are
        // included.
        delete window.data();
        QCOMPARE(warnings.lines(), QStringList());
    }

    // The developer links: the handler's names then the window's own; none without a handler.
    void activeShortcuts_data()
    {
        QTest::addColumn<bool>("withHandler");
        QTest::addColumn<QStringList>("names");
        // Expects three names, "showStyleView", "showQmlLoggerWindow" and then the window's own;
        // the second row shows that the window's own name is left out as well when there is no
        // handler.
        QTest::newRow("handler") << true << kHandlerNames + QStringList{kSessionDebug};
        QTest::newRow("no handler") << false << QStringList();
    }
    void activeShortcuts()
    {
        QFETCH(bool, withHandler);
        QFETCH(QStringList, names);
        Utils::ShortcutHandler handler(nullptr);
        QML::About about(withHandler ? &handler : nullptr, false);
        QCOMPARE(about.activeShortcuts(), names);
    }

    // Ctrl+click on the logo reveals the links; each runs its own target.
    void logoRevealsLinks()
    {
        TestSupport::QtWarningCollector warnings;
        LoggerWindowCloser closer;
        // Declared before the window that gets its address, so the window is destroyed first.
        Utils::ShortcutHandler handler(nullptr);
        QML::About about(&handler, false);
        about.show();
        QTRY_VERIFY(page(about));
        QQuickItem* links = findVisualItem(page(about), QStringLiteral("shortcutLinks"));
        QVERIFY(links);
        QVERIFY(!links->isVisible());

        // A plain click keeps them hidden.
        QVERIFY(clickItem(findVisualItem(page(about), QStringLiteral("logoArea"))));
        QVERIFY(!links->isVisible());
        QVERIFY(ctrlClickLogo(about));
        QTRY_VERIFY(links->isVisible());
        QCOMPARE(linkLabels(about), (QStringList{QStringLiteral("Show style view"), QStringLiteral("Show QML Logger Window"),
                                                 QStringLiteral("Show session debug")}));

        // A spy counts only what is emitted after it was made, so it has to exist before the
        // click.
        QSignalSpy sessionDebug(&about, &QML::About::showSessionDebugWindow);
        QVERIFY(clickLink(about, kSessionDebug));
        QTRY_COMPARE(sessionDebug.count(), 1);

        QVERIFY(clickLink(about, QStringLiteral("showQmlLoggerWindow")));
        QTRY_VERIFY(QML::QmlLoggerWindow::instance()->isVisible());
        // Still 1 from the earlier click: opening the logger must not ask for the session debug
        // window too.
        QCOMPARE(sessionDebug.count(), 1);
        QCOMPARE(warnings.lines(), QStringList());
    }

    // Signed in on the demo account as its user types it, the About action, a Ctrl+click on the
    // logo and "Show session debug" open the session debug window with one connected row per
    // sub-session of the account: SIP, XMPP and the services interface.
    void sessionDebugOnTheDemoAccount()
    {
        // Declared first and therefore destroyed last, after the local guards and the deletion of
        // both windows at the end.
        DemoAccount account;
        Zelq::Simulation::Service::instance()->signIn(QStringLiteral("alice@kestrov.invalid"), QStringLiteral("secret"));
        QTRY_VERIFY(app->getCurrentSession());
        app->getMenuActionProvider()->getAction(MenuActionId::ActionAbout)->trigger();
        QPointer<QML::About> about = app->aboutWindow();
        QVERIFY(about);
        LoggerWindowCloser loggerCloser;
        QTRY_VERIFY(page(*about));
        bool clicked = false;
        // The macro evaluates its expression again after it first came out true. The flag cuts
        // that short, so exactly one click goes through instead of a second one on the same logo.
        QTRY_VERIFY(clicked || (clicked = ctrlClickLogo(*about)));
        QTRY_VERIFY(linkLabels(*about).contains(QStringLiteral("Show session debug")));
        // Cleared for reuse; left true, it would skip the click on the link.
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = clickLink(*about, kSessionDebug)));

        QTRY_VERIFY(app->sessionDebugWindow() && app->sessionDebugWindow()->isVisible());
        QPointer<QML::SessionDebugWindow> debug = app->sessionDebugWindow();
        // The rows are compared in this order, and the size of the list also gives the expected
        // number of states and the line "Sessions: 3".
        const QStringList types{QStringLiteral("Type: SIP"), QStringLiteral("Type: XMPP"), QStringLiteral("Type: Qorx")};
        // Reads the texts afresh at each call, so the comparison can be retried while the rows are
        // still arriving.
        const auto shown = [&debug](const char* name) {
            QStringList texts;
            for (QQuickItem* item : TestSupport::itemsNamed(debug->rootObject(), QString::fromLatin1(name)))
                texts << item->property("text").toString();
            return texts;
        };
        QTRY_COMPARE(shown("typeText"), types);
        QStringList connected;
        for (int i = 0; i < types.size(); ++i)
            connected << QStringLiteral("State: Connected");
        QCOMPARE(shown("stateText"), connected);
        QCOMPARE(shown("sessionCount"), QStringList{QStringLiteral("Sessions: %1").arg(types.size())});
        // On a passing run both windows go while the session still exists; the account's
        // destructor closes it afterwards.
        delete debug.data();
        delete about.data();
    }

    // Names outside the window's own list go to the handler, which runs only its own slots.
    void shortcutLinkRouting()
    {
        LoggerWindowCloser closer;
        Utils::ShortcutHandler handler(nullptr);
        QML::About about(&handler, false);
        QSignalSpy sessionDebug(&about, &QML::About::showSessionDebugWindow);
        // Called directly, with no page or click involved, and the window must be visible on
        // return, hence no waiting.
        about.shortcutLinkClicked(QStringLiteral("showQmlLoggerWindow"));
        QVERIFY(QML::QmlLoggerWindow::instance()->isVisible());
        QCOMPARE(sessionDebug.count(), 0);
        about.shortcutLinkClicked(kSessionDebug);
        QCOMPARE(sessionDebug.count(), 1);

        // Without a handler only the window's own name does anything.
        QML::About bare(nullptr, false);
        // One signal from two calls shows that the handler's name was ignored and that only the
        // window's own name took effect.
        QSignalSpy bareDebug(&bare, &QML::About::showSessionDebugWindow);
        bare.shortcutLinkClicked(QStringLiteral("showStyleView"));
        bare.shortcutLinkClicked(kSessionDebug);
        QCOMPARE(bareDebug.count(), 1);
    }

    // The rights line names the build year and the organisation, which "Quorvane" gets in full.
    void rightsLine_data()
    {
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QString>("shown");
        // The third row shows that the name is compared as a whole: "Quorvane Labs" begins the
        // same way yet gets no addition.
        QTest::newRow("Quorvane") << "Quorvane" << "Quorvane, Inc";
        QTest::newRow("other") << "Kestrov" << "Kestrov";
        QTest::newRow("prefix only") << "Quorvane Labs" << "Quorvane Labs";
    }
    void rightsLine()
    {
        QFETCH(QString, organization);
        QFETCH(QString, shown);
        OrganizationNameGuard guard(organization);
        QML::About about(nullptr, false);
        QCOMPARE(about.getOrganizationName(), shown);
        // Only a range can be checked, as the year depends on when the program was built; an unset
        // year of 0 falls outside it.
        QVERIFY(about.getBuildYear() >= 2020);
        QVERIFY(about.getBuildYear() <= QDate::currentDate().year());
        // The window is not shown here, so the test reads texts and leaves visibility alone.
        QTRY_VERIFY(page(about));
        QCOMPARE(textOf(about, "rightsLine"),
                 QStringLiteral("Copyright \u00a9 %1 %2. All rights reserved.").arg(about.getBuildYear()).arg(shown));
        QCOMPARE(textOf(about, "productName"), QStringLiteral("Kestrov Connect"));
        QVERIFY(textOf(about, "versionLine").startsWith(QLatin1String("Version ")));
    }

    // The version line names the release, the build line the full four-part build number
    // beneath it.
    void versionAndBuildLines()
    {
        QML::About about(nullptr, false);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTRY_VERIFY(page(about));
        const QString build = QString::fromLatin1(Product::kVersion);
        QCOMPARE(textOf(about, "buildLine"), QStringLiteral("Build ") + build);
        const QRegularExpressionMatch release =
            QRegularExpression(QStringLiteral("^Version (\\d+\\.\\d+\\.\\d+)$")).match(textOf(about, "versionLine"));
        QVERIFY2(release.hasMatch(), qPrintable(textOf(about, "versionLine")));
        // The captured release becomes part of a second pattern, so its dots are escaped; a bare
        // dot would match any character.
        QVERIFY(QRegularExpression(QStringLiteral("^%1\\.\\d+$").arg(QRegularExpression::escape(release.captured(1))))
                    .match(build)
                    .hasMatch());
        // The position check further down also asks for a height above zero, because before the
        // layout both items may sit at 0 with no height, and 0 >= 0 would pass at once.
        QQuickItem* version = findVisualItem(page(about), QStringLiteral("versionLine"));
        QQuickItem* buildItem = findVisualItem(page(about), QStringLiteral("buildLine"));
        QVERIFY(version && buildItem);
        QVERIFY(buildItem->isVisible());
        // Laid out on the next polish of the shown window.
        QTRY_VERIFY(version->height() > 0
                    && buildItem->mapToScene(QPointF()).y() >= version->mapToScene(QPointF()).y() + version->height());
    }

    // With the keyboard on the active "Info" tab its accessible name reads the whole page in
    // order, the brand's web site and licence notice included, without the lines the variant
    // does not show.
    void infoTabAccessibleName_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("desktop") << "desktop";
        QTest::newRow("ucaas") << "ucaas";
    }
    void infoTabAccessibleName()
    {
        QFETCH(QString, variant);
        // Set before the window is built, so its page is created under the variant of the row.
        TestSupport::VariantGuard guard(variant);
        TestSupport::QtWarningCollector warnings;
        QML::About about(nullptr, false);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Keys reach only the active window.
        about.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTRY_VERIFY(page(about));
        QQuickItem* info = findVisualItem(about.rootObject(), QStringLiteral("tab1"));
        QVERIFY(info);
        // The same interface is asked before and after the focus moves, so a different name can
        // only come from the change of state.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(info);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Info"));

        // Does not assume which item has the focus first: it presses Tab until the info tab has
        // it, at most three times, and the check after the loop fails if that was not enough.
        for (int presses = 0; presses < 3 && !info->hasActiveFocus(); ++presses)
            QTest::keyClick(&about, Qt::Key_Tab);
        QVERIFY(info->hasActiveFocus());

        QQuickItem* infoPage = page(about);
        const QString webSite = infoPage->property("webSiteText").toString();
        const QString licence = infoPage->property("licenceNotice").toString();
        // The expected name is built from the page's own texts, so an empty text would match an
        // equally empty part; asking for an address rules that out.
        QVERIFY2(webSite.contains(QLatin1String("https://")), qPrintable(webSite));
        QVERIFY2(licence.contains(QLatin1String("https://")), qPrintable(licence));
        const QString product = QCoreApplication::applicationName();
        // The product name occurs twice, near the start and again before the rights line. That
        // makes ten parts for "desktop" and eleven for "ucaas", which adds the access code after
        // the version.
        QStringList parts{QStringLiteral("Info"), product, QStringLiteral("All-in-one unified communications"),
                          textOf(about, "description"), textOf(about, "versionLine")};
        if (variant == QLatin1String("ucaas"))
            parts << textOf(about, "accessCodeLine");
        parts << product << textOf(about, "rightsLine") << webSite << licence << textOf(about, "buildLine");
        QCOMPARE(accessible->text(QAccessible::Name), parts.join(QStringLiteral(", ")));
        KC_VERIFY_NO_WARNINGS(warnings);
    }

    // The access code shows only in the unified-communications variant.
    void accessCodeLine_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("shown");
        QTest::newRow("desktop") << "desktop" << false;
        QTest::newRow("ucaas") << "ucaas" << true;
    }
    void accessCodeLine()
    {
        QFETCH(QString, variant);
        QFETCH(bool, shown);
        TestSupport::VariantGuard guard(variant);
        QML::About about(nullptr, false);
        about.show();
        QTRY_VERIFY(page(about));
        // The item exists in both variants and is merely hidden in one, so the lookup must succeed
        // for "desktop" too.
        QQuickItem* line = findVisualItem(page(about), QStringLiteral("accessCodeLine"));
        QVERIFY(line);
        QCOMPARE(line->isVisible(), shown);
        if (shown)
            QVERIFY(line->property("text").toString().startsWith(QLatin1String("Access Code ")));
    }

    // The privacy link and its separator show only with an address.
    void privacyLink_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << "" << false;
        QTest::newRow("address") << "https://www.kestrov.invalid/privacy" << true;
    }
    void privacyLink()
    {
        QFETCH(QString, address);
        QFETCH(bool, shown);
        QML::About about(nullptr, false);
        about.show();
        QTRY_VERIFY(page(about));
        // Replaces the address on the loaded page; visibility is read right after, so it has to
        // follow the property without delay.
        page(about)->setProperty("privacyPolicyUrl", address);
        QQuickItem* link = findVisualItem(page(about), QStringLiteral("privacyPolicy"));
        QQuickItem* separator = findVisualItem(page(about), QStringLiteral("privacySeparator"));
        QVERIFY(link && separator);
        QCOMPARE(link->isVisible(), shown);
        QCOMPARE(separator->isVisible(), shown);
        if (shown)
            QVERIFY(link->property("text").toString().contains(address));
    }
};

// The test class is defined in a source file, so its meta-object code has to be included at the
// end, after the class.
KC_OFFSCREEN_TEST_MAIN(TestAboutWindow, ZULKApplication, Initialized)
#include "tst_about_window.moc"
