#pragma once

#include "Widgets/popup_window.h"

#include <Zelq/RedSkyEmergencyCallApi/Address.h>
#include <Zelq/RedSkyEmergencyCallApi/ErrorType.h>
#include <Zelq/RedSkyEmergencyCallApi/LocationInfo.h>
#include <Zelq/RedSkyEmergencyCallApi/LocationResponse.h>

#include <QPair>
#include <QPointer>
#include <QVector>

class QDialog;
class QTimer;

namespace Ui {
class redskyAddressDialog;
}

namespace Zelq {
namespace Databases {
class UserLocalData;
}
namespace RedSkyEmergencyCallApi {
class RedSkyE911Manager;
}
} // namespace Zelq

namespace Dialogs {

// The emergency (E911) address of this device: entered, corrected or withdrawn (hotspot in
// use, or a country outside the list) with the emergency-location service. Remembers the
// hotspot and other-country choices (user settings 86, 87) and that the service accepted an
// address once (user setting 91).
class RedskyE911AddressDialog : public PopupWindow
{
    Q_OBJECT
public:
    enum Convention { COUNTRY_CODE = 0, COUNTRY_NAME = 1 };

    RedskyE911AddressDialog(Zelq::Databases::UserLocalData* userData,
                            Zelq::RedSkyEmergencyCallApi::RedSkyE911Manager* manager, bool alwaysOnTop);
    ~RedskyE911AddressDialog() override;

    bool handleClose() override;
    // Shows the window and blocks until the dialog is finished or gone; the contents' result.
    int exec();
    // True from the construction of an address dialog until its destruction.
    static bool isDialogOpen();
    // The country name of a code, or the code of a name; "Other" when the key is not listed.
    static QString getCountryNameOrCode(const QString& key, Convention convention);

    // How long an answer may take (10 s) and a status text stays (5 s); tests shorten them.
    void setRequestTimeout(int milliseconds);
    void setStatusTextDuration(int milliseconds);

public slots:
    void onSaveButtonClicked();
    void onClearButtonClicked();
    void onHotspotCheckBoxStateChanged(int hotspotStateChanged);
    void onCountryComboboxIndexChanged(int index);
    void onLastKnownLocationComboboxChanged(int index);
    void onRedskyE911LocationUpdated(const QString& tokenURI,
                                     const Zelq::RedSkyEmergencyCallApi::LocationResponse& locationResponse);
    void onRedskyE911MultipleAddressFound(const QVector<Zelq::RedSkyEmergencyCallApi::Address>& listOfAddress);
    void onRedskyE911Error(Zelq::RedSkyEmergencyCallApi::ErrorType errorType, const QString& errorString);
    void onRequestTimerTimeout();
    void setSaveButtonEnableState(bool state);
    void updateLastKnownLocationCombobox();
    void clearStatusText();
    void onAbortExecution();

private:
    void setStatusText(const QString& text);
    void setStatusColour(const char* colour);
    void stopRequestTimer();
    void updateUiFromCurrentLocation();
    void selectCountry(const QString& code);
    void sendLocation();
    QString getTitleText() const;
    static QString errorTypeToText(Zelq::RedSkyEmergencyCallApi::ErrorType errorType, const QString& errorString);
    bool isOtherCountry() const;
    QVariant userSetting(int key) const;
    void setUserSetting(int key, const QVariant& value);

    Ui::redskyAddressDialog* m_Ui = nullptr;
    QDialog* m_Contents = nullptr;
    QPointer<Zelq::RedSkyEmergencyCallApi::RedSkyE911Manager> m_RedskyE911Manager;
    QPointer<Zelq::Databases::UserLocalData> m_UserData;
    QTimer* m_StatusTextTimer = nullptr;
    QTimer* m_RequestTimer = nullptr;
    QVector<Zelq::RedSkyEmergencyCallApi::LocationResponse> m_LastKnownLocations;
    // An own request waits for its answer; the manager's other reports are not for this dialog.
    bool m_RequestPending = false;
    // The first candidate of a multiple match was sent again for the current Save.
    bool m_CandidateResent = false;

    static const QVector<QPair<QString, QString>> s_Countries;
    static int s_OpenCount;
};

} // namespace Dialogs
