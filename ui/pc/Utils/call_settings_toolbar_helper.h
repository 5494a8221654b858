#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {
class MediaAudioHelper;
}

namespace Utils {
namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// The quick call-settings menu of the main window's settings button.
class CallSettingsToolbarHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel CONSTANT)
public:
    CallSettingsToolbarHelper(Zelq::Sessions::SessionManagerBase* session,
                              Providers::MediaAudioHelper* mediaAudioHelper, QObject* parent);
    // A conversation's quick menu: only the audio devices matter there.
    CallSettingsToolbarHelper(Providers::MediaAudioHelper* mediaAudioHelper, QObject* parent);
    ~CallSettingsToolbarHelper() override;

    Menu::MenuModel* getMenuModel() const;
    // Appends the helper's own entries, in its order, to the end of menu: the same objects,
    // so they keep their texts current there too.
    void populateMenu(Menu::MenuModel* menu);

public slots:
    void updateMenuTexts();

signals:
    // A preferences page, its section and item (-1 for none).
    void openCallSettings(int page, int section, int item);

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Providers::MediaAudioHelper> m_MediaAudioHelper;
    Menu::MenuModel* m_MenuModel = nullptr;
    QPointer<Menu::MenuItem> m_IncomingCallsItem;
    QPointer<Menu::MenuItem> m_OutgoingCallsItem;
};

} // namespace Utils
