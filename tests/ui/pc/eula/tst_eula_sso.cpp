/*
 * Drives the licence agreement dialog and the web sign-in window offscreen with simulated mouse
 * and key input, and checks what they show, emit and store. initTestCase() registers the QML
 * types, a translation, a receiver for https links and a message handler. init() empties the
 * recorded lists, and cleanup() deletes the dialog and fails the case if a warning was recorded.
 * Cases find QML items by object name, press them through click() and watch licenseAccepted for
 * the answer. main() prepares the environment and the web engine before it builds the application.
 */
#include "libqml/components/eula_dialog.h"
#include "libqml/components/sso_login_activation_window.h"
#include "libqml/utils/style.h"
#include "register_types.h"
#include "zulk_application.h"

#include <Zelq/KwoProvider.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <app_arguments.h>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <test_sandbox.h>
#include <QTranslator>
#include <QtWebEngine/qtwebengineglobal.h>

using QML::EulaDialog;
using QML::SSOLoginActivationWindow;

namespace {

// Qt's messages while the test runs: warnings fail it, debug lines are looked up.
struct Messages
{
    // A function-local static is made on first use, so the handler can be called at any moment
    // without depending on initialisation order.
    static QStringList& warnings()
    {
        static QStringList list;
        return list;
    }
    static QStringList& debug()
    {
        static QStringList list;
        return list;
    }
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Everything above debug and info counts as a warning, critical messages included, and so
        // fails the case in cleanup().
        if (type == QtDebugMsg || type == QtInfoMsg)
            debug() << text;
        else
            warnings() << text;
    }
};

// Searches by QML objectName through all levels below the content item; a missing item gives null.
QQuickItem* item(QQuickWindow* window, const char* name)
{
    return window->contentItem()->findChild<QQuickItem*>(name);
}

// Gives the style's colour another value while it lives; puts the earlier one back.
class StyleColorGuard
{
public:
    // The members are initialised before the body runs, so m_Old holds the colour from before the
    // change.
    StyleColorGuard(const QString& id, const QColor& color)
        : m_Id(id), m_Old(QML::Style::instance()->getColor(id))
    {
        QML::Style::instance()->changeColor(id, color.name());
    }
    // The name is written with its alpha part: a half transparent #800a8f3c saved as plain #0a8f3c
    // would come back opaque.
    ~StyleColorGuard() { QML::Style::instance()->changeColor(m_Id, m_Old.name(QColor::HexArgb)); }
    // A copy would put the old colour back a second time, possibly while the original is still in
    // use.
    StyleColorGuard(const StyleColorGuard&) = delete;
    StyleColorGuard& operator=(const StyleColorGuard&) = delete;

private:
    QString m_Id;
    QColor m_Old;
};

// The colour the button's background is drawn in (the test runs offscreen, where a window
// grab shows no picture).
QColor buttonFill(QQuickWindow*, QQuickItem* button)
{
    // A button without a visible background gives an invalid QColor, which equals no real colour;
    // the "not in brand colour" checks accept that as well.
    QQuickItem* background = button ? button->property("background").value<QQuickItem*>() : nullptr;
    return background && background->isVisible() ? background->property("color").value<QColor>() : QColor();
}

// A Qt Quick popup is a QObject but not an item, so item() can't find it. The search starts at the
// first child of the content item, and value(0) gives null when there is none.
QObject* popup(QQuickWindow* window)
{
    QQuickItem* root = window->contentItem()->childItems().value(0);
    return root ? root->findChild<QObject*>("confirmation") : nullptr;
}

// The whole page travels inside the URL, so loading it needs neither a server nor a network.
QString dataUrlPage(const QString& title)
{
    return QStringLiteral("data:text/html,<html><head><title>%1</title></head>"
                          "<body><form><input name=user></form></body></html>")
        .arg(title);
}

} // namespace

class TestEulaSso : public QObject
{
    Q_OBJECT

public slots:
    // Has to stay a slot taking a QUrl: QDesktopServices calls it by the name given in
    // initTestCase().
    void openUrl(const QUrl& url) { m_Opened << url; }

private:
    QList<QUrl> m_Opened;

    static EulaDialog* shownAgreement()
    {
        EulaDialog* dialog = EulaDialog::Instance();
        dialog->show();
        // A failed wait does not stop the case here, but once the handler is installed the warning
        // is recorded and cleanup() fails on it.
        if (!QTest::qWaitForWindowExposed(dialog))
            qWarning("agreement window not exposed");
        return dialog;
    }
    static void click(QQuickWindow* window, const char* name)
    {
        QQuickItem* button = item(window, name);
        // A failure marks the case as failed but returns only from click(); the caller goes on.
        QVERIFY2(button && button->isVisible(), name);
        // Presses the middle of the button in window coordinates: a 100 by 40 button at (200, 300)
        // is hit at (250, 320).
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    static bool confirmationOpen(QQuickWindow* window)
    {
        QObject* p = popup(window);
        return p && p->property("opened").toBool();
    }

private slots:
    void initTestCase()
    {
        QML::registerTypes();
        auto* translator = new QTranslator(qApp);
        QVERIFY(translator->load(QStringLiteral(":/translations/ui_en.qm")));
        qApp->installTranslator(translator);
        QDesktopServices::setUrlHandler("https", this, "openUrl");
        // Installed last, so messages from the setup above are not recorded.
        qInstallMessageHandler(Messages::handler);
    }
    void init()
    {
        Messages::warnings().clear();
        Messages::debug().clear();
        m_Opened.clear();
    }
    void cleanup()
    {
        // Instance() makes a dialog when none is alive, so a case that already closed its own gets
        // a new one here, deleted at once. The delete comes before the comparison so that warnings
        // from the teardown count too.
        delete EulaDialog::Instance();
        QCOMPARE(Messages::warnings(), QStringList());
    }

    void singleInstance()
    {
        QPointer<EulaDialog> first = EulaDialog::Instance();
        QCOMPARE(EulaDialog::Instance(), first.data());
        QCOMPARE(first->title(), QStringLiteral("End User License Agreement"));
        QCOMPARE(first->minimumSize(), QSize(625, 450));
        QVERIFY(first->width() >= 625 && first->height() >= 450);
        QVERIFY(first->rootObject());
        // Clears the QPointer as well; the next Instance() call has to hand out a live dialog
        // again, not the deleted one.
        delete first;
        QVERIFY(EulaDialog::Instance() != nullptr);
        QVERIFY(EulaDialog::Instance() != first.data());
    }

    void agreementText()
    {
        EulaDialog* dialog = shownAgreement();
        const QString text = item(dialog, "agreementText")->property("text").toString();
        QVERIFY2(text.contains("Kestrov Connect End User License Agreement"), qPrintable(text));
        QVERIFY(text.contains("<a href=\"https://www.kestrov.example/legal\">"));
        QCOMPARE(item(dialog, "agreementText")->property("readOnly").toBool(), true);
    }

    void agree_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("accepted");
        // Starting from the top, the first press only brings the end of the text into view; the
        // second one gives the answer.
        QTest::newRow("one press scrolls") << 1 << false;
        QTest::newRow("second press accepts") << 2 << true;
    }
    void agree()
    {
        QFETCH(int, presses);
        QFETCH(bool, accepted);
        QPointer<EulaDialog> dialog = shownAgreement();
        QSignalSpy answer(dialog.data(), &EulaDialog::licenseAccepted);
        QQuickItem* view = item(dialog, "agreementView");
        // The text must overflow the view and start at the top, or the first press would have
        // nothing to scroll and the rows would not hold.
        QVERIFY(view->property("contentHeight").toReal() > view->height());
        QCOMPARE(view->property("contentY").toReal(), 0.0);

        for (int i = 0; i < presses; ++i)
            click(dialog, "agreeButton");

        if (!accepted) {
            QCOMPARE(view->property("atYEnd").toBool(), true);
            QCOMPARE(answer.count(), 0);
            QVERIFY(dialog->isVisible());
            // Closed now, the answer is still no.
            dialog->close();
            // The count is read right after close(), so the refusal has to be emitted during that
            // call.
            QCOMPARE(answer.count(), 1);
            QCOMPARE(answer.at(0).at(0).toBool(), false);
            return;
        }
        QCOMPARE(answer.count(), 1);
        QCOMPARE(answer.at(0).at(0).toBool(), true);
        // The dialog deletes itself after the answer, perhaps only once the event loop runs, hence
        // the wait on the QPointer.
        QTRY_VERIFY(!dialog);
    }

    void cancel_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Quit") << "quitButton" << true;
        QTest::newRow("Continue Setup") << "continueButton" << false;
        QTest::newRow("click outside") << "" << false;
    }
    void cancel()
    {
        QFETCH(QString, choice);
        QFETCH(bool, closes);
        QPointer<EulaDialog> dialog = shownAgreement();
        QSignalSpy answer(dialog.data(), &EulaDialog::licenseAccepted);

        click(dialog, "cancelButton");
        // The popup may need time to open; its buttons are read and pressed only afterwards.
        QTRY_VERIFY(confirmationOpen(dialog));
        QCOMPARE(item(dialog, "confirmationTitle")->property("text").toString(),
                 QStringLiteral("Confirmation"));
        QCOMPARE(item(dialog, "confirmationText")->property("text").toString(),
                 QStringLiteral("Are you sure you want to quit %1 Setup?")
                     .arg(QCoreApplication::applicationName()));
        QCOMPARE(item(dialog, "quitButton")->property("text").toString(), QStringLiteral("Quit"));
        QCOMPARE(item(dialog, "continueButton")->property("text").toString(),
                 QStringLiteral("Continue Setup"));

        if (choice.isEmpty())
            QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else
            click(dialog, qPrintable(choice));

        if (closes) {
            QCOMPARE(answer.count(), 1);
            QCOMPARE(answer.at(0).at(0).toBool(), false);
            QTRY_VERIFY(!dialog);
            return;
        }
        QTRY_VERIFY(!confirmationOpen(dialog));
        QCOMPARE(answer.count(), 0);
        QVERIFY(dialog->isVisible());
        // Accepting still works after the confirmation was dismissed.
        click(dialog, "agreeButton");
        // The press before this one only scrolled to the end of the text; this one accepts.
        click(dialog, "agreeButton");
        QCOMPARE(answer.count(), 1);
        QCOMPARE(answer.at(0).at(0).toBool(), true);
    }

    // The answers that go on ("I Agree", then "Continue Setup" in the confirmation) are drawn in
    // the brand's button colour, the ones that leave are not.
    void goingOnAnswersInBrandColour()
    {
        const QColor brand(QStringLiteral("#0a8f3c"));
        // Set before the dialog is made, so the buttons are created with the test colour; the
        // dialog outlives the guard and is deleted in cleanup().
        StyleColorGuard colour(QStringLiteral("PrimaryButton"), brand);
        QPointer<EulaDialog> dialog = shownAgreement();
        QTRY_COMPARE(buttonFill(dialog, item(dialog, "agreeButton")), brand);
        QVERIFY(buttonFill(dialog, item(dialog, "cancelButton")) != brand);

        click(dialog, "cancelButton");
        QTRY_VERIFY(confirmationOpen(dialog));
        QTRY_COMPARE(buttonFill(dialog, item(dialog, "continueButton")), brand);
        QVERIFY(buttonFill(dialog, item(dialog, "quitButton")) != brand);
    }

    // The text shows its scroll bar from the start, the focused button shows a focus ring,
    // and the keyboard reaches both buttons: Tab moves the ring, Space presses.
    void keyboardAndScrollBarShow()
    {
        QPointer<EulaDialog> dialog = shownAgreement();
        // Items receive active focus only in an active window, and the focus ring depends on it.
        dialog->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QSignalSpy answer(dialog.data(), &EulaDialog::licenseAccepted);
        QQuickItem* bar = item(dialog, "agreementScrollBar");
        QVERIFY(bar && bar->isVisible());
        // The scroll bar's contentItem is its handle. A bar can be visible while its handle is
        // faded out or has no height, so both are checked.
        QQuickItem* thumb = bar->property("contentItem").value<QQuickItem*>();
        QVERIFY(thumb && thumb->opacity() > 0 && thumb->height() > 0);
        // The border is a grouped property and is read as an object of its own; a width of 0 means
        // no ring.
        const auto ringWidth = [&dialog](const char* button) {
            auto* background = item(dialog, button)->property("background").value<QQuickItem*>();
            return background->property("border").value<QObject*>()->property("width").toReal();
        };
        QTRY_VERIFY(ringWidth("agreeButton") > 0);
        QCOMPARE(ringWidth("cancelButton"), 0.0);

        QTest::keyClick(dialog, Qt::Key_Tab);
        QTRY_VERIFY(ringWidth("cancelButton") > 0);
        QCOMPARE(ringWidth("agreeButton"), 0.0);
        QTest::keyClick(dialog, Qt::Key_Space);
        QTRY_VERIFY(confirmationOpen(dialog));
        // Space on the cancel button only asks for confirmation; no answer has been given yet.
        QCOMPARE(answer.count(), 0);
    }

    void windowCloseSavesAndRejects()
    {
        QPointer<EulaDialog> dialog = shownAgreement();
        QSignalSpy answer(dialog.data(), &EulaDialog::licenseAccepted);
        dialog->setPosition(QPoint(40, 30));
        // Read back instead of assuming (40, 30), since the window system may place the window
        // elsewhere.
        const QPoint saved = dialog->position();
        dialog->close();
        QCOMPARE(answer.count(), 1);
        QCOMPARE(answer.at(0).at(0).toBool(), false);
        QTRY_VERIFY(!dialog);

        // Read only after the dialog is gone, so the values checked are those the closing window
        // stored.
        Zelq::Setting::Settings settings(1);
        QCOMPARE(settings.value(Zelq::Setting::AgreementWindowX).toInt(), saved.x());
        QCOMPARE(settings.value(Zelq::Setting::AgreementWindowY).toInt(), saved.y());
        // The default of -1 tells a stored 0 from a key that was never written.
        QCOMPARE(settings.value(Zelq::Setting::ApplicationKey(48), -1).toInt(), 0);
    }

    void linkOpensInBrowser()
    {
        EulaDialog* dialog = shownAgreement();
        QQuickItem* text = item(dialog, "agreementText");
        // Emits the text's signal directly, so no spot in the laid out text has to be hit. The
        // https receiver then records the address and no browser starts.
        QVERIFY(QMetaObject::invokeMethod(text, "linkActivated",
                                          Q_ARG(QString, "https://www.kestrov.example/legal")));
        QCOMPARE(m_Opened, QList<QUrl>{QUrl("https://www.kestrov.example/legal")});
    }

    void ssoWindowShowsPage()
    {
        QTemporaryDir cache;
        const QUrl page(dataUrlPage("Sign in to Kestrov"));
        // On the heap because the window deletes itself when closed, as the end of this case
        // checks. Waiting for that also keeps the cache folder in place for the window's whole
        // life.
        QPointer<SSOLoginActivationWindow> window = new SSOLoginActivationWindow(page, cache.path());
        QCOMPARE(window->getUrl(), page);
        QCOMPARE(window->property("appWebCachePath").toString(), cache.path());
        QCOMPARE(window->minimumSize(), QSize(510, 670));
        QVERIFY(window->width() >= 510 && window->height() >= 670);
        QVERIFY(window->rootObject());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // The title comes from the loaded page, and starting the web engine can be slow, hence the
        // long limit of 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(window->title(), QStringLiteral("Sign in to Kestrov"), 20000);
        QQuickItem* view = item(window, "webView");
        QVERIFY(view);
        QCOMPARE(view->property("url").toUrl(), page);
        QCOMPARE(view->width(), window->contentItem()->width());
        QCOMPARE(view->height(), window->contentItem()->height());
        QVERIFY(!Messages::debug().contains("Loading failed"));

        QSignalSpy titleChanges(window.data(), &QWindow::windowTitleChanged);
        window->setWindowTitle(QStringLiteral("Sign in to Kestrov"));
        // Setting the title it already has must not send a change signal; only the different one
        // below counts.
        QCOMPARE(titleChanges.count(), 0);
        window->setWindowTitle(QStringLiteral("Other"));
        QCOMPARE(titleChanges.count(), 1);

        window->close();
        QTRY_VERIFY(!window);
    }

    void ssoWindowLogsFailedLoad()
    {
        QPointer<SSOLoginActivationWindow> window =
            new SSOLoginActivationWindow(QUrl("http://127.0.0.1:1/"), QString());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // contains() on a string list compares whole entries, so the logged line has to be exactly
        // this text.
        QTRY_VERIFY_WITH_TIMEOUT(Messages::debug().contains("Loading failed"), 20000);
        delete window;
    }
};

int main(int argc, char** argv)
{
    // Declared first and so destroyed last: the sandbox surrounds everything the application does,
    // its shutdown included.
    TestSupport::Sandbox sandbox;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");

    // Qt requires shared OpenGL contexts and the web engine's initialisation to be set up before
    // the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngine::initialize();
    Zelq::KwoProvider provider;
    ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
    // Built after the application and destroyed before it, so the test object never outlives the
    // application it uses.
    TestEulaSso test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eula_sso.moc"
