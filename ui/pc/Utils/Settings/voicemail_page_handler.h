#pragma once

#include "Utils/Settings/page_content_provider.h"

#include <QPointer>

namespace Zelq {
namespace Services {
class VoicemailSettingsHandler;
}
} // namespace Zelq

namespace Utils {
class SessionStateWatcherEnabler;

namespace Settings {

// The Voicemail page: the user's voicemail service as the server holds it. Every row reads
// the session's voicemail settings and writes each change straight back to them.
class VoicemailPageHandler : public PageContentProvider
{
    Q_OBJECT
public:
    explicit VoicemailPageHandler(QObject* parent);

    void setActive(bool active) override;
    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;

    // The settings rows under the root, whether the service is on or off.
    void addVoicemailSettingsToItem(SettingsItem* voicemailRootItem, const SettingsConfig& settings);
    // The note that the service is off and where it can be turned on.
    void addVoicemailOffTextItem(SettingsItem* voicemailRootItem);

private:
    void buildWithoutSwitch(SettingsItem* voicemailRootItem, const SettingsConfig& settings);
    void bindServiceSwitch(SettingsItem* voicemailRootItem);
    void voicemailErrorChanged(SettingsItem* voicemailRootItem, int error);
    // A row of the tree, its parent's child, bound both ways by the caller.
    SettingsItem* addItem(int type, int textId, SettingsItem* parentItem, const QString& validator = QString());
    void addRedirectRows(SettingsItem* voicemailRootItem);
    SettingsItem* addMessageArrivalRows(SettingsItem* voicemailRootItem);
    SettingsItem* addEmailSwitchRows(SettingsItem* voicemailRootItem, bool carbonCopy);
    SettingsItem* addTransferRows(SettingsItem* voicemailRootItem);
    void addRingsRow(SettingsItem* voicemailRootItem, const SettingsConfig& settings);
    SettingsItem* addAfterGreetingRows(SettingsItem* voicemailRootItem);

    QPointer<Zelq::Services::VoicemailSettingsHandler> m_VoicemailSettingsHandler;
    QPointer<SessionStateWatcherEnabler> m_NetworkEnabler;
};

} // namespace Settings
} // namespace Utils
