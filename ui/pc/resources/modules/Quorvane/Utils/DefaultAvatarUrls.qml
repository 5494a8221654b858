pragma Singleton
import QtQuick 2.15

// Pictures for avatars that stand for no single contact.
QtObject {
    // The entry of the mention list that mentions everybody.
    readonly property url defaultMentionAvatar: "qrc:/modules/Quorvane/Utils/default_mention_avatar.svg"
}
