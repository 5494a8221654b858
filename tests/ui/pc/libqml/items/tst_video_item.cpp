/*
 * Checks that a video item owns its renderer, replaces it when another kind is asked for, and
 * repaints with frames that arrive on another thread. A test hands an image to the renderer from a
 * worker and then polls a grab of the item, because the repaint follows later. main() chooses the
 * platform and the scene graph from the environment before it creates the application object,
 * since Qt reads these settings as it starts.
 */
#include "libqml/items/video_item.h"

#include <Zelq/MediaEngine/IVideoRenderer.h>

#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <future_worker.h>
#include <quick_scene.h>

using QML::VideoItem;
using Zelq::MediaEngine::IVideoRenderer;

namespace {

// The format carries no transparency, so a grabbed pixel with alpha 0 cannot come from one of
// these frames.
QImage solid(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Looks the renderer up afresh on each call. A pointer kept across a change of usePluvoRenderer
// would dangle, because the item deletes the old renderer.
IVideoRenderer* rendererOf(const VideoItem& item)
{
    return qobject_cast<IVideoRenderer*>(item.renderer());
}

// Hands a frame to the renderer from a thread of its own, as the media engine does.
void presentFromWorker(IVideoRenderer* renderer, const QImage& frame)
{
    TestSupport::WorkerThread worker([renderer, frame] { renderer->presentFrame(frame); });
}

QRgb centre(const QImage& image) { return image.pixel(image.width() / 2, image.height() / 2); }

} // namespace

// Runs once with the software scene graph and once with OpenGL (KC_SCENE_GRAPH=opengl).
class TestVideoItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class. Without a display main() has chosen the
        // offscreen platform.
        if (qgetenv("KC_SCENE_GRAPH") == "opengl" && qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("OpenGL needs a display");
    }

    // A new item starts with the property at false, so writing false keeps the renderer and
    // writing true replaces it.
    void rendererFollowsKind_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("same kind") << false << false;
        QTest::newRow("other kind") << true << true;
    }

    void rendererFollowsKind()
    {
        QFETCH(bool, write);
        QFETCH(bool, replaced);
        VideoItem item;
        QPointer<IVideoRenderer> before = rendererOf(item);
        QVERIFY(before);
        QCOMPARE(before->parent(), &item);
        QSignalSpy changed(&item, &VideoItem::rendererChanged);
        item.setProperty("usePluvoRenderer", write);
        QCOMPARE(changed.count(), replaced ? 1 : 0);
        // The QPointer turns null only when the object is destroyed. No events run in between, so
        // the old renderer has to be deleted during the property write.
        QCOMPARE(before.isNull(), replaced);
        IVideoRenderer* now = rendererOf(item);
        QCOMPARE(now->usesPluvoRenderer(), write);
        if (replaced)
            QCOMPARE(changed.first().first().value<QObject*>(), now);
    }

    // The ratio is the renderer's, read on every access.
    void aspectRatioFollowsRenderer()
    {
        VideoItem item;
        QSignalSpy ratio(&item, &VideoItem::videoAspectRatioChanged);
        // Before the first frame the ratio reads 0.
        QCOMPARE(item.property("videoAspectRatio").toFloat(), 0.0f);
        presentFromWorker(rendererOf(item), solid(QSize(300, 200), Qt::red));
        // The frame comes from another thread, so the signal is awaited while events run. 300 /
        // 200 gives 1.5.
        QTRY_COMPARE(ratio.count(), 1);
        QCOMPARE(ratio.first().first().toFloat(), 1.5f);
        QCOMPARE(item.property("videoAspectRatio").toFloat(), rendererOf(item)->aspectRatio());
        QCOMPARE(item.property("videoAspectRatio").toFloat(), 1.5f);
    }

    // Each frame announced on the engine's thread reaches the screen; no frame draws nothing.
    void framesFromWorkerRepaint()
    {
        TestSupport::QuickScene scene(QSize(160, 120), Qt::blue);
        QVERIFY(scene.exposed());
        VideoItem item(scene.root());
        item.setSize(QSizeF(100, 80));
        IVideoRenderer* renderer = rendererOf(item);

        QImage shot = TestSupport::QuickScene::grab(&item);
        QVERIFY(!shot.isNull());
        // The grab takes the item alone, so without a frame its centre is transparent and not the
        // blue of the scene.
        QCOMPARE(qAlpha(centre(shot)), 0);

        for (const QColor& color : {QColor(Qt::red), QColor(Qt::green)}) {
            presentFromWorker(renderer, solid(QSize(32, 18), color));
            QTRY_COMPARE(centre(TestSupport::QuickScene::grab(&item)), color.rgb());
        }
        // Stretched over a new size at the next frame.
        item.setSize(QSizeF(150, 110));
        presentFromWorker(renderer, solid(QSize(32, 18), Qt::yellow));
        // (148, 108) lies outside the old size of 100 x 80 and just inside the new one, so it
        // turns yellow only if the frame is stretched to the new size.
        QTRY_COMPARE(TestSupport::QuickScene::grab(&item).pixel(148, 108), QColor(Qt::yellow).rgb());

        // A null image takes the last frame off the screen again.
        presentFromWorker(renderer, QImage());
        QTRY_COMPARE(qAlpha(centre(TestSupport::QuickScene::grab(&item))), 0);
    }

    // A renderer that already produces frames can be replaced while its thread runs.
    void replacedWhileFramesArrive()
    {
        TestSupport::QuickScene scene(QSize(80, 60), Qt::blue);
        QVERIFY(scene.exposed());
        VideoItem item(scene.root());
        item.setSize(QSizeF(80, 60));
        rendererOf(item)->startTestPattern();
        // Waits for a first frame so that the swap happens while the pattern is already running.
        QTRY_VERIFY(!rendererOf(item)->currentFrame().isNull());
        item.setProperty("usePluvoRenderer", true);
        // The new renderer starts empty; the last frame of the old one must not be carried over.
        QVERIFY(rendererOf(item)->currentFrame().isNull());
        QTRY_COMPARE(qAlpha(centre(TestSupport::QuickScene::grab(&item))), 0);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // An inherited backend setting would override the choice of OpenGL, so it is removed.
    if (qgetenv("KC_SCENE_GRAPH") == "opengl")
        qunsetenv("QT_QUICK_BACKEND");
    else
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    TestVideoItem test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_video_item.moc"
