#include "Models/attachments_to_send_model.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Zelq::Models::AttachmentsToSendModel;

namespace {

constexpr qint64 kLimit = qint64(2048) * 1024 * 1024;

} // namespace

class TestAttachmentsToSendModel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_Dir;

    // A file of the given size; large ones are sparse, so they cost no disk.
    QUrl makeFile(const QString& name, qint64 size)
    {
        QFile file(m_Dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            return QUrl();
        return QUrl::fromLocalFile(file.fileName());
    }

private slots:
    void initTestCase() { QVERIFY(m_Dir.isValid()); }

    void rowsCarryTheFilesAddedInOrder()
    {
        AttachmentsToSendModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QUrl first = makeFile(QStringLiteral("notes.txt"), 12);
        const QUrl second = makeFile(QStringLiteral("photo.png"), 3000);
        QVERIFY(first.isValid() && second.isValid());

        model.addAttachment(first);
        model.addAttachment(second);

        QCOMPARE(model.rowCount(), 2);
        const QHash<int, QByteArray> names = model.roleNames();
        const int fileName = names.key("fileName");
        const int path = names.key("absoluteFilePath");
        const int size = names.key("fileSize");
        QCOMPARE(model.index(0).data(fileName).toString(), QStringLiteral("notes.txt"));
        QCOMPARE(model.index(0).data(path).toString(), m_Dir.filePath(QStringLiteral("notes.txt")));
        QCOMPARE(model.index(0).data(size).toLongLong(), 12);
        QCOMPARE(model.index(1).data(fileName).toString(), QStringLiteral("photo.png"));
        QCOMPARE(model.index(1).data(size).toLongLong(), 3000);
    }

    void urlsThatAreNoLocalFilesAreIgnored()
    {
        AttachmentsToSendModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addAttachment(QUrl(QStringLiteral("https://example.invalid/file.txt")));
        model.addAttachment(QUrl());
        QCOMPARE(model.rowCount(), 0);
    }

    void clearEmptiesTheList()
    {
        AttachmentsToSendModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addAttachment(makeFile(QStringLiteral("a.txt"), 1));
        model.addAttachment(makeFile(QStringLiteral("b.txt"), 2));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(reset.count(), 1);

        // Nothing to clear: views are not told.
        model.clear();
        QCOMPARE(reset.count(), 1);
    }

    void isFileTooLarge_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("empty") << qint64(0) << false;
        QTest::newRow("exactly the limit") << kLimit << false;
        QTest::newRow("one byte over") << kLimit + 1 << true;
    }
    void isFileTooLarge()
    {
        QFETCH(qint64, size);
        QFETCH(bool, tooLarge);
        const QUrl url = makeFile(QStringLiteral("sized.bin"), size);
        if (!url.isValid())
            QSKIP("the temporary folder cannot hold a file of that size");
        AttachmentsToSendModel model;
        QCOMPARE(model.isFileTooLarge(url), tooLarge);
        QCOMPARE(model.getMaxFileSizeMb(), 2048);
    }

    void aMissingFileIsNotTooLarge()
    {
        AttachmentsToSendModel model;
        QVERIFY(!model.isFileTooLarge(QUrl::fromLocalFile(m_Dir.filePath(QStringLiteral("none")))));
    }
};

QTEST_GUILESS_MAIN(TestAttachmentsToSendModel)
#include "tst_attachments_to_send_model.moc"
