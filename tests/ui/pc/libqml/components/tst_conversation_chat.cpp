// The chat of a conversation in its own window as a new user meets it: writing and reading
// messages, sending a file through the input's button and by dropping it, the view's tooltip
// and the hover over a picture, checked on the window and on what the simulated service received.
#include "Utils/communication_session_ui_data.h"
#include "libqml/items/tool_tip_view.h"

#include <chat_conversation.h>
#include <chat_input_view.h>
#include <clipboard_guard.h>
#include <contrast_probe.h>
#include <display_pointer.h>
#include <drops.h>
#include <log_capture.h>
#include <quick_scene.h>
#include <main_window_fixture.h>
#include <pinned_now.h>
#include <qt_warnings.h>
#include <save_dialog_stub.h>
#include <session_image_providers.h>
#include <sim_requests.h>
#include <temp_files.h>
#include <timing_guard.h>
#include <visual_items.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/FTAdapter.h>

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QWindow>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::ChatConversation;
using TestSupport::ChatInputView;
using TestSupport::findVisualItem;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
const QString kPeer = QStringLiteral("ada.lindqvale@kestrov.invalid");
const QString kPeerName = QStringLiteral("Ada Lindqvale");
const QString kCloudPeer = QStringLiteral("hugo.cloud@kestrov.invalid");
const QString kPhoto = QStringLiteral("qrc:/zelq/simulation/media/attachment-photo.png");
const QString kUriList = QStringLiteral("text/uri-list");

// A one-to-one chat with Ada, chat on in the configuration (key 158).
// The chat is set up as the window manager sets up a new one.
struct AdaChat : ChatConversation
{
    AdaChat() : ChatConversation(kPeer, QString(), false, {{Zelq::Configuration::KChatEnabled, true}})
    {
        if (uiData)
            uiData->activateChat();
    }
    static bool known()
    {
        TestSupport::simPeople().addContact({{QStringLiteral("jid"), kPeer},
                                             {QStringLiteral("displayName"), kPeerName}});
        return true;
    }
    const bool contactKnown = known();
    TestSupport::SessionImageProviders avatars{fixture.factory()};
};

QQuickItem* view(ChatInputView& window)
{
    return window.window()->contentItem()->findChild<QQuickItem*>(QStringLiteral("communicationUi"));
}

// A cloud conversation with Hugo, with the avatars its rows show.
struct CloudChat : ChatConversation
{
    CloudChat() : ChatConversation(kCloudPeer, QStringLiteral("pluvo"), true) {}
    TestSupport::SessionImageProviders avatars{fixture.factory()};
};

// The chat shown in its own window, the window active.
template <class Chat>
struct ChatWindow
{
    Chat chat;
    ChatInputView window{chat.fixture, chat.uiData};
    bool open() { return chat.uiData && window.open(); }
    QQuickItem* ui() { return view(window); }
};

// The view's file sending, with the stub standing in for its file dialog; null when either
// is missing.
QQuickItem* stubFileDialog(ChatInputView& window, std::unique_ptr<QQmlComponent>& stub)
{
    QQuickItem* sending = view(window)->findChild<QQuickItem*>(QStringLiteral("conversationFileSending"));
    if (!sending)
        return nullptr;
    stub = std::make_unique<QQmlComponent>(qmlEngine(sending));
    stub->setData(TestSupport::kSaveDialogStub, QUrl());
    if (!stub->isReady())
        return nullptr;
    sending->setProperty("fileDialogComponent", QVariant::fromValue(stub.get()));
    return sending;
}

// The history's rows as laid out, the newest last; null when the list shows none.
QQuickItem* lastRow(QQuickItem* ui)
{
    QQuickItem* list = ui ? findVisualItem(ui, QStringLiteral("history")) : nullptr;
    const int count = list ? list->property("count").toInt() : 0;
    if (count == 0)
        return nullptr;
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, count - 1));
    return row;
}

QString plainTextOf(QQuickItem* textEdit)
{
    QString text;
    if (textEdit)
        QMetaObject::invokeMethod(textEdit, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                  Q_ARG(int, textEdit->property("length").toInt()));
    return text;
}

QString rowText(QQuickItem* row, const char* name, const char* property = "text")
{
    QQuickItem* item = row ? findVisualItem(row, QString::fromLatin1(name)) : nullptr;
    return item ? item->property(property).toString() : QString();
}

// The pointer at that point of the window; the display's own pointer goes there too, so that
// it sends no hover of its own from where it stood.
bool pointAt(QQuickWindow* window, const QPoint& at)
{
    if (!TestSupport::movePointer(window, at))
        return false;
    QTest::mouseMove(window, at);
    return true;
}
bool leave(QQuickWindow* window) { return pointAt(window, QPoint(1, 1)); }

// Rests the pointer on the item, coming from outside it.
bool hover(QQuickWindow* window, QQuickItem* item)
{
    return leave(window) && pointAt(window, TestSupport::centreOf(item));
}
} // namespace

class TestConversationChat : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QML::ToolTipView::Instance()->setText(QString()); }

    // Return sends what was typed, which becomes the history's newest row; the peer's answer
    // follows as a row with the sender's name and the time.
    void messagesAreWrittenAndRead()
    {
        TestSupport::QtWarningCollector warnings;
        AdaChat chat;
        QVERIFY(chat.uiData);
        ChatInputView window(chat.fixture, chat.uiData);
        QVERIFY(window.open());
        QQuickItem* ui = view(window);
        QVERIFY(ui);
        simService()->clearRequests();

        window.type(QStringLiteral("Lunch at noon?"));
        window.press(Qt::Key_Return);

        const QList<QVariantMap> sent = requestsNamed(QStringLiteral("chat.send"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("conversation")).toString(), kPeer);
        QTRY_COMPARE(plainTextOf(findVisualItem(lastRow(ui), QStringLiteral("messageText"))),
                     QStringLiteral("Lunch at noon?"));
        QCOMPARE(window.length(), 0);

        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("Noon works"));

        QTRY_COMPARE(plainTextOf(findVisualItem(lastRow(ui), QStringLiteral("messageText"))),
                     QStringLiteral("Noon works"));
        QQuickItem* row = lastRow(ui);
        QTRY_VERIFY(rowText(row, "nameLabel").contains(kPeerName));
        QVERIFY(row->property("timeStamp").toDateTime().isValid());
        QQuickItem* time = findVisualItem(row, QStringLiteral("timeLabel"));
        QVERIFY(time && time->isVisible());
        QVERIFY(!time->property("text").toString().isEmpty());
        QCOMPARE(time->property("text").toString(), rowText(row, "messageHeader", "formattedTimeStamp"));
        QCOMPARE(warnings.lines().join(QLatin1Char(10)), QString());
    }

    // The input's file button asks the peer whether it takes files; once it does, the dialog
    // opens and the file picked is offered in the conversation. A cancelled dialog sends nothing.
    void fileButtonSendsThePickedFile_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::newRow("file picked") << true;
        QTest::newRow("dialog cancelled") << false;
    }
    void fileButtonSendsThePickedFile()
    {
        QFETCH(bool, picked);
        TestSupport::QtWarningCollector warnings;
        AdaChat chat;
        QVERIFY(chat.uiData);
        TestSupport::TempFiles folder;
        const QUrl file = folder.make(QStringLiteral("agenda.txt"), 64);
        ChatInputView window(chat.fixture, chat.uiData);
        QVERIFY(window.open());
        std::unique_ptr<QQmlComponent> stub;
        QQuickItem* sending = stubFileDialog(window, stub);
        QVERIFY(sending);
        QQuickItem* button = window.input()->findChild<QQuickItem*>(QStringLiteral("sendFileButton"));
        QVERIFY(button);
        simService()->clearRequests();

        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QCOMPARE(requestsNamed(QStringLiteral("chat.requestFileTransfer")).size(), 1);
        QVERIFY(!sending->property("dialog").value<QObject*>());
        TestSupport::simConversations().confirmFileTransferSupport(kPeer);

        QObject* dialog = nullptr;
        QTRY_VERIFY((dialog = sending->property("dialog").value<QObject*>()));
        QCOMPARE(dialog->property("saveMode").toBool(), false);
        QCOMPARE(dialog->property("openCount").toInt(), 1);
        QCOMPARE(dialog->property("folder").toUrl(), chat.uiData->getHomePath());
        if (picked) {
            dialog->setProperty("fileUrl", file);
            QMetaObject::invokeMethod(dialog, "accepted");
        } else {
            QMetaObject::invokeMethod(dialog, "rejected");
        }

        QTRY_VERIFY(!sending->property("dialog").value<QObject*>());
        const QList<QVariantMap> offered = requestsNamed(QStringLiteral("comms.transferFile"));
        QCOMPARE(offered.size(), picked ? 1 : 0);
        if (picked) {
            QCOMPARE(offered.first().value(QStringLiteral("conversation")).toString(), kPeer);
            QCOMPARE(offered.first().value(QStringLiteral("file")).toString(), QStringLiteral("agenda.txt"));
        }
        QCOMPARE(warnings.lines().join(QLatin1Char(10)), QString());
    }

    // Send File, from the input's paper clip or from the conversation's header: the peer's
    // client answers by itself that it takes files, and the file dialog opens once.
    void sendFileOpensTheDialogWhenThePeerAnswers_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("paper clip") << "sendFileButton";
        QTest::newRow("header button") << QStringLiteral("headerAction%1").arg(int(Zelq::Actions::Action::SendFile));
    }
    void sendFileOpensTheDialogWhenThePeerAnswers()
    {
        QFETCH(QString, control);
        TestSupport::QtWarningCollector warnings;
        AdaChat chat;
        QVERIFY(chat.uiData);
        // The peer answers as the demo account's peers do.
        TestSupport::TimingGuard answer(&Zelq::Simulation::Timing::fileTransferQueryAnswer, "fileTransferQueryAnswer",
                                        400);
        ChatInputView window(chat.fixture, chat.uiData);
        QVERIFY(window.open());
        std::unique_ptr<QQmlComponent> stub;
        QQuickItem* sending = stubFileDialog(window, stub);
        QVERIFY(sending);
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = findVisualItem(window.window()->contentItem(), control)) && button->isVisible()
                    && TestSupport::settledInPlace(button));
        simService()->clearRequests();

        QVERIFY(TestSupport::clickItem(button));
        QObject* dialog = nullptr;
        QTRY_VERIFY((dialog = sending->property("dialog").value<QObject*>()));
        QCOMPARE(dialog->property("openCount").toInt(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("chat.requestFileTransfer")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("chat.requestFileTransfer")).first().value(QStringLiteral("conversation")),
                 QVariant(kPeer));
        QQuickItem* spinner = window.input()->findChild<QQuickItem*>(QStringLiteral("fileTransferQuerySpinner"));
        QVERIFY(spinner);
        QTRY_VERIFY(!spinner->isVisible());
        QMetaObject::invokeMethod(dialog, "rejected");
        QTRY_VERIFY(!sending->property("dialog").value<QObject*>());
        QCOMPARE(warnings.lines().join(QLatin1Char(10)), QString());
    }

    // A file row, received or sent, draws its bubble in a colour of the style: the file name
    // reads clearly on it, and no colour is asked for that the style does not have.
    void fileRowIsReadable_data()
    {
        QTest::addColumn<bool>("outgoing");
        QTest::newRow("received file") << false;
        QTest::newRow("sent file") << true;
    }
    void fileRowIsReadable()
    {
        QFETCH(bool, outgoing);
        TestSupport::LogCapture log;
        AdaChat chat;
        QVERIFY(chat.uiData);
        TestSupport::TempFiles folder;
        const QString file = QStringLiteral("minutes.txt");
        QVERIFY(outgoing ? chat.send(folder.make(file, 2048)) : chat.offer(file, 2048));
        ChatInputView window(chat.fixture, chat.uiData);
        QVERIFY(window.open());
        QQuickItem* bubble = nullptr;
        QTRY_VERIFY((bubble = findVisualItem(lastRow(view(window)), QStringLiteral("transferBubble"))));
        QQuickItem* name = findVisualItem(bubble, QStringLiteral("fileName"));
        QVERIFY(name);
        QTRY_COMPARE(name->property("text").toString(), file);
        QVERIFY(TestSupport::settledInPlace(bubble));

        const QImage shot = TestSupport::QuickScene::grab(window.window()->contentItem());
        QVERIFY(!shot.isNull());
        const QRectF text = name->mapRectToScene(QRectF(0, 0, name->property("contentWidth").toReal(), name->height()));
        const TestSupport::ContrastProbe probe = TestSupport::ContrastProbe::measure(shot, text.toAlignedRect());
        QVERIFY2(probe.ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                                    .arg(probe.ink.name(), probe.background.name())
                                                    .arg(probe.ratio)));
        // The bubble stands out from the history's background as a light shade.
        QCOMPARE(probe.background.rgb(), bubble->property("color").value<QColor>().rgb());
        QVERIFY(TestSupport::relativeLuminance(probe.background) > 0.5);
        QCOMPARE(log.count(QStringLiteral("Unsupported color id")), 0);
    }

    // Files dropped from another application are offered in the conversation while it may send
    // files; links to anything but a file on this computer are not taken.
    void droppedFilesAreSent_data()
    {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<bool>("fileActionOn");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("one file") << QStringList{"notes.txt"} << true << QStringList{"notes.txt"};
        QTest::newRow("two files, in their order")
            << QStringList{"b.txt", "a.txt"} << true << QStringList{"b.txt", "a.txt"};
        QTest::newRow("file sending off") << QStringList{"notes.txt"} << false << QStringList{};
        QTest::newRow("a web link") << QStringList{"https://example.test/notes.txt"} << true << QStringList{};
        QTest::newRow("a file and a web link")
            << QStringList{"https://example.test/x.txt", "notes.txt"} << true << QStringList{"notes.txt"};
    }
    void droppedFilesAreSent()
    {
        QFETCH(QStringList, dropped);
        QFETCH(bool, fileActionOn);
        QFETCH(QStringList, sent);
        TestSupport::QtWarningCollector warnings;
        AdaChat chat;
        QVERIFY(chat.uiData);
        TestSupport::TempFiles folder;
        QStringList uris;
        for (const QString& name : dropped)
            uris << (name.contains(QLatin1Char(':')) ? name : folder.make(name, 16).toString());
        if (!fileActionOn)
            chat.uiData->getActionsProvider()->getActionById(Zelq::Actions::Action::SendFile)->setEnabled(false);
        ChatInputView window(chat.fixture, chat.uiData);
        QVERIFY(window.open());
        QQuickItem* dropArea = view(window)->findChild<QQuickItem*>(QStringLiteral("conversationDropArea"));
        QVERIFY(dropArea);
        QTRY_VERIFY(dropArea->width() > 0 && dropArea->height() > 0);
        simService()->clearRequests();

        const bool taken = TestSupport::dropOnItem(dropArea, kUriList, uris.join(QStringLiteral("\r\n")));

        QCOMPARE(taken, !sent.isEmpty());
        QStringList offered;
        for (const QVariantMap& request : requestsNamed(QStringLiteral("comms.transferFile")))
            offered << request.value(QStringLiteral("file")).toString();
        QCOMPARE(offered, sent);
        QVERIFY(requestsNamed(QStringLiteral("comms.addParticipants")).isEmpty());
        QCOMPARE(warnings.lines().join(QLatin1Char(10)), QString());
    }

    // The children's tooltip requests reach the view's one tooltip: the input's file button
    // names itself while the pointer rests on it, and leaving it takes the text away.
    void tooltipServesTheChildren()
    {
        TestSupport::QtWarningCollector warnings;
        AdaChat chat;
        QVERIFY(chat.uiData);
        ChatInputView window(chat.fixture, chat.uiData);
        QVERIFY(window.open());
        QQuickItem* button = window.input()->findChild<QQuickItem*>(QStringLiteral("sendFileButton"));
        QVERIFY(button);
        QVERIFY(TestSupport::settledInPlace(button));
        QML::ToolTipView* tip = QML::ToolTipView::Instance();

        QVERIFY(hover(window.window(), button));
        QTRY_COMPARE(tip->getText(), QStringLiteral("Send File"));

        QVERIFY(leave(window.window()));
        QTRY_COMPARE(tip->getText(), QString());
        QCOMPARE(warnings.lines().join(QLatin1Char(10)), QString());
    }

    // A picture in a cloud conversation darkens under the pointer in its bubble's shape, and only
    // there.
    void pictureDarkensUnderThePointer()
    {
        TestSupport::QtWarningCollector warnings;
        ChatConversation chat(kCloudPeer, QStringLiteral("pluvo"), true);
        QVERIFY(chat.uiData);
        TestSupport::SessionImageProviders avatars(chat.fixture.factory());
        Zelq::Data::FTAdapter* picture = chat.offer(QStringLiteral("harbour.png"), 10240);
        QVERIFY(picture);
        simService()->setAttachmentPreview(picture->getId(), kPhoto, QString());
        ChatInputView window(chat.fixture, chat.uiData);
        QVERIFY(window.open());
        QQuickItem* ui = view(window);
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = findVisualItem(lastRow(ui), QStringLiteral("PluvoFileTransferDelegate"))));
        QQuickItem* thumbnail = findVisualItem(row, QStringLiteral("pluvoThumbnail"));
        QVERIFY(thumbnail);
        QTRY_VERIFY(thumbnail->isVisible());
        QQuickItem* overlay = findVisualItem(row, QStringLiteral("hoverForegroundImage"));
        QVERIFY(overlay);
        QVERIFY(TestSupport::settledInPlace(thumbnail));
        QVERIFY(leave(window.window()));
        QTRY_VERIFY(!overlay->isVisible());

        QVERIFY(hover(window.window(), thumbnail));

        QTRY_COMPARE(chat.uiData->property("hoveredMessageId").toString(), row->property("myMessageId").toString());
        QTRY_VERIFY(overlay->isVisible());
        QCOMPARE(overlay->property("isIncoming").toBool(), true);
        QCOMPARE(overlay->property("isFirst").toBool(), row->property("firstMessage").toBool());
        QCOMPARE(overlay->mapRectToScene(QRectF(0, 0, overlay->width(), overlay->height())),
                 thumbnail->mapRectToScene(QRectF(0, 0, thumbnail->width(), thumbnail->height())));

        QVERIFY(leave(window.window()));
        QTRY_VERIFY(!overlay->isVisible());
        QCOMPARE(warnings.lines().join(QLatin1Char(10)), QString());
    }

    // A right click in the history opens the text menu over the history's selection: Copy puts
    // the selected word on the clipboard; nothing there can be cut or pasted.
    void rightClickOpensTheTextMenu()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::ClipboardGuard clipboard;
        QGuiApplication::clipboard()->clear();
        ChatWindow<AdaChat> shown;
        QVERIFY(shown.open());
        QQuickItem* ui = shown.ui();
        QQuickWindow* window = shown.window.window();
        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("Noon works"));
        QQuickItem* text = nullptr;
        QTRY_VERIFY((text = findVisualItem(lastRow(ui), QStringLiteral("messageText")))
                    && plainTextOf(text) == QStringLiteral("Noon works"));
        QVERIFY(TestSupport::settledInPlace(text));
        const QPoint onFirstWord = text->mapToScene(QPointF(4, text->height() / 2)).toPoint();
        QTest::mouseDClick(window, Qt::LeftButton, {}, onFirstWord);
        QTRY_COMPARE(shown.chat.uiData->getTextSelectionHelper()->property("selectedText").toString(), QStringLiteral("Noon"));

        QTest::mouseClick(window, Qt::RightButton, {}, onFirstWord);

        QQuickItem* history = findVisualItem(ui, QStringLiteral("chatMessagesView"));
        QVERIFY(history);
        QObject* menu = history->property("openedTextMenu").value<QObject*>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        auto* copy = menu->findChild<QQuickItem*>(QStringLiteral("copyItem"));
        auto* cut = menu->findChild<QQuickItem*>(QStringLiteral("cutItem"));
        auto* paste = menu->findChild<QQuickItem*>(QStringLiteral("pasteItem"));
        QVERIFY(copy && cut && paste);
        QVERIFY(copy->isEnabled());
        QVERIFY(!cut->isEnabled());
        QVERIFY(!paste->isEnabled());
        QVERIFY(TestSupport::settledInPlace(copy));
        QTest::mouseClick(window, Qt::LeftButton, {}, TestSupport::centreOf(copy));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Noon"));
        QCOMPARE(warnings.lines().join(QLatin1Char(10)), QString());
    }

    // A message that arrives while a viewed share covers the chat is not reported read; once the
    // share ends and the chat is in sight again, it is.
    void messagesUnderAShareStayUnread()
    {
        TestSupport::QtWarningCollector warnings;
        ChatWindow<AdaChat> shown;
        QVERIFY(shown.open());
        QQuickItem* ui = shown.ui();
        QQuickItem* chatWidget = findVisualItem(ui, QStringLiteral("chatWidget"));
        QVERIFY(chatWidget);
        QTRY_VERIFY(chatWidget->property("readingAllowed").toBool());

        TestSupport::simConversations().startBrixShare(kPeer, false);
        QQuickItem* shareView = nullptr;
        QTRY_VERIFY((shareView = findVisualItem(ui, QStringLiteral("viewShareBrix"))) && shareView->isVisible());
        simService()->clearRequests();
        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("Look at slide two"));
        QTRY_COMPARE(plainTextOf(findVisualItem(lastRow(ui), QStringLiteral("messageText"))),
                     QStringLiteral("Look at slide two"));
        QVERIFY(!chatWidget->property("readingAllowed").toBool());
        QVERIFY(requestsNamed(QStringLiteral("chat.markRead")).isEmpty());

        TestSupport::simConversations().stopBrixShare(kPeer);

        QTRY_VERIFY(!requestsNamed(QStringLiteral("chat.markRead")).isEmpty());
        QCOMPARE(requestsNamed(QStringLiteral("chat.markRead")).first().value(QStringLiteral("conversation")).toString(),
                 kPeer);
        QCOMPARE(warnings.lines().join(QLatin1Char(10)), QString());
    }

    // A cloud conversation shows the busy indicator while the service works through its
    // incoming messages.
    void busyWhileTheServiceProcessesMessages()
    {
        TestSupport::QtWarningCollector warnings;
        ChatWindow<CloudChat> shown;
        QVERIFY(shown.open());
        QQuickItem* busy = findVisualItem(shown.ui(), QStringLiteral("processingIndicator"));
        QVERIFY(busy);
        QVERIFY(!busy->isVisible());

        QVERIFY(QMetaObject::invokeMethod(simService()->part(QStringLiteral("chat")), "setProcessing",
                                          Q_ARG(QString, kCloudPeer), Q_ARG(bool, true)));
        QTRY_VERIFY(busy->isVisible());
        QVERIFY(QMetaObject::invokeMethod(simService()->part(QStringLiteral("chat")), "setProcessing",
                                          Q_ARG(QString, kCloudPeer), Q_ARG(bool, false)));
        QTRY_VERIFY(!busy->isVisible());
        QCOMPARE(warnings.lines().join(QLatin1Char(10)), QString());
    }

    // In a cloud conversation a message arriving while the user looks elsewhere is marked by the
    // "NEW MESSAGES" banner; one arriving in front of the user is simply read.
    void newMessagesBannerInCloudConversations_data()
    {
        QTest::addColumn<bool>("windowActive");
        QTest::addColumn<bool>("banner");
        QTest::newRow("window active") << true << false;
        QTest::newRow("another window active") << false << true;
    }
    void newMessagesBannerInCloudConversations()
    {
        QFETCH(bool, windowActive);
        QFETCH(bool, banner);
        TestSupport::QtWarningCollector warnings;
        ChatWindow<CloudChat> shown;
        QVERIFY(shown.open());
        QQuickItem* history = findVisualItem(shown.ui(), QStringLiteral("history"));
        QVERIFY(history);
        const QDateTime first = QDateTime::currentDateTimeUtc().addSecs(-120);
        simService()->clearRequests();
        {
            TestSupport::PinnedNow now(first);
            TestSupport::simChat().incomingMessage(kCloudPeer, kCloudPeer, QStringLiteral("First"));
            // Read in front of the user.
            QTRY_COMPARE(requestsNamed(QStringLiteral("chat.markRead")).size(), 1);
        }
        QWindow other;
        if (!windowActive) {
            other.setGeometry(0, 0, 40, 40);
            other.show();
            other.requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        TestSupport::PinnedNow later(first.addSecs(60));
        TestSupport::simChat().incomingMessage(kCloudPeer, kCloudPeer, QStringLiteral("Second"));

        if (banner) {
            QQuickItem* bannerText = nullptr;
            QTRY_VERIFY((bannerText = findVisualItem(history, QStringLiteral("bannerText"))) && bannerText->isVisible());
            QCOMPARE(plainTextOf(bannerText), QStringLiteral("NEW MESSAGES"));
        } else {
            QTRY_COMPARE(requestsNamed(QStringLiteral("chat.markRead")).size(), 2);
            QCOMPARE(findVisualItem(history, QStringLiteral("bannerText")), nullptr);
        }
        QCOMPARE(warnings.lines().join(QLatin1Char(10)), QString());
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestConversationChat)

#include "tst_conversation_chat.moc"
