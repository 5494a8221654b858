/*
 * Asks the provider for pictures by id and checks the size of each, the size reported back and
 * what was logged. The table test builds a simulated conversation for every row, puts a red
 * preview on its share, and passes the session's share controller and application icons to the
 * provider. Application icons have a test of their own, measured against what the icon source
 * itself returns, and a last test builds the provider on null pointers. The simulated client is
 * created once and has to exist before the fixtures are made.
 */
#include "Providers/scrape_preview_provider.h"

#include <brix_test_image.h>
#include <conversation_fixture.h>
#include <log_capture.h>
#include <sandboxed_sim.h>

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Share/ApplicationIcons.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Share/ShareControllerBrix.h>

#include <QTest>
#include <QUrl>

#include <memory>

namespace {
const QString kPeer = QStringLiteral("ada@example.test");
// What every capture answers in these tests: wider than high, so scaling shows its ratio.
const QSize kCaptureSize(40, 20);
// Ratio 4:1 where a capture has 2:1, so the two can't be confused: fitted into 32x32 a preview
// becomes 32x8, a capture would become 32x16.
const QSize kPreviewSize(64, 16);
} // namespace

class TestScrapePreviewProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    // "<share>" in an id stands for the conversation's share id, percent-encoded throughout.
    void imagesById_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        // Empty for an id that isn't refused; otherwise the ending of the one assertion line the
        // refusal must log.
        QTest::addColumn<QString>("logged");
        // Written as 0x0 because that is the size of a null QImage; a default QSize is -1x-1 and
        // would not compare equal.
        const QSize none(0, 0);
        const QString failed = QStringLiteral(" failed. Returning from failed assertion with return value");
        QTest::newRow("window") << "windows/12" << QSize() << kCaptureSize << QString();
        QTest::newRow("window 0") << "windows/0" << QSize() << none << QString("targetId != 0" + failed);
        QTest::newRow("application") << "applications/77" << QSize() << kCaptureSize << QString();
        QTest::newRow("application 0") << "applications/0" << QSize() << none << QString("targetId != 0" + failed);
        // Zero is a usable display number, unlike for windows and applications, where it is
        // refused.
        QTest::newRow("display 0") << "displays/0" << QSize() << kCaptureSize << QString();
        // Half the width fits the 20x20 box, so 40x20 becomes 20x10.
        QTest::newRow("display scaled") << "displays/1" << QSize(20, 20) << QSize(20, 10) << QString();
        QTest::newRow("too short") << "windows" << QSize() << none << QString("s.size() >= 2" + failed);
        QTest::newRow("target no number") << "windows/abc" << QSize() << none << QString("ok" + failed);
        QTest::newRow("negative target") << "displays/-1" << QSize() << none << QString("ok" + failed);
        // Two parts are enough for the length check, so this id fails only when its last part is
        // read as a number.
        QTest::newRow("share preview without number") << "sharepreview/abc" << QSize() << none
                                                       << QString("ok" + failed);
        QTest::newRow("share preview") << "sharepreview/<share>/7" << QSize() << kPreviewSize << QString();
        QTest::newRow("share preview scaled") << "sharepreview/<share>/8" << QSize(32, 32) << QSize(32, 8)
                                              << QString();
        // An unknown share or kind is not a refusal: the image is null, nothing is logged, and the
        // size is still written as 0x0.
        QTest::newRow("unknown share") << "sharepreview/nothing/1" << QSize() << none << QString();
        QTest::newRow("unknown kind") << "other/1" << QSize() << none << QString();
    }
    void imagesById()
    {
        QFETCH(QString, id);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QFETCH(QString, logged);
        TestSupport::BrixTestImage capture(kCaptureSize);
        TestSupport::ConversationFixture fixture;
        QVERIFY(fixture.simulated(kPeer, {{QStringLiteral("brixShare"), true}}));
        auto* share = qobject_cast<Zelq::Share::ShareBrix*>(fixture.simulatedSession()->getShare());
        QVERIFY(share);
        QImage preview(kPreviewSize, QImage::Format_ARGB32);
        preview.fill(Qt::red);
        share->setPreviewImage(preview);
        // By default toPercentEncoding leaves "-" as it is; naming it in the last argument turns
        // each one into %2D, so the share is found only if the provider decodes the id.
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(share->getShareId(), QByteArray(), "-"));
        id.replace(QStringLiteral("<share>"), encoded);
        Providers::ScrapePreviewProvider provider(fixture.session()->shareControllerBrix(),
                                                  fixture.session()->getApplicationIcons());
        TestSupport::LogCapture log;
        // No image has this size, so an untouched value can be told from a written 0x0.
        QSize size(-5, -5);

        const QImage image = provider.requestImage(id, &size, requested);

        QCOMPARE(image.size(), expected);
        QCOMPARE(image.isNull(), expected.isEmpty());
        // A refused id is answered at once, without a size.
        QCOMPARE(size, logged.isEmpty() ? image.size() : QSize(-5, -5));
        if (logged.isEmpty())
            QCOMPARE(log.countEndingWith(QStringLiteral("Returning from failed assertion with return value"), 4), 0);
        else
            QCOMPARE(log.countEndingWith(logged, 4), 1);
    }

    void applicationIconKeepsItsRatio()
    {
        TestSupport::ConversationFixture fixture;
        Zelq::Share::ApplicationIcons* icons = fixture.session()->getApplicationIcons();
        QVERIFY(icons);
        Providers::ScrapePreviewProvider provider(fixture.session()->shareControllerBrix(), icons);
        // Taken from the icon source, so the test doesn't depend on the icon's real dimensions. It
        // must not be empty, or null images would pass the comparisons below.
        const QSize full = icons->getApplicationIcon(QStringLiteral("4242"), 4242).size();
        QVERIFY(!full.isEmpty());

        QCOMPARE(provider.requestImage(QStringLiteral("appicons/4242/913"), nullptr, QSize()).size(), full);
        // The last number differs in each request, yet the picture expected is still the one for
        // 4242.
        QCOMPARE(provider.requestImage(QStringLiteral("appicons/4242/914"), nullptr, QSize(18, 18)).size(),
                 full.scaled(18, 18, Qt::KeepAspectRatio));
        QCOMPARE(provider.requestImage(QStringLiteral("appicons/4242/915"), nullptr, QSize(18, 9)).size(),
                 full.scaled(18, 9, Qt::KeepAspectRatio));
    }

    // Without the objects behind them, images are null and nothing is logged.
    void goneObjectsGiveNoImage()
    {
        TestSupport::LogCapture log;
        Providers::ScrapePreviewProvider provider(nullptr, nullptr);
        // Both ids are well formed, so the null images come from the null pointers and not from a
        // refused id.
        QVERIFY(provider.requestImage(QStringLiteral("appicons/4242/1"), nullptr, QSize()).isNull());
        QVERIFY(provider.requestImage(QStringLiteral("sharepreview/abc/1"), nullptr, QSize()).isNull());
        QCOMPARE(log.countEndingWith(QStringLiteral("failed"), 4), 0);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
};

QTEST_MAIN(TestScrapePreviewProvider)
#include "tst_scrape_preview_provider.moc"
