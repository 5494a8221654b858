/*
 * Checks the clipboard adapter offered to QML against the real QClipboard: writing and reading
 * text, filtering it, and saving a copied image as a JPEG file in the temporary folder. init()
 * empties the clipboard before each test. The image tests compare listings of the folder from
 * before and after a call, which shows both new files and their absence. main() sets the data
 * location and the platform before the application object exists.
 */
#include "Utils/qml_clipboard_adapter.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Utils/Path.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <log_capture.h>

class TestQmlClipboardAdapter : public QObject
{
    Q_OBJECT
private:
    QClipboard* clipboard() { return QGuiApplication::clipboard(); }
    // Returns bare file names, so two listings can be compared directly to see whether a call left
    // a file.
    QStringList tempFiles()
    {
        return QDir(Zelq::Utils::Path::tempPath()).entryList(QDir::Files);
    }

private slots:
    // The clipboard is shared by all tests in the process; without this an image from one test
    // would still be there in the next.
    void init() { clipboard()->clear(); }

    void textRoundTrip()
    {
        Utils::QmlClipboardAdapter adapter;
        adapter.setText("hello", false);
        QCOMPARE(clipboard()->text(), QString("hello"));
        QCOMPARE(adapter.getText(), QString("hello"));
    }

    void selectionFollowsFlag()
    {
        if (!clipboard()->supportsSelection())
            QSKIP("no selection clipboard on this platform (runs under X11)");
        Utils::QmlClipboardAdapter adapter;
        clipboard()->setText("before", QClipboard::Selection);
        // With false the text goes to the normal clipboard alone and the selection keeps "before".
        // Leaving the argument out, as in the call further down, writes both.
        adapter.setText("kept apart", false);
        QCOMPARE(clipboard()->text(QClipboard::Selection), QString("before"));
        adapter.setText("both");
        QCOMPARE(clipboard()->text(), QString("both"));
        QCOMPARE(clipboard()->text(QClipboard::Selection), QString("both"));
    }

    void filtersReadTheClipboard()
    {
        Utils::QmlClipboardAdapter adapter;
        adapter.setText("Call +1 (555) 123-4567 ext 89 now", false);
        // The filter takes its input from the clipboard, so the setText() call above is what feeds
        // it. The set in the last dialpad call lacks #, and the words then leave no commas.
        QCOMPARE(adapter.getDialpadText("0-9#*+,"), QString("+15551234567,89,"));
        QCOMPARE(adapter.getDialpadText("0-9#*+,", true), QString("+15551234567,89,"));
        QCOMPARE(adapter.getDialpadText("0-9*+,"), QString("+1555123456789"));
        adapter.setText("  +1 555 ", false);
        QCOMPARE(adapter.getPhoneNumberForContactCard("0-9+ "), QString("+1 555"));
        adapter.setText(" tel:+1-555;ext=12 (home) ", false);
        QCOMPARE(adapter.getPhoneNumberOrTelUri(), QString("tel:+1-555;ext=12home"));
    }

    void brokenCharacterSetIsLogged()
    {
        TestSupport::LogCapture log;
        Utils::QmlClipboardAdapter adapter;
        adapter.setText("12 ab 34", false);
        // A null set is unusable: the result is empty although the text holds digits, and one
        // message of level 4 is logged.
        QCOMPARE(adapter.getDialpadText(QString()), QString());
        const QStringList lines = log.texts(4);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains("Unusable accepted characters"));
    }

    void imageBecomesJpegFile()
    {
        const QStringList before = tempFiles();
        // Width and height differ, so swapped dimensions would show when the file is read back.
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        clipboard()->setImage(image);

        Utils::QmlClipboardAdapter adapter;
        QVERIFY(adapter.hasImage());
        const QUrl url = adapter.getImageUrl();
        QVERIFY(url.isLocalFile());
        const QFileInfo info(url.toLocalFile());
        QCOMPARE(info.absolutePath(), QFileInfo(Zelq::Utils::Path::tempPath()).absoluteFilePath());
        // The name is six digits, a hyphen, six letters or digits and the .jpg ending.
        QVERIFY2(QRegularExpression("^\\d{6}-[A-Za-z0-9]{6}\\.jpg$").match(info.fileName()).hasMatch(),
                 qPrintable(info.fileName()));
        // Private to the user, like every temporary file.
        QCOMPARE(info.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        // Reads the file back to show that it holds a complete image header. Size and format are
        // compared and not pixels, because JPEG does not keep colours exactly.
        QImageReader reader(info.filePath());
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(16, 8));

        // A second copy gets its own file.
        const QUrl second = adapter.getImageUrl();
        QVERIFY(second.isLocalFile());
        QVERIFY(second != url);
        // Two calls for the same clipboard image add two files; nothing is reused or overwritten.
        QCOMPARE(tempFiles().size(), before.size() + 2);
    }

    void textGivesNoImageAndNoFile()
    {
        const QStringList before = tempFiles();
        Utils::QmlClipboardAdapter adapter;
        adapter.setText("just text", false);
        QVERIFY(!adapter.hasImage());
        // With text on the clipboard the result is an empty URL, and the unchanged listing shows
        // that no file was begun.
        QCOMPARE(adapter.getImageUrl(), QUrl());
        QCOMPARE(tempFiles(), before);
    }

    void unusableTempFolderGivesNoFile()
    {
        // Something that is not a folder sits where the temporary folder belongs.
        const QString folder = Zelq::Utils::Path::writableDataPath() + "/temp";
        // The folder must go first, since a plain file cannot take its name while it exists.
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // If the folder path were lost, a name appended to it could land directly under the root,
        // so the root listing is compared as well.
        const QStringList rootBefore = QDir("/").entryList(QDir::Files);

        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        clipboard()->setImage(image);
        Utils::QmlClipboardAdapter adapter;
        QCOMPARE(adapter.getImageUrl(), QUrl());
        QCOMPARE(QDir("/").entryList(QDir::Files), rootBefore);
        // Takes the blocking file away so that the temporary folder can be created again.
        QVERIFY(QFile::remove(folder));
    }
};

int main(int argc, char** argv)
{
    // The selection case needs X11: with DISPLAY set (the full run's Xvfb) it runs there.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application object, so the directory is removed only after the
    // application is gone. The environment variables and test mode are set first because paths and
    // platform are looked up from then on.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    TestQmlClipboardAdapter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qml_clipboard_adapter.moc"
