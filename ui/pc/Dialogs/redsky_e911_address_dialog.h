#pragma once

#include "Widgets/popup_window.h"

#include <Zelq/RedSkyEmergencyCallApi/LocationResponse.h>

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;

namespace Zelq {
namespace Databases {
class UserLocalData;
}
namespace RedSkyEmergencyCallApi {
class RedSkyE911Manager;
}
} // namespace Zelq

namespace Dialogs {

// The emergency-address form: sends the typed address to the emergency-location service
// and remembers (user setting 91) once the service accepted one.
class RedskyE911AddressDialog : public PopupWindow
{
    Q_OBJECT
public:
    RedskyE911AddressDialog(Zelq::Databases::UserLocalData* userData,
                            Zelq::RedSkyEmergencyCallApi::RedSkyE911Manager* manager, bool alwaysOnTop);
    ~RedskyE911AddressDialog() override;

    // True from the construction of an address dialog until its destruction.
    static bool isDialogOpen();

    QString statusText() const;

private:
    void submit();
    void onLocationUpdated(const QString& tokenUri,
                           const Zelq::RedSkyEmergencyCallApi::LocationResponse& response);
    void onError(int type, const QString& text);

    static int s_OpenCount;
    QPointer<Zelq::Databases::UserLocalData> m_UserData;
    QPointer<Zelq::RedSkyEmergencyCallApi::RedSkyE911Manager> m_Manager;
    QLineEdit* m_Description = nullptr;
    QLineEdit* m_Address = nullptr;
    QLineEdit* m_AddressLine2 = nullptr;
    QLineEdit* m_City = nullptr;
    QLineEdit* m_State = nullptr;
    QLineEdit* m_Zip = nullptr;
    QComboBox* m_Country = nullptr;
    QLabel* m_Status = nullptr;
};

} // namespace Dialogs
