// The cloud attachments' file-type icons: the kind by the suffix alone, the file never opened.
#include "Providers/pluvo_image_provider.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using Providers::PluvoImageProvider;

class TestPluvoImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void kindBySuffix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::newRow("picture") << "/home/u/Downloads/holiday.JPG" << "image";
        QTest::newRow("moving picture") << "clip.gif" << "image";
        QTest::newRow("film") << "talk.mp4" << "video";
        QTest::newRow("sound") << "memo.wav" << "audio";
        QTest::newRow("archive") << "logs.tar.gz" << "archive";
        QTest::newRow("document") << "C:/Users/u/report.pdf" << "document";
        QTest::newRow("sheet") << "budget.xlsx" << "document";
        QTest::newRow("unknown suffix") << "tool.exe" << "file";
        QTest::newRow("no suffix") << "README" << "file";
        QTest::newRow("empty") << "" << "file";
    }
    void kindBySuffix()
    {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QCOMPARE(PluvoImageProvider::fileKind(path), kind);
    }

    // The icon for a file that is missing, and for one whose content says otherwise, is the
    // suffix's: the provider never looks inside.
    void iconWithoutReadingTheFile()
    {
        PluvoImageProvider provider;
        QTemporaryDir dir;
        const QString disguised = dir.filePath(QStringLiteral("notes.txt"));
        QFile file(disguised);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(&file, "PNG"));
        file.close();
        const QString missing = dir.filePath(QStringLiteral("gone.txt"));

        QSize size;
        const QImage present = provider.requestImage(QStringLiteral("file/") + disguised, &size, QSize());
        QCOMPARE(size, QSize(24, 24));
        QCOMPARE(present.size(), QSize(24, 24));
        const QImage absent = provider.requestImage(QStringLiteral("file/") + missing, &size, QSize(48, 48));
        QCOMPARE(size, QSize(48, 48));
        // Same suffix, same picture, whatever the file holds or whether it exists.
        QCOMPARE(provider.requestImage(QStringLiteral("file/") + missing, nullptr, QSize()), present);
        // A document is drawn: not a blank picture.
        bool drawn = false;
        for (int y = 0; y < present.height() && !drawn; ++y)
            for (int x = 0; x < present.width() && !drawn; ++x)
                drawn = qAlpha(present.pixel(x, y)) > 0;
        QVERIFY(drawn);
        // Anything but "file/" gets an empty picture.
        const QImage other = provider.requestImage(QStringLiteral("thumb/") + disguised, nullptr, QSize());
        QCOMPARE(other.pixelColor(12, 12).alpha(), 0);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestPluvoImageProvider test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pluvo_image_provider.moc"
