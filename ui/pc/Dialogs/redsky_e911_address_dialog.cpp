/*
 * Collects an emergency calling address, or the statement that none is needed because of a hotspot
 * or an unlisted country, and hands it to the RedSky manager. Save stores the two choices and then
 * either clears the manager's location or calls sendLocation. The answer arrives through one of
 * three manager signals or the request timer, and m_RequestPending makes the signal handlers
 * ignore whatever comes while no request of this dialog is open. The hotspot box and the country
 * list decide which fields show; together with the mandatory fields they decide whether Save is
 * enabled.
 */
#include "Dialogs/redsky_e911_address_dialog.h"

#include "Utils/connect_check.h"
#include "ui_redsky_e911_address_dialog.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>
#include <Zelq/Setting/Settings.h>

#include <QDialog>
#include <QTimer>

namespace Dialogs {

using namespace Zelq::RedSkyEmergencyCallApi;

namespace {
const int kRequestTimeoutMs = 10000;
const int kStatusTextMs = 5000;
// Must equal the name in the last row of s_Countries, since isOtherCountry compares it with the
// text shown in the list. The names are added untranslated, which keeps that comparison valid in
// every language.
const QString kOther = QStringLiteral("Other");
} // namespace

// Pairs of code and display name, in the order of the country list. "Other" is the same in both
// columns, so a lookup in either direction returns it unchanged.
const QVector<QPair<QString, QString>> RedskyE911AddressDialog::s_Countries = {
    {QStringLiteral("US"), QStringLiteral("United States of America")},
    {QStringLiteral("CA"), QStringLiteral("Canada")},
    {QStringLiteral("Other"), QStringLiteral("Other")},
};

int RedskyE911AddressDialog::s_OpenCount = 0;

// The manager may be null: the calls on it are guarded, and without one the dialog opens with
// empty fields and no known locations.
RedskyE911AddressDialog::RedskyE911AddressDialog(Zelq::Databases::UserLocalData* userData,
                                                 RedSkyE911Manager* manager, bool alwaysOnTop)
    : PopupWindow(alwaysOnTop, true, nullptr), m_RedskyE911Manager(manager), m_UserData(userData)
{
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setAlwaysOnTop(true);
    setCanMinimize(false);
    setCanMaximize(false);
    setResizable(false);
    setTitle(tr("Redsky E911 calling address dialog"));

    m_Contents = new QDialog;
    m_Ui = new Ui::redskyAddressDialog;
    m_Ui->setupUi(m_Contents);
    // The open mark counts dialogs, so that closing one of two leaves it set.
    ++s_OpenCount;

    m_StatusTextTimer = new QTimer(this);
    m_StatusTextTimer->setSingleShot(true);
    m_StatusTextTimer->setInterval(kStatusTextMs);
    CHECKED_CONNECT(m_StatusTextTimer, &QTimer::timeout, this, &RedskyE911AddressDialog::clearStatusText);
    m_RequestTimer = new QTimer(this);
    m_RequestTimer->setSingleShot(true);
    m_RequestTimer->setInterval(kRequestTimeoutMs);
    CHECKED_CONNECT(m_RequestTimer, &QTimer::timeout, this, &RedskyE911AddressDialog::onRequestTimerTimeout);
    setContent(m_Contents, 0);

    m_Ui->heading->setText(getTitleText());
    m_Ui->helpText->setText(tr("This address will appear to the emergency services as your location in the event "
                               "you make an emergency call."));
    m_Ui->hotspotCheckBox->setText(tr("I'm using personal hotspot right now."));
    m_Ui->hotspotHelpText->setText(tr("When using a personal hotspot, the location could be moving so submitting an "
                                      "address is not required."));
    m_Ui->addressDescription->setMaxLength(255);
    m_Ui->addressLine1->setMaxLength(255);
    m_Ui->addressLine2->setMaxLength(20);
    m_Ui->city->setMaxLength(255);
    m_Ui->state->setMaxLength(255);
    m_Ui->zipCode->setMaxLength(255);

    for (const auto& country : s_Countries)
        m_Ui->countryListComboBox->addItem(country.second);

    if (m_RedskyE911Manager)
        m_LastKnownLocations = m_RedskyE911Manager->getLastKnownLocations();
    updateLastKnownLocationCombobox();

    m_Ui->addressDescription->setPlaceholderText(tr("Address description*"));
    m_Ui->addressLine1->setPlaceholderText(tr("Address line 1*"));
    m_Ui->addressLine2->setPlaceholderText(tr("Address line 2"));
    m_Ui->city->setPlaceholderText(tr("City*"));
    m_Ui->state->setPlaceholderText(tr("State*"));
    m_Ui->zipCode->setPlaceholderText(tr("Zip code*"));

    // The prefill runs before the country list is connected. Later, a country change empties the
    // address fields, which is why selectCountry comes first wherever an address is filled in.
    if (m_RedskyE911Manager && m_RedskyE911Manager->getLocationState() == 3
        && m_RedskyE911Manager->getErrorType() == NoError)
        updateUiFromCurrentLocation();

    clearStatusText();
    m_Ui->clearButton->setText(tr("Clear All"));
    m_Ui->closeButton->setText(tr("Close"));
    m_Ui->saveButton->setText(tr("Save"));
    m_Ui->saveButton->setFocus();

    CHECKED_CONNECT(m_Ui->saveButton, &QPushButton::clicked, this, &RedskyE911AddressDialog::onSaveButtonClicked);
    CHECKED_CONNECT(m_Ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
    CHECKED_CONNECT(m_Ui->clearButton, &QPushButton::clicked, this, &RedskyE911AddressDialog::onClearButtonClicked);
    CHECKED_CONNECT(m_Ui->hotspotCheckBox, &QCheckBox::stateChanged, this,
                    &RedskyE911AddressDialog::onHotspotCheckBoxStateChanged);
    // Escape rejects the inner dialog, which hides just the contents; this connection closes the
    // surrounding window as well.
    CHECKED_CONNECT(m_Contents, &QDialog::rejected, this, &QWidget::close);
    // activated reports picks by the user, not changes made by code, so refilling the list does
    // not overwrite the fields.
    CHECKED_CONNECT(m_Ui->lastKnownLocationsComboBox, QOverload<int>::of(&QComboBox::activated), this,
                    &RedskyE911AddressDialog::onLastKnownLocationComboboxChanged);
    CHECKED_CONNECT(m_Ui->countryListComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &RedskyE911AddressDialog::onCountryComboboxIndexChanged);

    const bool hotspot = userSetting(Zelq::Setting::E911Hotspot).toBool();
    m_Ui->hotspotCheckBox->setChecked(hotspot);
    // Called directly because setChecked emits nothing when the box already has that value, and
    // the fields still need their visibility set. The country handler below is called by hand for
    // the same reason.
    onHotspotCheckBoxStateChanged(hotspot ? Qt::Checked : Qt::Unchecked);
    if (userSetting(Zelq::Setting::E911OtherCountry).toBool()) {
        const int other = m_Ui->countryListComboBox->findText(kOther, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (other >= 0)
            m_Ui->countryListComboBox->setCurrentIndex(other);
        onCountryComboboxIndexChanged(m_Ui->countryListComboBox->currentIndex());
    }

    if (m_RedskyE911Manager) {
        CHECKED_CONNECT(m_RedskyE911Manager.data(), &RedSkyE911Manager::locationUpdated, this,
                        &RedskyE911AddressDialog::onRedskyE911LocationUpdated);
        CHECKED_CONNECT(m_RedskyE911Manager.data(), &RedSkyE911Manager::multipleAddressFound, this,
                        &RedskyE911AddressDialog::onRedskyE911MultipleAddressFound);
        CHECKED_CONNECT(m_RedskyE911Manager.data(), &RedSkyE911Manager::error, this,
                        &RedskyE911AddressDialog::onRedskyE911Error);
    }
    // Connected after the prefill, and Save is switched off last, so a dialog opened with a
    // complete address starts with Save disabled until something changes.
    for (QLineEdit* mandatory :
         {m_Ui->addressDescription, m_Ui->addressLine1, m_Ui->city, m_Ui->state, m_Ui->zipCode})
        CHECKED_CONNECT(mandatory, &QLineEdit::textChanged, this, [this] { setSaveButtonEnableState(true); });
    setSaveButtonEnableState(false);
}

RedskyE911AddressDialog::~RedskyE911AddressDialog()
{
    // The count runs from constructor to destructor, so isDialogOpen is already true before the
    // window shows and stays true until the deferred deletion after a close.
    --s_OpenCount;
    delete m_Ui;
    delete m_Contents;
}

bool RedskyE911AddressDialog::handleClose() { return true; }

// Shows the outer window, then runs the event loop of the inner dialog, whose result is returned.
// The guarded pointer covers the contents being destroyed while the window is shown; the answer is
// then Rejected.
int RedskyE911AddressDialog::exec()
{
    QPointer<QDialog> contents(m_Contents);
    show();
    raise();
    activateWindow();
    return contents ? contents->exec() : QDialog::Rejected;
}

bool RedskyE911AddressDialog::isDialogOpen() { return s_OpenCount > 0; }

// The convention names the kind of key given, and the result is the other kind: "CA" with
// COUNTRY_CODE gives "Canada", "Canada" with COUNTRY_NAME gives "CA". The match is exact, so "ca"
// is logged as not found and gives "Other".
QString RedskyE911AddressDialog::getCountryNameOrCode(const QString& key, Convention convention)
{
    QString result;
    bool found = false;
    for (const auto& country : s_Countries) {
        if ((convention == COUNTRY_CODE ? country.first : country.second) == key) {
            result = convention == COUNTRY_CODE ? country.second : country.first;
            found = true;
            break;
        }
    }
    if (!found)
        KWO_LOG(4) << "Unable to find country. Key: " << key << " currentConvention "
                   << (convention == COUNTRY_NAME ? "COUNTRY_NAME" : "COUNTRY_CODE");
    return result.isEmpty() ? kOther : result;
}

// On a running timer a new interval starts the countdown afresh.
void RedskyE911AddressDialog::setRequestTimeout(int milliseconds) { m_RequestTimer->setInterval(milliseconds); }

void RedskyE911AddressDialog::setStatusTextDuration(int milliseconds) { m_StatusTextTimer->setInterval(milliseconds); }

// Emptying a filled mandatory field fires textChanged, so Save is judged again along the way.
void RedskyE911AddressDialog::onClearButtonClicked()
{
    m_Ui->addressLine1->clear();
    m_Ui->addressDescription->clear();
    m_Ui->addressLine2->clear();
    m_Ui->city->clear();
    m_Ui->state->clear();
    m_Ui->zipCode->clear();
}

void RedskyE911AddressDialog::onHotspotCheckBoxStateChanged(int hotspotStateChanged)
{
    const bool hotspot = hotspotStateChanged == Qt::Checked;
    // With a hotspot everything is hidden. Without one the country list shows, and the address
    // fields join it if the country is a listed one.
    const bool show = !hotspot && !isOtherCountry();
    m_Ui->lastKnownLocationsComboBox->setVisible(show);
    m_Ui->countryListComboBox->setVisible(!hotspot);
    for (QLineEdit* field : {m_Ui->addressDescription, m_Ui->addressLine1, m_Ui->addressLine2, m_Ui->city,
                             m_Ui->state, m_Ui->zipCode})
        field->setVisible(show);
    setSaveButtonEnableState(true);
    m_Ui->clearButton->setEnabled(show);
    if (hotspot) {
        setStatusColour("black");
        setStatusText(tr("When using a personal hotspot, your location may change. We recommend using a mobile "
                         "device to make emergency calls in this scenario."));
    } else {
        setStatusText(QString());
    }
}

void RedskyE911AddressDialog::onCountryComboboxIndexChanged(int)
{
    const bool other = isOtherCountry();
    if (other) {
        setStatusColour("red");
        setStatusText(tr("E911 service is not supported outside the list of countries so an address is not "
                         "required. Please use the local emergency number in case of an emergency."));
    } else {
        setStatusText(QString());
    }
    m_Ui->clearButton->setEnabled(!other);
    // For a listed country Save goes off here, and the clearing below leaves it off because the
    // mandatory fields end up empty. For "Other" it stays on, as no address is needed.
    setSaveButtonEnableState(other);
    for (QLineEdit* field : {m_Ui->addressDescription, m_Ui->addressLine1, m_Ui->addressLine2, m_Ui->city,
                             m_Ui->state, m_Ui->zipCode})
        field->setVisible(!other);
    m_Ui->lastKnownLocationsComboBox->setVisible(!other);
    onClearButtonClicked();
}

void RedskyE911AddressDialog::onLastKnownLocationComboboxChanged(int index)
{
    // Row 0 is the heading, so rows are one ahead of the vector: with three locations, rows 1 to 3
    // are valid and row 3 reads element 2.
    if (index <= 0 || index > m_LastKnownLocations.size())
        return;
    const LocationResponse& location = m_LastKnownLocations.at(index - 1);
    // The country goes first, because changing it empties the fields filled below.
    selectCountry(location.country);
    m_Ui->addressLine1->setText(location.address);
    // The row's own line 2, so that no other address's line 2 stays behind.
    m_Ui->addressLine2->setText(location.addressLine2);
    m_Ui->addressDescription->setText(location.description);
    m_Ui->city->setText(location.city);
    m_Ui->state->setText(location.state);
    m_Ui->zipCode->setText(location.zip);
}

// A code missing from s_Countries selects "Other". If the row is already current no signal is sent
// and the fields keep their text.
void RedskyE911AddressDialog::selectCountry(const QString& code)
{
    const QString name = getCountryNameOrCode(code, COUNTRY_CODE);
    const int row = m_Ui->countryListComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        m_Ui->countryListComboBox->setCurrentIndex(row);
}

void RedskyE911AddressDialog::updateUiFromCurrentLocation()
{
    if (!m_RedskyE911Manager)
        return;
    const LocationResponse current = m_RedskyE911Manager->getCurrentLocationResponse();
    selectCountry(current.country);
    m_Ui->addressLine1->setText(current.address);
    m_Ui->addressDescription->setText(current.description);
    // Line 2 travels on its own, so a reopened dialog shows it again once.
    m_Ui->addressLine2->setText(current.addressLine2);
    m_Ui->addressLine2->setPlaceholderText(tr("Address line 2"));
    m_Ui->city->setText(current.city);
    m_Ui->state->setText(current.state);
    m_Ui->zipCode->setText(current.zip);
    // Read again, since the copy taken in the constructor dates from the opening of the dialog.
    m_LastKnownLocations = m_RedskyE911Manager->getLastKnownLocations();
    updateLastKnownLocationCombobox();
}

// Rows must keep the order of m_LastKnownLocations behind the heading, as a picked row is turned
// back into an index.
void RedskyE911AddressDialog::updateLastKnownLocationCombobox()
{
    m_Ui->lastKnownLocationsComboBox->clear();
    m_Ui->lastKnownLocationsComboBox->addItem(QStringLiteral("Last Known Locations"));
    for (const LocationResponse& location : m_LastKnownLocations) {
        QString address = location.address;
        if (!location.addressLine2.isEmpty())
            address += tr(", %1").arg(location.addressLine2);
        m_Ui->lastKnownLocationsComboBox->addItem(
            tr("%1, %2, %3, %4, %5")
                .arg(location.description, address, location.city, location.state, location.country));
    }
}

void RedskyE911AddressDialog::setSaveButtonEnableState(bool state)
{
    if (!state) {
        m_Ui->saveButton->setEnabled(false);
        return;
    }
    // Typed text counts as it is: blanks fill a field.
    const bool complete = !m_Ui->addressDescription->text().isEmpty() && !m_Ui->addressLine1->text().isEmpty()
                          && !m_Ui->city->text().isEmpty() && !m_Ui->state->text().isEmpty()
                          && !m_Ui->zipCode->text().isEmpty();
    m_Ui->saveButton->setEnabled(m_Ui->hotspotCheckBox->isChecked() || isOtherCountry() || complete);
}

void RedskyE911AddressDialog::onSaveButtonClicked()
{
    const bool hotspot = m_Ui->hotspotCheckBox->isChecked();
    const bool other = isOtherCountry();
    // Both choices are stored before the address is checked, so they are kept even if the fields
    // turn out incomplete. The constructor reads them back at the next opening.
    setUserSetting(Zelq::Setting::E911Hotspot, hotspot);
    setUserSetting(Zelq::Setting::E911OtherCountry, other);
    setSaveButtonEnableState(false);
    if (hotspot || other) {
        KWO_LOG(2) << "Hotspot status: " << hotspot << ". Other country selected: " << other;
        if (m_RedskyE911Manager)
            m_RedskyE911Manager->clearLocation();
        return;
    }
    if (m_Ui->addressDescription->text().isEmpty() || m_Ui->addressLine1->text().isEmpty()
        || m_Ui->city->text().isEmpty() || m_Ui->state->text().isEmpty() || m_Ui->zipCode->text().isEmpty()) {
        setStatusColour("red");
        setStatusText(tr("Please enter all the mandatory details."));
        return;
    }
    // Gives this Save its own single resend, whatever happened in the one before.
    m_CandidateResent = false;
    sendLocation();
    setStatusColour("black");
    setStatusText(tr("Your request is in progress, please wait..."));
}

// Reads the widgets on each call, so Save and the automatic resend both send what the user sees.
// The country is sent as its code, "Canada" as "CA".
void RedskyE911AddressDialog::sendLocation()
{
    LocationInfo info;
    info.description = m_Ui->addressDescription->text();
    info.address = m_Ui->addressLine1->text();
    info.addressLine2 = m_Ui->addressLine2->text();
    info.city = m_Ui->city->text();
    info.state = m_Ui->state->text();
    info.zip = m_Ui->zipCode->text();
    info.country = getCountryNameOrCode(m_Ui->countryListComboBox->currentText(), COUNTRY_NAME);
    if (!m_RedskyE911Manager)
        return;
    // Set before the call, so an answer emitted inside it gets past the check in the handlers.
    m_RequestPending = true;
    m_RedskyE911Manager->setDeviceLocation(info);
    m_RequestTimer->start();
}

void RedskyE911AddressDialog::onRedskyE911LocationUpdated(const QString&, const LocationResponse& locationResponse)
{
    if (!m_RequestPending)
        return;
    m_RequestPending = false;
    stopRequestTimer();
    // The status must be VALID or CORRECTED in any letter case, the result code 0 or 1, and the
    // manager free of errors. Code 2 with "valid" is therefore not taken as saved.
    const bool accepted = locationResponse.status.compare(QLatin1String("VALID"), Qt::CaseInsensitive) == 0
                          || locationResponse.status.compare(QLatin1String("CORRECTED"), Qt::CaseInsensitive) == 0;
    if (!m_RedskyE911Manager || m_RedskyE911Manager->getErrorType() != NoError
        || (locationResponse.resultCode != 0 && locationResponse.resultCode != 1) || !accepted)
        return;
    // Makes getTitleText choose "Edit Address" the next time the dialog is built.
    setUserSetting(Zelq::Setting::E911AddressAccepted, true);
    m_Ui->closeButton->setEnabled(true);
    updateUiFromCurrentLocation();
    if (locationResponse.status.compare(QLatin1String("corrected"), Qt::CaseInsensitive) == 0) {
        setStatusColour("red");
        setStatusText(tr("Address has been corrected. Please review it."));
    } else {
        setStatusColour("green");
        setStatusText(tr("Successfully saved."));
    }
    // Has to come last: stopRequestTimer and the refilled fields above may both have turned Save
    // on again, though this address has just been accepted.
    setSaveButtonEnableState(false);
}

void RedskyE911AddressDialog::onRedskyE911MultipleAddressFound(const QVector<Address>& listOfAddress)
{
    if (!m_RequestPending)
        return;
    // Stops the bare timer rather than calling stopRequestTimer, because the request goes on with
    // a resend: it stays pending, and Save is not released yet.
    m_RequestTimer->stop();
    if (listOfAddress.isEmpty()) {
        m_RequestPending = false;
        stopRequestTimer();
        setStatusColour("red");
        // NoError has no case of its own in errorTypeToText, so this shows the general error text.
        setStatusText(errorTypeToText(NoError, QString()));
        return;
    }
    const QVector<QString>& fields = listOfAddress.first().fields;
    // Positions count from 1, so field(10) reads element 9; with just 8 fields it gives an empty
    // string. Description and country are not taken from the candidate and go out again as
    // entered.
    const auto field = [&fields](int position) { return position <= fields.size() ? fields.at(position - 1) : QString(); };
    m_Ui->addressLine1->setText(
        QStringList{field(2), field(8), field(5), field(6)}.join(QLatin1Char(' ')));
    m_Ui->addressLine2->clear();
    m_Ui->city->setText(field(10));
    m_Ui->state->setText(field(12));
    m_Ui->zipCode->setText(field(9));
    // The setText calls above can enable Save through textChanged, so it is switched off again for
    // the resend.
    setSaveButtonEnableState(false);
    // One resend per Save: a service that keeps answering with several addresses would
    // otherwise be asked for ever.
    if (m_CandidateResent) {
        m_RequestPending = false;
        stopRequestTimer();
        setStatusColour("red");
        setStatusText(errorTypeToText(RequestFailed, QString()));
        return;
    }
    // Marked before sending, so that an answer arriving inside the call already counts as the
    // second one.
    m_CandidateResent = true;
    sendLocation();
    setStatusColour("black");
    setStatusText(tr("Mutiple address matched, sending the location update request again by choosing the first "
                     "address"));
}

void RedskyE911AddressDialog::onRedskyE911Error(ErrorType errorType, const QString& errorString)
{
    if (!m_RequestPending)
        return;
    m_RequestPending = false;
    // Turns Save back on if the fields are complete, so the user can correct the address or send
    // it again.
    stopRequestTimer();
    if (m_RedskyE911Manager && m_RedskyE911Manager->getErrorType() == InvalidAddress)
        setUserSetting(Zelq::Setting::E911AddressAccepted, true);
    setStatusColour("red");
    setStatusText(errorTypeToText(errorType, errorString));
}

void RedskyE911AddressDialog::onRequestTimerTimeout()
{
    // An answer that comes after the timeout is ignored, because the handlers now find nothing
    // pending.
    m_RequestPending = false;
    stopRequestTimer();
    setStatusColour("red");
    setStatusText(tr("Something went wrong, please try again ?"));
}

// errorString is used for ServerErrorWithText alone; types without a case, NoError among them, get
// the general text.
QString RedskyE911AddressDialog::errorTypeToText(ErrorType errorType, const QString& errorString)
{
    switch (errorType) {
    case InvalidAddress: return tr("Invalid address");
    case CountryNotSupported: return tr("The address provided is for a country not supported.");
    case RequestFailed: return tr("Request failed, Please modify the address and try again");
    case ServerErrorWithText: return tr("Server error: %1").arg(errorString);
    default: return tr("Error occured. Please try again");
    }
}

void RedskyE911AddressDialog::clearStatusText() { m_Ui->statusText->setText(QString()); }

void RedskyE911AddressDialog::onAbortExecution()
{
    // done(0) ends the loop in exec with Rejected and emits rejected, which closes the outer
    // window too.
    if (m_Contents)
        m_Contents->done(0);
}

// Restarts the countdown, so the latest text gets its full time: with 5000 ms, a text set at 0 s
// and replaced at 3 s disappears at 8 s. An empty string clears the label at once.
void RedskyE911AddressDialog::setStatusText(const QString& text)
{
    m_Ui->statusText->setText(text);
    m_StatusTextTimer->start();
}

// The colour stays on the label for later texts, so a caller showing a message sets its colour as
// well.
void RedskyE911AddressDialog::setStatusColour(const char* colour)
{
    m_Ui->statusText->setStyleSheet(QStringLiteral("QLabel { color : %1; }").arg(QLatin1String(colour)));
}

// Also judges Save again, so a caller that wants it off must switch it off afterwards, as
// onRedskyE911LocationUpdated does.
void RedskyE911AddressDialog::stopRequestTimer()
{
    m_RequestTimer->stop();
    setSaveButtonEnableState(true);
}

QString RedskyE911AddressDialog::getTitleText() const
{
    const bool edit = userSetting(Zelq::Setting::E911AddressAccepted).toBool()
                      || (m_RedskyE911Manager
                          && (m_RedskyE911Manager->getLocationState() == 3
                              || m_RedskyE911Manager->getErrorType() == NoError));
    return edit ? tr("Edit Address") : tr("Add Address");
}

bool RedskyE911AddressDialog::isOtherCountry() const { return m_Ui->countryListComboBox->currentText() == kOther; }

// A setting that was not stored yet reads as false. The key is built as in setUserSetting, so both
// reach the same entry for this user.
QVariant RedskyE911AddressDialog::userSetting(int key) const
{
    return Zelq::Setting::Settings(0, m_UserData)
        .value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey(key)), false);
}

void RedskyE911AddressDialog::setUserSetting(int key, const QVariant& value)
{
    Zelq::Setting::Settings(0, m_UserData).setValue(Zelq::Setting::SettingKey(Zelq::Setting::UserKey(key)), value);
}

} // namespace Dialogs
