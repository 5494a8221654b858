#include "Dialogs/location_publish.h"

#include "Utils/connect_check.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Dialogs {

using Zelq::Utils::Location::Info;

namespace {
const int kUserSettings = 0;
const int kMaxLocationText = 100;
} // namespace

LocationPublish::LocationPublish(Zelq::Sessions::SessionManagerBase* session, QWidget* parent)
    : Widgets::Window(parent, false, true), m_Session(session)
{
    setObjectName(QStringLiteral("LocationPublishDialog"));
    auto* layout = new QVBoxLayout(this);
    m_Label = new QLabel(this);
    m_Label->setObjectName(QStringLiteral("label"));
    m_Label->setWordWrap(true);
    m_Label->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(m_Label);
    m_AutoLocation = new QRadioButton(this);
    m_AutoLocation->setObjectName(QStringLiteral("autoLocation"));
    m_AutoLocation->setChecked(true);
    m_ManualLocation = new QRadioButton(this);
    m_ManualLocation->setObjectName(QStringLiteral("manualLocation"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_AutoLocation);
    group->addButton(m_ManualLocation);
    layout->addWidget(m_AutoLocation);
    layout->addWidget(m_ManualLocation);
    m_RegionEdit = new QLineEdit(this);
    m_RegionEdit->setObjectName(QStringLiteral("regionEdit"));
    m_RegionEdit->setMinimumWidth(240);
    m_RegionEdit->setMaxLength(kMaxLocationText);
    auto* regionRow = new QHBoxLayout;
    regionRow->setContentsMargins(16, 0, 0, 0);
    regionRow->addWidget(m_RegionEdit);
    layout->addLayout(regionRow);
    m_AlwaysAskCheckbox = new QCheckBox(this);
    m_AlwaysAskCheckbox->setObjectName(QStringLiteral("alwaysAskCheckbox"));
    layout->addWidget(m_AlwaysAskCheckbox);
    m_LocationToPublish = new QLabel(this);
    m_LocationToPublish->setObjectName(QStringLiteral("locationToPublish"));
    m_LocationToPublish->setTextFormat(Qt::PlainText);
    m_LocationToPublish->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_LocationToPublish->setWordWrap(true);
    layout->addWidget(m_LocationToPublish);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_SetLocationButton = new QPushButton(this);
    m_SetLocationButton->setObjectName(QStringLiteral("setLocationButton"));
    m_SetLocationButton->setDefault(true);
    m_ClearLocationButton = new QPushButton(this);
    m_ClearLocationButton->setObjectName(QStringLiteral("clearLocationButton"));
    buttons->addWidget(m_SetLocationButton);
    buttons->addWidget(m_ClearLocationButton);
    layout->addLayout(buttons);

    setCanMaximize(false);
    setResizable(false);
    m_AlwaysAskCheckbox->setChecked(!userSetting(Zelq::Setting::DoNotAskBeforePublishingLocation, false).toBool());
    m_SetLocationButton->setFocus();
    retranslate();
    resize(layout->sizeHint());

    CHECKED_CONNECT(m_SetLocationButton, &QPushButton::clicked, this, &LocationPublish::setLocation);
    CHECKED_CONNECT(m_ClearLocationButton, &QPushButton::clicked, this, &LocationPublish::clearLocation);
    CHECKED_CONNECT(m_RegionEdit, &QLineEdit::textChanged, this, &LocationPublish::updateUi);
    CHECKED_CONNECT(m_AutoLocation, &QRadioButton::toggled, this, &LocationPublish::updateUi);
    CHECKED_CONNECT(m_ManualLocation, &QRadioButton::toggled, this, &LocationPublish::updateUi);
    updateUi();
}

LocationPublish::~LocationPublish() = default;

QVariant LocationPublish::userSetting(int key, const QVariant& defaultValue) const
{
    Zelq::Setting::Settings settings(kUserSettings, m_Session ? m_Session->userLocalData() : nullptr);
    return settings.value(Zelq::Setting::SettingKey(kUserSettings, key), defaultValue);
}

void LocationPublish::setUserSetting(int key, const QVariant& value)
{
    Zelq::Setting::Settings settings(kUserSettings, m_Session ? m_Session->userLocalData() : nullptr);
    settings.setValue(Zelq::Setting::SettingKey(kUserSettings, key), value);
}

void LocationPublish::loadSettings()
{
    m_AlwaysAskCheckbox->setChecked(!userSetting(Zelq::Setting::DoNotAskBeforePublishingLocation, false).toBool());
    if (userSetting(Zelq::Setting::LocationManual, false).toBool()) {
        m_ManualLocation->setChecked(true);
        m_RegionEdit->setText(userSetting(Zelq::Setting::ManualLocationText, QString()).toString());
    }
    updateUi();
}

bool LocationPublish::handleClose()
{
    // The owner keeps the dialog for the next location.
    hide();
    return false;
}

void LocationPublish::locationsReceived(const Info& automatic, const Info& manual)
{
    m_Automatic = automatic;
    if (!manual.manualLocation.isEmpty() && m_RegionEdit->text().isEmpty())
        m_RegionEdit->setText(manual.manualLocation);
    retranslate();
    updateUi();
}

QString LocationPublish::automaticText() const
{
    QStringList parts;
    for (const QString& part : {m_Automatic.city, m_Automatic.state.isEmpty() ? m_Automatic.country
                                                                                : m_Automatic.state})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(", "));
}

void LocationPublish::updateUi()
{
    const bool manual = m_ManualLocation->isChecked();
    m_RegionEdit->setEnabled(manual);
    m_AutoLocation->setEnabled(!m_Automatic.isEmpty());
    const QString shown = manual ? m_RegionEdit->text().trimmed() : automaticText();
    m_SetLocationButton->setEnabled(!shown.isEmpty());
    m_LocationToPublish->setText(tr("Location to be published: %1").arg(shown));
}

void LocationPublish::setLocation()
{
    const bool manual = m_ManualLocation->isChecked();
    Info published = m_Automatic;
    if (manual) {
        published = Info();
        published.manualLocation = m_RegionEdit->text().trimmed();
        setUserSetting(Zelq::Setting::ManualLocationText, published.manualLocation);
    }
    setUserSetting(Zelq::Setting::LocationManual, manual);
    setUserSetting(Zelq::Setting::LastAutoLocationKey, m_Automatic.addressKey());
    hide();
    emit locationChanged(published, !m_AlwaysAskCheckbox->isChecked(), true);
}

void LocationPublish::clearLocation()
{
    hide();
    emit locationChanged(Info(), !m_AlwaysAskCheckbox->isChecked(), false);
}

void LocationPublish::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    Widgets::Window::changeEvent(event);
}

void LocationPublish::retranslate()
{
    setTitle(tr("My Location"));
    m_Label->setText(tr("Your location is automatically determined when a location change is "
                        "detected. You can choose to publish the automatically determined "
                        "location or manually set the location description and time zone."));
    const QString automatic = automaticText();
    m_AutoLocation->setText(automatic.isEmpty() ? tr("Use auto location")
                                                : tr("Use auto location: %1").arg(automatic));
    m_ManualLocation->setText(tr("Use manual location"));
    m_RegionEdit->setPlaceholderText(tr("Set Location"));
    m_RegionEdit->setAccessibleDescription(m_RegionEdit->placeholderText());
    m_AlwaysAskCheckbox->setText(tr("Always ask before publishing new location information"));
    m_SetLocationButton->setText(tr("Publish Location"));
    m_ClearLocationButton->setText(tr("No Location"));
}

} // namespace Dialogs
