#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Zelq

namespace Utils {

class CommunicationSessionUiData;
class CommunicationsWindowManager;
class MenuActionStore;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// One entry per open conversation at the end of the main window's Conversations menu,
// opening that conversation's own Communication menu; the heading above tells whether
// any conversation is open.
class CurrentCommunicationsHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString sectionTitle READ getSectionTitle NOTIFY sectionTitleChanged)
public:
    CurrentCommunicationsHandler(Menu::MenuModel* menu, MenuActionStore* store,
                                 CommunicationsWindowManager* commsWindowManager,
                                 Zelq::Controllers::CommsSessionController* commsSessionCtrl, QObject* parent);
    ~CurrentCommunicationsHandler() override;

    // "Active communications" while a conversation is open, else "No active communications".
    QString getSectionTitle() const;

public slots:
    void onSessionCreated(Zelq::Controllers::CommunicationSession* sess);
    void onSessionDestroyed();
    void onCommsUiDataDestroyed();

signals:
    void sectionTitleChanged();

protected:
    bool event(QEvent* event) override;

private:
    void createMenuItem(CommunicationSessionUiData* commsUiData);
    void track(Zelq::Controllers::CommunicationSession* sess);

    QPointer<Menu::MenuModel> m_Menu;
    QPointer<MenuActionStore> m_Store;
    QPointer<CommunicationsWindowManager> m_CommsWindowManager;
    // The open conversations, in the order they were made (only compared: some are gone
    // when their removal is announced).
    QList<QObject*> m_Sessions;
    QHash<QObject*, QPointer<Menu::MenuItem>> m_Items;
};

} // namespace Utils
