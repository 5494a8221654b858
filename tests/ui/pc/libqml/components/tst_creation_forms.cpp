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
#include <sim_part.h>
#include <sim_requests.h>
#include <visual_items.h>

#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/Models/Smileys.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using Modes = Models::CreationUiModes;
using TestSupport::simService;
using Utils::CreationUiData;

namespace {
// The form the window shows, once its loaders are done; null before.
QQuickItem* shownForm(TestSupport::CommunicationsWindowUnderTest& window, const QString& formName)
{
    // The lookup steps from the root item to the host to the form, and a null at one step gives a
    // null result, so callers can poll it with QTRY_VERIFY while the loaders still run.
    auto* root = qobject_cast<QQuickItem*>(window->rootObject());
    auto* host = root ? root->findChild<QQuickItem*>(QStringLiteral("creationUi")) : nullptr;
    // The window marks its content once the asynchronous loader is done with it.
    if (!host || !host->property("usedInCommsWindow").toBool())
        return nullptr;
    // The search is recursive and by object name. A host that loaded another mode's form also
    // yields null, so a non-null result proves that the right form was chosen for the mode.
    return host->findChild<QQuickItem*>(formName);
}
} // namespace

// The environment lives for the whole class, while each test builds its own fixture, tab and
// window, so entered text, contacts and tab state don't carry over between tests or data rows.
class TestCreationForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    void formsLoadAndReportEnteredData_data()
    {
        // The stream operators of a row must deliver exactly the column types. The modes are
        // therefore cast to int, which matches both this column and QFETCH(int, mode); a bare enum
        // value would be a type mismatch.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<bool>("takesText");
        QTest::newRow("message") << int(Modes::NewMessage) << "createChatUi" << true;
        QTest::newRow("space") << int(Modes::NewPluvoSpace) << "createSpaceUi" << true;
        // With takesText false this row stops at loading: the form must appear without Qt warnings
        // and the tab must report no input, but no searchField is looked up.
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
        // The QPointer turns null once the tab is destroyed, whoever destroys it. This test
        // deletes the tab itself at its end.
        QPointer<CreationUiData> tab = new CreationUiData(f.factory(), f.session(), mode);
        // Declared before the window, so warnings from building the window and from loading the
        // form's QML are collected as well.
        TestSupport::QtWarningCollector warnings;
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, tab);

        TestSupport::LogCapture log;
        QVERIFY2(window->Activate(), qPrintable(log.texts(4).join(QLatin1Char('\n'))));
        QQuickItem* form = nullptr;
        // The form comes from an asynchronous loader, so the condition is evaluated again until it
        // holds. The assignment inside it keeps the item found by the last attempt for the steps
        // below.
        QTRY_VERIFY2((form = shownForm(window, formName)), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
        // A new tab must start without input, or the true expected after typing would prove
        // nothing.
        QVERIFY(!tab->hasInputData());

        if (takesText) {
            auto* search = form->findChild<QQuickItem*>(QStringLiteral("searchField"));
            QVERIFY(search);
            // Setting the property stands for typing. No event loop runs before the next check, so
            // the form must report to the tab at once: "ad" gives true, the empty text gives false
            // again.
            search->setProperty("text", QStringLiteral("ad"));
            QVERIFY(tab->hasInputData());
            search->setProperty("text", QString());
            QVERIFY(!tab->hasInputData());
        }
        // Compared before the tab is deleted, so the list covers loading and the text steps but
        // not the teardown.
        QCOMPARE(warnings.lines(), QStringList());
        delete tab.data();
    }

    // Leaving the tab is tried with single-click mode on, after a first round has shown that
    // merely being active doesn't delete it. The tab carries input data throughout, so entered
    // data doesn't keep it open.
    void singleClickModeClosesTheTabWhenItIsLeft()
    {
        TestSupport::ConversationFixture f;
        QPointer<CreationUiData> tab = new CreationUiData(f.factory(), f.session(), Modes::NewMessage);
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, tab);
        QVERIFY(window->Activate());
        QTRY_VERIFY(shownForm(window, QStringLiteral("createChatUi")));
        tab->setHasInputData(true);
        // Active first, so that the later setIsActiveTab(false) is a real change and not a repeat
        // of the same value.
        tab->setIsActiveTab(true);
        // Asking for DeferredDelete by name carries out pending deleteLater() calls right here,
        // without returning to an event loop. At this point none may be pending for the tab.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(tab);

        // The mode has to be on before the tab is left, because leaving is the step that reads it.
        tab->setSingleClickMode(true);
        tab->setIsActiveTab(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A null QPointer is the proof of deletion, and the reason why this test has no delete of
        // its own.
        QVERIFY(!tab);
    }

    // The New Message input reads smiley pictures with the session's table: Enter starts the
    // chat with their emoji.
    void newMessageSendsSmileysWithTheSessionTable()
    {
        TestSupport::ConversationFixture f;
        Zelq::Controllers::XmppChatController* controller = f.session()->xmppChatController();
        // The && stops at a null controller, so a session without chat fails here and isn't
        // dereferenced on the next line.
        QVERIFY(controller && controller->smileyModel());
        Zelq::Models::Smileys* table = controller->smileyModel();
        Zelq::Contacts::ContactPtr ada =
            TestSupport::addCreationContact(f.session(), QStringLiteral("ada@creation.test"), QStringLiteral("Ada"));
        QVERIFY(ada);
        QPointer<CreationUiData> tab = new CreationUiData(f.factory(), f.session(), Modes::NewMessage);
        TestSupport::QtWarningCollector warnings;
        TestSupport::ChatInputView view(f, nullptr, tab);
        QVERIFY(view.open());
        // Compares identity, not content: the input must hold the very model object of the
        // session. Both sides are QObject pointers because QCOMPARE needs equal types.
        QCOMPARE(view.input()->property("smileys").value<QObject*>(), static_cast<QObject*>(table));

        // The text area becomes enabled some time after the tab has a recipient, so the wait must
        // come before inserting and pressing Enter.
        tab->appendContacts({ada});
        QTRY_VERIFY(view.textArea()->isEnabled());
        // Takes the last row, for example row 39 of 40. In an empty table this asks for row -1,
        // and the check for non-empty strings below ends the test.
        const QModelIndex smiley = table->index(table->rowCount() - 1, 0);
        const QString file = smiley.data(Qt::DecorationRole).toMap().value(QStringLiteral("fileName")).toString();
        const QString emoji = smiley.data(Zelq::Models::Smileys::EmojiRole).toString();
        QVERIFY(!file.isEmpty() && !emoji.isEmpty());
        // The input's function is called by name with a QVariant, the type QML gives untyped
        // parameters. invokeMethod returns false if no function matches, so a renamed function
        // fails here.
        QVERIFY(QMetaObject::invokeMethod(view.input(), "insertAtCursor",
                                          Q_ARG(QVariant, table->getSmileyImgTag(file, 13, 13))));
        QVERIFY(view.refocus());
        // Created just before the key press, so the count of 1 belongs to Enter alone.
        QSignalSpy started(tab.data(), &CreationUiData::startChat);

        view.press(Qt::Key_Return);

        QTRY_COMPARE(started.count(), 1);
        // The picture was inserted as an image tag, yet the signal's first argument must equal the
        // bare emoji, with no markup left around it.
        QCOMPARE(started.first().at(0).toString(), emoji);
        QCOMPARE(warnings.lines(), QStringList());
        delete tab.data();
    }

    // A name typed into the contact search of a New Message or a room invitation form lists
    // the user's own contacts under "My Contacts" at the top of the results, above the
    // directory's hits, and a directory hit by its name, not by its address.
    void contactSearchListsOwnContactsFirst_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("formName");
        QTest::newRow("new message") << int(Modes::NewMessage) << "createChatUi";
        QTest::newRow("room invitation") << int(Modes::NewMyRoomInvitation) << "createMyRoomInvitationUi";
    }
    void contactSearchListsOwnContactsFirst()
    {
        QFETCH(int, mode);
        QFETCH(QString, formName);
        // The directories are searched (configuration key 227).
        TestSupport::ConversationFixture f(QMap<int, QVariant>{{227, true}});
        // Both people share the first name that is typed and differ in the surname, so one search
        // finds both and their rows can still be told apart.
        const QString own = QStringLiteral("Bram Quillfeather");
        QVERIFY(TestSupport::addCreationContact(f.session(), QStringLiteral("bram.quillfeather@example.test"), own));
        // The corporate directory (type 7) only repeats the names as the hit's display name.
        const QString hitAddress = QStringLiteral("bram.stonecourt@example.test");
        const QString hitName = QStringLiteral("Bram Stonecourt");
        // Registered for exactly the text typed below, and before the tab exists, so the answer is
        // ready when the search goes out.
        TestSupport::simSearch().setSearchResults(7, QStringLiteral("Bram"), {},
                                                  {QVariantMap{{"displayName", hitName},
                                                               {"firstName", QStringLiteral("Bram")},
                                                               {"lastName", QStringLiteral("Stonecourt")},
                                                               {"jid", hitAddress}}});
        // Clears what the setup requested, so a search.search found at the end comes from this
        // form.
        simService()->clearRequests();
        QPointer<CreationUiData> tab = new CreationUiData(f.factory(), f.session(), mode);
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, tab);
        QVERIFY(window->Activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.window.data()));
        QQuickItem* form = nullptr;
        QTRY_VERIFY((form = shownForm(window, formName)));
        auto* search = form->findChild<QQuickItem*>(QStringLiteral("searchField"));
        auto* results = form->findChild<QQuickItem*>(QStringLiteral("searchResults"));
        QVERIFY(search && results);
        // Key events sent to a window go to its focus item. The window must be active and the
        // field must hold active focus before the first key.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.window.data()));
        search->forceActiveFocus();
        QTRY_VERIFY(search->hasActiveFocus());
        // Attached before typing, so the tester watches the rows being inserted and removed as
        // results arrive and reports a broken model change as a test failure.
        QAbstractItemModelTester tester(results->property("model").value<QAbstractItemModel*>(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        // Sends real key events one letter at a time, unlike the property write in the first test.
        // The cast to QWindow picks one of keyClick's overloads.
        for (const char key : QByteArray("Bram"))
            QTest::keyClick(static_cast<QWindow*>(window.window.data()), key);

        // The rows in the list's own height, top to bottom, and all of them.
        const auto rows = [results](bool shownOnly) {
            // Reads the delegates on screen, not the model, so headings and order are checked as
            // the user sees them. Hidden delegates are skipped.
            QList<QQuickItem*> found;
            for (QQuickItem* row : TestSupport::itemsNamed(results, QStringLiteral("searchResultRow"))) {
                // A row counts as shown if it fits entirely. In a list 300 high, a row of height
                // 40 at y 260 ends at 300 and counts; at y 270 it ends at 310 and doesn't.
                const qreal top = row->mapToItem(results, QPointF(0, 0)).y();
                if (row->isVisible() && (!shownOnly || (top >= 0 && top + row->height() <= results->height())))
                    found << row;
            }
            // Sorted by position, since the order of the items found needn't be the order on
            // screen.
            std::sort(found.begin(), found.end(), [results](QQuickItem* a, QQuickItem* b) {
                return a->mapToItem(results, QPointF(0, 0)).y() < b->mapToItem(results, QPointF(0, 0)).y();
            });
            QStringList texts;
            for (QQuickItem* row : found)
                texts << row->property("text").toString();
            return texts;
        };
        // The directory's answer arrives last and asynchronously. Waiting for its row first means
        // both groups are present when the order is checked.
        QTRY_VERIFY2(rows(false).contains(hitName), qPrintable(rows(false).join(QStringLiteral(", "))));
        const QStringList shown = rows(true);
        // value(0) gives an empty string for an empty list, so a missing result fails the
        // comparison and doesn't run out of range.
        QVERIFY2(shown.value(0) == QStringLiteral("My Contacts") && shown.contains(own),
                 qPrintable(shown.join(QStringLiteral(", "))));
        QVERIFY(!rows(false).contains(hitAddress));
        // With the rows My Contacts, Bram Quillfeather, Corporate Directory, Bram Stonecourt this
        // compares 2 > 1. A missing heading gives -1 and fails too, as the own contact was found
        // above.
        QVERIFY(rows(false).indexOf(QStringLiteral("Corporate Directory")) > rows(false).indexOf(own));
        const QList<QVariantMap> searches = TestSupport::requestsNamed(QStringLiteral("search.search"));
        // Other search types may be asked as well; one request of type 7 is enough.
        QVERIFY(std::any_of(searches.begin(), searches.end(), [](const QVariantMap& request) {
            return request.value(QStringLiteral("type")).toInt() == 7;
        }));
        delete tab.data();
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestCreationForms)

#include "tst_creation_forms.moc"
