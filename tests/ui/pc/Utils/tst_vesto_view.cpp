#include <web_engine_test_main.h>
#include "Utils/communication_session_ui_data.h"
#include "libqml/utils/style.h"
#include "libqml/items/tool_tip_view.h"
#include "register_types.h"

#include <conversation_fixture.h>
#include <local_page_server.h>
#include <qt_warnings.h>
#include <quick_scene.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <visual_items.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
#include <QtWebEngine/qtwebengineglobal.h>

#include <memory>

using Session = Zelq::Controllers::CommunicationSession;

namespace {
// Appends what reaches the page: the sender's origin and the document's type.
const QByteArray kPage = "<html><head><title>ready</title><script>"
                         "window.addEventListener('message', function(e) {"
                         "  document.title += '|' + e.origin + '|' + e.data.type; });"
                         "</script></head><body>portal</body></html>";
const QString kParty = QStringLiteral("bob@example.invalid");
} // namespace

class TestVestoView : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(KC_SEED)); }
    void cleanupTestCase()
    {
        // The tooltip window the view's tooltips made lives on an engine of its own here (there
        // is no shared one); it goes before the end, as at the program's shut-down.
        QML::ToolTipView::Destroy();
        m_Sim.reset();
    }

    // The conversation's document reaches the portal's page, and only a page of its origin.
    void postsToThePortalOriginOnly()
    {
        TestSupport::LocalPageServer portal(kPage);
        TestSupport::LocalPageServer elsewhere(kPage);
        QVERIFY(portal.isListening() && elsewhere.isListening());
        TestSupport::ConversationFixture fixture({{472, true}, {474, portal.url(QStringLiteral("/portal"))}});
        Session* conversation = fixture.conversation(kParty, Session::Chat);
        auto* party = new Zelq::Contacts::IContact(conversation);
        party->setProperty(Zelq::Contacts::Properties::Jid, kParty);
        conversation->setContact(party);
        Utils::CommunicationSessionUiData* uiData = fixture.uiData();
        QVERIFY(uiData->getVestoUrlLoader());

        TestSupport::QtWarningCollector warnings;
        TestSupport::QuickScene scene(QSize(400, 300), Qt::white);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/windows/MainWindow/Vesto/VestoView.qml")));
        std::unique_ptr<QObject> view(component.beginCreate(engine.rootContext()));
        QVERIFY2(view, qPrintable(component.errorString()));
        view->setProperty("uiData", QVariant::fromValue<QObject*>(uiData));
        view->setProperty("urlLoader", QVariant::fromValue<QObject*>(uiData->getVestoUrlLoader()));
        component.completeCreate();
        auto* item = qobject_cast<QQuickItem*>(view.get());
        item->setParentItem(scene.root());
        item->setSize(QSizeF(400, 300));

        QObject* webView = nullptr;
        QTRY_VERIFY((webView = view->findChild<QObject*>(QStringLiteral("webView"))));
        const QString origin = portal.url(QString());
        QTRY_COMPARE_WITH_TIMEOUT(webView->property("title").toString(), "ready|" + origin + "|chat", 30000);

        // A page of another origin in the same view gets nothing.
        webView->setProperty("url", QUrl(elsewhere.url()));
        QTRY_COMPARE_WITH_TIMEOUT(webView->property("title").toString(), QStringLiteral("ready"), 30000);
        QTRY_VERIFY(!webView->property("loading").toBool());
        uiData->initializeVestoJson(true);
        QVERIFY(QMetaObject::invokeMethod(webView, "runJavaScript",
                                          Q_ARG(QString, QStringLiteral("document.title += '|after';"))));
        QTRY_COMPARE_WITH_TIMEOUT(webView->property("title").toString(), QStringLiteral("ready|after"), 30000);
        // The page's console reports the refused delivery; anything else is a fault.
        QStringList unexpected;
        for (const QString& line : warnings.lines())
            if (!line.contains(QLatin1String("does not match the recipient window's origin")))
                unexpected << line;
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join('\n')));
    }

    // Beside a conversation the portal pane gives way while its window is full screen, and its
    // button in the header hides and shows it.
    void paneHidesInFullScreen()
    {
        TestSupport::LocalPageServer portal(kPage);
        QVERIFY(portal.isListening());
        TestSupport::ConversationFixture fixture({{472, true}, {474, portal.url(QStringLiteral("/portal"))}});
        Session* conversation = fixture.conversation(kParty, Session::Chat);
        auto* party = new Zelq::Contacts::IContact(conversation);
        party->setProperty(Zelq::Contacts::Properties::Jid, kParty);
        conversation->setContact(party);
        Utils::CommunicationSessionUiData* uiData = fixture.uiData();
        QVERIFY(uiData->getVestoUrlLoader());
        QTRY_VERIFY(uiData->isVestoEnabled());
        uiData->setVestoVisibleProperty(true);

        TestSupport::QuickScene scene(QSize(400, 300), Qt::white);
        // The view's header and call controls use the program's own QML types.
        QML::registerTypes();
        QQmlEngine engine;
        // The header's buttons come from the controls module.
        engine.addImportPath(QStringLiteral("qrc:/modules"));
        engine.rootContext()->setContextProperty(QStringLiteral("commsSessionUiData"), uiData);
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        engine.rootContext()->setContextProperty(QStringLiteral("languageChangeProperty"), QString());
        // The window the view lives in, as far as the view reads it.
        QQmlComponent windowStub(&engine);
        windowStub.setData("import QtQml 2.12\nQtObject { property QtObject textFieldActionsHandler: null }\n", QUrl());
        std::unique_ptr<QObject> rootWindow(windowStub.create());
        engine.rootContext()->setContextProperty(QStringLiteral("rootWindow"), rootWindow.get());
        TestSupport::QtWarningCollector warnings;
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/windows/CommunicationsWindow/CommunicationUi.qml")));
        std::unique_ptr<QObject> view(component.create(engine.rootContext()));
        QVERIFY2(view, qPrintable(component.errorString()));
        auto* item = qobject_cast<QQuickItem*>(view.get());
        item->setParentItem(scene.root());
        auto* pane = view->findChild<QQuickItem*>(QStringLiteral("vestoPane"));
        QVERIFY(pane);
        QTRY_VERIFY(pane->isVisible());

        scene.window()->showFullScreen();
        QTRY_VERIFY(!pane->isVisible());
        scene.window()->showNormal();
        QTRY_VERIFY(pane->isVisible());

        // The header's portal button hides the pane and brings it back.
        auto* button = view->findChild<QQuickItem*>(QStringLiteral("headerPortalButton"));
        QVERIFY(button);
        QTRY_COMPARE(button->property("label").toString(), QStringLiteral("Hide Portal"));
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QTRY_VERIFY(!uiData->isVestoVisible());
        QTRY_VERIFY(!pane->isVisible());
        QTRY_COMPARE(button->property("label").toString(), QStringLiteral("View Portal"));
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QTRY_VERIFY(uiData->isVestoVisible());
        QTRY_VERIFY(pane->isVisible());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

KC_WEB_ENGINE_TEST_MAIN(TestVestoView)

#include "tst_vesto_view.moc"
