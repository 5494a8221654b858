// The Credentials section of the Advanced page: the configuration URL and the personal room's
// dial-in number and PINs.

#include "Utils/Settings/advanced_page_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {
namespace Settings {

namespace {

const QString configurationUrlPattern = QStringLiteral("https?://[^ \"]+");
const QString dialInNumberPattern = QStringLiteral("(?:(?:\\+?)[0-9][0-9][0-9][0-9]+)");
const QString roomPinPattern = QStringLiteral("[1234567890ABCD#*p,]*");

// The user setting of a personal-room row; -1 for any other row.
int myRoomSetting(SettingsItemTextId::Value textId)
{
    switch (textId) {
    case SettingsItemTextId::MyRoomDialInNumber: return Zelq::Setting::UserKey::MyRoomDialInNumber;
    case SettingsItemTextId::MyRoomHostPin: return Zelq::Setting::UserKey::MyRoomHostPin;
    case SettingsItemTextId::MyRoomPin1: return Zelq::Setting::UserKey::MyRoomPin1;
    case SettingsItemTextId::MyRoomPin2: return Zelq::Setting::UserKey::MyRoomPin2;
    default: return -1;
    }
}

} // namespace

void AdvancedPageHandler::populateCredentialsSettings(SettingsSection* section,
                                                      const SettingsConfig& config, QObject* parent)
{
    if (config.mode() != SettingsConfig::SessionMode)
        return;
    // A built-in configuration URL is not the user's business.
    if (Zelq::Setting::Settings::KDefaultDmUrl.isEmpty()) {
        section->addItem(new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::DMUrl, parent));
        auto* url = new SettingsItem(SettingsItemType::UrlInputField, this, SettingsItemTextId::DMUrl,
                                     parent, configurationUrlPattern);
        url->setReadOnly(true);
        section->addItem(url);
    }
    addMyRoomRows(section, config, parent);
}

void AdvancedPageHandler::addMyRoomRows(SettingsSection* section, const SettingsConfig& config,
                                        QObject* parent)
{
    using namespace Zelq::Configuration;
    if (!Zelq::Setting::Settings::isDesktopTessaroMode() || !m_Session
        || !m_Session->myroomController() || configFlag(config.getConfig(), KRoomsUseYrv))
        return;
    const Zelq::Setting::Settings user(0, config.getUserLocalData());
    const auto read = [&user](int key) {
        return user.value(Zelq::Setting::SettingKey(0, key), QString(), false).toString();
    };
    m_MyRoomDialInNumber = read(Zelq::Setting::UserKey::MyRoomDialInNumber)
                               .remove(QStringLiteral("@extensionOnly"));
    m_MyRoomHostPin = read(Zelq::Setting::UserKey::MyRoomHostPin);
    m_MyRoomPin1 = read(Zelq::Setting::UserKey::MyRoomPin1);
    m_MyRoomPin2 = read(Zelq::Setting::UserKey::MyRoomPin2);

    section->addItem(new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::CallBridge, parent));
    const bool readOnly = configFlag(config.getConfig(), KConferenceBridgeAutoDetect);
    struct Field
    {
        SettingsItemTextId::Value textId;
        SettingsItemType::Value type;
        QString pattern;
        void (AdvancedPageHandler::*changed)(QString);
    };
    const Field fields[] = {
        {SettingsItemTextId::MyRoomDialInNumber, SettingsItemType::PhoneNumberInputField,
         dialInNumberPattern, &AdvancedPageHandler::myRoomDialInNumberChanged},
        {SettingsItemTextId::MyRoomHostPin, SettingsItemType::InputField, roomPinPattern,
         &AdvancedPageHandler::myRoomHostPinChanged},
        {SettingsItemTextId::MyRoomPin1, SettingsItemType::InputField, roomPinPattern,
         &AdvancedPageHandler::myRoomPin1Changed},
        {SettingsItemTextId::MyRoomPin2, SettingsItemType::InputField, roomPinPattern,
         &AdvancedPageHandler::myRoomPin2Changed},
    };
    for (const Field& field : fields) {
        auto* item = new SettingsItem(field.type, this, field.textId, parent, field.pattern);
        item->setReadOnly(readOnly);
        // QML reads the new value when told.
        CHECKED_CONNECT(this, field.changed, item, &SettingsItem::valueChanged);
        section->addItem(item);
    }
}

QString AdvancedPageHandler::credentialsText(const SettingsItem* item, bool) const
{
    switch (item->getTextId()) {
    case SettingsItemTextId::DMUrl:
        return Zelq::Setting::Settings(1)
            .value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::ConfigurationUrl), QString(), false)
            .toString();
    case SettingsItemTextId::MyRoomDialInNumber: return m_MyRoomDialInNumber;
    case SettingsItemTextId::MyRoomHostPin: return m_MyRoomHostPin;
    case SettingsItemTextId::MyRoomPin1: return m_MyRoomPin1;
    case SettingsItemTextId::MyRoomPin2: return m_MyRoomPin2;
    // Rows without a value text.
    default: return QString();
    }
}

bool AdvancedPageHandler::setCredentialsText(const SettingsItem* item, const QString& text)
{
    const SettingsItemTextId::Value textId = item->getTextId();
    const int key = myRoomSetting(textId);
    if (key < 0) {
        // The configuration URL is shown, never edited.
        if (textId != SettingsItemTextId::DMUrl)
            textIdAssertion(false, Q_FUNC_INFO, textId);
        return false;
    }
    switch (textId) {
    case SettingsItemTextId::MyRoomDialInNumber: m_MyRoomDialInNumber = text; break;
    case SettingsItemTextId::MyRoomHostPin: m_MyRoomHostPin = text; break;
    case SettingsItemTextId::MyRoomPin1: m_MyRoomPin1 = text; break;
    default: m_MyRoomPin2 = text; break;
    }
    Zelq::Setting::Settings(0, m_Session ? m_Session->userLocalData() : nullptr)
        .setValue(Zelq::Setting::SettingKey(0, key), text);
    return true;
}

} // namespace Settings
} // namespace Utils
