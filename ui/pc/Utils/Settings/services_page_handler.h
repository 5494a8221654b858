#pragma once

#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/ring_signal_helper.h"
#include "Utils/Settings/settings_item_type.h"
#include "Utils/Settings/settings_item_text_id.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <Zelq/Services/CallCenterAgentQueue.h>

namespace Zelq {
namespace Services {
class CallCenterAgentHandler;
class PresenceRulesData;
class PresenceRulesHandler;
} // namespace Services
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
class SessionStateWatcherEnabler;

namespace Settings {

class SettingsItem;

// The Services page: the Vesto switch, the presence rules, the meeting method, and the
// team-telephony and call-center sections.
class ServicesPageHandler : public PageContentProvider
{
    Q_OBJECT
public:
    // One choice of the agent-state drop-down.
    struct AgentState
    {
        QString state;       // sent to the server and compared with its current state
        QString text;        // the drop-down entry
        QString description; // shown under the drop-down while current
    };

    explicit ServicesPageHandler(QObject* parent);
    ~ServicesPageHandler() override;

    bool event(QEvent* event) override;
    void setActive(bool active) override;
    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;

    // The queue a queue row carries in its "queue" property; null when none or gone.
    static Zelq::Services::CallCenterAgentQueue* queueOfItem(const SettingsItem* item);
    QString currentAgentStateDescription() const;

    // The choices of an availability state, silent alert last when configuration 18 allows it.
    QList<SettingsItemTextId::Value> presenceRuleStateToSubItemTextIds(int state) const;

signals:
    void activeCalls(bool activeCalls);
    void ringSignalsChanged(const QStringList& ringSignals);
    void ringSignalChanged(const QString& ringSignal);
    void openFileDialog(const QString& title, const QString& path, const QStringList& namefilters);
    void requestPresenceRules();
    void queuesStatusChanged(const QString& statusDescription);

public slots:
    void blfControllerReady(bool ready);
    void ringSignalFileSelected(const QUrl& fileUrl);
    void playRingSignal();
    void presenceRulesTransactionStateChanged();
    void presenceRuleChanged();
    void callCenterServiceAssigned(bool assigned);
    void callCenterQueuesReceived(const QList<Zelq::Services::CallCenterAgentQueue*>& queues);
    void callCenterQueueNameReceived(const QString& queueServiceId, const QString& queueName);
    void addCallCenterAgentItems();
    void queuesStateChanged();
    void uploadCallCenterDetails();
    void callCenterAgentDataPublished(bool success);
    void sendPresenceRulesRequest();
    void sendCallCenterAgentDetailsRequest();
    void modifyMeetingPlatformSection();

private:
    void initSection(const SettingsConfig& config);

    void populateVestoSettings(SettingsSection* section, QObject* parent);
    void populateTeamTelephonySettings(SettingsSection* section, QObject* parent);
    // A switch, radio or check box on a user setting, both following each other.
    SettingsItem* addTeamTelephonySwitch(SettingsItemType::Value type, SettingsItemTextId::Value textId, int key,
                                         bool on, QObject* parent);
    void updateRingSignals();
    // A choice of the team-member ring-signal drop-down.
    void chooseTeamRingSignal(const QString& description);
    void populatePresenceRulesSettings(SettingsSection* section, QObject* parent);
    void populateQueuesSettings(SettingsSection* section, QObject* parent);
    void updateAgentStates();
    void populateMeetingMethodSettings(SettingsSection* section, QObject* parent);
    SettingsItem* populatePluvoUrlInputField(QObject* parent);
    void handlePluvoPreferenceChange(bool on);
    void handlePluvoUrlChange(const QString& url);
    QString pluvoPersonalRoomUrl() const;

    QPointer<SessionStateWatcherEnabler> m_XmppStateEnabler;
    QPointer<SessionStateWatcherEnabler> m_NetworkEnabler;
    QPointer<SettingsItem> m_PresenceRulesColumn;
    QPointer<Zelq::Services::PresenceRulesHandler> m_PresenceRulesHandler;
    QHash<int, QPointer<SettingsItem>> m_PresenceRuleItems;
    QHash<int, QString> m_ForwardNumbers;
    QHash<const SettingsItem*, QPointer<Zelq::Services::PresenceRulesData>> m_RuleOfItem;
    QPointer<SettingsItem> m_MeetingMethodColumn;
    QPointer<SettingsItem> m_TeamTelephonyColumn;
    Helpers::RingSignalHelper::Entries m_RingSignalEntries;
    QList<Helpers::RingSignalHelper::RingSignal> m_RingSignals;
    QString m_RingSignal;
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Zelq::Services::CallCenterAgentHandler> m_CallCenterAgentHandler;
    QPointer<SettingsItem> m_QueuesColumn;
    QList<AgentState> m_AgentStates;
    int m_CurrentAgentStateIndex = -1;
    QList<Zelq::Services::CallCenterAgentQueue*> m_Queues;
};

} // namespace Settings
} // namespace Utils
