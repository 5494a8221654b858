#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {

// Whether the views show profile pictures; the user's choice is kept in the user settings.
class ProfilePictureHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int showProfilePictures READ getShowProfilePictures NOTIFY showProfilePicturesChanged)
public:
    ProfilePictureHelper(Zelq::Sessions::SessionManagerBase* session, QObject* parent);

    int getShowProfilePictures() const { return m_Show; }
    // Stores and writes the flag, then notifies.
    void setShowProfilePictures(bool show);

signals:
    void showProfilePicturesChanged();

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    bool m_Show = true;
};

} // namespace Providers
