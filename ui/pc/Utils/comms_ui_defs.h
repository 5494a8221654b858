/*
 * Numbers the display modes, session states and info panes, and registers the enums with Qt's
 * meta-object system.
 */
#pragma once

#include <QObject>

namespace Utils {

// Constants of the communications views, shared with QML.
class CommsUIDefs
{
    // A gadget has a meta-object without deriving from QObject, which is enough for Q_ENUM.
    Q_GADGET
public:
    enum UiShowMode { NoUiShown = 0, ShownInWindow = 1, ShownInTab = 2 };
    Q_ENUM(UiShowMode)

    enum CommsUIState {
        CommsInit = 0,
        CommsNone = 1,
        CommsChat = 2,
        CommsAudioCall = 3,
        CommsRemoteVideo = 4,
        CommsLocalVideo = 5,
        CommsShare = 6
    };
    Q_ENUM(CommsUIState)

    enum InfoPaneView { None = 0, VCard = 1, RoomInfo = 2, EditSpace = 3, Files = 4 };
    Q_ENUM(InfoPaneView)
};

} // namespace Utils
