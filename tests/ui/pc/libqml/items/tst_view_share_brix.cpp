/*
 * Checks the view that paints a shared screen: binding a share, passing the view's size to it,
 * replacing or losing it, and drawing its frames. A newly bound share gets the size from a
 * deferred call, so tests process events before they look at it. Frames travel the other way
 * through the share's frameChanged signal and are painted at the offset and scale the share
 * reports. A counting fake plays the share wherever exact calls matter, and one test takes a share
 * from a simulated session instead.
 */
#include "libqml/items/view_share_brix.h"

#include <Zelq/Share/ShareBase.h>

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

#include <sim_session.h>
#include <sim_part.h>

using QML::ViewShareBrix;

namespace {

// A share that counts what the view asks of it and reports a fixed placement.
class FakeShare : public Zelq::Share::ShareBase
{
public:
    int activations = 0;
    // Each value is kept in order, so a test can tell one update from two equal ones.
    QList<double> widths;
    QList<double> heights;
    // The tests set these directly. The defaults place the frame unscaled at the origin, and the
    // content size is invalid until a test fills it in.
    qreal x = 0, y = 0, scale = 1;
    QSizeF content;

    void viewActivated() override { ++activations; }
    void setViewWidth(double w) override { widths << w; }
    void setViewHeight(double h) override { heights << h; }
    qreal horizontalOffset() const override { return x; }
    qreal verticalOffset() const override { return y; }
    qreal scaleFactor() const override { return scale; }
    QSizeF contentSize() const override { return content; }
};

QImage solid(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Runs the zero-delay calls that binding posts.
void runDeferred() { QCoreApplication::processEvents(); }

} // namespace

class TestViewShareBrix : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::SimClient> m_Sim;

private slots:
    // Kept for the whole run of the class, so the simulated client is there before a test signs
    // in.
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // A share received from a peer fills a view of its proportions once the view is bound.
    void receivedShareIsPainted()
    {
        TestSupport::SignedIn signedIn;
        auto* comms = signedIn.session()->commsSessionController();
        // Connected before the share comes in, so a session created during that very call is
        // counted too.
        QSignalSpy created(comms, &Zelq::Controllers::CommsSessionController::sessionCreated);
        TestSupport::simShares().incomingShare(QStringLiteral("alice@example.invalid"));
        QVERIFY(created.wait());
        Zelq::Share::ShareBase* share = comms->getSession(QStringLiteral("alice@example.invalid"))->getShare();
        QVERIFY(share);

        ViewShareBrix item;
        item.setSize(QSizeF(960, 540));
        item.setBackgroundColor(Qt::blue);
        QSignalSpy started(&item, &ViewShareBrix::shareStarted);
        // Records the same frame that the item receives, so the painted canvas can be compared
        // with it.
        QSignalSpy frames(share, &Zelq::Share::ShareBase::frameChanged);
        item.setShare(share);
        runDeferred();
        QCOMPARE(started.count(), 1);
        QCOMPARE(frames.count(), 1);
        const QImage frame = frames.first().first().value<QImage>();

        QImage canvas(960, 540, QImage::Format_RGB32);
        QPainter painter(&canvas);
        item.paint(&painter);
        painter.end();
        // Expects a frame twice as wide and high as the view: view pixel (480, 270) shows frame
        // pixel (960, 540). The middle and two points near opposite corners together show that the
        // frame fills the view.
        for (const QPoint& p : {QPoint(480, 270), QPoint(10, 10), QPoint(950, 530)})
            QCOMPARE(canvas.pixel(p), frame.pixel(p * 2));
    }

    void sameShareDoesNothing()
    {
        ViewShareBrix item;
        item.setSize(QSizeF(200, 100));
        FakeShare share;
        item.setShare(&share);
        // Comes before the deferred calls have run, so a second binding of the same share would
        // show up as a second activation or as a second entry in the sizes.
        item.setShare(&share);
        runDeferred();
        QCOMPARE(share.activations, 1);
        QCOMPARE(share.widths, QList<double>{200});
        QCOMPARE(share.heights, QList<double>{100});
        QSignalSpy started(&item, &ViewShareBrix::shareStarted);
        emit share.frameChanged(solid(QSize(4, 4), Qt::red));
        QCOMPARE(started.count(), 1);
    }

    // Only the share bound last reaches the item; the first frame starts the view once. The
    // share bound last gets the view's size once, also when it is bound before the first
    // binding's deferred calls ran; the first gets it only while it was still shown then.
    void secondShareReplacesFirst_data()
    {
        QTest::addColumn<bool>("deferredBetween");
        QTest::newRow("deferred calls run between") << true;
        QTest::newRow("both bound in one pass") << false;
    }
    void secondShareReplacesFirst()
    {
        QFETCH(bool, deferredBetween);
        ViewShareBrix item;
        item.setSize(QSizeF(320, 240));
        FakeShare a, b;
        QSignalSpy started(&item, &ViewShareBrix::shareStarted);
        item.setShare(&a);
        if (deferredBetween)
            runDeferred();
        // The first share is still bound here in both rows, so its frame starts the view even when
        // the deferred calls have not run yet.
        emit a.frameChanged(solid(QSize(4, 4), Qt::red));
        QCOMPARE(started.count(), 1);

        item.setShare(&b);
        runDeferred();
        QCOMPARE(item.share(), &b);
        QCOMPARE(a.activations, 1);
        // When both are bound in one pass, the first share is already replaced as its size call
        // comes due and gets no size. Its one activation shows that this step does not wait for
        // the deferred calls.
        QCOMPARE(a.widths, deferredBetween ? QList<double>{320} : QList<double>{});
        QCOMPARE(a.heights, deferredBetween ? QList<double>{240} : QList<double>{});
        QCOMPARE(b.activations, 1);
        QCOMPARE(b.widths, QList<double>{320});
        QCOMPARE(b.heights, QList<double>{240});
        emit b.frameChanged(solid(QSize(4, 4), Qt::green));
        QCOMPARE(started.count(), 1);

        // A hears nothing more of the view, and its frames are not shown.
        const QList<double> aWidths = a.widths;
        item.setSize(QSizeF(100, 50));
        QCOMPARE(a.widths, aWidths);
        // No events are processed after the resize, so a new size has to reach a bound share at
        // once.
        QCOMPARE(b.widths, (QList<double>{320, 100}));
        QCOMPARE(b.heights, (QList<double>{240, 50}));
        emit a.frameChanged(solid(QSize(4, 4), Qt::blue));
        // 4 x 4 at scale 25 gives 100 x 100, which covers the whole view of 100 x 50. The centre
        // then shows which frame the item holds; the blue one was sent last and would show if the
        // first share were still connected.
        b.content = QSizeF(4, 4);
        b.scale = 25;
        QImage canvas(100, 50, QImage::Format_RGB32);
        QPainter painter(&canvas);
        item.paint(&painter);
        QCOMPARE(canvas.pixel(50, 25), QColor(Qt::green).rgb());
    }

    // A share that goes away unbinds the item, also before the deferred calls ran.
    void destroyedShareUnbinds_data()
    {
        QTest::addColumn<bool>("beforeDeferred");
        QTest::newRow("after the deferred calls") << false;
        QTest::newRow("before the deferred calls") << true;
    }

    void destroyedShareUnbinds()
    {
        QFETCH(bool, beforeDeferred);
        ViewShareBrix item;
        auto share = std::make_unique<FakeShare>();
        item.setShare(share.get());
        if (!beforeDeferred)
            runDeferred();
        share.reset();
        // In the second row the size call is still pending when its share is deleted, so running
        // it now must not touch the share.
        runDeferred();
        QCOMPARE(item.share(), nullptr);
        item.setSize(QSizeF(50, 50));
        QImage canvas(50, 50, QImage::Format_RGB32);
        QPainter painter(&canvas);
        item.setBackgroundColor(Qt::blue);
        item.paint(&painter);
        // With no share left only the background is painted.
        QCOMPARE(canvas.pixel(25, 25), QColor(Qt::blue).rgb());
    }

    // setShare() accepts any QObject, and one that is not a share counts as none. The size call
    // posted for the first share comes due after it was unbound, so it must send nothing.
    void otherObjectUnbinds()
    {
        ViewShareBrix item;
        FakeShare share;
        item.setShare(&share);
        QObject other;
        item.setShare(&other);
        QCOMPARE(item.share(), nullptr);
        runDeferred();
        QVERIFY(share.widths.isEmpty());
        QVERIFY(share.heights.isEmpty());
    }

    // A new item has the ratio 1, so 300 x 300 changes nothing and emits nothing. 100 / 0 is
    // infinity, which equals itself, so the second call is silent. 0 / 0 is NaN, which differs
    // even from itself, so each of the three calls emits.
    void aspectRatio_data()
    {
        QTest::addColumn<QList<QSize>>("calls");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("emissions");
        QTest::newRow("two to one") << QList<QSize>{{800, 400}} << 2.0 << 1;
        QTest::newRow("same ratio again") << QList<QSize>{{800, 400}, {400, 200}} << 2.0 << 1;
        QTest::newRow("unchanged from start") << QList<QSize>{{300, 300}} << 1.0 << 0;
        QTest::newRow("no height") << QList<QSize>{{100, 0}, {100, 0}} << std::numeric_limits<double>::infinity() << 1;
        QTest::newRow("nothing") << QList<QSize>{{0, 0}, {0, 0}, {0, 0}} << std::numeric_limits<double>::quiet_NaN() << 3;
    }

    void aspectRatio()
    {
        QFETCH(QList<QSize>, calls);
        QFETCH(double, ratio);
        QFETCH(int, emissions);
        ViewShareBrix item;
        QSignalSpy changed(&item, &ViewShareBrix::aspectRatioChanged);
        for (const QSize& s : calls)
            item.resizeViewShare(s.width(), s.height());
        QCOMPARE(changed.count(), emissions);
        // NaN is not equal to itself and needs a check of its own.
        if (std::isnan(ratio))
            QVERIFY(std::isnan(item.aspectRatio()));
        else
            QCOMPARE(item.aspectRatio(), ratio);
    }

    // The frame is drawn at the share's offsets (truncated) and scaled size (rounded).
    void paintTarget_data()
    {
        // Offsets are cut towards zero: -10.7 becomes -10, and 3.9 becomes 3. Sizes are rounded:
        // 301 x 0.3333 = 100.3 gives 100, and 151 x 0.3333 = 50.3 gives 50.
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<QRect>("target");
        QTest::newRow("negative x") << QPointF(-10.7, 3.9) << 0.5 << QSizeF(1920, 1080) << QRect(-10, 3, 960, 540);
        QTest::newRow("unscaled") << QPointF(20, 10) << 1.0 << QSizeF(300, 200) << QRect(20, 10, 300, 200);
        QTest::newRow("rounded size") << QPointF(0.9, 0) << 0.3333 << QSizeF(301, 151) << QRect(0, 0, 100, 50);
    }

    void paintTarget()
    {
        QFETCH(QPointF, offset);
        QFETCH(qreal, scale);
        QFETCH(QSizeF, content);
        QFETCH(QRect, target);
        ViewShareBrix item;
        item.setSize(QSizeF(1000, 600));
        item.setBackgroundColor(Qt::blue);
        FakeShare share;
        share.x = offset.x();
        share.y = offset.y();
        share.scale = scale;
        share.content = content;
        item.setShare(&share);
        // The frame is handed in directly; the share is bound for its offsets, scale and content
        // size.
        item.shareImageReady(solid(content.toSize(), Qt::red));

        QImage canvas(1000, 600, QImage::Format_RGB32);
        // Black is neither the frame's nor the background's colour, so a pixel the item leaves
        // unpainted cannot pass a check.
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        item.paint(&painter);
        painter.end();
        // Keeps the probes on the canvas. In the first row the target starts at x -10 and is 960
        // wide, so the visible part runs from 0 to 949 and the pixel at 950 must be blue.
        const QRect inside = target.intersected(canvas.rect());
        const QRgb red = QColor(Qt::red).rgb();
        const QRgb blue = QColor(Qt::blue).rgb();
        QCOMPARE(canvas.pixel(inside.topLeft()), red);
        QCOMPARE(canvas.pixel(inside.bottomRight()), red);
        QCOMPARE(canvas.pixel(inside.right() + 1, inside.center().y()), blue);
        QCOMPARE(canvas.pixel(inside.center().x(), inside.bottom() + 1), blue);
        // A frame that starts at row 0 has no pixel above it to look at.
        if (inside.top() > 0)
            QCOMPARE(canvas.pixel(inside.center().x(), inside.top() - 1), blue);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Sends the standard paths to separate test folders, so a run leaves the user's own files
    // alone. It has to come before the first path is looked up.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestViewShareBrix test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_view_share_brix.moc"
