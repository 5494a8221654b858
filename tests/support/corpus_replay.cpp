// A fuzzer's seed corpus (KC_CORPUS) replayed through its checks in the normal build;
// linked with the fuzzer's own source.
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

class TestCorpusReplay : public QObject
{
    Q_OBJECT

private slots:
    void seeds()
    {
        const QDir corpus(QStringLiteral(KC_CORPUS));
        const QStringList files = corpus.entryList(QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& name : files) {
            QFile file(corpus.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            const QByteArray data = file.readAll();
            // The fuzzer's checks abort on a fault.
            QCOMPARE(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.constData()),
                                            size_t(data.size())),
                     0);
        }
    }
};

QTEST_GUILESS_MAIN(TestCorpusReplay)
#include "corpus_replay.moc"
