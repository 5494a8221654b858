#pragma once

#include "libqml/window/window.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>

#include <memory>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq
namespace Providers {
class Factory;
}
namespace Utils {
class CommunicationSessionUiData;
class CommunicationSessionUiHelper;
class CreationUiData;
} // namespace Utils

namespace QML {

class ThreadMouseOverWindow;

// The window of one conversation or one creation tab, outside the main window's tabs.
// It owns neither: the communications window manager does.
class CommunicationsWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* tabbedCommunicationsModel READ getTabbedCommunicationsModel CONSTANT)
    Q_PROPERTY(bool isDarkModeEnabled READ isDarkModeEnabled NOTIFY darkModeChanged)
    Q_PROPERTY(QObject* configXml READ getConfigXml CONSTANT)
    Q_PROPERTY(QString productName READ getProductName CONSTANT)

public:
    // Alert kind that maximises the window at its next activation.
    static constexpr int ShareAlert = 4;

    // Exactly one of commsUiData and creationUiData is set.
    CommunicationsWindow(Zelq::Sessions::SessionManagerBase* session,
                         Utils::CommunicationSessionUiData* commsUiData,
                         Utils::CreationUiData* creationUiData, Providers::Factory* factory,
                         bool alwaysOnTop, Utils::CommunicationSessionUiHelper* commsUiHelper,
                         QAbstractItemModel* tabbedModel, QWindow* parent);
    ~CommunicationsWindow() override;

    // Loads the view and places the window; false when the view does not load.
    bool Activate();
    // Keeps the normal geometry for the next window; called when the application announces its
    // close and by the owner when the conversation's window goes.
    void storeGeometry();

    Utils::CommunicationSessionUiData* getUiData() const;
    Utils::CreationUiData* getCreationUiData() const;
    // Null for a creation tab or once the conversation's core session is gone.
    Zelq::Controllers::CommunicationSession* getSession() const;

    bool isAlertActive() const { return m_AlertActive; }
    void setAlertActive(bool active);
    int getPendingAlerts() const { return m_PendingAlerts; }
    void clearPendingAlerts();

    void applyInitialSize();
    void connectCommSessionSignals();

    QAbstractItemModel* getTabbedCommunicationsModel() const { return m_TabbedModel; }
    bool isDarkModeEnabled() const { return m_DarkMode; }
    QObject* getConfigXml() const;
    QString getProductName() const;

    QString getHelpContext() const override;

    // The thread preview of a cloud conversation, for the thread its thread model is narrowed
    // to; the window is made at the first call.
    Q_INVOKABLE void showPluvoThreadMouseOver(QObject* commsUiData);
    ThreadMouseOverWindow* getThreadMouseOver() const { return m_ThreadMouseOver.get(); }

signals:
    void windowVisible(bool visible, const QML::CommunicationsWindow* window);
    void aboutToBeDestroyed();
    void showCallDebugInfoWindow();
    void showOndSessionDebugWindow();
    void darkModeChanged(bool enabled);
    // The thread preview's "Reply to thread": the conversation view opens its thread popup.
    void openThread();

public slots:
    void setTitle(const QString& title) override;
    void setDarkModeEnabled(bool enabled);
    void onShareStateChanged(bool shareOngoing);
    void showAndActivate() override;
    void sessionStateChanged(Zelq::Controllers::CommunicationSession* session, uint oldState,
                             uint newState, bool incoming);
    void backgroundActivateWindow();
    void shareActiveInWindow();

public:
    // Kinds received while inactive; the alert holds titles until the next activation.
    void alertUser(int kinds);
    QString getTitle() const override;
    // True closes the window; a conversation may ask first.
    bool handleClose() override;
    QSize computeMinimumSize() const override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Whether the window is the active one; tests stand in for platforms without activation.
    virtual bool isWindowActive() const;
    // raise() and requestActivate(): an outgoing conversation coming forward.
    virtual void bringForward();

private:
    void setContextProperties();
    void addShortcuts();
    void connectDarkMode();
    void saveGeometry();
    // Whether a close request lets the window go (the decision of handleClose).
    bool closeAccepted();

    QPointer<Utils::CommunicationSessionUiData> m_CommsUiData;
    QPointer<Utils::CreationUiData> m_CreationUiData;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<Providers::Factory> m_Factory;
    bool m_AlertActive = false;
    Utils::CommunicationSessionUiHelper* m_CommsUiHelper;
    QPointer<QAbstractItemModel> m_TabbedModel;
    QString m_HeldTitle;
    int m_PendingAlerts = 0;
    bool m_DarkMode = false;
    std::unique_ptr<ThreadMouseOverWindow> m_ThreadMouseOver;
};

} // namespace QML
