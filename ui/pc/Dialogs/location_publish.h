#pragma once

#include "Widgets/window.h"

#include <Zelq/Utils/Location/Info.h>

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Dialogs {

// "My Location": the user chooses which location goes out with the own presence. The dialog
// publishes nothing itself; it reports the choice. Closing hides it: its owner keeps it.
class LocationPublish : public Widgets::Window
{
    Q_OBJECT
public:
    LocationPublish(Zelq::Sessions::SessionManagerBase* session, QWidget* parent = nullptr);
    ~LocationPublish() override;

    // Restores the form from the user settings before the dialog is shown.
    void loadSettings();
    bool handleClose() override;

signals:
    void locationChanged(const Zelq::Utils::Location::Info& location, bool dontAskAgain,
                         bool accepted);

public slots:
    void locationsReceived(const Zelq::Utils::Location::Info& automatic,
                           const Zelq::Utils::Location::Info& manual);
    void setLocation();
    void clearLocation();
    void updateUi();

protected:
    void changeEvent(QEvent* event) override;

private:
    QVariant userSetting(int key, const QVariant& defaultValue) const;
    void setUserSetting(int key, const QVariant& value);
    void retranslate();
    QString automaticText() const;

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    Zelq::Utils::Location::Info m_Automatic;
    QLabel* m_Label;
    QRadioButton* m_AutoLocation;
    QRadioButton* m_ManualLocation;
    QLineEdit* m_RegionEdit;
    QCheckBox* m_AlwaysAskCheckbox;
    QLabel* m_LocationToPublish;
    QPushButton* m_SetLocationButton;
    QPushButton* m_ClearLocationButton;
};

} // namespace Dialogs
