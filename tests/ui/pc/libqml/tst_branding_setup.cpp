/*
 * Builds the complete application object against the simulated service and checks the connections
 * that on-the-fly branding needs: style, shared QML engine, image provider, parser and, in service
 * mode, the colour cache. The service state and the cached colour file have to be in place before
 * the application is constructed, because that is when the wiring happens. Afterwards the test
 * emits signals by hand and follows them to their receivers.
 */
#include "style_test_support.h"

#include "Providers/branded_image_provider.h"
#include "Utils/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"
#include "zulk_application.h"

#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/OnTheFlyBrandingCacheHelper.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <app_arguments.h>

#include <test_main.h>
#include <test_sandbox.h>

using Zelq::Utils::OnTheFlyBrandingCacheHelper;
using Zelq::Utils::OnTheFlyBrandingParser;

using TestSupport::Sandbox;

// What the application object sets up for on-the-fly branding while it is constructed.
class TestBrandingSetup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each row, so the variant chosen by one row does not leak into the next.
        // Branding is switched on after the reset, which would otherwise come last and decide.
        Zelq::Simulation::Service::instance()->reset();
        Zelq::Simulation::Service::instance()->setOnTheFlyBrandingEnabled(true);
    }

    void wiring_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("desktop") << "desktop";
        QTest::newRow("desktop service") << "ucaas";
    }
    void wiring()
    {
        QFETCH(QString, variant);
        const bool serviceMode = variant == "ucaas";
        Sandbox sandbox;
        Zelq::Simulation::Service::instance()->setVariant(variant);
        // Colours cached by an earlier run.
        QVERIFY(writeAll(OnTheFlyBrandingCacheHelper::onTheFlyBrandingColorsCSVFilePath().toLocalFile(),
                         "ChatBackground,#00ff00\r\n"));

        ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());

        QML::Style* style = QML::Style::instance();
        QVERIFY(style);
        QCOMPARE(style->parent(), &app);
        QVERIFY(style->isBrandedImage("windows/Toolbar/alert_on.png"));
        // The cached green is picked up in service mode only; the plain desktop variant ignores
        // the file and keeps its default.
        QCOMPARE(style->getColor("ChatBackground").name(),
                 serviceMode ? QString("#00ff00") : QString("#726b87"));

        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QVERIFY(engine);
        auto* provider = Providers::BrandedImageProvider::instance();
        QCOMPARE(engine->imageProvider("branded_imgs"), provider);

        // With the engine in place every colour change reaches the provider's prefix.
        const QString prefix = provider->pathPrefix();
        style->setDarkMode(true);
        QVERIFY(provider->pathPrefix() != prefix);

        auto* parser = app.findChild<OnTheFlyBrandingParser*>();
        QVERIFY(parser);
        emit parser->colorsParsed({{"PrimaryButton", "#ff0000"}});
        QCOMPARE(style->getColor("PrimaryButton").name(), QString("#ff0000"));
        // Only the desktop service mode caches what the service sent.
        QCOMPARE(readAll(OnTheFlyBrandingCacheHelper::onTheFlyBrandingColorsCSVFilePath().toLocalFile()),
                 serviceMode ? QByteArray("PrimaryButton,#ff0000\r\n") : QByteArray("ChatBackground,#00ff00\r\n"));

        // The helper exists in service mode only. Its two signals must be passed on, one to the
        // style and one to the parser, each exactly once.
        auto* cache = app.findChild<OnTheFlyBrandingCacheHelper*>();
        QCOMPARE(cache != nullptr, serviceMode);
        if (cache) {
            QSignalSpy logo(style, &QML::Style::logoSourceChanged);
            QSignalSpy finished(parser, &OnTheFlyBrandingParser::imageDownloadingFinished);
            emit cache->cachedImageChanged();
            emit cache->imageDownloadingFinished();
            QCOMPARE(logo.count(), 1);
            QCOMPARE(finished.count(), 1);
        }
    }
};

int main(int argc, char** argv)
{
    // No application object is created here, since each row constructs its own ZULKApplication and
    // Qt allows one at a time.
    TestSupport::OffscreenRun run;
    TestBrandingSetup tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_branding_setup.moc"
