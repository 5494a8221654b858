// The creation forms as the conversation window shows them.
#include "Models/creation_ui_modes.h"
#include "Utils/creation_ui_data.h"

#include <communications_window_fixture.h>
#include <conversation_fixture.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <session_image_providers.h>

#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <memory>

using Modes = Models::CreationUiModes;
using Utils::CreationUiData;

namespace {
// The form the window shows, once its loaders are done; null before.
QQuickItem* shownForm(TestSupport::CommunicationsWindowUnderTest& window, const QString& formName)
{
    auto* root = qobject_cast<QQuickItem*>(window->rootObject());
    auto* host = root ? root->findChild<QQuickItem*>(QStringLiteral("creationUi")) : nullptr;
    // The window marks its content once the asynchronous loader is done with it.
    if (!host || !host->property("usedInCommsWindow").toBool())
        return nullptr;
    return host->findChild<QQuickItem*>(formName);
}
} // namespace

class TestCreationForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    void formsLoadAndReportEnteredData_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<bool>("takesText");
        QTest::newRow("message") << int(Modes::NewMessage) << "createChatUi" << true;
        QTest::newRow("space") << int(Modes::NewPluvoSpace) << "createSpaceUi" << true;
        QTest::newRow("contact") << int(Modes::NewContact) << "contactCard" << false;
        QTest::newRow("group") << int(Modes::NewContactGroup) << "createGroupUi" << true;
        QTest::newRow("room invitation") << int(Modes::NewMyRoomInvitation) << "createMyRoomInvitationUi" << true;
    }
    void formsLoadAndReportEnteredData()
    {
        QFETCH(int, mode);
        QFETCH(QString, formName);
        QFETCH(bool, takesText);
        TestSupport::ConversationFixture f;
        // The New Contact form shows the default avatar.
        TestSupport::SessionImageProviders avatars(f.factory());
        QPointer<CreationUiData> tab = new CreationUiData(f.factory(), f.session(), mode);
        TestSupport::QtWarningCollector warnings;
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, tab);

        TestSupport::LogCapture log;
        QVERIFY2(window->Activate(), qPrintable(log.texts(4).join(QLatin1Char('\n'))));
        QQuickItem* form = nullptr;
        QTRY_VERIFY2((form = shownForm(window, formName)), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
        QVERIFY(!tab->hasInputData());

        if (takesText) {
            auto* search = form->findChild<QQuickItem*>(QStringLiteral("searchField"));
            QVERIFY(search);
            search->setProperty("text", QStringLiteral("ad"));
            QVERIFY(tab->hasInputData());
            search->setProperty("text", QString());
            QVERIFY(!tab->hasInputData());
        }
        QCOMPARE(warnings.lines(), QStringList());
        delete tab.data();
    }

    void singleClickModeClosesTheTabWhenItIsLeft()
    {
        TestSupport::ConversationFixture f;
        QPointer<CreationUiData> tab = new CreationUiData(f.factory(), f.session(), Modes::NewMessage);
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, tab);
        QVERIFY(window->Activate());
        QTRY_VERIFY(shownForm(window, QStringLiteral("createChatUi")));
        tab->setHasInputData(true);
        tab->setIsActiveTab(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(tab);

        tab->setSingleClickMode(true);
        tab->setIsActiveTab(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!tab);
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestCreationForms)

#include "tst_creation_forms.moc"
