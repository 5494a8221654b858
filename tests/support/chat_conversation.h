#pragma once

// A one-to-one conversation of the simulated service with its state object, whose history
// (messages and the peer's file transfers) the chat rows read, sorted as the history view
// shows it and checked by QAbstractItemModelTester.

#include "conversation_fixture.h"

#include "Models/Chat/message_model.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Models/FTModel.h>

#include <QAbstractItemModelTester>
#include <QUrl>

#include <memory>

namespace TestSupport {

struct ChatConversation
{
    // variant and configuration: as ConfiguredSession; cloud: a cloud-service conversation.
    // uiData stays null when the service made no conversation with a chat.
    explicit ChatConversation(const QString& peer, const QString& variant = QString(), bool cloud = false,
                              const QMap<int, QVariant>& configuration = {})
        : peer(peer), fixture(configuration, variant)
    {
        QVariantMap opts{{QStringLiteral("chat"), true}};
        if (cloud)
            opts.insert(QStringLiteral("kind"), QStringLiteral("pluvo"));
        Utils::CommunicationSessionUiData* made = fixture.simulated(peer, opts);
        Zelq::Controllers::ChatInterface* chat =
            made ? fixture.simulatedSession()->getChatInterface() : nullptr;
        if (!chat)
            return;
        transfers = fixture.session()->ftController()->getCreateFTModel(peer);
        made->setMessageModel(new Models::Chat::MessageModel(chat->getMessageModel(), transfers,
                                                             fixture.simulatedSession(),
                                                             fixture.session()->contactsManager(), nullptr));
        sorted = made->property("messageModel").value<QAbstractItemModel*>();
        tester = std::make_unique<QAbstractItemModelTester>(sorted,
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        uiData = made;
    }

    QString ownJid() const { return fixture.session()->contactsManager()->ownContact()->getJid(); }
    // The user sends the file through the conversation; null when no transfer came of it.
    Zelq::Data::FTAdapter* send(const QUrl& file)
    {
        const int before = transfers->rowCount();
        uiData->transferFiles({file});
        return transfers->rowCount() == before + 1 ? transfers->getLastFt() : nullptr;
    }
    // The peer offers a file.
    Zelq::Data::FTAdapter* offer(const QString& name, qint64 size)
    {
        return fixture.session()->ftController()->findTransfer(simService()->incomingFile(peer, name, size));
    }

    const QString peer;
    ConversationFixture fixture;
    Utils::CommunicationSessionUiData* uiData = nullptr;
    Zelq::Models::FTModel* transfers = nullptr;
    QAbstractItemModel* sorted = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace TestSupport
