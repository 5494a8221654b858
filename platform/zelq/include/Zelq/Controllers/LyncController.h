#pragma once

#include <Zelq/Actions/Action.h>

#include <QObject>

#include <map>
#include <string>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Controllers {

// Desktop-phone integration; absent unless the simulation switches it on.
class LyncController : public QObject
{
    Q_OBJECT
public:
    explicit LyncController(QObject* parent = nullptr);

    void sendTranslatedStringsForMenuDisplay(const std::map<std::wstring, std::wstring>& texts);
    void handleXevPAServices(const Configuration::Config* config);
    Zelq::Actions::Action::Id callActionType() const { return m_CallActionType; }
    // The integration's COM connection failed.
    bool getComException() const { return false; }
    // Switches the integration's user-interface setting.
    void enableLyncUISetting(bool enabled);
    // The integration asks to call jid: aboutToCreateCall lets receivers refuse; returns
    // canSucceed as they left it (recorded as "lync.createCall").
    bool requestCall(const QString& jid);

public slots:
    // The call type the integration offers for a number.
    void SetCallActionType(Zelq::Actions::Action::Id id);

signals:
    // The integration is about to place a call; a receiver may refuse it.
    void aboutToCreateCall(const QString& jid, bool& canSucceed);
    void lyncComExceptionChanged(bool exception);

private:
    Zelq::Actions::Action::Id m_CallActionType = Zelq::Actions::Action::None;
};

} // namespace Controllers
} // namespace Zelq
