#pragma once

#include "libqml/window/window.h"

#include <QPointer>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Models {
class CreationUiModes;
}

namespace QML {

// The popup under the new-item button that lists what the user can create. Closing, Escape,
// focus loss or a press outside only hide it; its owner deletes it.
class CreationViewSelection : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool xmppEnabled READ isXmppEnabled CONSTANT)
    Q_PROPERTY(bool xmppConnected READ isXmppConnected NOTIFY xmppConnectStateChanged)
    Q_PROPERTY(bool pluvoConnected READ isPluvoConnected NOTIFY pluvoConnectStateChanged)
    Q_PROPERTY(bool isDarkModeEnabled READ isDarkModeEnabled NOTIFY darkModeChanged)

public:
    CreationViewSelection(Zelq::Sessions::SessionManagerBase* session, bool xmppEnabled,
                          QWindow* parent = nullptr);
    ~CreationViewSelection() override;

    bool activate();
    Models::CreationUiModes* getCreationUiModes() const;
    // Centred on x, its top 6 px below y.
    void showAt(int x, int y);

    bool isXmppEnabled() const;
    bool isXmppConnected() const;
    bool isPluvoConnected() const;
    bool isDarkModeEnabled() const { return m_DarkMode; }
    void setDarkModeEnabled(bool enabled);

    bool handleClose() override;

signals:
    void xmppConnectStateChanged();
    void darkModeChanged();
    void pluvoConnectStateChanged();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    Models::CreationUiModes* m_CreationUiModes = nullptr;
    bool m_XmppEnabled;
    bool m_DarkMode = false;
};

} // namespace QML
