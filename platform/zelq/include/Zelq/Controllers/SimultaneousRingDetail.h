#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Controllers {

class SimultaneousRingController;

// One ring number of the simultaneous-ring service. Its active flag is whether the call must
// be confirmed before it is put through. Setters go to the server through the controller; the
// getters show what the server confirmed.
class SimultaneousRingDetail : public QObject
{
    Q_OBJECT
public:
    SimultaneousRingDetail(const QString& phoneNumber, bool active, SimultaneousRingController* controller,
                           QObject* parent = nullptr);

    QString getPhoneNumber() const;
    bool getActive() const;

public slots:
    void setPhoneNumber(const QString& phoneNumber);
    void setActive(bool active);

signals:
    void phoneNumberChanged(const QString& phoneNumber);
    void activeChanged(bool active);

private:
    friend class SimultaneousRingController;
    // The server confirmed new values: stored and announced when they differ.
    void confirm(const QString& phoneNumber, bool active);

    QString m_PhoneNumber;
    bool m_Active = false;
    SimultaneousRingController* m_Controller = nullptr;
};

} // namespace Controllers
} // namespace Zelq
