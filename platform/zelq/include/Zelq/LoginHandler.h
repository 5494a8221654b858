#pragma once

#include <QObject>

namespace Zelq {
namespace Models {
class IdPListModel;
}

class LoginHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LoginState loginState READ getLoginState WRITE setLoginState NOTIFY loginStateChanged)
public:
    enum LoginState {
        None = 0,
        Initializing = 1,
        FetchingPreLoginInfo = 2,
        DetectingProxy = 3,
        FetchingIntraLoginInfo = 4,
        SignedOut = 5,
        SigningIn = 6,
        SignedIn = 7,
        SigningOut = 8,
    };
    Q_ENUM(LoginState)

    explicit LoginHandler(QObject* parent = nullptr);

    LoginState getLoginState() const;
    void setLoginState(LoginState state);
    Models::IdPListModel* getIdPListModel();

signals:
    void loginStateChanged(Zelq::LoginHandler::LoginState state);

private:
    LoginState m_State = Initializing;
    Models::IdPListModel* m_IdPListModel;
};

} // namespace Zelq
