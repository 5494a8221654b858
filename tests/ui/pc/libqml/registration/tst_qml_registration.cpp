/*
 * Checks which types QML::registerTypes makes known to QML documents, and how the shared engine
 * and the image providers of a session come and go. The name tables feed tests that build tiny
 * documents in an engine of their own, while the later tests create a SharedQmlEngineHelper under
 * a local owner object and work with the engine it publishes. Type registration and the shared
 * engine are process-wide: registration has to come before the first document, and two tests start
 * by requiring that no shared engine is left. Each test therefore keeps its owner on the stack, so
 * that the helper goes away with it.
 */
#include "Models/Chat/message_model.h"
#include "Models/left_pane_buttons_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/avatar_image_provider.h"
#include "Providers/factory.h"
#include "Providers/flipped_image_provider.h"
#include "Utils/Search/search_pages_model.h"
#include "Utils/image_provider_helper.h"
#include "Utils/shared_qml_engine_helper.h"
#include "libqml/items/tool_tip_view.h"
#include "libqml/utils/application_adapter.h"
#include "libqml/utils/logger.h"
#include "libqml/utils/maravel_defs.h"
#include "libqml/utils/qml_helper.h"
#include "register_types.h"

#include <Kwo/Core/Logging/Logger.h>
#include <configured_session.h>
#include <env_guard.h>
#include <log_capture.h>
#include <sandboxed_sim.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Models/ChatRoomsModel.h>
#include <Zelq/Models/Groups.h>
#include <Zelq/Models/WebButtonGroups.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QScopedPointer>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <sim_part.h>

namespace {

using TestSupport::LogCapture;

// A stand-in for providers installed by others ("branded_imgs", a foreign "flipped").
class ForeignProvider : public QQuickImageProvider
{
public:
    // The Image kind is enough, since the tests only compare the pointer the engine hands back and
    // request no picture from this provider.
    ForeignProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
};

// An empty type with a meta-object of its own, registered under two names only to read the running
// type id before and after a call.
class Probe : public QObject
{
    Q_OBJECT
};

// Every uncreatable type of the module, in registration order.
const char* const kUncreatable[] = {
    "QXmppLogger", "CommsNotification", "CommunicationsWindowMenuActions", "Call", "ChatModel",
    "ConfigXML", "QAbstractItemModel", "QMenu", "Communication", "FileTransfer", "Action", "Presence",
    "PresenceDuration", "IMPState", "GroupsModel", "ShareBase", "CommunicationSession",
    "LoginHandler", "ChatRoomsModel", "CommsSessionParticipant", "MessageModel", "CreationUiModes",
    "LeftPaneButtonsModel", "TimelineEntry", "TimelineEntryVoiceMail", "IdPListModel", "FieldData",
    "ConnectorData", "Contact", "ContactProperties", "SubSession", "WebGroupsModel", "WebButtonLink",
    "PresenceRulesHandler", "ScrapingObject", "WindowInformation", "ContactCardModes", "SettingsValueBool",
    "CommsUIDefs", "TabbedCommunicationsModel", "RoomApprovalState", "ChatType", "UrlLoader",
    "MenuBarHandler", "WindowContext", "MenuBarMenuId", "MenuBarActionId", "MenuBarTextId", "MenuItem", "MenuModel",
    "ItemType", "MenuActionId", "SearchManager", "SearchPagesModel", "SettingsPageType",
    "SettingsSectionType", "SettingsItemType", "SettingsItemTextId", "SettingsItem",
    "SettingsSection", "Ondrel", "OndrelSession", "KJSmartCard"};

// Each name must work as an element in a document that imports only QtQuick and the module,
// because creatableTypesLoad pastes it in unchanged as "Name {}".
const char* const kCreatable[] = {
    "ToolTip", "DragArea", "CenteredFlow", "CircularProgressBar", "QmlClipboardAdapter", "Video",
    "ViewShareBrix", "HoverForegroundChatMessageImage", "Location", "FullScreenVideo", "FutureImage",
    "PresenceWatcherContext", "TextSelectionFocusItem", "OutsideItemPressArea",
    "SpaceRemoverRegExpValidator", "TabRemoverRegExpValidator", "QmlWindow", "Smileys", "MenuShortcuts"};

// These names get only the id lookup in everyTypeIsKnown. The document in
// singletonsResolveOncePerEngine lists its singletons separately, so a new one has to be added
// there too before its class and sharing are checked.
const char* const kSingletons[] = {"AppInfo", "Logger", "QmlHelper", "UxConstants"};

} // namespace

// QTest runs the private slots in the order of their declaration and calls cleanup after each test
// function and each data row. A slot ending in _data supplies the rows for the test of the same
// name.
class TestQmlRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Switched before the registration, so that standard paths asked for from here on lead to
        // the test locations and not to the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        QML::registerTypes();
    }

    // A failed QVERIFY or QCOMPARE returns from the test at once, so the renderer setting is put
    // back here, where it also happens after a failure.
    void cleanup() { Zelq::Setting::Settings::setIs2dRendererEnabled(false); }
    // The process-wide tooltip view made by the created ToolTip item; the application
    // deletes it at shut-down, so the test does too.
    void cleanupTestCase() { QML::ToolTipView::Destroy(); }

    void secondRegistrationRegistersNothing()
    {
        // Type ids are handed out in sequence: nothing may come between two probes.
        const int before = qmlRegisterType<Probe>("RegistrationProbe", 1, 0, "ProbeA");
        // initTestCase has already registered the module, which makes this the repeated call.
        QML::registerTypes();
        const int after = qmlRegisterType<Probe>("RegistrationProbe", 1, 0, "ProbeB");
        // If the first probe got id 57, the second must get 58. One type registered again in
        // between would push it to 59.
        QCOMPARE(after, before + 1);
    }

    void everyTypeIsKnown()
    {
        // The unknown names are collected and reported together, so one run shows the whole list
        // instead of stopping at the first. qmlTypeId gives -1 for a name that the module does not
        // have in version 2.0.
        QStringList missing;
        for (const char* name : kCreatable)
            if (qmlTypeId("Quorvane", 2, 0, name) < 0)
                missing << QString::fromLatin1(name);
        for (const char* name : kUncreatable)
            if (qmlTypeId("Quorvane", 2, 0, name) < 0)
                missing << QString::fromLatin1(name);
        for (const char* name : kSingletons)
            if (qmlTypeId("Quorvane", 2, 0, name) < 0)
                missing << QString::fromLatin1(name);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    void uncreatableTypesGiveTheirReason_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : kUncreatable)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Being uncreatable is not enough: the document must fail for the registered reason. For the
    // row "Call" the error has to contain "Call cannot be created from QML".
    void uncreatableTypesGiveTheirReason()
    {
        QFETCH(QString, name);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import Quorvane 2.0\n%1 {}\n").arg(name).toUtf8(), QUrl());
        // No object is created here. The error already arises when the document is compiled, so
        // the component can be asked straight after setData.
        QVERIFY(component.isError());
        // A name that was never registered would make the component fail as well, but with another
        // message. Comparing the text tells the two cases apart.
        QVERIFY2(component.errorString().contains(name + QStringLiteral(" cannot be created from QML")),
                 qPrintable(component.errorString()));
    }

    void creatableTypesLoad_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : kCreatable)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // The element is assigned to a var property instead of being placed as a child, so the same
    // document serves visual items, plain objects, validators and windows.
    void creatableTypesLoad()
    {
        QFETCH(QString, name);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick 2.12\nimport Quorvane 2.0\n"
                                         "Item { property var probe: %1 {} }\n").arg(name).toUtf8(),
                          QUrl());
        // Declared after the engine and the component, so the created object is destroyed before
        // both of them.
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The outer Item could exist while its property holds no object, so the probe itself is
        // checked too.
        QVERIFY(object->property("probe").value<QObject*>());
    }

    // Two objects made from one component on one engine must see the same singleton instances. A
    // registration that handed out a new object for each access would fail the last loop.
    void singletonsResolveOncePerEngine()
    {
        QQmlEngine engine;
        const QByteArray document =
            "import QtQml 2.12\nimport Quorvane 2.0\n"
            "QtObject { property var a: AppInfo; property var l: Logger;"
            " property var h: QmlHelper; property var u: UxConstants }\n";
        QQmlComponent component(&engine);
        component.setData(document, QUrl());
        QScopedPointer<QObject> first(component.create());
        QScopedPointer<QObject> second(component.create());
        QVERIFY2(first && second, qPrintable(component.errorString()));
        // The casts tie each QML name to the C++ class behind it, which the name alone does not
        // show: UxConstants, for one, is a MaravelDefs.
        QVERIFY(qobject_cast<QML::ApplicationAdapter*>(first->property("a").value<QObject*>()));
        QVERIFY(qobject_cast<QML::Logger*>(first->property("l").value<QObject*>()));
        QVERIFY(qobject_cast<QML::QmlHelper*>(first->property("h").value<QObject*>()));
        QVERIFY(qobject_cast<QML::MaravelDefs*>(first->property("u").value<QObject*>()));
        for (const char* name : {"a", "l", "h", "u"})
            QCOMPARE(first->property(name).value<QObject*>(), second->property(name).value<QObject*>());
    }

    // Uses the shared engine rather than a plain QQmlEngine, because the shared one has
    // qrc:/modules in its import path, as sharedEngineLivesWithItsHelper verifies.
    void modulesImportWithoutWarnings()
    {
        // The helper is a child of this local object and is deleted with it when the test returns,
        // also when a check fails early.
        QObject owner;
        new Utils::SharedQmlEngineHelper(&owner);
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QVERIFY(engine);
        QList<QQmlError> warnings;
        // Connected before the component is made, so warnings from loading the imports and from
        // evaluating the version binding are both collected.
        connect(engine, &QQmlEngine::warnings, this,
                [&warnings](const QList<QQmlError>& list) { warnings << list; });
        QQmlComponent component(engine);
        component.setData("import QtQuick 2.12\n"
                          "import Quorvane 2.0\n"
                          "import Quorvane.Controls 2.0\n"
                          "import Quorvane.Styles 2.0\n"
                          "import Quorvane.Utils 2.0\n"
                          "Item { property string version: AppInfo.version }\n",
                          QUrl(QStringLiteral("qrc:/registration_probe.qml")));
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // An unresolved AppInfo.version would leave the string property empty while the object is
        // still created, so the value is looked at as well.
        QVERIFY(!object->property("version").toString().isEmpty());
        QVERIFY(warnings.isEmpty());
    }

    void sharedEngineLivesWithItsHelper()
    {
        // Holds only if the tests before this one have taken their engines down; a helper that
        // outlived its test would show up here.
        QCOMPARE(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), nullptr);
        LogCapture log;
        QObject owner;
        new Utils::SharedQmlEngineHelper(&owner);
        // The QPointer turns null when the engine is deleted, so the comparison with the newer
        // engine and the deletion below work on a tracked pointer.
        QPointer<QQmlEngine> first = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QVERIFY(first);
        QVERIFY(first->importPathList().contains(QStringLiteral("qrc:/modules")));
        QVERIFY(!log.contains(QStringLiteral("!m_QmlEngine failed")));

        // A second helper is logged and its engine becomes the shared one; the older engine
        // going away leaves the newer one in place.
        auto* second = new Utils::SharedQmlEngineHelper(&owner);
        QVERIFY(log.contains(QStringLiteral("|!m_QmlEngine failed"), 4));
        QQmlEngine* newer = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QVERIFY(newer && newer != first);
        // The engine is deleted directly while its helper still exists, so the shared pointer has
        // to follow the engine's own destruction and not just that of the helper.
        delete first.data();
        QCOMPARE(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), newer);

        delete newer;
        QCOMPARE(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), nullptr);
        // The helper outlives its engine here and must cope with that. Deleting a child also
        // removes it from its parent, so the owner does not delete it a second time.
        delete second;
        QCOMPARE(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), nullptr);
    }

    void sessionProvidersFollowSessions_data()
    {
        QTest::addColumn<bool>("renderer2d");
        QTest::newRow("2D renderer on") << true;
        QTest::newRow("2D renderer off") << false;
    }

    // Runs two sessions one after the other on a single engine and a single helper. The providers
    // of a session must appear with it and be gone after it, while the providers installed by
    // others keep their place throughout.
    void sessionProvidersFollowSessions()
    {
        QFETCH(bool, renderer2d);
        Zelq::Setting::Settings::setIs2dRendererEnabled(renderer2d);
        QObject owner;
        new Utils::SharedQmlEngineHelper(&owner);
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        // addImageProvider hands the object over to the engine. The pointer is kept only to
        // compare it with what the engine returns later.
        auto* branded = new ForeignProvider;
        engine->addImageProvider(QStringLiteral("branded_imgs"), branded);
        // Without the 2D renderer the sessions must leave this one alone.
        auto* foreignFlipped = new ForeignProvider;
        // Given to the engine only when the renderer is off. In the other case nothing would own
        // the object, so the test deletes it itself.
        if (!renderer2d)
            engine->addImageProvider(QStringLiteral("flipped"), foreignFlipped);
        else
            delete foreignFlipped;

        Utils::ImageProviderHelper helper(&owner);
        QList<QPointer<QObject>> previousSession;
        // The second round shows that adding works again after a removal, and that the objects of
        // the first round are really gone by then.
        for (int sessionNo = 0; sessionNo < 2; ++sessionNo) {
            // The factory is given a pointer to the session and is declared after it, so it is
            // destroyed first at the end of each round.
            Zelq::Sessions::SessionManagerBase session;
            Providers::Factory factory(&session, {}, nullptr);
            helper.addSessionImageProviders(&factory);

            // The engine returns the provider base type. The cast to QObject gives null for a
            // missing provider, and it lets a QPointer notice the deletion later.
            auto* avatars = dynamic_cast<QObject*>(engine->imageProvider(QStringLiteral("avatars")));
            auto* previews = dynamic_cast<QObject*>(engine->imageProvider(QStringLiteral("previews")));
            QVERIFY(avatars);
            QCOMPARE(avatars, static_cast<QObject*>(Providers::AvatarImageProvider::instance()));
            QVERIFY(previews);
            QVERIFY(engine->imageProvider(QStringLiteral("pluvo")));
            // The id "flipped" is where the two data rows differ: with the renderer on it must
            // lead to the shared FlippedImageProvider, with it off still to the foreign object.
            if (renderer2d)
                QCOMPARE(engine->imageProvider(QStringLiteral("flipped")),
                         static_cast<QQmlImageProviderBase*>(Providers::FlippedImageProvider::instance()));
            else
                QCOMPARE(engine->imageProvider(QStringLiteral("flipped")),
                         static_cast<QQmlImageProviderBase*>(foreignFlipped));
            QCOMPARE(engine->imageProvider(QStringLiteral("branded_imgs")),
                     static_cast<QQmlImageProviderBase*>(branded));
            // The previous session's providers were destroyed with their removal.
            for (const QPointer<QObject>& old : qAsConst(previousSession))
                QVERIFY(!old);

            // Stored as QPointers before the removal, so they become null by themselves when the
            // engine lets go of the providers. Plain pointers would dangle unnoticed.
            previousSession = {avatars, previews};
            helper.removeSessionImageProviders();
            QVERIFY(!engine->imageProvider(QStringLiteral("avatars")));
            QVERIFY(!engine->imageProvider(QStringLiteral("previews")));
            QVERIFY(!engine->imageProvider(QStringLiteral("pluvo")));
            if (renderer2d)
                QVERIFY(!engine->imageProvider(QStringLiteral("flipped")));
            else
                QCOMPARE(engine->imageProvider(QStringLiteral("flipped")),
                         static_cast<QQmlImageProviderBase*>(foreignFlipped));
            QCOMPARE(engine->imageProvider(QStringLiteral("branded_imgs")),
                     static_cast<QQmlImageProviderBase*>(branded));
        }
        // The loop checks a session's providers only in the following round, so those of the last
        // session are checked here.
        for (const QPointer<QObject>& old : qAsConst(previousSession))
            QVERIFY(!old);
    }

    void addingTwiceKeepsTheFlippedProvider()
    {
        // The engine owns what it is given; giving it its own flipped provider again
        // must not make it delete that provider.
        Zelq::Setting::Settings::setIs2dRendererEnabled(true);
        QObject owner;
        new Utils::SharedQmlEngineHelper(&owner);
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        Utils::ImageProviderHelper helper(&owner);
        Zelq::Sessions::SessionManagerBase session;
        Providers::Factory factory(&session, {}, nullptr);
        helper.addSessionImageProviders(&factory);
        // Taken between the two calls. If the second one made the engine drop its old entry and
        // delete the object, this pointer would be null at the next check.
        QPointer<QObject> flipped = Providers::FlippedImageProvider::instance();
        helper.addSessionImageProviders(&factory);
        QVERIFY(flipped);
        QCOMPARE(engine->imageProvider(QStringLiteral("flipped")),
                 static_cast<QQmlImageProviderBase*>(Providers::FlippedImageProvider::instance()));
        helper.removeSessionImageProviders();
        // The removal must still destroy the provider. This rules out passing the check above by
        // simply never letting the engine own it.
        QVERIFY(!flipped);
    }

    // The factory is valid but has a null session. The helper must then leave out the avatar and
    // preview providers instead of installing ones that have no session behind them.
    void factoryWithoutSessionInstallsNothing()
    {
        QObject owner;
        new Utils::SharedQmlEngineHelper(&owner);
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        Utils::ImageProviderHelper helper(&owner);
        Providers::Factory factory(nullptr, {}, nullptr);
        helper.addSessionImageProviders(&factory);
        QVERIFY(!engine->imageProvider(QStringLiteral("avatars")));
        QVERIFY(!engine->imageProvider(QStringLiteral("previews")));
    }

    // No SharedQmlEngineHelper is created in this test, so both calls of the provider helper meet
    // a null engine. Each must log and return early.
    void withoutEngineNothingIsDone()
    {
        QCOMPARE(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), nullptr);
        LogCapture log;
        QObject owner;
        Utils::ImageProviderHelper helper(&owner);
        Zelq::Sessions::SessionManagerBase session;
        Providers::Factory factory(&session, {}, nullptr);
        helper.addSessionImageProviders(&factory);
        helper.removeSessionImageProviders();
        // One entry comes from adding and one from removing, hence 2. A count of 1 would mean that
        // one of the calls went on silently.
        QCOMPARE(log.texts(4).count(QStringLiteral("engine failed. Returning from failed assertion")), 2);
    }

    void listModelsPassTheTester()
    {
        // The left-pane buttons come from a signed-in session's configuration.
        TestSupport::EnvGuard dataHome("XDG_DATA_HOME", qgetenv("XDG_DATA_HOME"));
        // Both guards are built from the present values and before the sandbox and the session, so
        // they are destroyed after them. Keep them first in this function.
        TestSupport::EnvGuard runtimeDir("XDG_RUNTIME_DIR", qgetenv("XDG_RUNTIME_DIR"));
        TestSupport::SandboxedSim sim;
        TestSupport::ConfiguredSession signedIn({});
        // Declared after the session, so the models that were given a pointer to it are destroyed
        // while it still exists.
        std::vector<std::unique_ptr<QAbstractItemModel>> models;
        models.emplace_back(new Zelq::Models::ChatModel);
        models.emplace_back(new Zelq::Models::Groups);
        models.emplace_back(new Zelq::Models::ChatRoomsModel);
        models.emplace_back(new Zelq::Models::WebButtonGroups);
        models.emplace_back(new Models::LeftPaneButtonsModel(signedIn.session()));
        // With no rows the tester would have no data to look at, so the model must have content
        // for its check to mean something.
        QVERIFY(models.back()->rowCount() > 0);
        models.emplace_back(new Models::TabbedCommunicationsModel);
        models.emplace_back(new Utils::Search::SearchPagesModel(0, signedIn.session(),
                                                                signedIn.session()->searchController(), nullptr,
                                                                nullptr));
        QVERIFY(models.back()->rowCount() > 0);
        // A chat row, a line and a transfer.
        const QString peer = QStringLiteral("bob@kestrov.invalid");
        // Sent before the chat model for this peer is created, so the message is already part of
        // the conversation when the model is built.
        TestSupport::simChat().incomingMessage(peer, peer, QStringLiteral("Hi"));
        auto* chat = new Zelq::Models::ChatModel(peer, nullptr);
        auto* messages = new Models::Chat::MessageModel(
            chat, signedIn.session()->ftController()->getCreateFTModel(peer), nullptr,
            signedIn.session()->contactsManager(), nullptr);
        messages->onVideoCallDowngraded();
        TestSupport::simService()->incomingFile(peer, QStringLiteral("a.txt"), 10);
        // Each source adds one row, 1 + 1 + 1. The last two arrive after the message model was
        // built, so the count also shows that it follows later changes.
        QCOMPARE(messages->rowCount(), 3);
        models.emplace_back(messages);
        models.emplace_back(chat);
        // The tester runs its checks in its constructor, so a tester that lives for a single pass
        // of the loop is enough. In QtTest mode a violation is reported as a failure of this test.
        for (const auto& model : models)
            QAbstractItemModelTester tester(model.get(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
};

// The order matters: QApplication picks its platform plugin while it is constructed, so the
// environment has to be set before it.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Renders Qt Quick scenes without a graphics driver, which a test machine may not have.
    qputenv("QT_QUICK_BACKEND", "software");
    // Registers the resource data explicitly. When resources are linked in from a static library,
    // the linker may otherwise drop them, and qrc paths would not resolve.
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    TestQmlRegistration test;
    // qExec returns the number of failed tests, so the process ends with 0 only when all of them
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qml_registration.moc"
