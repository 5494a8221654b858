// The conversation's stage on its real window: the peer's video and the own picture, a peer's
// screen, the warning strip, full screen, and sharing chosen from the header's share button.
#include <web_engine_test_main.h>
#include "Utils/comms_ui_defs.h"
#include "Utils/communication_session_ui_data.h"
#include "libqml/components/share_selector.h"

#include <brix_test_image.h>
#include <communications_window_fixture.h>
#include <contrast_probe.h>
#include <conversation_fixture.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <quick_scene.h>
#include <session_image_providers.h>
#include <sim_requests.h>
#include <user_setting_guard.h>
#include <visual_items.h>

#include <BrixClient/ScrapingObjectManager.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QtWebEngine/qtwebengineglobal.h>

#include <memory>
#include <sim_part.h>

using Utils::CommsUIDefs;
using Zelq::MediaEngine::CallBasePtr;

namespace {
const QString kPeer = QStringLiteral("ada@example.test");
constexpr int kSelfViewSetting = 85;
constexpr qreal kPipMargin = 12;
// The peer's test video is 640 x 360.
constexpr qreal kVideoRatio = 640.0 / 360.0;
// The simulated peer's screen: a light window in the middle of the desktop.
const QColor kSharedWindow(0xf4, 0xf4, 0xf4);
} // namespace

// A conversation made by the simulated service (with the options given), shown in its own
// window at a known size.
class StageWindow
{
public:
    explicit StageWindow(const QVariantMap& opts, const QMap<int, QVariant>& configuration = {})
        : f(configuration, QString(), {QStringLiteral("media")}), m_Previews(f.factory())
    {
        uiData = f.simulated(kPeer, opts);
        if (!uiData)
            return;
        window = std::make_unique<TestSupport::CommunicationsWindowUnderTest>(f, uiData);
        if (!(*window)->Activate())
            return;
        (*window)->setGeometry(40, 40, 900, 700);
        (*window)->show();
        // The view is made asynchronously; its bindings hold once it is marked as loaded.
        // A loaded machine under the sanitizers may take a while over either.
        ready = QTest::qWaitForWindowExposed(win(), 30000) && QTest::qWaitFor([this] {
                    QQuickItem* view = item(QStringLiteral("communicationUi"));
                    return view && view->property("usedInCommsWindow").toBool();
                }, 30000);
    }
    ~StageWindow()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QQuickWindow* win() const { return window ? window->window.data() : nullptr; }
    QQuickItem* item(const QString& name) const
    {
        return win() ? TestSupport::findVisualItem(win()->contentItem(), name) : nullptr;
    }
    Zelq::Controllers::CommunicationSession* session() const { return f.simulatedSession(); }
    QRectF sceneRect(QQuickItem* it) const { return it->mapRectToScene(QRectF(0, 0, it->width(), it->height())); }

    // The call connects and both sides send video.
    void startVideo()
    {
        TestSupport::simCalls().setCallState(kPeer, CallBasePtr::Connected);
        TestSupport::simCalls().startRemoteVideo(session()->getCall()->serverId());
    }

    TestSupport::ConversationFixture f;
    Utils::CommunicationSessionUiData* uiData = nullptr;
    std::unique_ptr<TestSupport::CommunicationsWindowUnderTest> window;
    bool ready = false;

private:
    TestSupport::SessionImageProviders m_Previews;
};

class TestConversationStage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // The peer's video fills the stage at its own proportions; the own picture sits in the
    // bottom right corner, where the stored place (none yet) puts it.
    void remoteVideoAtItsProportionsWithSelfViewBottomRight()
    {
        TestSupport::QtWarningCollector warnings;
        StageWindow w({{QStringLiteral("call"), int(CallBasePtr::Video)}});
        QVERIFY(w.ready);
        TestSupport::UserSettingGuard place(w.f.session(), kSelfViewSetting);
        place.clear();
        QQuickItem* stage = nullptr;
        QTRY_VERIFY((stage = w.item(QStringLiteral("conversationStage"))));

        w.startVideo();

        QTRY_VERIFY(stage->isVisible());
        QQuickItem* box = nullptr;
        QTRY_VERIFY((box = w.item(QStringLiteral("remoteVideoBox"))));
        QTRY_VERIFY(box->isVisible() && box->height() > 0);
        QTRY_VERIFY(qAbs(box->width() / box->height() - kVideoRatio) < 0.01);
        // It takes the whole width or the whole height of the stage, centred.
        QVERIFY(qFuzzyCompare(box->width(), stage->width()) || qFuzzyCompare(box->height(), stage->height()));
        const QPointF offCentre = w.sceneRect(box).center() - w.sceneRect(stage).center();
        QVERIFY(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1);
        QTRY_COMPARE(w.uiData->property("commsUIState").toInt(), int(CommsUIDefs::CommsRemoteVideo));
        QVERIFY(!w.item(QStringLiteral("remoteVideoPlaceholder"))->isVisible());

        QQuickItem* self = w.item(QStringLiteral("selfView"));
        QTRY_VERIFY(self && self->isVisible());
        const QRectF selfRect = w.sceneRect(self);
        const QRectF stageRect = w.sceneRect(stage);
        QCOMPARE(selfRect.right(), stageRect.right() - kPipMargin);
        QCOMPARE(selfRect.bottom(), stageRect.bottom() - kPipMargin);

        // The own picture only while the conversation shows it.
        w.uiData->setShowOwnVideo(false);
        QTRY_VERIFY(!self->isVisible());
        QVERIFY(box->isVisible());
        QCOMPARE(warnings.lines(), QStringList());
    }

    // Dragging the own picture to the top left corner stores that place as user setting 85.
    void draggingSelfViewStoresItsPlace()
    {
        StageWindow w({{QStringLiteral("call"), int(CallBasePtr::Video)}});
        QVERIFY(w.ready);
        TestSupport::UserSettingGuard place(w.f.session(), kSelfViewSetting);
        place.clear();
        w.startVideo();
        QQuickItem* self = nullptr;
        QTRY_VERIFY((self = w.item(QStringLiteral("selfView"))) && self->isVisible());
        QQuickItem* stage = w.item(QStringLiteral("conversationStage"));
        QVERIFY(TestSupport::settledInPlace(self));

        const QPoint start = TestSupport::centreOf(self);
        const QPoint stageTopLeft = w.sceneRect(stage).topLeft().toPoint();
        QTest::mousePress(w.win(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(w.win(), start + (stageTopLeft - start) * step / 10);
        QTest::mouseRelease(w.win(), Qt::LeftButton, {}, stageTopLeft);

        QTRY_COMPARE(place.value().toString(), QStringLiteral("0,0"));
        QCOMPARE(w.uiData->getSelfviewPipLocation(), QPointF(0, 0));
        QTRY_COMPARE(w.sceneRect(self).topLeft(), w.sceneRect(stage).topLeft() + QPointF(kPipMargin, kPipMargin));
    }

    // A peer shows their screen: the stage draws it, and the conversation hears that a share
    // is showing.
    void peerShareShowsItsScreen()
    {
        TestSupport::QtWarningCollector warnings;
        StageWindow w({{QStringLiteral("chat"), true}});
        QVERIFY(w.ready);
        QSignalSpy showing(w.uiData, &Utils::CommunicationSessionUiData::shareStateChanged);

        TestSupport::simShares().incomingShare(kPeer);

        QQuickItem* view = nullptr;
        QTRY_VERIFY((view = w.item(QStringLiteral("viewShareBrix"))) && view->isVisible());
        QTRY_COMPARE(showing.count(), 1);
        QCOMPARE(showing.first().first().toBool(), true);
        QCOMPARE(w.uiData->property("commsUIState").toInt(), int(CommsUIDefs::CommsShare));
        QVERIFY(w.item(QStringLiteral("conversationStage"))->isVisible());
        // The frame fits the view and is centred: its middle is the light window.
        const QPoint middle = TestSupport::centreOf(view);
        QTRY_COMPARE(QColor(TestSupport::QuickScene::grab(w.win()->contentItem()).pixel(middle)), kSharedWindow);
        QCOMPARE(warnings.lines(), QStringList());
    }

    // Share and conference errors show in the strip, readable, while the conversation has its
    // share; the share's error goes with the share.
    void errorsShowInTheStrip_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 2 << 0 << "Error starting share. (2)";
        QTest::newRow("taken over") << 409 << 1
                                    << "You are already in the share. Please log out from your other clients. (409)";
        QTest::newRow("initiate") << 7 << 2 << "Error initiating share. (7)";
    }
    void errorsShowInTheStrip()
    {
        QFETCH(int, code);
        QFETCH(int, kind);
        QFETCH(QString, text);
        StageWindow w({{QStringLiteral("chat"), true}, {QStringLiteral("brixShare"), true}});
        QVERIFY(w.ready);
        QQuickItem* strip = nullptr;
        QTRY_VERIFY((strip = w.item(QStringLiteral("conversationWarningStrip"))));
        QVERIFY(!strip->isVisible());
        TestSupport::simConversations().startBrixShare(kPeer, false);

        TestSupport::simConversations().failShare(kPeer, code, kind);

        QQuickItem* shareText = w.item(QStringLiteral("shareErrorText"));
        QTRY_VERIFY(strip->isVisible() && shareText->isVisible());
        QCOMPARE(shareText->property("text").toString(), text);
        // Measured on what the window draws once the text is there.
        double ratio = 1;
        QTRY_VERIFY2((ratio = TestSupport::ContrastProbe::measure(TestSupport::QuickScene::grab(w.win()->contentItem()),
                                                                   w.sceneRect(shareText).toRect()).ratio) >= 4.5,
                     qPrintable(QString::number(ratio)));

        QVERIFY(!w.item(QStringLiteral("conferenceErrorText"))->isVisible());

    }

    // A refused command of the user's own room's conference shows in the strip too.
    void conferenceErrorShowsInTheStrip()
    {
        StageWindow w({{QStringLiteral("kind"), QStringLiteral("myRoom")}, {QStringLiteral("owner"), true},
                       {QStringLiteral("chat"), true}});
        QVERIFY(w.ready);
        QQuickItem* strip = nullptr;
        QTRY_VERIFY((strip = w.item(QStringLiteral("conversationWarningStrip"))));
        QVERIFY(!strip->isVisible());

        TestSupport::simService()->reportConferenceError(kPeer, 1);

        QQuickItem* text = w.item(QStringLiteral("conferenceErrorText"));
        QTRY_VERIFY(strip->isVisible() && text->isVisible());
        QCOMPARE(text->property("text").toString(), QStringLiteral("Lock conference failed"));
    }

    // Full screen gives the window to the stage and hides the portal; the call's controls stay
    // and still act on the call.
    void fullScreenHidesPortalAndKeepsControls()
    {
        StageWindow w({{QStringLiteral("call"), int(CallBasePtr::Video)}, {QStringLiteral("chat"), true},
                       {QStringLiteral("contact"), kPeer}},
                      {{472, true}, {474, QStringLiteral("http://127.0.0.1:9/portal")}});
        QVERIFY(w.ready);
        w.startVideo();
        QQuickItem* stage = nullptr;
        QTRY_VERIFY((stage = w.item(QStringLiteral("conversationStage"))) && stage->isVisible());
        w.uiData->setVestoVisible(true, false);
        QQuickItem* portal = w.item(QStringLiteral("vestoPane"));
        QVERIFY(portal);
        QTRY_VERIFY(portal->isVisible());
        QQuickItem* view = w.item(QStringLiteral("communicationUi"));
        QVERIFY(w.sceneRect(stage).right() <= w.sceneRect(portal).left());

        (*w.window)->setFullscreen(true);

        QTRY_VERIFY((*w.window)->isFullscreen());
        QTRY_VERIFY(!portal->isVisible());
        QTRY_COMPARE(w.sceneRect(stage), w.sceneRect(view));
        QQuickItem* controls = nullptr;
        QTRY_VERIFY((controls = w.item(QStringLiteral("stageCallControls"))) && controls->isVisible());
        QQuickItem* end = TestSupport::findVisualItem(controls, QStringLiteral("callControlEnd"));
        QVERIFY(end);
        const int ends = TestSupport::requestsNamed(QStringLiteral("call.end")).size();
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(end)));
        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("call.end")).size(), ends + 1);
        // The call is over: the conversation's chat comes back.
        QTRY_VERIFY(!stage->isVisible());
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.end")).size(), ends + 1);

        (*w.window)->setFullscreen(false);
        QTRY_VERIFY(!(*w.window)->isFullscreen());
        QTRY_VERIFY(portal->isVisible());
    }

    // The header's share button opens the choice of what to share, with a picture on every
    // tile; choosing the application and Share starts the share of it. Pressed again while
    // open, the button closes the choice.
    void shareButtonStartsTheChosenApplication()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::BrixTestImage picture(QSize(320, 200));
        StageWindow w({{QStringLiteral("chat"), true}, {QStringLiteral("brixShare"), true}, {QStringLiteral("contact"), kPeer}});
        QVERIFY(w.ready);
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = w.item(QStringLiteral("conversationShareButton"))) && button->isVisible());

        QVERIFY(TestSupport::clickItem(button));
        QTRY_VERIFY(w.uiData->getShareSelector());
        QVERIFY(w.uiData->isShareDialogVisible());
        // Pressed again: the choice goes.
        QVERIFY(TestSupport::clickItem(button));
        QTRY_VERIFY(!w.uiData->isShareDialogVisible());
        QTRY_VERIFY(!w.uiData->getShareSelector());

        QVERIFY(TestSupport::clickItem(button));
        QPointer<QML::ShareSelector> selector;
        QTRY_VERIFY((selector = w.uiData->getShareSelector()) && selector->isExposed());
        QQuickItem* root = selector->rootObject();
        QVERIFY(root);
        QTRY_COMPARE(TestSupport::itemsNamed(root, QStringLiteral("shareSelectorDisplayTile")).size(),
                     QGuiApplication::screens().size());
        QList<QQuickItem*> applications;
        QTRY_COMPARE((applications = TestSupport::itemsNamed(root, QStringLiteral("shareSelectorApplicationTile"))).size(), 1);
        QCOMPARE(applications.first()->property("label").toString(), QGuiApplication::applicationDisplayName());
        for (QQuickItem* picture : TestSupport::itemsNamed(root, QStringLiteral("shareSelectorPicture")))
            QTRY_VERIFY(picture->property("imageLoaded").toBool());

        const int started = TestSupport::requestsNamed(QStringLiteral("share.start")).size();
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(applications.first())));
        QTRY_VERIFY(applications.first()->property("selected").toBool());
        QQuickItem* start = TestSupport::findVisualItem(root, QStringLiteral("shareSelectorStart"));
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(start)));

        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("share.start")).size(), started + 1);
        const QVariantMap asked = TestSupport::requestsNamed(QStringLiteral("share.start")).last();
        QCOMPARE(asked.value(QStringLiteral("application")).toLongLong(), QCoreApplication::applicationPid());
        QTRY_VERIFY(!selector);
        QTRY_VERIFY(!w.uiData->isShareDialogVisible());
        // The share runs until its panel goes.
        QTRY_VERIFY(w.uiData->getShareControlPanel());
        TestSupport::simService()->stopOwnShare(kPeer);
        QTRY_VERIFY(!w.uiData->getShareControlPanel());
        QCOMPARE(warnings.lines(), QStringList());
    }

    // During a call the call controls' Share Screen opens the choice of what to share, and
    // closes it while it is open, as the header's share button does.
    void callControlsShareOpensTheChoice()
    {
        TestSupport::QtWarningCollector warnings;
        StageWindow w({{QStringLiteral("call"), int(CallBasePtr::Audio)}, {QStringLiteral("chat"), true},
                       {QStringLiteral("brixShare"), true}, {QStringLiteral("contact"), kPeer}});
        QVERIFY(w.ready);
        TestSupport::simCalls().setCallState(kPeer, CallBasePtr::Connected);
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = w.item(QStringLiteral("callControlShare"))) && button->isVisible());
        QCOMPARE(button->property("text").toString(), QStringLiteral("Share Screen"));
        QVERIFY(!w.uiData->getShareSelector());

        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QTRY_VERIFY(w.uiData->getShareSelector());
        QVERIFY(w.uiData->isShareDialogVisible());
        QVERIFY(TestSupport::clickItem(button));
        QTRY_VERIFY(!w.uiData->isShareDialogVisible());
        QTRY_VERIFY(!w.uiData->getShareSelector());
        QCOMPARE(warnings.lines(), QStringList());
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

KC_WEB_ENGINE_TEST_MAIN(TestConversationStage)

#include "tst_conversation_stage.moc"
