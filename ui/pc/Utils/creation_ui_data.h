#pragma once

#include "Models/creation_ui_modes.h"
#include "Utils/tab_data.h"

#include <Zelq/Contacts/ContactPtr.h>

#include <QList>
#include <QPointer>
#include <QString>

class QAbstractItemModel;

namespace Zelq {
namespace Models {
class ChatModelCommsDb;
class ContactSelectionModel;
class Smileys;
} // namespace Models
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Dialogs {
class MessageWindow;
}
namespace Models {
namespace Chat {
class MessageModel;
class SortedMessageModel;
} // namespace Chat
} // namespace Models
namespace Providers {
class Factory;
}

namespace Utils {

class ContactCardData;
class TextFieldActionsHandler;
class TextSelectionHelper;
namespace Search {
class SearchManager;
}

// A form that starts something new (a message, a space, a contact, a group, a room
// invitation) shown as a tab or in a window of its own. It owns the form's search and chosen
// contacts, previews the history with them, and deletes itself after its final action.
class CreationUiData : public TabData
{
    Q_OBJECT
    // The search's current model: recent searches until a text is searched, then the results.
    Q_PROPERTY(QAbstractItemModel* contactModel READ getContactModel NOTIFY contactModelChanged)
    Q_PROPERTY(QAbstractItemModel* contactSelectionModel READ getContactSelectionModelObject CONSTANT)
    Q_PROPERTY(QObject* selectionHandler READ getSelectionHandler NOTIFY selectionHandlerChanged)
    Q_PROPERTY(QAbstractItemModel* messageModel READ getMessageModel NOTIFY messageModelChanged)
    Q_PROPERTY(QObject* smileyModel READ getSmileyModel CONSTANT)
    Q_PROPERTY(QObject* profilePictureHelper READ getProfilePictureHelper CONSTANT)
    Q_PROPERTY(QObject* textSelectionHelper READ getTextSelectionHelper CONSTANT)
    Q_PROPERTY(QObject* contactCardData READ getContactCardDataObject CONSTANT)
    Q_PROPERTY(QObject* configXML READ getConfigXml CONSTANT)
    Q_PROPERTY(QString searchText READ getSearchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int maxGroupNameLength READ getMaxGroupNameLength CONSTANT)
    Q_PROPERTY(bool hasInputData READ hasInputData WRITE setHasInputData NOTIFY hasInputDataChanged)
    Q_PROPERTY(int mode READ getMode CONSTANT)
    Q_PROPERTY(QString spaceName READ getSpaceName NOTIFY spaceNameChanged)
    Q_PROPERTY(QObject* textFieldActionsHandler READ getTextFieldActionsHandlerObject CONSTANT)
    Q_PROPERTY(bool singleClickMode READ isSingleClickMode NOTIFY singleClickModeChanged)
public:
    CreationUiData(Providers::Factory* factory, Zelq::Sessions::SessionManagerBase* session, int mode,
                   QObject* parent = nullptr);
    ~CreationUiData() override;

    int getMode() const { return m_Mode; }
    QString getSearchText() const { return m_SearchText; }
    void setSearchText(const QString& text);
    bool hasInputData() const { return m_HasInputData; }
    void setHasInputData(bool hasInputData);
    bool isSingleClickMode() const { return m_SingleClickMode; }
    void setSingleClickMode(bool singleClickMode);
    QString getSpaceName() const { return m_SpaceName; }
    void setSpaceName(const QString& name);
    void appendContacts(const QList<Zelq::Contacts::ContactPtr>& contacts);
    static int getMaxGroupNameLength() { return 256; }

    Zelq::Models::ContactSelectionModel* getContactSelectionModel() const { return m_ContactSelectionModel; }
    Search::SearchManager* getSearchManager() const { return m_SearchManager; }
    ContactCardData* getContactCardData() const { return m_ContactCardData; }
    TextFieldActionsHandler* getTextFieldActionsHandler() const { return m_TextFieldActionsHandler; }
    // The open "Close Tab" question, or null.
    Dialogs::MessageWindow* getCloseConfirmationDialog() const;
    // The history over the chosen contacts, or null.
    Zelq::Models::ChatModelCommsDb* getChatHistory() const { return m_ChatHistory; }
    QAbstractItemModel* getMessageModel() const;
    QAbstractItemModel* getContactModel() const;
    QObject* getSelectionHandler() const;
    QObject* getSmileyModel() const;
    QObject* getProfilePictureHelper() const;
    QObject* getConfigXml() const;
    QObject* getTextSelectionHelper() const;

    Q_INVOKABLE void startChatAndCloseUi(const QString& message);
    Q_INVOKABLE void createGroupAndCloseUi(const QString& groupName);
    Q_INVOKABLE void sendMyRoomInviteAndCloseUi();
    Q_INVOKABLE void startPluvoConversationAndCloseUi(const QString& roomName);
    // The form's document for the mode; empty for an unknown mode.
    Q_INVOKABLE QString getSource() const;

public slots:
    void onSelectedContactsChanged();
    // Asks before throwing entered data away; the tab goes later, never at once.
    bool closeUi() override;
    void addSearchModelsToPodHandler();

signals:
    void messageModelChanged(QAbstractItemModel* model);
    void contactModelChanged();
    void selectionHandlerChanged();
    void searchTextChanged(QString text);
    void hasInputDataChanged(bool hasInputData);
    void startChat(QString message);
    void startPluvoConversation(QString roomName);
    void spaceNameChanged(QString spaceName);
    void singleClickModeChanged(bool singleClickMode);

protected:
    bool event(QEvent* event) override;

private:
    // The smiley table of the session's chat controller; null without one.
    Zelq::Models::Smileys* sessionSmileys() const;
    void initContactSearch();
    void createContactCardData();
    void refreshMessageModel();
    void updateTitle();
    QAbstractItemModel* getContactSelectionModelObject() const;
    QObject* getContactCardDataObject() const;
    QObject* getTextFieldActionsHandlerObject() const;

    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    Search::SearchManager* m_SearchManager = nullptr;
    QString m_SearchText;
    Zelq::Models::ChatModelCommsDb* m_ChatHistory = nullptr;
    Models::Chat::MessageModel* m_MessageModel = nullptr;
    Models::Chat::SortedMessageModel* m_SortedMessageModel = nullptr;
    TextSelectionHelper* m_TextSelectionHelper = nullptr;
    ContactCardData* m_ContactCardData = nullptr;
    Models::CreationUiModes::Mode m_Mode;
    QString m_SpaceName;
    Zelq::Models::ContactSelectionModel* m_ContactSelectionModel = nullptr;
    QPointer<Dialogs::MessageWindow> m_CloseConfirmationDialog;
    QPointer<Providers::Factory> m_Factory;
    TextFieldActionsHandler* m_TextFieldActionsHandler = nullptr;
    bool m_HasInputData = false;
    bool m_SingleClickMode = false;
};

} // namespace Utils
