// The program's dates all come from one clock: with the simulation's clock pinned, each place
// that stamps or compares a date follows it instead of the system time.
#include "Models/Chat/message_model.h"
#include "Models/notifications_model.h"
#include "Utils/presence_helper.h"
#include "Utils/qml_clipboard_adapter.h"
#include "Utils/string_helper.h"

#include <clipboard_guard.h>
#include <pinned_now.h>
#include <sandboxed_sim.h>

#include <Zelq/Models/ChatModel.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// Far from any day the tests run on, so that a place reading the system time shows.
const QDateTime kPinned(QDate(2001, 5, 6), QTime(9, 26, 53), Qt::UTC);

// What one place computes while the clock is pinned.
using Probe = std::function<QVariant()>;
} // namespace
// Lets a test table column and QVariant hold a Probe. The macro specialises a Qt template, so it
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Probe)

class TestProgramNow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;

private slots:
    // One simulation serves all rows. It is dropped in cleanupTestCase, while the application
    // object still exists.
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    void placesFollowThePinnedClock_data()
    {
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QVariant>("expected");
        // The table only stores the lambdas. They run later in the test body, once the clock is
        // pinned, so nothing here may read the time early.
        QTest::newRow("toast added") << Probe([] {
            Zelq::Models::NotificationsModel model;
            QObject toast;
            model.addNotification(&toast);
            return model.index(0).data(Zelq::Models::NotificationsModel::InsertionTimeRole);
        }) << QVariant(kPinned);
        QTest::newRow("chat information line") << Probe([] {
            Zelq::Models::ChatModel chat;
            Models::Chat::MessageModel model(&chat, nullptr, nullptr, nullptr, nullptr);
            model.onVideoCallDowngraded();
            return model.index(0).data(Models::Chat::MessageModel::TimeRole);
        }) << QVariant(kPinned);
        // At +02:00 the pinned 09:26:53 becomes 11:26:53. The result's date and time are
        // relabelled as UTC because QDateTime compares instants: without that, the shifted value
        // would not equal the pinned time plus two hours.
        QTest::newRow("time at a UTC offset") << Probe([] {
            const QDateTime shifted = Utils::StringHelper::dateTimeFromUtcOffset(QStringLiteral("+02:00"));
            return QVariant(QDateTime(shifted.date(), shifted.time(), Qt::UTC));
        }) << QVariant(kPinned.addSecs(2 * 3600));
        // Twelve minutes before the pinned time is worded as 10 minutes, so the text is coarser
        // than the minute. Measured against the system time the gap would be years.
        QTest::newRow("active minutes ago") << Probe([] {
            const Utils::PresenceHelper helper(nullptr, nullptr);
            return QVariant(helper.pluvoAvailabilityText(7, kPinned.addSecs(-12 * 60), QDateTime()));
        }) << QVariant(QStringLiteral("Active 10 minutes ago"));
        // The name starts with hours, minutes and seconds in local time, so the expected text is
        // converted from UTC too. Only the path string is needed, which is why the file can be
        // removed before its name is examined.
        QTest::newRow("clipboard image file name") << Probe([] {
            const TestSupport::ClipboardGuard clipboard;
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::blue);
            TestSupport::ClipboardGuard::putImage(image);
            const QString path = Utils::QmlClipboardAdapter().getImageUrl().toLocalFile();
            QFile::remove(path);
            return QVariant(QFileInfo(path).fileName().left(6));
        }) << QVariant(kPinned.toLocalTime().toString(QStringLiteral("HHmmss")));
    }
    void placesFollowThePinnedClock()
    {
        QFETCH(Probe, probe);
        QFETCH(QVariant, expected);
        // Must come before the probe call; the pin lasts until the end of the row.
        const TestSupport::PinnedNow pinned(kPinned);
        QCOMPARE(probe(), expected);
    }
};

// The clipboard and the models' GUI types need an application object, which this macro creates
// before the tests run.
QTEST_MAIN(TestProgramNow)
#include "tst_program_now.moc"
