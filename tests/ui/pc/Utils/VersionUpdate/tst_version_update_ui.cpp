/*
 * Drives the update windows and message boxes of one initialised application and checks their
 * texts, their answers and the requests that reach the simulated service. Some tests construct
 * AutoUpdateRequestDialog directly; others send a notice through simUpdates() and look at what the
 * helper opens, a QML window for automatic updates or message boxes for manual ones. The last
 * tests call the application itself and read the file written for the updater. Because the
 * application, the service and the two lists of the class are shared, init() and cleanup() bring
 * them back to an empty state between tests. initTestCase() has to cut the helper's quit
 * connection before a test can ask for closing.
 */
#include "Dialogs/message_window.h"
#include "Utils/VersionUpdate/version_update_ui_helper.h"
#include "Utils/shared_qml_engine_helper.h"
#include "libqml/components/auto_update_request_dialog.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Path.h>

#include <app_arguments.h>
#include <message_boxes.h>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <test_main.h>
#include <QTimer>

#include <sys/stat.h>
#include <sim_part.h>

using Dialogs::MessageWindow;
using QML::AutoUpdateRequestDialog;
using Zelq::Simulation::Service;

class TestVersionUpdateUi : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this slot by its name, so opened addresses are recorded here and no
    // browser starts.
    void openUrl(const QUrl& url) { m_Opened << url; }

private:
    QList<QUrl> m_Opened;
    // Filled by the connection made in initTestCase() and judged in cleanup(), so a QML warning
    // fails the test during which it came up.
    QList<QQmlError> m_QmlWarnings;

    static Application* app() { return Application::instance(); }
    static Utils::VersionUpdateUIHelper* helper() { return app()->getVersionUpdateUIHelper(); }

    // processEvents() alone does not carry out deleteLater() when no event loop is running. The
    // second call does, and checks such as QVERIFY(!dialog) depend on it.
    static void flush()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Hidden windows are left out, so one that is closed but not yet deleted does not count as
    // open.
    static QList<AutoUpdateRequestDialog*> dialogs()
    {
        QList<AutoUpdateRequestDialog*> found;
        for (QWindow* w : QGuiApplication::allWindows()) {
            auto* d = qobject_cast<AutoUpdateRequestDialog*>(w);
            if (d && d->isVisible())
                found << d;
        }
        return found;
    }
    static QList<MessageWindow*> boxes() { return TestSupport::messageBoxes(TestSupport::ShownBoxes); }
    // Counts the requests recorded since the last Service reset, which cleanup() does after each
    // test; the comparison adds 0 or 1.
    static int requests(const QString& what)
    {
        int count = 0;
        for (const QVariant& r : Service::instance()->requests())
            count += r.toMap().value("what") == what;
        return count;
    }
    // Gives null until the window's QML has a root object, which is why callers first wait with
    // QTRY_VERIFY for an item to be found.
    static QQuickItem* item(AutoUpdateRequestDialog* dialog, const char* name)
    {
        return dialog->rootObject() ? dialog->rootObject()->findChild<QQuickItem*>(name) : nullptr;
    }
    // Invokes the button's "clicked" by name and sends no mouse event, so the result does not
    // depend on the window's place or focus.
    static void click(AutoUpdateRequestDialog* dialog, const char* button)
    {
        QQuickItem* b = item(dialog, button);
        // A failure here leaves click() but not the calling test, which runs on to its own checks.
        QVERIFY2(b && b->isVisible(), button);
        QMetaObject::invokeMethod(b, "clicked");
    }
    // Needs exactly one shown box, so it also proves that no second one is open. If the click
    // opens a modal box, click() returns after that box has been answered; browserFailure() has to
    // allow for this.
    static void clickBox(QDialogButtonBox::StandardButton which)
    {
        const QList<MessageWindow*> open = boxes();
        QCOMPARE(open.size(), 1);
        QPushButton* button = open.first()->buttonBox()->button(which);
        QVERIFY(button);
        button->click();
        flush();
    }
    // Every update window loads on the shared engine, whose warnings fail the test.
    static AutoUpdateRequestDialog* watch(AutoUpdateRequestDialog* dialog)
    {
        // A window on another engine would report its warnings there, out of reach of the
        // connection made in initTestCase().
        if (dialog->engine() != Utils::SharedQmlEngineHelper::getSharedQmlEngine())
            qWarning("update window off the shared engine");
        return dialog;
    }
    // With "automatic" true the tests below expect a QML window, with false a message box. The
    // address matters to the manual tests, which expect it to be opened or refused.
    static QVariantMap announcement(bool automatic, bool mandatory, const QUrl& url = QUrl(),
                                    bool migration = false)
    {
        return {{"automatic", automatic}, {"mandatory", mandatory}, {"url", url},
                {"migration", migration}};
    }

private slots:
    void initTestCase()
    {
        // http and file are caught as well, so that an empty m_Opened in browserFailure() proves
        // that those addresses were not passed on.
        QDesktopServices::setUrlHandler("https", this, "openUrl");
        QDesktopServices::setUrlHandler("http", this, "openUrl");
        QDesktopServices::setUrlHandler("file", this, "openUrl");
        QVERIFY(helper());
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QVERIFY(engine);
        // Connected before the first update window is created, so warnings from loading it are
        // caught too.
        connect(engine, &QQmlEngine::warnings, this,
                [this](const QList<QQmlError>& list) { m_QmlWarnings << list; });
        // Quitting would end every later event loop at once (the modal boxes' too); the
        // request to quit is seen on the helper's signal instead.
        QVERIFY(QObject::disconnect(helper(), &Utils::VersionUpdateUIHelper::closeApplication, app(),
                                    nullptr));
    }
    void init()
    {
        m_Opened.clear();
        m_QmlWarnings.clear();
    }
    // The helper lets go first, then leftover windows and boxes of a failed test are closed, then
    // the session. Closing can itself cause requests, so the service is reset after the last
    // flush; otherwise they would be counted in the next test.
    void cleanup()
    {
        helper()->uninitialize();
        // closeQuietly() emits none of the answer signals, so cleaning up does not look like a
        // rejection.
        for (AutoUpdateRequestDialog* dialog : dialogs())
            dialog->closeQuietly();
        for (MessageWindow* box : boxes())
            box->close();
        flush();
        if (app()->getClient()->currentSession())
            TestSupport::simSession().closeSession();
        flush();
        Service::instance()->reset();
        // The checks come last because a failing QVERIFY returns at once and would skip the
        // clean-up steps.
        QVERIFY(dialogs().isEmpty());
        QVERIFY(boxes().isEmpty());
        for (const QQmlError& e : qAsConst(m_QmlWarnings))
            qWarning() << e.toString();
        QVERIFY(m_QmlWarnings.isEmpty());
    }

    // The first four columns are the constructor's arguments; progress tells whether the bar is
    // switched on afterwards. The last two mandatory rows share the same arguments, and the bar
    // alone turns "Mandatory Update Available" into "Updating Kestrov Connect".
    void dialogTexts_data()
    {
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<QString>("windowTitle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("decline"); // empty: hidden
        QTest::addColumn<bool>("skip");
        QTest::newRow("up to date") << false << false << false << false << false << "Update Status"
            << "You're up-to-date." << "Kestrov Connect version 22.9.31.249 is the latest version."
            << "OK" << "" << false;
        QTest::newRow("optional, from the menu, downloaded")
            << false << true << true << true << false << "Update Available"
            << "A new update is ready to install." << "" << "Update Now" << "Close" << false;
        // The one row with a skip button: the update is optional and the window was not asked for
        // from the menu.
        QTest::newRow("optional, not from the menu, to download")
            << false << false << false << true << false << "Update Available"
            << "A new update is ready to install."
            << "New update is ready to install. You can update now or update later by selecting "
               "the menu item \"Check for Updates\". "
            << "Download and Install" << "Remind Me Later" << true;
        QTest::newRow("mandatory, downloaded")
            << true << true << false << true << false << "Mandatory Update Available"
            << "A new mandatory update is ready to install."
            << "You must install the update to continue." << "Update Now" << "Quit" << false;
        QTest::newRow("mandatory, downloading")
            << true << false << false << true << true << "Updating Kestrov Connect"
            << "Downloading..." << "" << "Download and Install" << "Quit" << false;
        QTest::newRow("mandatory, to download")
            << true << false << false << true << false << "Mandatory Update Available"
            << "A new mandatory update is ready to download."
            << "You should download and install the latest version to continue."
            << "Download and Install" << "Quit" << false;
    }
    void dialogTexts()
    {
        QFETCH(bool, mandatory);
        QFETCH(bool, downloaded);
        QFETCH(bool, byMenu);
        QFETCH(bool, available);
        QFETCH(bool, progress);
        QFETCH(QString, decline);
        QFETCH(bool, skip);
        // The QPointer turns null when the window is deleted, which the last check of this test
        // relies on.
        QPointer<AutoUpdateRequestDialog> dialog =
            watch(new AutoUpdateRequestDialog(mandatory, downloaded, byMenu, available));
        dialog->showAndActivate();
        if (progress)
            dialog->showDownloadProgressBar(true);
        // QTEST compares with the named column of the current row, which is why those columns are
        // not fetched above.
        QTEST(dialog->title(), "windowTitle");
        QTEST(dialog->getContentTextTitle(), "title");
        QTEST(dialog->getContentText(), "text");
        QTEST(dialog->getButtonText(), "button");
        QCOMPARE(dialog->modality(), mandatory ? Qt::ApplicationModal : Qt::NonModal);
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(dialog->minimumSize(), QSize(565, 125));
        QCOMPARE(dialog->maximumSize(), QSize(565, 125));

        // The items exist once the QML is loaded, so the checks below must wait for this one.
        QTRY_VERIFY(item(dialog, "acceptButton"));
        QCOMPARE(item(dialog, "buttons")->isVisible(), !progress);
        QCOMPARE(item(dialog, "progressBar")->isVisible(), progress);
        // An item inside a hidden parent reports itself as not visible, so the single buttons can
        // be judged only while their row is shown.
        if (!progress) {
            QQuickItem* declineButton = item(dialog, "declineButton");
            QCOMPARE(declineButton->isVisible(), !decline.isEmpty());
            if (!decline.isEmpty())
                QCOMPARE(declineButton->property("text").toString(), decline);
            QCOMPARE(item(dialog, "skipButton")->isVisible(), skip);
            QTEST(item(dialog, "acceptButton")->property("text").toString(), "button");
            QVERIFY(item(dialog, "acceptButton")->width() >= 80);
        }
        dialog->closeQuietly();
        flush();
        QVERIFY(!dialog);
    }

    // An action is either the object name of a button or one of "close", "quiet" and "failed",
    // which call the window directly. In each row at most one of the four counts is 1, so an
    // answer must not also emit another signal.
    void dialogAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<int>("accepted");
        QTest::addColumn<int>("mandatoryAccepted");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("rejected");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("update now") << "acceptButton" << false << true << 1 << 0 << 0 << 0 << false;
        QTest::newRow("mandatory, downloaded") << "acceptButton" << true << true << 0 << 1 << 0 << 0 << false;
        // Nothing has been downloaded yet, so the accepted window stays open; in the row above,
        // with the download done, the same click closes it.
        QTest::newRow("mandatory, to download") << "acceptButton" << true << false << 0 << 1 << 0 << 0 << true;
        QTest::newRow("quit") << "declineButton" << true << false << 0 << 0 << 0 << 1 << false;
        QTest::newRow("remind me later") << "declineButton" << false << false << 0 << 0 << 0 << 1 << false;
        QTest::newRow("skip this version") << "skipButton" << false << false << 0 << 0 << 1 << 0 << false;
        QTest::newRow("window closed") << "close" << false << false << 0 << 0 << 0 << 1 << false;
        // Neither a quiet close nor a failed download is an answer of the user, so no signal may
        // come.
        QTest::newRow("quiet close") << "quiet" << true << false << 0 << 0 << 0 << 0 << false;
        QTest::newRow("download failed") << "failed" << true << false << 0 << 0 << 0 << 0 << false;
    }
    void dialogAnswers()
    {
        QFETCH(QString, action);
        QFETCH(bool, mandatory);
        QFETCH(bool, downloaded);
        QFETCH(bool, staysOpen);
        QPointer<AutoUpdateRequestDialog> dialog =
            watch(new AutoUpdateRequestDialog(mandatory, downloaded, false, true));
        // The spies are attached before the window is shown, so no signal can slip past, and they
        // keep their counts after the window is deleted.
        QSignalSpy accepted(dialog, &AutoUpdateRequestDialog::accepted);
        QSignalSpy mandatoryAccepted(dialog, &AutoUpdateRequestDialog::mandatoryUpdateAccepted);
        QSignalSpy skipped(dialog, &AutoUpdateRequestDialog::skipThisVersionUpdate);
        QSignalSpy rejected(dialog, &AutoUpdateRequestDialog::rejected);
        dialog->showAndActivate();
        QTRY_VERIFY(item(dialog, "acceptButton"));
        if (action == "close")
            dialog->close();
        else if (action == "quiet")
            dialog->closeQuietly();
        else if (action == "failed")
            dialog->downloadFailed();
        else
            click(dialog, qPrintable(action));
        flush();
        QCOMPARE(bool(dialog), staysOpen);
        // Reached when the window stayed open after the acceptance. Two closes must give one
        // rejection, and the count is then cleared so that the row's expected 0 holds for the
        // answer itself.
        if (dialog) {
            dialog->close(); // a later close reports the rejection once
            dialog->close();
            flush();
            QCOMPARE(rejected.count(), 1);
            rejected.clear();
        }
        QTEST(int(accepted.count()), "accepted");
        QTEST(int(mandatoryAccepted.count()), "mandatoryAccepted");
        QTEST(int(skipped.count()), "skipped");
        QTEST(int(rejected.count()), "rejected");
    }

    // The same value set twice must notify once. The window takes percent and the bar a fraction,
    // so 40 becomes 0.4; -1 stands for an unknown amount and makes the bar indeterminate, which is
    // the second change.
    void progressNotifiesChangesOnly()
    {
        QPointer<AutoUpdateRequestDialog> dialog = watch(new AutoUpdateRequestDialog(true, false, false, true));
        dialog->showAndActivate();
        dialog->showDownloadProgressBar(true);
        QSignalSpy changed(dialog, &AutoUpdateRequestDialog::downloadProgressChanged);
        dialog->setDownloadProgress(40);
        dialog->setDownloadProgress(40);
        QCOMPARE(changed.count(), 1);
        QTRY_VERIFY(item(dialog, "progressBar"));
        QCOMPARE(item(dialog, "progressBar")->property("value").toDouble(), 0.4);
        QCOMPARE(item(dialog, "progressBar")->property("indeterminate").toBool(), false);
        dialog->setDownloadProgress(-1);
        QCOMPARE(item(dialog, "progressBar")->property("indeterminate").toBool(), true);
        QCOMPARE(changed.count(), 2);
        dialog->closeQuietly();
    }

    // A repeated notice must keep the very same window object, while a notice whose mandatory flag
    // differs closes it and opens a new one.
    void sameNoticeRaisesOtherFlagReplaces()
    {
        TestSupport::simUpdates().announceVersion(announcement(true, false));
        QCOMPARE(dialogs().size(), 1);
        QPointer<AutoUpdateRequestDialog> first = watch(dialogs().first());
        QCOMPARE(first->title(), QString("Update Available"));

        TestSupport::simUpdates().announceVersion(announcement(true, false));
        flush();
        QCOMPARE(dialogs(), QList<AutoUpdateRequestDialog*>{first.data()});

        TestSupport::simUpdates().announceVersion(announcement(true, true));
        flush();
        QVERIFY(!first);
        QCOMPARE(dialogs().size(), 1);
        QCOMPARE(watch(dialogs().first())->title(), QString("Mandatory Update Available"));
        // Replacing a window is not an answer of the user, so the old one must go without a
        // rejection being sent.
        QCOMPARE(requests("client.updateRejected"), 0);
    }

    // The button rejects and also closes the window, and closing alone counts as a rejection too.
    // The single request shows that the two are not added up.
    void quitReportsOneRejection()
    {
        TestSupport::simUpdates().announceVersion(announcement(true, true));
        AutoUpdateRequestDialog* dialog = watch(dialogs().first());
        QTRY_VERIFY(item(dialog, "declineButton"));
        click(dialog, "declineButton");
        flush();
        QVERIFY(dialogs().isEmpty());
        QCOMPARE(requests("client.updateRejected"), 1);
        QCOMPARE(requests("client.updateVersionSkipped"), 0);
    }

    // Skipping also closes the window, but that close must not be sent as a rejection on top.
    void skipReachesTheCore()
    {
        TestSupport::simUpdates().announceVersion(announcement(true, false));
        AutoUpdateRequestDialog* dialog = watch(dialogs().first());
        QTRY_VERIFY(item(dialog, "skipButton"));
        click(dialog, "skipButton");
        flush();
        QCOMPARE(requests("client.updateVersionSkipped"), 1);
        QCOMPARE(requests("client.updateRejected"), 0);
    }

    void mandatoryDownloadProgress_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<float>("progress");
        // 50 of 200 bytes is 25 percent.
        QTest::newRow("quarter") << qint64(50) << qint64(200) << 25.0f;
        // 90000000000000000 of 180000000000000000 bytes is 50 percent; sizes cut to 32 bits would
        // give something else.
        QTest::newRow("sizes beyond 32 bits") << qint64(9000000000000000000LL / 100)
                                              << qint64(9000000000000000000LL / 50) << 50.0f;
        // A total of zero must give 0 and not the result of a division by zero.
        QTest::newRow("empty total") << qint64(0) << qint64(0) << 0.0f;
        // A negative total is passed on as -1, the value that makes the bar indeterminate.
        QTest::newRow("unknown total") << qint64(12) << qint64(-1) << -1.0f;
    }
    void mandatoryDownloadProgress()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(float, progress);
        TestSupport::simUpdates().announceVersion(announcement(true, true));
        QPointer<AutoUpdateRequestDialog> dialog = watch(dialogs().first());
        QTRY_VERIFY(item(dialog, "acceptButton"));
        // The notice leaves the update still to be downloaded, so accepting keeps the window open
        // and turns it into the progress window.
        click(dialog, "acceptButton");
        flush();
        QVERIFY(dialog);
        QVERIFY(dialog->isProgressBarShown());
        QCOMPARE(dialog->title(), QString("Updating Kestrov Connect"));
        QCOMPARE(requests("client.updateTriggered"), 1);
        // Moves the progress to 1 percent first, so the 0 expected for "empty total" must come
        // from the second report and cannot be left over from the start.
        TestSupport::simUpdates().downloadProgress(1, 100);
        TestSupport::simUpdates().downloadProgress(received, total);
        QCOMPARE(dialog->getDownloadProgress(), progress);
        // The rejection stays connected after the acceptance.
        dialog->close();
        flush();
        QCOMPARE(requests("client.updateRejected"), 1);
    }

    // The answer that there is no update replaces an open request without sending a rejection,
    // since the user gave no answer.
    void noUpdateWhileOpen()
    {
        TestSupport::simUpdates().announceVersion(announcement(true, false));
        QPointer<AutoUpdateRequestDialog> request = watch(dialogs().first());
        QVERIFY(helper()->isAnyUpdateDialogOpen());
        TestSupport::simUpdates().noUpdate();
        flush();
        QVERIFY(!request);
        QCOMPARE(requests("client.updateRejected"), 0);
        QCOMPARE(dialogs().size(), 1);
        AutoUpdateRequestDialog* upToDate = watch(dialogs().first());
        QCOMPARE(upToDate->title(), QString("Update Status"));
        QCOMPARE(upToDate->getContentTextTitle(), QString("You're up-to-date."));
        // A second notice raises the same window.
        TestSupport::simUpdates().noUpdate();
        QCOMPARE(dialogs(), QList<AutoUpdateRequestDialog*>{upToDate});
    }

    // A failure reported with false while no window is open stays silent. The one reported with
    // true during a mandatory update swaps the window for a message box, and the request to quit
    // must wait until that box is confirmed.
    void downloadErrors()
    {
        QSignalSpy close(helper(), &Utils::VersionUpdateUIHelper::closeApplication);
        TestSupport::simUpdates().failDownload(false);
        QVERIFY(boxes().isEmpty());
        QVERIFY(!helper()->isAnyUpdateDialogOpen());

        TestSupport::simUpdates().announceVersion(announcement(true, true));
        TestSupport::simUpdates().failDownload(true);
        flush();
        QVERIFY(dialogs().isEmpty());
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first()->windowTitle(), QString("Update download Failed"));
        QCOMPARE(boxes().first()->text(),
                 QString("Downloading of the update failed. Please restart Kestrov Connect to try again."));
        QCOMPARE(close.count(), 0);
        clickBox(QDialogButtonBox::Ok);
        QCOMPARE(close.count(), 1);
    }

    void updaterError()
    {
        // The client's signal is emitted directly, so this covers the way from the client to the
        // box.
        emit app()->getClient()->errorInStartingUpdater();
        flush();
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first()->windowTitle(), QString("Error in Updater"));
        QCOMPARE(boxes().first()->text(), QString("Error in starting the updater"));
        // It does not count as an open update dialog.
        QVERIFY(!helper()->isAnyUpdateDialogOpen());
    }

    // The migration flag replaces the text but keeps the title and the choice of buttons of an
    // optional update.
    void manualUpdate_data()
    {
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<bool>("migration");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<int>("yes");
        QTest::addColumn<int>("no");
        QTest::newRow("optional") << false << false << "New Version Available"
            << "New version available, would you like to upgrade now?" << false
            << int(QDialogButtonBox::Yes) << int(QDialogButtonBox::No);
        QTest::newRow("mandatory") << true << false << "New Mandatory Version Available"
            << "New mandatory version available. You have to update in order to continue using the application."
            << true << int(QDialogButtonBox::Yes) << int(QDialogButtonBox::Close);
        QTest::newRow("migration, optional") << false << true << "New Version Available"
            << "You are migrating to Pluvo Crew application. Your contact list or history will not be automatically migrated."
            << false << int(QDialogButtonBox::Yes) << int(QDialogButtonBox::No);
    }
    // Follows an accepted manual update from the first box to the opened address. Without
    // migration a second box announces the shutdown and nothing is opened before its OK; with
    // migration the first Yes is enough.
    void manualUpdate()
    {
        QFETCH(bool, mandatory);
        QFETCH(bool, migration);
        QFETCH(bool, modal);
        QFETCH(int, yes);
        const QUrl url("https://downloads.example.invalid/kc.pkg");
        QSignalSpy close(helper(), &Utils::VersionUpdateUIHelper::closeApplication);
        TestSupport::simUpdates().announceVersion(announcement(false, mandatory, url, migration));
        flush();
        QCOMPARE(boxes().size(), 1);
        QTEST(boxes().first()->windowTitle(), "title");
        QTEST(boxes().first()->text(), "text");
        QCOMPARE(boxes().first()->windowModality() == Qt::ApplicationModal, modal);
        QVERIFY(helper()->isAnyUpdateDialogOpen());
        // The same notice again keeps the one box.
        TestSupport::simUpdates().announceVersion(announcement(false, mandatory, url, migration));
        flush();
        QCOMPARE(boxes().size(), 1);

        clickBox(QDialogButtonBox::StandardButton(yes));
        if (!migration) {
            QCOMPARE(boxes().size(), 1);
            QCOMPARE(boxes().first()->windowTitle(), QString("New Version"));
            QCOMPARE(boxes().first()->text(),
                     QString("A new version is available and must be installed to proceed. Select OK "
                             "to shut down Kestrov Connect and download the new version. After the "
                             "download is complete, please install the new version."));
            QVERIFY(m_Opened.isEmpty());
            clickBox(QDialogButtonBox::Ok);
        }
        QCOMPARE(m_Opened, QList<QUrl>{url});
        // Whichever way was taken, the address is opened once and the application is asked to quit
        // once. The closed-dialog request belongs to declining and must be absent.
        QCOMPARE(close.count(), 1);
        QCOMPARE(requests("client.versionUpdateDialogClosed"), 0);
    }

    // Closing the box by its window must have the same effect as pressing its refusing button, for
    // both kinds of update.
    void manualDecline_data()
    {
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<bool>("byCloseButton");
        QTest::newRow("no") << false << false;
        QTest::newRow("optional box closed") << false << true;
        QTest::newRow("mandatory, close") << true << false;
        QTest::newRow("mandatory box closed") << true << true;
    }
    void manualDecline()
    {
        QFETCH(bool, mandatory);
        QFETCH(bool, byCloseButton);
        QSignalSpy close(helper(), &Utils::VersionUpdateUIHelper::closeApplication);
        TestSupport::simUpdates().announceVersion(
            announcement(false, mandatory, QUrl("https://downloads.example.invalid/kc.pkg")));
        flush();
        QCOMPARE(boxes().size(), 1);
        if (byCloseButton) {
            boxes().first()->close();
            flush();
        } else {
            // The refusing button differs: a mandatory box offers Close where an optional one
            // offers No, and clickBox() fails if the button is not there.
            clickBox(mandatory ? QDialogButtonBox::Close : QDialogButtonBox::No);
        }
        QVERIFY(boxes().isEmpty());
        // Refusing a mandatory update asks the application to quit and sends no request. Refusing
        // an optional one keeps it running and reports the closed dialog once.
        QCOMPARE(close.count(), mandatory ? 1 : 0);
        QCOMPARE(requests("client.versionUpdateDialogClosed"), mandatory ? 0 : 1);
        QVERIFY(m_Opened.isEmpty());
    }

    // None of these addresses may be opened; manualUpdate() shows the accepted case with https.
    void browserFailure_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("plain http") << QUrl("http://downloads.example.invalid/kc.pkg");
        QTest::newRow("local file") << QUrl("file:///tmp/kc.pkg");
        QTest::newRow("no address") << QUrl();
    }
    void browserFailure()
    {
        QFETCH(QUrl, url);
        QSignalSpy close(helper(), &Utils::VersionUpdateUIHelper::closeApplication);
        TestSupport::simUpdates().announceVersion(announcement(false, false, url));
        flush();
        clickBox(QDialogButtonBox::Yes);

        QStringList titles, texts;
        // Starting from -1 keeps "the error box was not seen" apart from "no quit was asked for
        // while it was shown", which is 0.
        int closeCountWhileShown = -1;
        QTimer closer;
        // The error box is modal, so the clickBox() below does not return until something answers
        // it. The timer fires inside the box's own event loop, reads the texts and presses OK.
        connect(&closer, &QTimer::timeout, [&] {
            for (MessageWindow* box : boxes()) {
                // Other boxes may be shown at the same moment and must not be answered here.
                if (box->windowTitle() != "Error Downloading New Version")
                    continue;
                titles << box->windowTitle();
                texts << box->text();
                closeCountWhileShown = close.count();
                box->buttonBox()->button(QDialogButtonBox::Ok)->click();
            }
        });
        closer.start(20);
        clickBox(QDialogButtonBox::Ok);
        closer.stop();
        // Comparing the whole list also proves that the error was shown exactly once.
        QCOMPARE(titles, QStringList{"Error Downloading New Version"});
        // For the row without an address the message ends right after the colon and blank.
        QCOMPARE(texts, QStringList{"Failed to launch default web browser with the following address: "
                                    + url.toString()});
        QCOMPARE(closeCountWhileShown, 0);
        // The application still asks to quit once the error has been confirmed.
        QCOMPARE(close.count(), 1);
        QVERIFY(m_Opened.isEmpty());
    }

    // The text promising a relaunch needs both an open session and state 0; state 3 or a missing
    // session gives the plain one.
    void updaterArguments_data()
    {
        QTest::addColumn<bool>("session");
        QTest::addColumn<int>("state");
        QTest::addColumn<QUrl>("meeting");
        QTest::addColumn<QString>("success");
        QTest::newRow("relaunch") << true << 0 << QUrl() << "Install successful, relaunching...";
        QTest::newRow("no relaunch, meeting link") << true << 3 << QUrl("https://meet.example.invalid/r/1")
                                                   << "Install successful.";
        QTest::newRow("no session") << false << 0 << QUrl() << "Install successful.";
    }
    void updaterArguments()
    {
        QFETCH(bool, session);
        QFETCH(int, state);
        QFETCH(QUrl, meeting);
        if (session) {
            Service::instance()->openTestSession();
            QVERIFY(app()->getClient()->currentSession());
        }
        TestSupport::simHost().setUpdaterApplicationState(state);
        app()->setZiradiUrl(meeting);
        // A file from an earlier run is put in place first: "other" must survive the update's
        // writing and "closetext" must be replaced. The block ends the QSettings object, which
        // writes its values out.
        const QString path = Zelq::Utils::Path::tempPath() + "/KJUPdaterArgument.ini";
        {
            QSettings earlier(path, QSettings::IniFormat);
            earlier.setValue("localizeString/other", "kept");
            earlier.setValue("localizeString/closetext", "stale");
        }

        app()->onAutomaticUpdateAccepted();
        // The request can arrive after the call returns, so it is waited for before the counts and
        // the file are checked.
        QTRY_COMPARE(requests("client.updateTriggered"), 1);
        QCOMPARE(requests("versionUpdate.setArgumentsForUpdater"), session ? 1 : 0);

        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(Zelq::Utils::Path::tempPath()).constData(), &st), 0);
        // The mask drops the file type bits; what remains must give access to the owner and nobody
        // else.
        QCOMPARE(int(st.st_mode & 0777), 0700);
        QSettings file(path, QSettings::IniFormat);
        // The codec is set before a value is read, so the texts are decoded as UTF-8.
        file.setIniCodec("UTF-8");
        QCOMPARE(file.childGroups(), QStringList{"localizeString"});
        file.beginGroup("localizeString");
        const QMap<QString, QString> expected{
            {"closetext", "Close"},
            {"auto_upgrade_inprogress", "Installing..."},
            {"auto_upgrade_success", QTest::currentDataTag() == QByteArray("relaunch")
                                         ? "Install successful, relaunching..."
                                         : "Install successful."},
            {"auto_upgrade_failed_error", "An error occurred, click <a href=%1>here</a> for more details."},
            {"auto_upgrade_failed_detail", "If the problem persists please contact your system "
                                           "administrator or try to manually run the installer "
                                           "from the downloaded file."},
            {"title", "Updating Kestrov Connect"},
            {"fail_title", "Update Installation Error"},
            {"retryInstallationText", "Retry"},
            {"downloadPathText", "Go to Downloaded File"},
            {"ziradiUrl", meeting.toString()},
            {"exeName", QFileInfo(QCoreApplication::applicationFilePath()).fileName()},
            {"other", "kept"},
        };
        // A missing key would read as an empty string and pass for an empty "ziradiUrl", so the
        // number of keys is compared before the values.
        QCOMPARE(file.childKeys().size(), expected.size());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(file.value(it.key()).toString(), it.value());
        QTEST(file.value("auto_upgrade_success").toString(), "success");
        // The address is stored in the shared application and cleanup() does not clear it, so it
        // is taken back here.
        app()->setZiradiUrl(QUrl());
    }

    // The answer is false without a session and still false with a session but no announced
    // version. After the notice it is true even though the helper was uninitialized, so the
    // announced version is not kept by the helper alone.
    void triggerUpdateIfAvailable()
    {
        QVERIFY(!app()->triggerUpdateIfAvailable());
        Service::instance()->openTestSession();
        QVERIFY(!app()->triggerUpdateIfAvailable());
        TestSupport::simUpdates().announceVersion(announcement(true, false));
        helper()->uninitialize();
        QVERIFY(app()->triggerUpdateIfAvailable());
        // The counts cover the three calls together: the XML root is set up once, by the call that
        // succeeded or an earlier one, and no fresh check for updates is requested.
        QCOMPARE(requests("versionUpdate.initializeXmlRoot"), 1);
        QCOMPARE(requests("versionUpdate.checkForUpdate"), 0);
    }
};

int main(int argc, char** argv)
{
    // Declared first, so it outlives the application and the test object. The application gets its
    // own argument list, while the command line goes to Qt Test, whose options the application
    // therefore does not see.
    TestSupport::OffscreenRun run;
    ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
    if (!app.initialize())
        return 1;
    TestVersionUpdateUi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_version_update_ui.moc"
