/*
 * Renders the real sign-in window and measures how well its text stands out from what lies behind
 * it. One test types into a single field and probes the pixels of that field; the other walks the
 * whole window for font family and contrast. Each row builds a style, then a login handler in the
 * wanted state, then the window, and measures only once the window is exposed. The recorded Qt
 * warnings are shared by all rows: init() empties them and cleanup() fails the row if any remain.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "libqml/components/login_window.h"
#include "register_types.h"
#include "libqml/utils/style.h"

#include <Zelq/LoginHandler.h>

#include <contrast_probe.h>
#include <font_probe.h>
#include <quick_scene.h>
#include <qt_warnings.h>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Zelq::LoginHandler;

namespace {

using Messages = TestSupport::QtWarnings;

// Travels through the data table as an int. Light has no branch in the test: it is the style left
// as constructed.
enum Look { Light, Dark, Branded };

// A brand colour dark enough that light text has to be chosen on the sign-in background.
const char* const kBrandBackground = "#011b35";

// Searches the whole object tree below the content item by objectName. Gives null when nothing
// matches, so callers check before use.
QQuickItem* item(QQuickWindow* window, const QString& name)
{
    return window->contentItem()->findChild<QQuickItem*>(name);
}

} // namespace

// What a user sees typing into the sign-in fields: the text must stand out from the field.
class TestLoginFieldContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QML::registerTypes();
        qInstallMessageHandler(Messages::handler);
    }
    void init() { Messages::warnings().clear(); }
    // Runs after each data row, so a row whose own checks passed still fails on a recorded
    // warning.
    void cleanup()
    {
        QVERIFY2(Messages::warnings().isEmpty(), qPrintable(Messages::warnings().join(QLatin1Char('\n'))));
    }

    // 3 looks by 3 fields by 2 focus states gives 18 rows, named like "dark, urlField, typed".
    void typedTextStandsOut_data()
    {
        QTest::addColumn<int>("look");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("focused");
        const QList<QPair<int, const char*>> looks = {{Light, "light"}, {Dark, "dark"}, {Branded, "branded"}};
        for (const auto& look : looks)
            for (const char* field : {"urlField", "usernameField", "passwordField"})
                for (bool focused : {true, false})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(look.second, field, focused ? "focused" : "typed")))
                        << look.first << QString::fromLatin1(field) << focused;
    }
    void typedTextStandsOut()
    {
        QFETCH(int, look);
        QFETCH(QString, field);
        QFETCH(bool, focused);

        QML::Style style(true);
        if (look == Dark)
            style.setDarkMode(true);
        // Changes one colour on top of the default look; dark mode stays unset here.
        if (look == Branded)
            style.changeColor(QStringLiteral("LoginBackground"), QString::fromLatin1(kBrandBackground));

        LoginHandler handler;
        // The address field is tested in the Initializing state, the other two in SignedOut; the
        // visibility check below fails if the state does not show the field.
        const bool initializing = field == QLatin1String("urlField");
        handler.setLoginState(initializing ? LoginHandler::Initializing : LoginHandler::SignedOut);
        if (!initializing)
            handler.setUsername(QStringLiteral("alice"));

        // Declared after the style and the handler, so it is destroyed before them and its handler
        // pointer stays valid throughout.
        QML::LoginWindow window(&handler, nullptr, nullptr);
        QVERIFY(window.activate());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QQuickItem* target = item(&window, field);
        QVERIFY(target && target->isVisible());
        // The user name takes its text through editText. A misspelt property name would only add a
        // dynamic property and leave the field's text unset.
        if (field == QLatin1String("usernameField"))
            target->setProperty("editText", "alice");
        else
            target->setProperty("text", initializing ? "https://server.invalid" : "secret");
        if (focused) {
            target->forceActiveFocus();
            QTRY_VERIFY(target->hasActiveFocus());
        } else {
            // Focus is moved to another item, since the field could already hold it from the
            // window's opening.
            item(&window, "mainButton")->forceActiveFocus();
            QTRY_VERIFY(!target->hasActiveFocus());
        }

        const QSharedPointer<QQuickItemGrabResult> grab = window.contentItem()->grabToImage();
        QVERIFY(grab);
        QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
        // The grab finishes asynchronously. The count covers a signal that has already arrived,
        // because wait() only returns true for a new one.
        QVERIFY(ready.count() == 1 || ready.wait());
        const QImage shot = grab->image();
        // Scene coordinates, to match the grabbed content item. A field at (20, 50) of 200 by 30
        // is probed from (24, 54) over 100 by 22.
        const QRect area = target->mapRectToScene(target->boundingRect()).toAlignedRect();
        // Inside the frame, left half: the text, not the frame or the drop-down button.
        const QRect text(area.left() + 4, area.top() + 4, area.width() / 2, area.height() - 8);
        const auto probe = TestSupport::ContrastProbe::measure(shot, text);
        // The message rounds to two decimals, so a ratio of 4.497 fails yet prints as 4.50:1.
        QVERIFY2(probe.ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                    .arg(probe.ink.name(), probe.background.name())
                                                    .arg(probe.ratio, 0, 'f', 2)));
    }

    // Every text of the window in each of its states, light and dark: one font family, the
    // style's, and 4.5:1 at least against its background.
    void everyTextReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("state");
        const QList<QPair<int, const char*>> states = {{LoginHandler::Initializing, "address"},
                                                       {LoginHandler::SignedOut, "signed out"},
                                                       {LoginHandler::SigningIn, "signing in"}};
        for (bool dark : {false, true})
            for (const auto& state : states)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(dark ? "dark" : "light", state.second)))
                    << dark << state.first;
    }
    void everyTextReadable()
    {
        QFETCH(bool, dark);
        QFETCH(int, state);
        QML::Style style(true);
        if (dark)
            style.setDarkMode(true);
        LoginHandler handler;
        // The state is cast back from the int column that carried it.
        handler.setLoginState(LoginHandler::LoginState(state));
        if (state != LoginHandler::Initializing) {
            handler.setUsername(QStringLiteral("alice"));
            handler.setPassword(QStringLiteral("secret"));
        }
        QML::LoginWindow window(&handler, nullptr, nullptr);
        QVERIFY(window.activate());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList others = TestSupport::otherFamilies(TestSupport::fontsOf(&window), QStringLiteral("Roboto"));
        QVERIFY2(others.isEmpty(), qPrintable(others.join(QLatin1Char('\n'))));
        // A text not yet drawn measures as no contrast at all: measured again until drawn.
        QStringList low;
        // The whole expression is evaluated again on each try, so every attempt takes a fresh
        // grab, and low holds the latest list for the failure message.
        QTRY_VERIFY2((low = TestSupport::lowContrastTexts(window.contentItem(),
                                                          TestSupport::QuickScene::grab(window.contentItem())))
                         .isEmpty(),
                     qPrintable(low.join(QLatin1Char('\n'))));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestLoginFieldContrast, ZULKApplication, Made)

#include "tst_login_field_contrast.moc"
