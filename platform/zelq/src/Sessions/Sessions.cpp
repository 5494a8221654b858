#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SessionModel.h>
#include <Zelq/Sessions/VestoLogin.h>

namespace Zelq {
namespace Sessions {

SessionManagerBase::SessionManagerBase(QObject* parent) : QObject(parent) {}
SessionManagerBase::~SessionManagerBase() = default;

SessionModel::SessionModel(QObject* parent) : QAbstractListModel(parent) {}

int SessionModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant SessionModel::data(const QModelIndex&, int) const { return QVariant(); }

namespace {
QWebEngineCookieStore* g_CookieStore = nullptr;
}

VestoLogin::VestoLogin(QObject* parent) : QObject(parent) {}

void VestoLogin::setCookieStore(QWebEngineCookieStore* store) { g_CookieStore = store; }
QWebEngineCookieStore* VestoLogin::cookieStore() { return g_CookieStore; }

} // namespace Sessions
} // namespace Zelq
