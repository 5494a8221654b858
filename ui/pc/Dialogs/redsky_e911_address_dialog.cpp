#include "Dialogs/redsky_e911_address_dialog.h"

#include "Utils/connect_check.h"

#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>
#include <Zelq/Setting/Settings.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Dialogs {

using Zelq::RedSkyEmergencyCallApi::RedSkyE911Manager;

int RedskyE911AddressDialog::s_OpenCount = 0;

RedskyE911AddressDialog::RedskyE911AddressDialog(Zelq::Databases::UserLocalData* userData,
                                                 RedSkyE911Manager* manager, bool alwaysOnTop)
    : PopupWindow(alwaysOnTop, true, nullptr), m_UserData(userData), m_Manager(manager)
{
    ++s_OpenCount;
    setPopupTitle(tr("E911 Address"));

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* form = new QFormLayout;
    m_Description = new QLineEdit;
    m_Address = new QLineEdit;
    m_AddressLine2 = new QLineEdit;
    m_City = new QLineEdit;
    m_State = new QLineEdit;
    m_Zip = new QLineEdit;
    m_Country = new QComboBox;
    m_Country->addItem(tr("United States"), QStringLiteral("US"));
    m_Country->addItem(tr("Canada"), QStringLiteral("CA"));
    m_Country->addItem(tr("Other"), QStringLiteral("Other"));
    form->addRow(tr("Location name"), m_Description);
    form->addRow(tr("Address"), m_Address);
    form->addRow(tr("Address line 2"), m_AddressLine2);
    form->addRow(tr("City"), m_City);
    form->addRow(tr("State or province"), m_State);
    form->addRow(tr("Postal code"), m_Zip);
    form->addRow(tr("Country"), m_Country);
    layout->addLayout(form);
    m_Status = new QLabel;
    m_Status->setWordWrap(true);
    layout->addWidget(m_Status);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    setContent(content, 0);
    m_Description->setFocus();

    CHECKED_CONNECT(buttons, &QDialogButtonBox::accepted, this, &RedskyE911AddressDialog::submit);
    CHECKED_CONNECT(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    if (m_Manager) {
        CHECKED_CONNECT(manager, &RedSkyE911Manager::locationUpdated, this,
                        &RedskyE911AddressDialog::onLocationUpdated);
        CHECKED_CONNECT(manager, &RedSkyE911Manager::multipleAddressFound, this,
                        [this] { m_Status->setText(tr("Several addresses match. Please be more specific.")); });
        CHECKED_CONNECT(manager, &RedSkyE911Manager::error, this,
                        [this](Zelq::RedSkyEmergencyCallApi::ErrorType type, const QString& text) {
                            onError(int(type), text);
                        });
    }
}

RedskyE911AddressDialog::~RedskyE911AddressDialog() { --s_OpenCount; }

bool RedskyE911AddressDialog::isDialogOpen() { return s_OpenCount > 0; }

QString RedskyE911AddressDialog::statusText() const { return m_Status->text(); }

void RedskyE911AddressDialog::submit()
{
    if (!m_Manager)
        return;
    Zelq::RedSkyEmergencyCallApi::LocationInfo info;
    info.description = m_Description->text().trimmed();
    info.address = m_Address->text().trimmed();
    info.addressLine2 = m_AddressLine2->text().trimmed();
    info.city = m_City->text().trimmed();
    info.state = m_State->text().trimmed();
    info.zip = m_Zip->text().trimmed();
    info.country = m_Country->currentData().toString();
    m_Status->setText(tr("Verifying the address..."));
    m_Manager->setDeviceLocation(info);
}

void RedskyE911AddressDialog::onLocationUpdated(const QString&,
                                                const Zelq::RedSkyEmergencyCallApi::LocationResponse& response)
{
    const QString status = response.status.toUpper();
    if (status != QLatin1String("VALID") && status != QLatin1String("CORRECTED"))
        return;
    Zelq::Setting::Settings(0, m_UserData)
        .setValue(Zelq::Setting::SettingKey(Zelq::Setting::E911AddressAccepted), true);
    m_Status->setText(tr("The address was accepted."));
}

void RedskyE911AddressDialog::onError(int type, const QString& text)
{
    m_Status->setText(text.isEmpty() ? tr("The address could not be verified (error %1).").arg(type) : text);
}

} // namespace Dialogs
