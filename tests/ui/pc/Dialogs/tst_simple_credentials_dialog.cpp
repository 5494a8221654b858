/*
 * Drives a modal user name and password prompt and checks its looks, what it hands over and how
 * its exec() returns. Because exec() blocks, each run queues a zero timer first, and its function
 * types, clicks, aborts or deletes from inside the prompt's own event loop. A signal spy set up
 * beforehand records the credentials, so they can still be read after the prompt has deleted
 * itself. QPointer is used throughout to tell when that has happened.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/simple_credentials_dialog.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using Dialogs::SimpleCredentialsDialog;

namespace {
// Null when no line edit has this object name, and the callers use the result unchecked.
QLineEdit* edit(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
}
QPushButton* button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}
} // namespace

class TestSimpleCredentialsDialog : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // The prompt as the proxy asks for it: its texts, fields and a modal window on top.
    void looks()
    {
        QPointer<SimpleCredentialsDialog> dialog = new SimpleCredentialsDialog(
            QStringLiteral("Proxy Authentication"), QStringLiteral("Proxy authentication required for server: p:8080"),
            QStringLiteral("ann"), QStringLiteral("pw"), false);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Proxy Authentication"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(),
                 QStringLiteral("Proxy authentication required for server: p:8080"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("usernameLabel"))->text(), QStringLiteral("Username"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("passwordLabel"))->text(), QStringLiteral("Password"));
        QCOMPARE(button(dialog, "okButton")->text(), QStringLiteral("OK"));
        QCOMPARE(button(dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
        QCOMPARE(edit(dialog, "usernameEdit")->text(), QStringLiteral("ann"));
        QCOMPARE(edit(dialog, "passwordEdit")->text(), QStringLiteral("pw"));
        QCOMPARE(edit(dialog, "passwordEdit")->echoMode(), QLineEdit::Password);
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        // The prompt was never shown or closed, so its delete-on-close attribute has not come into
        // play and the test must free it.
        delete dialog;
    }

    // Every way the prompt ends: what it hands over, how often, and what exec returns. OK
    // hands over what was typed, blanks kept; everything else two empty strings, Cancel twice.
    void closePaths_data()
    {
        // Each expected entry stands for one emission, written as user name, a bar, then password.
        // Typing " al " and "pw " gives " al |pw ", and two empty strings give a lone bar. The
        // list length therefore checks how often the signal came.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("handedOver");
        QTest::addColumn<int>("result");
        const QString typed = QStringLiteral(" al |pw ");
        const QString empty = QStringLiteral("|");
        QTest::newRow("OK") << "ok" << QStringList{typed} << int(QDialog::Accepted);
        QTest::newRow("OK, nothing typed") << "okEmpty" << QStringList{empty} << int(QDialog::Accepted);
        QTest::newRow("Return in the password") << "returnPassword" << QStringList{typed} << int(QDialog::Accepted);
        // Return in the user name must not accept the prompt. The abort that follows ends it, so
        // the typed text is dropped and the result is Rejected.
        QTest::newRow("Return in the user name, then abort")
            << "returnUsername" << QStringList{empty} << int(QDialog::Rejected);
        QTest::newRow("Cancel") << "cancel" << QStringList{empty, empty} << int(QDialog::Rejected);
        QTest::newRow("Escape") << "escape" << QStringList{empty} << int(QDialog::Rejected);
        QTest::newRow("abort") << "abort" << QStringList{empty} << int(QDialog::Rejected);
        QTest::newRow("close button") << "close" << QStringList{empty} << int(QDialog::Rejected);
    }
    void closePaths()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, handedOver);
        QFETCH(int, result);
        QPointer<SimpleCredentialsDialog> dialog = new SimpleCredentialsDialog(
            QStringLiteral("Proxy Authentication"), QStringLiteral("text"), QString(), QString(), false);
        // Connected before exec(), as the signal is emitted while that runs. The spy keeps its own
        // copies of the arguments.
        QSignalSpy provided(dialog.data(), &SimpleCredentialsDialog::credentialsProvided);
        bool focusMoved = false;
        // Runs once exec() is spinning its loop. The captured locals stay alive because
        // closePaths() is blocked in that call.
        QTimer::singleShot(0, this, [&] {
            QLineEdit* user = edit(dialog, "usernameEdit");
            QLineEdit* password = edit(dialog, "passwordEdit");
            if (path != QLatin1String("okEmpty")) {
                QTest::keyClicks(user, QStringLiteral(" al "));
                QTest::keyClicks(password, QStringLiteral("pw "));
            }
            if (path == QLatin1String("ok") || path == QLatin1String("okEmpty")) {
                button(dialog, "okButton")->click();
            } else if (path == QLatin1String("returnPassword")) {
                QTest::keyClick(password, Qt::Key_Return);
            } else if (path == QLatin1String("returnUsername")) {
                QTest::keyClick(user, Qt::Key_Return);
                // Noted here and verified after exec(). A failing QVERIFY would return from this
                // function before the abort below, and the prompt would stay open with the test
                // stuck. The spy must still be empty: moving the focus hands nothing over.
                focusMoved = dialog->focusWidget() == password && provided.isEmpty();
                dialog->onAbortExecution();
            } else if (path == QLatin1String("cancel")) {
                button(dialog, "cancelButton")->click();
            } else if (path == QLatin1String("escape")) {
                QTest::keyClick(user, Qt::Key_Escape);
            } else if (path == QLatin1String("abort")) {
                dialog->onAbortExecution();
            } else {
                // The "close" row ends here, but so would a misspelt path name, so a new row needs
                // its own branch above.
                dialog->close();
            }
        });
        QCOMPARE(dialog->exec(), result);
        // The prompt frees itself on close through a deferred delete, so its end is waited for.
        QTRY_VERIFY(dialog.isNull());
        QStringList seen;
        for (const QList<QVariant>& pair : provided)
            seen << pair.at(0).toString() + QLatin1Char('|') + pair.at(1).toString();
        QCOMPARE(seen, handedOver);
        if (path == QLatin1String("returnUsername"))
            QVERIFY(focusMoved);
    }

    // A window deleted while exec runs ends it.
    void deletedWhileRunning()
    {
        QPointer<SimpleCredentialsDialog> dialog =
            new SimpleCredentialsDialog(QStringLiteral("t"), QStringLiteral("m"), QString(), QString(), false);
        // Deletes the prompt from within its own running loop. exec() then has to return Rejected
        // without touching the destroyed object. The delete is immediate, so the null check below
        // needs no wait.
        QTimer::singleShot(0, this, [&dialog] { delete dialog; });
        QCOMPARE(dialog->exec(), int(QDialog::Rejected));
        QVERIFY(dialog.isNull());
    }
};

// As the class lives in a .cpp file, the moc output must be included after it.
KC_OFFSCREEN_TEST_MAIN(TestSimpleCredentialsDialog, ZULKApplication, Made)
#include "tst_simple_credentials_dialog.moc"
