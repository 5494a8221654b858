/*
 * Checks the helper parts of a conversation's UI data: sending files, the smiley picker, the call
 * debug window and the contact search. Files end either as transfer requests recorded by the
 * simulator or, for the cloud kind, in the queue of attachments to send, and the tests compare
 * both places so that a file cannot turn up in the wrong one. Windows are found through the
 * application's list of visible top-level windows, since the UI data opens them itself. Settings
 * and variant are given to the fixture when it is built, before the conversation exists.
 */
#include "Models/Chat/message_model.h"
#include "Models/attachments_to_send_model.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_page.h"
#include "Utils/communication_session_ui_data.h"
#include "libqml/components/call_debug_window_base.h"
#include "libqml/components/ondrel_debug_window.h"
#include "libqml/components/smiley_selector.h"

#include <conversation_fixture.h>
#include <main_window_fixture.h>
#include <message_boxes.h>
#include <qt_warnings.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>
#include <temp_files.h>

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using Utils::CommunicationSessionUiData;
using TestSupport::simService;

namespace {
const QString kPeer = QStringLiteral("ada@example.test");
// Setting key whose value is a list of file extensions; the fixture takes it in its settings map.
const int kForbiddenFileTypes = 212;
const int kSearchSources = 227;
// 2048 * 1024 * 1024 bytes, the "2048 MB" of the error text. It is one more than a signed 32-bit
// integer can hold, hence qint64 and the LL suffix.
const qint64 kLimit = 2147483648LL;

// Shown windows of that class; closed ones may wait for their deletion.
template <typename T> QList<T*> openWindows()
{
    // The cast also accepts subclasses, so asking for CallDebugWindowBase finds whichever concrete
    // debug window was opened.
    QList<T*> found;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* typed = qobject_cast<T*>(window); typed && typed->isVisible())
            found << typed;
    return found;
}

// Returns the file names in row order, so a comparison checks the order as well. The model must be
// an AttachmentsToSendModel; the parameter is a plain QObject because the UI data hands it out for
// QML.
QStringList queuedNames(QObject* model)
{
    auto* queue = qobject_cast<Zelq::Models::AttachmentsToSendModel*>(model);
    QStringList names;
    for (int row = 0; row < queue->rowCount(); ++row)
        names << queue->index(row).data(Zelq::Models::AttachmentsToSendModel::FileNameRole).toString();
    return names;
}

// Reads the transfer requests in the order they were recorded. No earlier count is subtracted, so
// a test comparing the result relies on there being no transfers from before it.
QStringList offeredNames()
{
    QStringList names;
    for (const QVariantMap& request : TestSupport::requestsNamed(QStringLiteral("comms.transferFile")))
        names << request.value("file").toString();
    return names;
}
} // namespace

// Stands for the chat input item of the view.
class ChatInput : public QObject
{
    Q_OBJECT
public:
    // Choices in the order they arrived; an input that is no longer wired keeps its old list.
    QStringList smileys;
    int hidden = 0;
public slots:
    // The picker knows its input only as a QObject, as this class exists in the test alone. These
    // two slots are therefore reached by name through the meta-object, and renaming them would cut
    // the connection.
    void replaceSmiley(const QString& smiley) { smileys << smiley; }
    void smileysHidden() { ++hidden; }
};

class TestSessionFiles : public QObject
{
    Q_OBJECT

private slots:
    // One simulator for all the test functions; each test builds its own fixture on top of it.
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // A forbidden file stays back; the others go (or are queued) in their order, and the chat
    // says so once.
    void forbiddenTypesStayBack_data()
    {
        QTest::addColumn<bool>("cloud");
        QTest::newRow("one-to-one") << false;
        QTest::newRow("cloud") << true;
    }
    void forbiddenTypesStayBack()
    {
        QFETCH(bool, cloud);
        // The two entries differ on purpose: "exe" has no dot and ".BAT" has a dot and capitals.
        // Both must match, against setup.exe and run.bat.
        TestSupport::ConversationFixture fixture({{kForbiddenFileTypes, QStringList{"exe", ".BAT"}}});
        QVariantMap opts{{QStringLiteral("chat"), true}};
        // This kind queues files for sending instead of offering them to the peer at once.
        if (cloud)
            opts.insert(QStringLiteral("kind"), QStringLiteral("pluvo"));
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, opts);
        QVERIFY(uiData);
        // The model has to be attached before the transfer, because the notice about refused files
        // is looked for as a row in it.
        auto* messages = new Models::Chat::MessageModel(fixture.simulatedSession()->getChatModel(), nullptr, nullptr,
                                                        fixture.session()->contactsManager(), nullptr);
        uiData->setMessageModel(messages);
        TestSupport::TempFiles files;

        // Allowed and forbidden files are mixed, so that a refusal must not stop the rest:
        // notes.txt and plan.pdf go on, in that order.
        uiData->transferFiles(files.make({"notes.txt", "setup.exe", "run.bat", "plan.pdf"}));

        const QStringList expected{"notes.txt", "plan.pdf"};
        QCOMPARE(cloud ? queuedNames(uiData->getAttachmentsToSendModel()) : offeredNames(), expected);
        // The other place has to stay empty: nothing is queued in a one-to-one chat and nothing is
        // offered in a cloud one.
        QCOMPARE(cloud ? offeredNames() : queuedNames(uiData->getAttachmentsToSendModel()), QStringList());
        // Two files were refused, but a single info message is expected.
        QCOMPARE(messages->rowCount(), 1);
        QCOMPARE(messages->index(0).data(Models::Chat::MessageModel::ItemTypeRole).toInt(),
                 int(Models::Chat::MessageModel::TypeInfoMessage));
    }

    void cloudSizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("queued");
        // The limit itself is still allowed: 2147483648 bytes are queued and 2147483649 are
        // refused.
        QTest::newRow("at the limit") << kLimit << true;
        QTest::newRow("one byte more") << kLimit + 1 << false;
    }
    void cloudSizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, queued);
        TestSupport::ConversationFixture fixture;
        TestSupport::MessageBoxCleaner cleaner;
        CommunicationSessionUiData* uiData =
            fixture.simulated(kPeer, {{QStringLiteral("kind"), QStringLiteral("pluvo")}});
        TestSupport::TempFiles files;
        const QUrl big = files.make(QStringLiteral("film.mkv"), size);
        QVERIFY(big.isValid());

        uiData->transferFiles({big});

        // Either the file is queued and no box opens, or a box opens and nothing is queued.
        QCOMPARE(queuedNames(uiData->getAttachmentsToSendModel()).size(), queued ? 1 : 0);
        QCOMPARE(TestSupport::messageBoxes().size(), queued ? 0 : 1);
        if (!queued) {
            Dialogs::MessageWindow* box = TestSupport::messageBoxes().first();
            QCOMPARE(box->windowTitle(), QStringLiteral("File Too Large"));
            // The box shows the full path with the separators of the platform, so the expected
            // text is converted in the same way.
            QCOMPARE(box->text(), QDir::toNativeSeparators(big.toLocalFile())
                                      + QStringLiteral(" is too large (max file size 2048 MB)"));
        }
    }

    void prohibitedTypesText_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("text");
        QTest::newRow("two") << QStringList{"exe", "bat"} << "Following file types are not allowed\n\nexe, bat";
        // With an empty list the box still opens, with the heading and nothing after the blank
        // line.
        QTest::newRow("none") << QStringList() << "Following file types are not allowed\n\n";
    }
    void prohibitedTypesText()
    {
        QFETCH(QStringList, types);
        QFETCH(QString, text);
        TestSupport::ConversationFixture fixture({{kForbiddenFileTypes, types}});
        TestSupport::MessageBoxCleaner cleaner;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);

        // Takes no argument: the list in the text comes from the setting given to the fixture,
        // joined with a comma and a space.
        uiData->showProhibitedExtensionsClicked();

        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        QCOMPARE(TestSupport::messageBoxes().first()->windowTitle(), QStringLiteral("File Type Not Allowed"));
        QCOMPARE(TestSupport::messageBoxes().first()->text(), text);
    }

    void groupDropsFileTransfers()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, {{QStringLiteral("chat"), true}});
        // Kept in a variable so that the transfers can be counted at the source as well as through
        // the message model.
        Zelq::Models::FTModel* transfers = fixture.session()->ftController()->getCreateFTModel(kPeer);
        simService()->incomingFile(kPeer, QStringLiteral("report.pdf"), 1024);
        // Given the transfer model as its second argument, the message model shows the incoming
        // file as a row of its own: no chat message was sent, yet it counts 1.
        auto* messages = new Models::Chat::MessageModel(fixture.simulatedSession()->getChatModel(), transfers,
                                                        nullptr, fixture.session()->contactsManager(), nullptr);
        uiData->setMessageModel(messages);
        QCOMPARE(messages->rowCount(), 1);
        // Both models must be empty afterwards; hiding the rows in the message model alone would
        // not do.
        uiData->removeFileTransfers();
        QCOMPARE(messages->rowCount(), 0);
        QCOMPARE(transfers->rowCount(), 0);
    }

    // A shown picker keeps its input; a hidden one is wired to the new one.
    void smileySelectorFollowsTheInput()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        ChatInput first;
        ChatInput second;

        uiData->showSmileySelector(&first);
        QCOMPARE(openWindows<QML::SmileySelector>().size(), 1);
        // A QPointer turns null when the window is deleted, which the last part of this test
        // depends on.
        QPointer<QML::SmileySelector> selector = openWindows<QML::SmileySelector>().first();
        QVERIFY(selector->isVisible());
        // Opening it again while shown does not move it either.
        const QPoint shownAt = selector->position();
        // Moves the mouse away first, so that a picker placed again at the cursor would be seen to
        // jump.
        QCursor::setPos(shownAt + QPoint(40, 30));
        uiData->showSmileySelector(&second);
        QCOMPARE(selector->position(), shownAt);
        // As the view does with a choice.
        selector->smileySelected(QStringLiteral(":)"));
        // Hiding ends the first input's turn: it is told once, and only now may the picker be
        // given to another input.
        selector->hide();
        QCOMPARE(first.smileys, QStringList{":)"});
        QCOMPARE(second.smileys, QStringList());
        QCOMPARE(first.hidden, 1);

        // What others (Qt among them) hooked to the picker window outlives its rewiring.
        QSignalSpy gone(selector.data(), &QObject::destroyed);
        // The same window is shown again with its connections moved. The ";)" below must reach the
        // second input only, so the first one still holds just ":)".
        uiData->showSmileySelector(&second);
        QCOMPARE(openWindows<QML::SmileySelector>().size(), 1);
        selector->smileySelected(QStringLiteral(";)"));
        QCOMPARE(first.smileys, QStringList{":)"});
        QCOMPARE(second.smileys, QStringList{";)"});

        // The picker belongs to the conversation's UI and must be gone once another conversation
        // replaces it. The spy was connected before the rewiring, so its count of 1 shows that
        // rewiring drops only the picker's own links to the input.
        fixture.dropConversation();
        fixture.simulated(QStringLiteral("other@example.test"));
        QVERIFY(!selector);
        QCOMPARE(gone.count(), 1);
    }

    void callDebugWindow_data()
    {
        // Audio and video calls open a debug window; the two server-side call types must open
        // none.
        QTest::addColumn<int>("callType");
        QTest::addColumn<bool>("opens");
        QTest::newRow("audio") << int(Zelq::MediaEngine::CallBasePtr::Audio) << true;
        QTest::newRow("video") << int(Zelq::MediaEngine::CallBasePtr::Video) << true;
        QTest::newRow("server-side call") << int(Zelq::MediaEngine::CallBasePtr::Qorx) << false;
        QTest::newRow("server-side conference") << int(Zelq::MediaEngine::CallBasePtr::QorxConference) << false;
    }
    void callDebugWindow()
    {
        QFETCH(int, callType);
        QFETCH(bool, opens);
        TestSupport::ConversationFixture fixture;
        fixture.conversation(kPeer);
        fixture.addCall(callType);
        CommunicationSessionUiData* uiData = fixture.uiData();

        uiData->showCallDebugInfoWindow();
        QCOMPARE(openWindows<QML::CallDebugWindowBase>().size(), opens ? 1 : 0);
        // Asking again must not open a second window, nor open one for a server-side call.
        uiData->showCallDebugInfoWindow();

        QCOMPARE(openWindows<QML::CallDebugWindowBase>().size(), opens ? 1 : 0);
        if (!opens)
            return;
        QPointer<QML::CallDebugWindowBase> window = openWindows<QML::CallDebugWindowBase>().first();
        QVERIFY(window->isVisible());
        // Switching to another conversation has to take the window away. It may be deleted or just
        // hidden, so the wait accepts both, testing the QPointer before using it.
        fixture.conversation(QStringLiteral("other@example.test"));
        QTRY_VERIFY(!window || !window->isVisible());
    }

    void callDebugWindowClosesWithTheCall()
    {
        TestSupport::ConversationFixture fixture;
        fixture.conversation(kPeer);
        Zelq::MediaEngine::CallBasePtr* call = fixture.addCall(Zelq::MediaEngine::CallBasePtr::Audio);
        fixture.uiData()->showCallDebugInfoWindow();
        QCOMPARE(openWindows<QML::CallDebugWindowBase>().size(), 1);
        QPointer<QML::CallDebugWindowBase> window = openWindows<QML::CallDebugWindowBase>().first();
        // The test emits the call's own signal, so the window has to go while its conversation is
        // still the current one.
        emit call->closed();
        QTRY_VERIFY(!window || !window->isVisible());
    }

    void viewsLoadWithoutWarnings()
    {
        TestSupport::ConversationFixture fixture;
        fixture.conversation(kPeer);
        Zelq::MediaEngine::CallBasePtr* call = fixture.addCall(Zelq::MediaEngine::CallBasePtr::Audio);
        // Starts collecting after the fixture and the call are set up, so the final comparison
        // covers the views alone.
        TestSupport::QtWarningCollector warnings;
        QML::SmileySelector selector;
        QVERIFY2(selector.activate(), qPrintable(warnings.lines().join("\n")));
        // The factory picks the window class for the call and the caller owns the result.
        std::unique_ptr<QML::CallDebugWindowBase> debug(QML::CallDebugWindowBase::CreateInstance(call));
        QVERIFY(debug->loadAndShow());
        QML::OndrelDebugWindow meeting;
        // A bare QObject has none of a real session's properties, and the view must still load
        // without a warning.
        QObject meetingSession;
        meeting.setOndSession(&meetingSession);
        QVERIFY(meeting.rootObject());
        // Lets work queued by the views run, so that warnings raised late are counted too.
        QCoreApplication::processEvents();
        QCOMPARE(warnings.lines(), QStringList());
    }

    // A conversation searches on one untabbed page, not a Contacts page: presence on demand
    // is handed none of its sources.
    void contactSearchFeedsPresenceOnDemand()
    {
        TestSupport::ConversationFixture fixture({{kSearchSources, true}}, QStringLiteral("ucaas"));
        Zelq::Presence::PresenceOnDemandHandler* handler = fixture.session()->presenceOnDemandHandler();
        QVERIFY(handler);
        // Sources handed to the handler would show up as its children, so an unchanged count at
        // the end means that none were.
        const int followedBefore = handler->children().size();
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        auto* manager = qobject_cast<Utils::Search::SearchManager*>(uiData->getSearchManager());
        QVERIFY(manager);
        // The UI data passes on the search manager's own objects, so views using either one see
        // the same results and selection.
        QCOMPARE(uiData->getContactModel(), manager->getModel());
        QCOMPARE(uiData->getSelectionHandler(), manager->getSelectionHandler());
        // The server and the corporate directory, both offered by the simulated service.
        QCOMPARE(manager->getCurrentPage()->getSearches().size(), 2);
        // No page counts as a Contacts page here, although the current page has two searches.
        QVERIFY(manager->getContactsPageSearches().isEmpty());
        QCOMPARE(handler->children().size(), followedBefore);

        // Text typed in the view has to reach the manager unchanged.
        uiData->searchTextChanged(QStringLiteral("ni"));
        QCOMPARE(manager->searchText(), QStringLiteral("ni"));
    }

    void noContactSearchOnTheDesktop()
    {
        // The same setting as in the test above; only the variant differs. Without a search
        // manager, the contact model and the selection handler must be null as well.
        TestSupport::ConversationFixture fixture({{kSearchSources, true}}, QStringLiteral("desktop"));
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(!uiData->getSearchManager());
        QVERIFY(!uiData->getContactModel());
        QVERIFY(!uiData->getSelectionHandler());
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// Two classes of this source file use Q_OBJECT, ChatInput among them, so the moc output is
// included after both.
KC_MAIN_WINDOW_TEST_MAIN(TestSessionFiles)
#include "tst_session_files.moc"
