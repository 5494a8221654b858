#pragma once

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Utils/ContactCardModes.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractItemModel>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace Zelq {
namespace Actions {
class ActionData;
class Provider;
class Source;
} // namespace Actions
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Controllers {
namespace Search {
class ContactSyncResult;
class DirectorySynchronizer;
} // namespace Search
} // namespace Controllers
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Models {
class ContactCardFieldsModel;
}
namespace Providers {
class Factory;
}

namespace Utils {

class FieldProxyModel;

// The state behind one contact card: the contact shown, the card's mode, its actions, the
// duplicate check by IM address and the synchronisation with the company directory.
class ContactCardData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int mode READ getMode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool addOrEditMode READ isAddOrEditMode NOTIFY modeChanged)
    Q_PROPERTY(bool xmppEnabled READ isXmppEnabled CONSTANT)
    Q_PROPERTY(bool syncingPossible READ isSyncingPossible NOTIFY syncingPossibleChanged)
    Q_PROPERTY(bool importFromDirectoryPossible READ isImportFromDirectoryPossible NOTIFY
                   importFromDirectoryPossibleChanged)
    Q_PROPERTY(QObject* actionsProvider READ getActionsProviderObject CONSTANT)
    Q_PROPERTY(QAbstractItemModel* fieldsModel READ getFieldsModel CONSTANT)
    Q_PROPERTY(QObject* contact READ getContactObject NOTIFY contactChanged)
    Q_PROPERTY(bool ownContactCard READ isOwnContactCard NOTIFY contactChanged)
    // The card adds its contact: add mode, or a contact outside the list whose AddContact
    // action is enabled. The footer's Save and the menu's Add Contact follow it.
    Q_PROPERTY(bool addingAllowed READ isAddingAllowed NOTIFY addingAllowedChanged)
public:
    using Mode = Zelq::Utils::ContactCardModes::Mode;

    // Without a source contact, or with one outside the contact list, the card shows the
    // list's stored contact for it or a new contact of its own.
    ContactCardData(Zelq::Sessions::SessionManagerBase* sessionManager,
                    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                    Zelq::Contacts::IContact* sourceContact, Zelq::Configuration::Config* config,
                    Providers::Factory* factory,
                    Zelq::Controllers::Search::DirectorySynchronizer* directorySynchronizer,
                    QObject* parent);
    ~ContactCardData() override;

    int getMode() const { return m_Mode; }
    // Any mode but None becomes read-only on a card that cannot be edited.
    void setMode(int mode);
    bool isAddOrEditMode() const { return m_Mode == Mode::AddMode || m_Mode == Mode::EditMode; }
    bool isXmppEnabled() const;
    bool isSyncingPossible() const { return m_SyncingPossible; }
    bool isImportFromDirectoryPossible() const { return m_ImportFromDirectoryPossible; }
    bool isOwnContactCard() const;
    bool isAddingAllowed() const;

    Zelq::Contacts::ContactPtr getContact() const { return m_Contact; }
    void setContact(const Zelq::Contacts::ContactPtr& contact);
    Zelq::Actions::Provider* getActionsProvider() const { return m_ActionsProvider; }
    // The card's fields in display order.
    QAbstractItemModel* getFieldsModel() const;

    // Shows another contact in that mode and looks it up in the directory.
    void updateContact(const Zelq::Contacts::ContactPtr& contact, int mode);

    // The contact property searched in the directory for an edited field type, 0 for none.
    static Zelq::Contacts::Properties::Key directoryKeyForFieldType(int fieldType);

    Q_INVOKABLE void showMessageBox(const QString& message, const QString& title);
    // True, after telling the user and going back to add mode, when the contact list
    // already has a contact with the card contact's IM address.
    Q_INVOKABLE bool checkIfContactExists();

signals:
    void modeChanged();
    void syncingPossibleChanged();
    void importFromDirectoryPossibleChanged();
    void contactAdded();
    void contactChanged();
    void contactDataChanged(bool hasServiceName, bool isPluvoOnly);
    void addingAllowedChanged();
    void close();
    // Emitted by the views: the fields save or revert and the card returns to view mode.
    void saveDetails();
    void cancelEdit();

public slots:
    void addContact();
    void importFromDirectory();

protected slots:
    void deleteContact();
    void onContactRemoved(Zelq::Contacts::IContact* contact);
    void contactActionTriggered(Zelq::Actions::ActionData& data, Zelq::Actions::Source& source);
    void trySyncing(int fieldType);
    void onSyncDone();
    void matchFoundDialogAnswered(bool accept);
    void clearContactJid();

private:
    QObject* getContactObject() const { return m_Contact.Ptr(); }
    QObject* getActionsProviderObject() const;
    bool isEditable() const;
    bool isAutomaticSync() const;
    bool alwaysOnTop() const;
    void chooseContact(Zelq::Contacts::IContact* source);
    void copyPresence(Zelq::Contacts::IContact* source, Zelq::Contacts::IContact* made);
    void watchContact();
    void emitContactData();
    void syncContactIfPossible();
    void followLookup(Zelq::Controllers::Search::ContactSyncResult* result, bool adding);
    void dropLookup();
    void completeAdd();
    void showMatchFoundDialog();
    void setSyncingPossible(bool possible);
    void setImportFromDirectoryPossible(bool possible);
    void releaseOwnContact();

    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    Zelq::Contacts::ContactPtr m_Contact;
    // The contact the card made itself; it goes with the card unless it was added.
    Zelq::Contacts::ContactPtr m_OwnContact;
    QPointer<Zelq::Configuration::Config> m_Config;
    QPointer<Providers::Factory> m_Factory;
    QPointer<Zelq::Controllers::Search::DirectorySynchronizer> m_DirectorySynchronizer;
    // Only the newest directory answer counts.
    QPointer<Zelq::Controllers::Search::ContactSyncResult> m_Lookup;
    Zelq::Actions::Provider* m_ActionsProvider = nullptr;
    Models::ContactCardFieldsModel* m_FieldsModel = nullptr;
    FieldProxyModel* m_FieldProxy = nullptr;
    QMap<Zelq::Contacts::Properties::Key, QVariant> m_DirectoryProperties;
    int m_Mode = Mode::None;
    bool m_SyncingPossible = false;
    bool m_ImportFromDirectoryPossible = false;
    // An add waits for the directory's answer.
    bool m_Adding = false;
};

} // namespace Utils
