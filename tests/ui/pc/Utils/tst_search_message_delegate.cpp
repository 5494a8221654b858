/*
 * Checks how one chat-history hit looks and behaves in the QML search delegate: its title, its
 * avatar and what a click opens. DelegateFixture feeds the hit to a simulated search, takes the
 * resulting Message from the search's model and hands it, with a stub window, to a newly created
 * delegate row. The tests then read named items out of that row, or send it mouse events and look
 * at the requests the simulated service recorded. The sandboxed service must run and the QML types
 * be registered before a fixture is built, which initTestCase() sees to.
 */
#include "Providers/profile_picture_helper.h"
#include "libqml/utils/style.h"
#include "Utils/Search/messages_model.h"
#include "Utils/Search/search.h"
#include "register_types.h"

#include <blank_image_provider.h>
#include <configured_session.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <quick_scene.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>

#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QTextDocument>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using Utils::Search::Message;
using Utils::Search::Search;

namespace {
const QString kOwn = QStringLiteral("alice@kestrov.invalid");
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");

// The window the delegate reports to: its activation mode and the hover cards it was asked for.
const QByteArray kWindowStub = "import QtQuick 2.15\n"
                               "QtObject {\n"
                               "    property bool singleClickMode: false\n"
                               "    property string languageChangeProperty: \"\"\n"
                               "    property int hoverCards: 0\n"
                               "    function showChatContactMouseOver(c, m, t, a, r) { hoverCards++ }\n"
                               "    function showSpaceMouseOver(c, m, t, a, f) { hoverCards++ }\n"
                               "    function hideContactMouseOver() {}\n"
                               "}\n";

// Depth-first search through the visual children: a child's whole subtree is tried before its next
// sibling, and the first match wins. The starting item's own name is not compared, and nullptr
// means no descendant has the name.
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Titles may hold markup, so they pass through a text document that drops tags and decodes
// entities. The expected titles can then be written as the user reads them.
QString plain(const QString& richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

// One chat-history hit of a signed-in session, shown by the delegate in a window.
struct DelegateFixture
{
    explicit DelegateFixture(const QVariantMap& hit, bool filesPage = false)
        : configured(QMap<int, QVariant>()), pictures(configured.session(), nullptr)
    {
        Zelq::Controllers::Search::SearchController* controller = configured.session()->searchController();
        groups = std::make_unique<Zelq::Models::SearchGroups>(configured.session()->config());
        // The number 9 ties this source to the results registered for 9 below; both must stay the
        // same for the hit to arrive.
        source.reset(Search::createSearch(configured.session(), controller, 9, controller->config(), groups.get(),
                                          nullptr));
        source->insertGroup();
        // The answer has to be in place before search() asks for it, and it is bound to the text
        // "plan".
        TestSupport::simSearch().setSearchResults(9, "plan", {}, {hit});
        source->search(QStringLiteral("plan"));
        // Time is driven by hand here, so pending work is run explicitly before the model's first
        // row is read.
        time.runPending();
        // Ends up null when the search gave no row or the row holds another type, which titles()
        // checks first.
        message = qobject_cast<Message*>(source->getModel()->index(0, 0).data(332).value<QObject*>());

        // Context properties go in before the row is created, so that its bindings find these
        // names on their first evaluation.
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        engine.rootContext()->setContextProperty(QStringLiteral("profilePictureHelper"), &pictures);
        // The engine takes ownership of the image provider, hence the bare new.
        engine.addImageProvider(QStringLiteral("avatars"), new TestSupport::BlankImageProvider);
        QQmlComponent windowComponent(&engine);
        windowComponent.setData(kWindowStub, QUrl());
        window.reset(windowComponent.create());
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/windows/MainWindow/Search/SearchMessageDelegate.qml")));
        // Creation is split in two: beginCreate() makes the object, the properties below are
        // filled in, and completeCreate() finishes it. Bindings on window and modelItem therefore
        // do not first run against unset values.
        row.reset(qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext())));
        if (!row) {
            // Kept for the tests, which print it when they find row to be null.
            error = component.errorString();
            return;
        }
        row->setProperty("window", QVariant::fromValue<QObject*>(window.get()));
        row->setProperty("modelItem", QVariant::fromValue<QObject*>(message));
        row->setProperty("filesPage", filesPage);
        // Texts are elided to the row's width.
        row->setWidth(800);
        component.completeCreate();
    }

    // Needs a row that was created; the tests check row before they ask for the title.
    QString title() const { return plain(findItem(row.get(), QStringLiteral("messageTitle"))->property("text").toString()); }

    // Members are destroyed from the bottom up: the row and the window go before the engine that
    // made them, and the search before its groups and the session. Keep this order when adding
    // members.
    TestSupport::ConfiguredSession configured;
    Providers::ProfilePictureHelper pictures;
    TestSupport::ManualTime time;
    std::unique_ptr<Zelq::Models::SearchGroups> groups;
    std::unique_ptr<Search> source;
    // Not owned here; it comes from the model of source and is of use only as long as that lives.
    Message* message = nullptr;
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    std::unique_ptr<QQuickItem> row;
    QString error;
};

// Puts back the user's profile-picture choice.
struct PicturesGuard
{
    // Reads the current choice at once, so the guard has to be built before the test changes the
    // setting. The helper must outlive it.
    explicit PicturesGuard(Providers::ProfilePictureHelper& helper)
        : helper(helper), before(helper.getShowProfilePictures() != 0)
    {
    }
    ~PicturesGuard() { helper.setShowProfilePictures(before); }
    Providers::ProfilePictureHelper& helper;
    bool before;
};
} // namespace

// Data-driven tests of the delegate. A data row builds its own DelegateFixture, session and QML
// engine included, while the simulated service is shared by the whole run.
class TestSearchMessageDelegate : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    void initTestCase()
    {
        m_Sim = std::make_unique<TestSupport::SandboxedSim>();
        QML::registerTypes();
    }
    void cleanupTestCase() { m_Sim.reset(); }

    // The title by chat type and conversation.
    void titles_data()
    {
        QTest::addColumn<QVariantMap>("hit");
        QTest::addColumn<QString>("title");
        // Participants appear as the addresses given, in the hit's order; they are not turned into
        // display names as the one-to-one row's peer is.
        QTest::newRow("group alias with names")
            << QVariantMap{{"chatType", 4}, {"participants", QStringList{kInes, kHugo}}}
            << QStringLiteral("Chat (%1, %2)").arg(kInes, kHugo);
        QTest::newRow("group alias without names") << QVariantMap{{"chatType", 4}, {"conversationContext", "a@x.invalid"}}
                                                   << "Chat";
        QTest::newRow("incoming broadcast") << QVariantMap{{"chatType", 2}, {"participants", QStringList{kHugo}}}
                                            << QStringLiteral("Broadcast (%1)").arg(kHugo);
        QTest::newRow("outgoing broadcast without names")
            << QVariantMap{{"chatType", 3}, {"conversationContext", "b@x.invalid"}} << "Broadcast";
        // The contact is Ines, yet the title does not name her: with an "adhoc-" address the
        // general text is expected.
        QTest::newRow("ad-hoc room")
            << QVariantMap{{"chatType", 1}, {"conversationContext", "adhoc-x1@conference.kestrov.invalid"},
                           {"contextContact", kInes}}
            << "Group Chat";
        // This row and the next differ in whose room it is: the signed-in user's own contact gives
        // "My Room", another's gives the display name in parentheses.
        QTest::newRow("own personal room")
            << QVariantMap{{"chatType", 1}, {"conversationContext", "myroom-alice@conference.kestrov.invalid"},
                           {"contextContact", kOwn}}
            << "My Room";
        QTest::newRow("someone's personal room")
            << QVariantMap{{"chatType", 1}, {"conversationContext", "myroom-ines@conference.kestrov.invalid"},
                           {"contextContact", kInes}}
            << "Room (Ines Lindqvale)";
        QTest::newRow("one-to-one: the peer") << QVariantMap{{"chatType", 0}, {"conversationContext", kInes}}
                                              << "Ines Lindqvale";
        QTest::newRow("no context contact: the hit's title")
            << QVariantMap{{"chatType", 1}, {"conversationContext", "room9@conference.x.invalid"}, {"title", "Budget"}}
            << "Budget";
    }
    void titles()
    {
        QFETCH(QVariantMap, hit);
        QFETCH(QString, title);
        // Collecting starts before the fixture and is read after the inner block, so warnings from
        // loading and from tearing down the delegate both count.
        TestSupport::QtWarningCollector warnings;
        {
            DelegateFixture fixture(hit);
            QVERIFY(fixture.message);
            QVERIFY2(fixture.row, qPrintable(fixture.error));
            QCOMPARE(fixture.title(), title);
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A hit shows its conversation's contact as an avatar while profile pictures are on,
    // except on the Files page.
    void avatar_data()
    {
        QTest::addColumn<bool>("filesPage");
        QTest::addColumn<bool>("picturesOn");
        QTest::addColumn<bool>("shown");
        QTest::newRow("messages, pictures on") << false << true << true;
        QTest::newRow("messages, pictures off") << false << false << false;
        QTest::newRow("files page") << true << true << false;
    }
    void avatar()
    {
        QFETCH(bool, filesPage);
        QFETCH(bool, picturesOn);
        QFETCH(bool, shown);
        TestSupport::QtWarningCollector warnings;
        {
            DelegateFixture fixture(QVariantMap{{"chatType", 0}, {"conversationContext", kInes}, {"contextContact", kInes}},
                                    filesPage);
            QVERIFY2(fixture.row, qPrintable(fixture.error));
            // Declared after the fixture and so destroyed before it, while the picture helper
            // still exists.
            PicturesGuard guard(fixture.pictures);
            // Changed after the row was built, so the avatar has to follow the setting live and
            // not just read it at creation.
            fixture.pictures.setShowProfilePictures(picturesOn);
            QQuickItem* avatar = findItem(fixture.row.get(), QStringLiteral("messageAvatar"));
            QVERIFY(avatar);
            // isVisible() gives the effective state: an item inside a hidden parent counts as
            // hidden too.
            QCOMPARE(avatar->isVisible(), shown);
            if (shown)
                QCOMPARE(avatar->property("contact").value<QObject*>(), fixture.message->getResult()->property("contextContact").value<QObject*>());
            QVERIFY(!findItem(fixture.row.get(), QStringLiteral("messageThumbnail"))->isVisible());
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A click opens the conversation in single-click mode, a double click otherwise.
    void activation_data()
    {
        QTest::addColumn<bool>("singleClickMode");
        QTest::addColumn<bool>("doubleClick");
        // The number of open requests expected, which also catches a double click that opens the
        // conversation twice.
        QTest::addColumn<int>("opened");
        QTest::newRow("single-click mode, click") << true << false << 1;
        QTest::newRow("double-click mode, click") << false << false << 0;
        QTest::newRow("double-click mode, double click") << false << true << 1;
    }
    void activation()
    {
        QFETCH(bool, singleClickMode);
        QFETCH(bool, doubleClick);
        QFETCH(int, opened);
        TestSupport::QtWarningCollector warnings;
        DelegateFixture fixture(QVariantMap{{"chatType", 1}, {"conversationContext", "room1@conference.x.invalid"},
                                            {"messageContext", "m-1"}});
        QVERIFY2(fixture.row, qPrintable(fixture.error));
        fixture.window->setProperty("singleClickMode", singleClickMode);
        // As wide as the row, 800, so the click at x = 400 lands in its middle.
        TestSupport::QuickScene scene(QSize(800, 100), Qt::white);
        QVERIFY(scene.exposed());
        fixture.row->setParentItem(scene.root());
        // Forgets what building the fixture requested, leaving only requests caused by the click.
        simService()->clearRequests();

        const QPoint centre = fixture.row->mapToScene(QPointF(400, fixture.row->height() / 2)).toPoint();
        if (doubleClick)
            QTest::mouseDClick(scene.window(), Qt::LeftButton, Qt::NoModifier, centre);
        else
            QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, centre);

        // Read straight after the click without waiting, so the request has to be sent while the
        // click is handled.
        const QList<QVariantMap> seen = TestSupport::requestsNamed(QStringLiteral("comms.createGroupChat"));
        QCOMPARE(seen.size(), opened);
        if (opened)
            QCOMPARE(seen.first().value("messageContext").toString(), QStringLiteral("m-1"));
        // The scene was declared after the fixture and goes first, so the row is taken out of it
        // beforehand.
        fixture.row->setParentItem(nullptr);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

private:
    // Held by pointer so that the service starts in initTestCase() and stops in cleanupTestCase(),
    // not with the test object.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

int main(int argc, char** argv)
{
    // Built before the test object, whose style member is constructed with it, and destroyed after
    // it.
    QApplication app(argc, argv);
    TestSearchMessageDelegate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_search_message_delegate.moc"
