/*
 * Checks the attachment list model from outside: real files are put in a temporary folder, handed
 * over as local URLs, and read back through roles, signals and the log. Each test builds its own
 * model, so rows never carry over, while the folder is shared by the whole run. In most tests a
 * model tester is attached before the first change, and signal spies are created just before the
 * step they measure, so they count that step alone.
 */
#include "Models/attachments_to_send_model.h"

#include <log_capture.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Zelq::Models::AttachmentsToSendModel;

namespace {

// 2048 * 1024 * 1024 bytes, one more than a signed 32-bit int can hold, so sizes here have to stay
// qint64.
constexpr qint64 kLimit = 2147483648LL;
// Common tail of the logged guard messages; the tests put the failed condition in front of it, so
// the match is on exact wording.
const QString kGuardFailed = QStringLiteral(" failed. Returning from failed assertion with return value");

} // namespace

class TestAttachmentsToSendModel : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files made by one test are still there in the next,
    // until the folder is deleted with it.
    QTemporaryDir m_Dir;

    // A file of the given size; large ones are sparse, so they cost no disk.
    QUrl makeFile(const QString& name, qint64 size)
    {
        QFile file(m_Dir.filePath(name));
        // WriteOnly truncates, so a name used before, such as a.txt, starts again from zero bytes
        // and ends at exactly the size asked for. A failure comes back as an empty, invalid URL,
        // which callers can test with isValid().
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            return QUrl();
        return QUrl::fromLocalFile(file.fileName());
    }

    QStringList fileNames(const AttachmentsToSendModel& model) const
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.index(row).data(AttachmentsToSendModel::FileNameRole).toString();
        return names;
    }

private slots:
    void initTestCase() { QVERIFY(m_Dir.isValid()); }

    void rowsCarryTheFilesAddedInOrder()
    {
        AttachmentsToSendModel model;
        // Rechecks the model's consistency whenever it signals a change; in QtTest mode a
        // violation fails the running test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QUrl first = makeFile(QStringLiteral("notes.txt"), 12);
        const QUrl second = makeFile(QStringLiteral("photo.png"), 3000);
        QVERIFY(first.isValid() && second.isValid());

        model.addAttachment(first);
        model.addAttachment(second);

        QCOMPARE(model.rowCount(), 2);
        const QHash<int, QByteArray> names = model.roleNames();
        // Looks the role up by its name, as a view does. A missing name would give key 0, which is
        // Qt::DisplayRole, and the comparisons below would fail.
        const int fileName = names.key("fileName");
        const int path = names.key("absoluteFilePath");
        const int size = names.key("fileSize");
        QCOMPARE(model.index(0).data(fileName).toString(), QStringLiteral("notes.txt"));
        QCOMPARE(model.index(0).data(path).toString(), m_Dir.filePath(QStringLiteral("notes.txt")));
        QCOMPARE(model.index(0).data(size).toLongLong(), 12);
        QCOMPARE(model.index(1).data(fileName).toString(), QStringLiteral("photo.png"));
        QCOMPARE(model.index(1).data(size).toLongLong(), 3000);
    }

    // The view and the session read the rows by these numbers.
    void rolesAreTheThreeNamedOnes()
    {
        // Written as plain numbers rather than enum names, so that renumbering the enum fails
        // here.
        const QHash<int, QByteArray> expected{{342, "fileName"}, {343, "absoluteFilePath"}, {318, "fileSize"}};
        QCOMPARE(AttachmentsToSendModel().roleNames(), expected);
    }

    void removeAttachmentTakesOutThatRowOnly()
    {
        AttachmentsToSendModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const QString& name : {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")})
            model.addAttachment(makeFile(name, 1));
        QSignalSpy aboutToRemove(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        model.removeAttachment(1);

        QCOMPARE(fileNames(model), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
        QCOMPARE(aboutToRemove.count(), 1);
        QCOMPARE(removed.count(), 1);
        // The arguments are parent, first and last: 1 and 1 mean that a single row went.
        QCOMPARE(removed.first().at(1).toInt(), 1);
        QCOMPARE(removed.first().at(2).toInt(), 1);
        // c.txt has moved up from row 2 to row 1, and its path has to move with its name.
        QCOMPARE(model.index(1).data(AttachmentsToSendModel::AbsoluteFilePathRole).toString(),
                 m_Dir.filePath(QStringLiteral("c.txt")));
    }

    void removeAttachmentOutsideTheListDoesNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("far past the end") << 5;
        // Two files occupy rows 0 and 1, so 2 is the first index that must be refused.
        QTest::newRow("just past the end") << 2;
        QTest::newRow("negative") << -1;
    }
    void removeAttachmentOutsideTheListDoesNothing()
    {
        QFETCH(int, index);
        AttachmentsToSendModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addAttachment(makeFile(QStringLiteral("a.txt"), 1));
        model.addAttachment(makeFile(QStringLiteral("b.txt"), 1));
        QSignalSpy aboutToRemove(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        model.removeAttachment(index);

        QCOMPARE(fileNames(model), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        // Counts cannot be negative, so a sum of 0 proves that none of the four signals was sent.
        QCOMPARE(aboutToRemove.count() + removed.count() + reset.count() + changed.count(), 0);
    }

    // A row outside the list or a role of no name is logged and reads as nothing.
    void readsOutsideTheRolesAreLogged_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("logged");
        // The expected text spells out the condition, member name included, so renaming that
        // member changes what has to be written here.
        const QString rowGuard = QStringLiteral("row >= 0 && row < m_AttachmentsFileInfos.count()") + kGuardFailed;
        QTest::newRow("row past the end") << 1 << 342 << rowGuard;
        QTest::newRow("display role") << 0 << int(Qt::DisplayRole) << QStringLiteral("false") + kGuardFailed;
        // One above 343, the highest named role.
        QTest::newRow("unnamed role") << 0 << 344 << QStringLiteral("false") + kGuardFailed;
    }
    void readsOutsideTheRolesAreLogged()
    {
        QFETCH(int, row);
        QFETCH(int, role);
        QFETCH(QString, logged);
        AttachmentsToSendModel model;
        model.addAttachment(makeFile(QStringLiteral("a.txt"), 1));
        // Starts after the file is added, so the single line expected below can only come from the
        // read.
        TestSupport::LogCapture log;

        QVERIFY(!model.data(model.index(row), role).isValid());

        QCOMPARE(log.lines(), QStringList{QStringLiteral("4|AppLogger|") + logged});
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
        // 2147483649 bytes: the limit itself is still accepted, and the first byte beyond it is
        // not.
        QTest::newRow("one byte over") << kLimit + 1 << true;
    }
    void isFileTooLarge()
    {
        QFETCH(qint64, size);
        QFETCH(bool, tooLarge);
        const QUrl url = makeFile(QStringLiteral("sized.bin"), size);
        // An invalid URL here means the file could not be opened or resized, which says nothing
        // about the model, so the row is skipped rather than failed.
        if (!url.isValid())
            QSKIP("the temporary folder cannot hold a file of that size");
        AttachmentsToSendModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.isFileTooLarge(url), tooLarge);
        // 2147483648 / 1048576 = 2048, so the figure reported in megabytes has to agree with the
        // byte limit tested above.
        QCOMPARE(model.getMaxFileSizeMb(), 2048);

        // Sizes past 2 GiB reach the view whole.
        model.addAttachment(url);
        QCOMPARE(model.index(0).data(AttachmentsToSendModel::FileSizeRole).toLongLong(), size);
    }

    void aMissingFileIsNotTooLarge()
    {
        AttachmentsToSendModel model;
        // No test creates a file of this name, so the path lies in an existing folder but leads to
        // nothing.
        QVERIFY(!model.isFileTooLarge(QUrl::fromLocalFile(m_Dir.filePath(QStringLiteral("none")))));
    }
};

// Runs the private slots on a QCoreApplication, so no display is needed. The class is declared in
// a .cpp file, which is why its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestAttachmentsToSendModel)
#include "tst_attachments_to_send_model.moc"
