#pragma once

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Actions {
class Provider;
}
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Controllers {
namespace Search {
class SearchController;
}
} // namespace Controllers
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Utils {

// The contact card of one conversation: which contact it shows and how.
class ContactCardData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int mode READ getMode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QObject* contact READ getContactObject NOTIFY contactChanged)
    Q_PROPERTY(QObject* actionsProvider READ getActionsProviderObject CONSTANT)
public:
    // The card's view modes; any mode but ENone on a card that cannot be edited becomes
    // EReadOnly.
    enum Mode { ENone = 0, EReadOnly = 4 };

    ContactCardData(Zelq::Sessions::SessionManagerBase* sessionManager,
                    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                    Zelq::Contacts::IContact* contact, Zelq::Configuration::Config* config,
                    Providers::Factory* factory,
                    Zelq::Controllers::Search::SearchController* searchController,
                    QObject* parent);

    int getMode() const { return m_Mode; }
    void setMode(int mode);
    Zelq::Contacts::ContactPtr getContact() const;
    void setContact(const Zelq::Contacts::ContactPtr& contact);
    Zelq::Actions::Provider* getActionsProvider() const { return m_ActionsProvider; }

    // Shows a contact: the card's actions act on it and a known contact is refreshed from
    // the directory.
    void showContact(const Zelq::Contacts::ContactPtr& contact, int mode);

signals:
    void modeChanged();
    void contactChanged();
    void close();
    void contactAdded();

private:
    QObject* getContactObject() const;
    QObject* getActionsProviderObject() const;
    bool isEditable() const;

    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    Zelq::Contacts::ContactPtr m_Contact;
    Zelq::Configuration::Config* m_Config;
    QPointer<Providers::Factory> m_Factory;
    QPointer<Zelq::Controllers::Search::SearchController> m_SearchController;
    Zelq::Actions::Provider* m_ActionsProvider = nullptr;
    int m_Mode = ENone;
};

} // namespace Utils
