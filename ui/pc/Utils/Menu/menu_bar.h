#pragma once

#include <QObject>

// Identifiers of the menu-bar entries. All families share one numbering, so a bare
// integer names exactly one entry.
namespace Utils {
namespace MenuBar {

// Bit flags; a mask is an OR of them.
class WindowContext
{
    Q_GADGET
public:
    enum Value {
        ENoContext = 0,
        EMainWindow = 2,
        ECommsWindow = 4,
        EOndCommsWindow = 8,
        ELoginWindow = 16,
        EOndLoginWindow = 32,
        EAllContexts = -1
    };
    Q_ENUM(Value)
};

class Context
{
    Q_GADGET
public:
    enum Value { ELoginWindow = 47, EOndLoginWindow = 48, EInvalid = 56 };
    Q_ENUM(Value)
};

class ItemType
{
    Q_GADGET
public:
    enum Value {
        EZelqAction = 57,
        EProviderAction = 58,
        EMenuBarAction = 59,
        ECommsWindowAction = 60,
        EActionGroup = 61,
        EMenu = 62,
        ELayout = 63,
        EText = 64,
        ESeparator = 65,
        EInvalid = 66
    };
    Q_ENUM(Value)
};

class MenuId
{
    Q_GADGET
public:
    enum Value {
        EFileOrAppName = 67,
        EEdit = 68,
        EContacts = 69,
        ECalls = 70,
        EConversations = 71,
        EView = 72,
        EMeeting = 73,
        EWindow = 74,
        EHelp = 75,
        ECommunication = 76,
        EContact = 77,
        EGroups = 78,
        ESharing = 81,
        EAddToGroup = 88,
        ERemoveFromGroup = 89,
        EInvalid = 97
    };
    Q_ENUM(Value)
};

class ActionId
{
    Q_GADGET
public:
    enum Value {
        EQuit = 98,
        ESignOut = 99,
        ESignIn = 100,
        ECancelSignIn = 101,
        EEditAccessCode = 102,
        EEditServerAddress = 103,
        ECut = 104,
        ECopy = 105,
        EPaste = 106,
        ESelectAll = 107,
        ECheckForUpdates = 194,
        EInvalid = 195
    };
    Q_ENUM(Value)
};

// Labels that cannot be triggered.
class TextId
{
    Q_GADGET
public:
    enum Value {
        ESelectedContactName = 208,
        EActiveCommunications = 209,
        EParticipants = 210,
        ECallAs = 211,
        EInvalid = 212
    };
    Q_ENUM(Value)
};

} // namespace MenuBar
} // namespace Utils
