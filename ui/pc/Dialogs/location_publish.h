#pragma once

#include "Widgets/window.h"

#include <Zelq/Utils/Location/Info.h>

#include <QPointer>
#include <QTimer>

namespace Ui {
class LocationPublishDialog;
}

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
    QString getHelpContext() const override;

    // How often the shown times refresh (a minute unless a test shortens it).
    void setRefreshInterval(int milliseconds) { m_Timer.setInterval(milliseconds); }
    bool isRefreshing() const { return m_Timer.isActive(); }

signals:
    void locationChanged(const Zelq::Utils::Location::Info& location, bool dontAskAgain,
                         bool accepted);

public slots:
    void locationsReceived(const Zelq::Utils::Location::Info& automatic,
                           const Zelq::Utils::Location::Info& manual);
    void locationTextChanged();
    void timezoneIndexChanged();
    void updateTimeRelatedText();
    void setLocation();
    void clearLocation();
    void updateUi();

protected:
    void changeEvent(QEvent* event) override;

private:
    QVariant userSetting(int key, const QVariant& defaultValue) const;
    void setUserSetting(int key, const QVariant& value);
    void retranslate();
    void fillTimeList();
    QString simplifiedRegionText() const;
    // The time zone of the chosen time entry; empty for "No Time".
    QString chosenTimeZone() const;
    Zelq::Utils::Location::Info manualRecord() const;
    Zelq::Utils::Location::Info chosenRecord() const;
    void publish(const Zelq::Utils::Location::Info& location, bool accepted);
    void reset();

    Zelq::Utils::Location::Info m_Automatic;
    QTimer m_Timer;
    Ui::LocationPublishDialog* ui;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
};

} // namespace Dialogs
