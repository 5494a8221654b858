// The creation forms as the conversation window shows them.
#include "Models/creation_ui_modes.h"
#include "Utils/creation_ui_data.h"

#include <chat_input_view.h>
#include <communications_window_fixture.h>
#include <conversation_fixture.h>
#include <creation_fixture.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <session_image_providers.h>

#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/Models/Smileys.h>

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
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

    // The New Message input reads smiley pictures with the session's table: Enter starts the
    // chat with their emoji.
    void newMessageSendsSmileysWithTheSessionTable()
    {
        TestSupport::ConversationFixture f;
        Zelq::Controllers::XmppChatController* controller = f.session()->xmppChatController();
        QVERIFY(controller && controller->smileyModel());
        Zelq::Models::Smileys* table = controller->smileyModel();
        Zelq::Contacts::ContactPtr ada =
            TestSupport::addCreationContact(f.session(), QStringLiteral("ada@creation.test"), QStringLiteral("Ada"));
        QVERIFY(ada);
        QPointer<CreationUiData> tab = new CreationUiData(f.factory(), f.session(), Modes::NewMessage);
        TestSupport::QtWarningCollector warnings;
        TestSupport::ChatInputView view(f, nullptr, tab);
        QVERIFY(view.open());
        QCOMPARE(view.input()->property("smileys").value<QObject*>(), static_cast<QObject*>(table));

        tab->appendContacts({ada});
        QTRY_VERIFY(view.textArea()->isEnabled());
        const QModelIndex smiley = table->index(table->rowCount() - 1, 0);
        const QString file = smiley.data(Qt::DecorationRole).toMap().value(QStringLiteral("fileName")).toString();
        const QString emoji = smiley.data(Zelq::Models::Smileys::EmojiRole).toString();
        QVERIFY(!file.isEmpty() && !emoji.isEmpty());
        QVERIFY(QMetaObject::invokeMethod(view.input(), "insertAtCursor",
                                          Q_ARG(QVariant, table->getSmileyImgTag(file, 13, 13))));
        QVERIFY(view.refocus());
        QSignalSpy started(tab.data(), &CreationUiData::startChat);

        view.press(Qt::Key_Return);

        QTRY_COMPARE(started.count(), 1);
        QCOMPARE(started.first().at(0).toString(), emoji);
        QCOMPARE(warnings.lines(), QStringList());
        delete tab.data();
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestCreationForms)

#include "tst_creation_forms.moc"
