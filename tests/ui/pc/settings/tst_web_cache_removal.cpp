/*
 * Runs removeWebCacheFolder against a throwaway data folder and checks which folders it deletes
 * and which it refuses to touch. Data rows name a base, a tail and the folder that should vanish
 * or stay, using placeholders that are filled in once the temporary home exists. The environment
 * has to be redirected before the data path is asked for, and the folders and the link have to be
 * laid out before the call under test.
 */
#include "Utils/Settings/advanced_page_handler_cache.h"

#include <env_guard.h>
#include <log_capture.h>
#include <Zelq/Utils/Path.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Utils::Settings::removeWebCacheFolder;

namespace {

// A folder with one file in it, so that a removal shows.
bool makeFilledFolder(const QString& path)
{
    // Constructing a QFile touches nothing on disk, so it may come before its folder; the && chain
    // below makes the folder first and opens the file after that.
    QFile file(path + QStringLiteral("/cookies"));
    return QDir().mkpath(path) && file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestWebCacheRemoval : public QObject
{
    Q_OBJECT

private slots:
    void removesOnlyOwnFolders_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("removed");

        // DATA is the program's data folder, OUT a folder beside it.
        QTest::newRow("cache inside") << "DATA/WebCache" << "" << "DATA/WebCache" << true;
        QTest::newRow("temporary beside it") << "DATA/WebCache" << "/../TempCache" << "DATA/TempCache" << true;
        QTest::newRow("empty base") << "" << "/../TempCache" << "DATA/TempCache" << false;
        // From DATA/WebCache the first .. reaches DATA and the second its parent, so the path ends
        // outside the data folder.
        QTest::newRow("climbs out") << "DATA/WebCache" << "/../../OUT" << "OUT" << false;
        QTest::newRow("the data folder itself") << "DATA/WebCache" << "/.." << "DATA" << false;
        // The path begins with the same characters as DATA, so a prefix comparison that left out
        // the separator would let it through.
        QTest::newRow("name sharing the prefix") << "DATA-other/WebCache" << "" << "DATA-other/WebCache" << false;
        QTest::newRow("relative") << "WebCache" << "" << "DATA/WebCache" << false;
        // The link's path lies inside DATA but it points to OUT, so looking at the text of the
        // path is not enough.
        QTest::newRow("through a link") << "DATA/link" << "/WebCache" << "OUT/WebCache" << false;
        QTest::newRow("a link itself") << "DATA/link" << "" << "DATA/link" << false;
    }
    void removesOnlyOwnFolders()
    {
        QFETCH(QString, base);
        QFETCH(QString, tail);
        QFETCH(QString, folder);
        QFETCH(bool, removed);

        QTemporaryDir home;
        QVERIFY(home.isValid());
        // Has to precede writableDataPath; the check after it confirms that the removals below
        // work under the temporary home and not on the user's own data.
        TestSupport::EnvGuard dataHome("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const QString data = Zelq::Utils::Path::writableDataPath();
        QVERIFY(data.startsWith(home.path() + '/'));
        const QString out = QFileInfo(data).path() + QStringLiteral("/outside");
        // Replaces a leading placeholder only: "DATA-other/WebCache" becomes the data path
        // followed by "-other/WebCache", while the relative "WebCache" and an empty base pass
        // unchanged.
        const auto place = [&](QString path) {
            return path.startsWith("DATA") ? path.replace(0, 4, data)
                 : path.startsWith("OUT") ? path.replace(0, 3, out) : path;
        };
        const QStringList filled{data + "/WebCache", data + "/TempCache", data + "-other/WebCache", out + "/WebCache"};
        for (const QString& path : filled)
            QVERIFY(makeFilledFolder(path));
        // The first argument is the target and the second the link's own path; the target exists
        // by now because the loop above made it.
        QVERIFY(QFile::link(out, data + "/link"));

        TestSupport::LogCapture log;
        QCOMPARE(removeWebCacheFolder(place(base), tail), removed);
        QCOMPARE(QDir(place(folder)).exists(), !removed);
        // A refusal is logged and leaves every file in place.
        if (!removed) {
            QVERIFY(!log.texts(3).isEmpty());
            for (const QString& path : filled)
                QVERIFY2(QFile::exists(path + "/cookies"), qPrintable(path));
        }
        // Nothing outside the data folder goes, whatever was asked.
        QVERIFY(QFile::exists(out + "/WebCache/cookies"));
        QVERIFY(QFile::exists(data + "-other/WebCache/cookies"));
    }

    // No cache folder is created here, so there is nothing to delete, and the call still has to
    // return true: absence counts as success, not as a refusal.
    void missingFolderIsNoFault()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        TestSupport::EnvGuard dataHome("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const QString data = Zelq::Utils::Path::writableDataPath();
        QVERIFY(removeWebCacheFolder(data + "/WebCache", "/../TempCache"));
    }
};

QTEST_GUILESS_MAIN(TestWebCacheRemoval)

#include "tst_web_cache_removal.moc"
