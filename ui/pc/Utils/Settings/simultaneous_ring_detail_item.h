#pragma once

#include "Utils/Settings/settings_item.h"

#include <QPointer>

namespace Zelq {
namespace Controllers {
class SimultaneousRingDetail;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

// One ring number of the simultaneous-ring block, read and written on its core detail; without
// a detail it is the empty row that takes a new number.
class SimultaneousRingDetailItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(bool showAnswerConfirmation READ getShowAnswerConfirmation CONSTANT)
    Q_PROPERTY(bool answerConfirmation READ getAnswerConfirmation WRITE setAnswerConfirmation NOTIFY answerConfirmationChanged)
    Q_PROPERTY(QString phoneNumber READ getPhoneNumber WRITE setPhoneNumber NOTIFY phoneNumberChanged)
public:
    SimultaneousRingDetailItem(Zelq::Controllers::SimultaneousRingDetail* detail, bool showAnswerConfirmation,
                               PageContentProvider* provider, SettingsItemTextId::Value textId, QObject* parent);

    Zelq::Controllers::SimultaneousRingDetail* getDetail() const;
    bool getShowAnswerConfirmation() const;
    bool getAnswerConfirmation() const;
    QString getPhoneNumber() const;

public slots:
    void setAnswerConfirmation(bool answerConfirmation);
    void setPhoneNumber(const QString& phoneNumber);

signals:
    void answerConfirmationChanged(bool answerConfirmation);
    void phoneNumberChanged(const QString& phoneNumber);

private:
    QPointer<Zelq::Controllers::SimultaneousRingDetail> m_Detail;
    bool m_ShowAnswerConfirmation = false;
    QString m_PhoneNumber;
};

} // namespace Settings
} // namespace Utils
