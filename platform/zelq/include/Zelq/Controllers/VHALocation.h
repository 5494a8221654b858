#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Controllers {

// One location of the anywhere service; edits stay local until the controller saves them.
class VHALocation : public QObject
{
    Q_OBJECT
public:
    explicit VHALocation(QObject* parent = nullptr);

    bool getActive() const;
    void setActive(bool active);
    // Changes the active flag without announcing a changed location.
    void setOnlyActive(bool active);
    QString getPhoneNumber() const;
    void setPhoneNumber(const QString& number);
    QString getDescription() const;
    void setDescription(const QString& description);
    bool getUseDiversionInhibitor() const;
    void setUseDiversionInhibitor(bool use);
    bool getAnswerConfirmationRequired() const;
    void setAnswerConfirmationRequired(bool required);
    bool getVarnholtCallControl() const;
    void setVarnholtCallControl(bool enabled);

signals:
    void activeChanged(bool active);
    void locationChanged(Zelq::Controllers::VHALocation* location);

private:
    friend class VarnholtAnywhereController;
    // The server's active flag put back: announced as a changed location, not saved again.
    void restoreActive(bool active);

    bool m_Active = false;
    QString m_PhoneNumber;
    QString m_Description;
    bool m_UseDiversionInhibitor = false;
    bool m_AnswerConfirmationRequired = false;
    bool m_VarnholtCallControl = false;
};

} // namespace Controllers
} // namespace Zelq
