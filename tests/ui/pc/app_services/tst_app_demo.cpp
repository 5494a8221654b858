// The shipped demo account on the running application: the session opens through the
// application's own path, so the main window, the communications window manager and the error
// banner are built and their guards watched.
#include "../Widgets/widget_test_app.h"
#include <app_test_support.h>

#include "Models/left_pane_buttons_model.h"
#include "Models/timeline_tabs_model.h"
#include "libqml/components/main_window.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModel>
#include <QTest>

#include <env_guard.h>
#include <log_capture.h>

#include <optional>

using Zelq::Simulation::Service;
namespace Key = Zelq::Configuration;

namespace {

const char kShippedSeed[] = KC_SOURCE_DIR "/platform/zelq/resources/simulation/seed.json";
constexpr int kMessageSearch = 227;

// The shipped demo account loaded while it lives; the tests' own account again after.
class ShippedAccount
{
public:
    ShippedAccount() : m_Seed(std::in_place, "ZELQ_SIM_SEED", QByteArray(kShippedSeed))
    {
        Service::instance()->reset();
    }
    ~ShippedAccount()
    {
        Service::instance()->closeSession();
        m_Seed.reset();
        Service::instance()->reset();
    }
    ShippedAccount(const ShippedAccount&) = delete;
    ShippedAccount& operator=(const ShippedAccount&) = delete;

private:
    std::optional<TestSupport::EnvGuard> m_Seed;
};

// The level-4 lines that report a failed guard or connection.
QStringList failedLines(const TestSupport::LogCapture& log)
{
    return log.texts(4).filter(QStringLiteral("failed"));
}

// The values a model's rows carry in that role.
QList<int> roleValues(const QAbstractItemModel* model, int role)
{
    QList<int> values;
    for (int row = 0; model && row < model->rowCount(); ++row)
        values << model->index(row, 0).data(role).toInt();
    return values;
}

} // namespace

class TestAppDemo : public QObject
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
        AppTest::closeAllBoxes();
        Service::instance()->closeSession();
        Service::instance()->reset();
        QCoreApplication::processEvents();
    }

    // Signed in on the demo account, the client offers chat, directory search and voicemail
    // where the main window has them, and logs no failed guard on the way in.
    void demoAccountOffersItsFeatures()
    {
        ShippedAccount account;
        TestSupport::LogCapture log;
        Service::instance()->openTestSession();
        Zelq::Sessions::SessionManagerBase* session = app->getCurrentSession();
        QVERIFY(session);
        const Zelq::Configuration::Config* config = session->config();
        QVERIFY(config);
        for (int key : {int(Key::KChatEnabled), kMessageSearch, int(Key::KEnterpriseDirectory), int(Key::KVisualVoiceMail),
                        int(Key::KCallHistoryMenu), int(Key::KTransferButton), int(Key::KConferenceButton),
                        int(Key::KCallParkButton), int(Key::KCallSettings), int(Key::KTeamTelephony)})
            QVERIFY2(config->value(key).toBool(), qPrintable(QString::number(key)));

        QML::MainWindow* window = app->mainWindow();
        QVERIFY(window);
        const QList<int> buttons = roleValues(window->getLeftpaneButtonsSorted(),
                                              Models::LeftPaneButtonsModel::ButtonTypeRole);
        QVERIFY(buttons.contains(Models::LeftPaneButtonsModel::ChatHistory));
        QVERIFY(buttons.contains(Models::LeftPaneButtonsModel::Directory));
        const QList<int> tabs = roleValues(window->getTimelinetabsSorted(), Models::TimeLineTabsModel::FilterTypeRole);
        QVERIFY(tabs.contains(Models::TimeLineTabsModel::VoiceMail));
        QVERIFY2(failedLines(log).isEmpty(), qPrintable(failedLines(log).join('\n')));
    }
};

int main(int argc, char** argv)
{
    return runWithInitializedApplication<TestAppDemo>(argc, argv, false);
}

#include "tst_app_demo.moc"
