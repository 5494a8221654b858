/*
 * Declares the provider that builds the incoming call rows and keeps them in step with the service
 * objects and controllers behind them. The populate methods create rows for a section, the wire
 * methods attach a controller to its column, and the slots carry user edits out and answers back
 * in. Rows, controllers and locations are held through QPointer because they can be destroyed
 * while this object lives, so a pointer has to be tested before use. A changed location number
 * waits in the pending members until the add is answered.
 */
#pragma once

#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/settings_item_text_id.h"

#include <Zelq/Qorx/QorxCallback.h>
#include <Zelq/Qorx/QorxErrorInfo.h>
#include <Zelq/Services/CallSettingsObject.h>

#include <QPointer>

namespace Dialogs {
class MessageWindow;
}
namespace Zelq {
namespace Controllers {
class SimultaneousRingController;
class VarnholtAnywhereController;
class VHALocation;
} // namespace Controllers
namespace Services {
class CallSettingsHandler;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
class SessionStateWatcherEnabler;

namespace Settings {

class SettingsItem;
class VarnholtAnywhereLocationItem;

// The Incoming Calls page: one row per call service the server holds for the user, bound
// both ways to its service object, plus the local web pop URL.
class IncomingCallsHandler : public PageContentProvider
{
    Q_OBJECT
public:
    explicit IncomingCallsHandler(QObject* parent);
    ~IncomingCallsHandler() override;

    void setActive(bool active) override;
    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getInactiveText(const SettingsItem* item) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;

public slots:
    void callSettingsServicesReady();
    // Switching on fetches the four forwarding services again; switching off does nothing here.
    void callForwardingSwitchChanged(bool on);
    void callForwardingActiveChanged();
    // Finds its row through sender(), so it works only as the slot of a row's signal.
    void callForwardingErrorResetClicked();
    // Schedules the drop-down for deletion once it has no rows left.
    void callForwardingSwitchChildItemsChanged();
    void addSimultaneousRingDetails();
    void addNewSimultaneousRingDetail(const QString& phoneNumber);
    void simultaneousRingOperationSucceeded();
    void simultaneousRingOperationFailed(Zelq::Qorx::QorxCallback::Error error, Zelq::Qorx::QorxErrorInfo info);
    void simultaneousRingNumberActiveChanged(bool isActive);
    void addVarnholtAnywhereLocations();
    void newVarnholtAnywhereLocationAdded(Zelq::Controllers::VHALocation* location);
    // An empty number removes the location, an unchanged number saves the row's other values, and
    // a different number starts a replacement.
    void varnholtAnywhereLocationItemChanged();
    void addNewVarnholtAnywhereLocation();
    void varnholtAnywhereLocationRemoved(Zelq::Controllers::VHALocation* location);
    void varnholtAnywhereLocationDetailsChanged(Zelq::Controllers::VHALocation* location);
    // Works from the controller's location list, not from the rows.
    void varnholtAnywhereLocationActiveChanged();
    void varnholtAnywhereSwitchChanged(bool on);
    void varnholtAnywhereOperationSucceeded(Zelq::Controllers::VHALocation* location);
    // A null location while a replacement is pending is read as a refused add.
    void varnholtAnywhereOperationFailed(Zelq::Controllers::VHALocation* location,
                                         Zelq::Qorx::QorxCallback::Error error, Zelq::Qorx::QorxErrorInfo info);
    void webpopURLChanged(const QString& url);

private:
    using Type = Zelq::Services::CallSettingsObject::Type;

    void initSection(SettingsSection* section, const SettingsConfig& config);
    void createSection(SettingsSection* section, QObject* parent);
    void addSwitch(Type type, SettingsItemTextId::Value textId, SettingsItemTextId::Value errorTextId,
                   SettingsSection* section, QObject* parent);
    void connectCallSettingsSignals(SettingsItem* item, Zelq::Services::CallSettingsObject* object,
                                    SettingsItemTextId::Value textId, SettingsItemTextId::Value errorTextId);
    // Binds a service row to the sub-session watcher and gives it the current state.
    void bindToSession(SettingsItem* item);
    // The result has to be tested: remoteOfficeNumber() falls back to an empty string on null.
    Zelq::Services::CallSettingsObject* getCallSettingsObjectForTextId(SettingsItemTextId::Value textId) const;
    void showWarningDialog(const QString& descriptionText, const QString& errorText);

    void populateCallWaitingSettings(SettingsSection* section, QObject* parent);
    void populateRemoteOfficeSettings(SettingsSection* section, QObject* parent);
    void populateCallForwardingSettings(SettingsSection* section, QObject* parent);
    // Adds nothing when the server holds no service object of this type.
    void addCallForwardingSettings(Type type, SettingsItemTextId::Value textId,
                                   SettingsItemTextId::Value errorTextId);
    // True when at least one row is active, has a target number and shows no error.
    bool getCallForwardingServiceActive() const;
    void populateSimultaneousRingSettings(SettingsSection* section, QObject* parent);
    // Wires the controller and builds the block once per column; later calls refill the rows.
    void wireSimultaneousRing();
    void addSimultaneuosRingItems();
    void updateSimultaneousRingNumberError();
    void populateVarnholtAnywhereSettings(SettingsSection* section, QObject* parent);
    void wireVarnholtAnywhere();
    void addVarnholtAnywhereItems();
    // One row for a listed location; takeCopy: the location may take the pending copy.
    void addVarnholtAnywhereLocationRow(Zelq::Controllers::VHALocation* location, bool takeCopy);
    // Has to be called again after each refill, which cuts the row's signals to this object.
    void connectVarnholtAnywhereLocationItemSignals(VarnholtAnywhereLocationItem* item);
    bool isAnyVarnholtAnywhereLocationActive() const;
    int varnholtAnywhereLocationItemIndex(Zelq::Controllers::VHALocation* location) const;
    // An error goes to the location's rows, or to the whole column if it has none; NoError clears
    // both.
    void setVarnholtAnywhereLocationError(Zelq::Controllers::VHALocation* location, SettingsItemTextId::Value id);
    // Returned by value, so a caller may delete the rows while looping over the list. Empty for a
    // null location.
    QList<VarnholtAnywhereLocationItem*> varnholtAnywhereRows(Zelq::Controllers::VHALocation* location) const;
    QString failureText(int kind, int code, const QString& message) const;
    void populateWebpopSettings(SettingsSection* section, QObject* parent);
    QString remoteOfficeNumber() const;
    void setRemoteOfficeNumber(const QString& number);
    QString webpopURL() const;

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<SessionStateWatcherEnabler> m_NetworkEnabler;
    QPointer<Zelq::Services::CallSettingsHandler> m_CallSettingsHandler;
    // Stays null when no forwarding flag is set or no forwarding kind has a service object.
    QPointer<SettingsItem> m_CallForwardingDropDown;
    QPointer<Zelq::Controllers::SimultaneousRingController> m_SimultaneousRingController;
    QPointer<SettingsItem> m_SimultaneousRingColumn;
    QPointer<SettingsItem> m_SimultaneousRingDropDown;
    QPointer<SettingsItem> m_SimultaneousRingNumbersColumn;
    int m_SimultaneousRingErrorType = 0;
    int m_SimultaneousRingErrorCode = 0;
    QString m_SimultaneousRingErrorMessage;
    bool m_SimultaneousRingAddPending = false;
    QPointer<Zelq::Controllers::VarnholtAnywhereController> m_VarnholtAnywhereController;
    // Outlives a single populate call: the same column is added to the section again, while the
    // forwarding drop-down is made anew.
    QPointer<SettingsItem> m_VarnholtAnywhereColumn;
    // Also the mark that the block is built: once it is set, wireVarnholtAnywhere() only refills
    // the rows.
    QPointer<SettingsItem> m_VarnholtAnywhereDropDown;
    QPointer<SettingsItem> m_VarnholtAnywhereLocationsColumn;
    // Type, code and message of the last failed location operation, overwritten by the next
    // failure.
    int m_VarnholtAnywhereErrorType = 0;
    int m_VarnholtAnywhereErrorCode = 0;
    QString m_VarnholtAnywhereErrorMessage;
    // The entry row for a new number. It has no location of its own.
    QPointer<VarnholtAnywhereLocationItem> m_VarnholtAnywhereNewLocationItem;
    // Owned here and without a parent: a copy of the edited row's values, deleted when the
    // replacement is listed, an operation fails or another number change takes its place.
    QPointer<Zelq::Controllers::VHALocation> m_PendingLocation;
    // Where the edited row stood, so that the replacement appears in the same place.
    int m_PendingLocationIndex = 0;
    // The location whose number the user changed; it goes once its replacement is listed.
    QPointer<Zelq::Controllers::VHALocation> m_PendingReplacedLocation;
    QPointer<SettingsItem> m_WebpopSwitch;
    QPointer<SettingsItem> m_WebpopUrlItem;
    QPointer<Dialogs::MessageWindow> m_WarningDialog;
    // A plain pointer: unlike the QPointer members it does not turn null when the section is
    // destroyed.
    SettingsSection* m_Section = nullptr;
    bool m_SectionCreated = false;
};

} // namespace Settings
} // namespace Utils
