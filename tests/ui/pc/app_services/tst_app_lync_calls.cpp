#include "zulk_application.h"
#include <test_main.h>
#include <message_boxes.h>

#include "libqml/components/main_window.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/Simulation/Service.h>

#include <QTest>

#include <log_capture.h>
#include <sim_part.h>

using Zelq::Simulation::Service;

// Calls the desktop-phone integration asks for, through the application's own wiring.
class TestAppLyncCalls : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    void initTestCase()
    {
        // Quitting would end every later event loop of the test.
        QObject::disconnect(app->getClient(), &Zelq::Client::quit, app, nullptr);
    }

    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        TestSupport::simSession().closeSession();
        Service::instance()->reset();
        QCoreApplication::processEvents();
    }

    void windowingModel_data()
    {
        QTest::addColumn<bool>("audioCalls");
        QTest::newRow("default call action enabled") << true;
        QTest::newRow("default call action disabled") << false;
    }

    // With the windowing model the request succeeds only while the default call action is
    // enabled; a refused one brings the minimised window forward.
    void windowingModel()
    {
        QFETCH(bool, audioCalls);
        Service* service = Service::instance();
        TestSupport::simSession().closeSession();
        TestSupport::simSession().setConfigValue(8, true);
        TestSupport::simSession().setConfigValue(125, audioCalls);
        TestSupport::simSession().enableFeature(QStringLiteral("lync"), true);
        service->openTestSession();
        TestSupport::simSession().setSfbWindowingModel(true);
        QML::MainWindow* window = app->mainWindow();
        QVERIFY(window);
        window->show();
        window->showMinimized();

        TestSupport::LogCapture log;
        QCOMPARE(service->requestLyncCall(QStringLiteral("hugo.harrowby@kestrov.invalid")), audioCalls);
        QCOMPARE(log.texts(3).contains(QStringLiteral("Default call action NOT enabled.")), !audioCalls);
        QCOMPARE(window->windowState() == Qt::WindowMinimized, audioCalls);
        QVERIFY(window->isVisible());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestAppLyncCalls, ZULKApplication, Initialized)

#include "tst_app_lync_calls.moc"
