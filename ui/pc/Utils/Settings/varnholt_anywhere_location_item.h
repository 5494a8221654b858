#pragma once

#include "Utils/Settings/settings_item.h"

#include <QPointer>

namespace Zelq {
namespace Controllers {
class VHALocation;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

// One Anywhere location as the user edits it: the row holds its own copy of the values (the
// page writes them into the location when it saves); without a location it is the empty row
// that takes a new number. The base's active flag is the location's enabled state.
class VarnholtAnywhereLocationItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(QString phoneNumber READ getPhoneNumber WRITE setPhoneNumber NOTIFY phoneNumberChanged)
    Q_PROPERTY(QString locationDescription READ getLocationDescription WRITE setLocationDescription NOTIFY locationDescriptionChanged)
    Q_PROPERTY(bool dontDivertCalls READ getDontDivertCalls WRITE setDontDivertCalls NOTIFY dontDivertCallsChanged)
    Q_PROPERTY(bool answerConfirmation READ getAnswerConfirmation WRITE setAnswerConfirmation NOTIFY answerConfirmationChanged)
    Q_PROPERTY(bool callControl READ getCallControl WRITE setCallControl NOTIFY callControlChanged)
    Q_PROPERTY(bool allowExpansion READ getAllowExpansion WRITE setAllowExpansion NOTIFY allowExpansionChanged)
public:
    VarnholtAnywhereLocationItem(PageContentProvider* provider, SettingsItemTextId::Value textId,
                                 Zelq::Controllers::VHALocation* location, QObject* parent);

    Zelq::Controllers::VHALocation* getLocation() const;
    QString getPhoneNumber() const;
    QString getLocationDescription() const;
    bool getDontDivertCalls() const;
    bool getAnswerConfirmation() const;
    bool getCallControl() const;
    bool getAllowExpansion() const;
    // Shows the location's values; each changed one is announced.
    void useDataFromLocation(Zelq::Controllers::VHALocation* location);

public slots:
    void setPhoneNumber(const QString& phoneNumber);
    void setLocationDescription(const QString& description);
    void setDontDivertCalls(bool dontDivertCalls);
    void setAnswerConfirmation(bool answerConfirmation);
    void setCallControl(bool callControl);
    void setAllowExpansion(bool allowExpansion);

signals:
    void phoneNumberChanged(const QString& phoneNumber);
    void locationDescriptionChanged(const QString& description);
    void dontDivertCallsChanged(bool dontDivertCalls);
    void answerConfirmationChanged(bool answerConfirmation);
    void callControlChanged(bool callControl);
    void allowExpansionChanged(bool allowExpansion);

private:
    QString m_PhoneNumber;
    QString m_LocationDescription;
    bool m_DontDivertCalls = false;
    bool m_AnswerConfirmation = false;
    bool m_CallControl = false;
    bool m_AllowExpansion = true;
    QPointer<Zelq::Controllers::VHALocation> m_Location;
};

} // namespace Settings
} // namespace Utils
