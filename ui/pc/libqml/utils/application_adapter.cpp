#include "libqml/utils/application_adapter.h"

#include "Utils/connect_check.h"
#include "product.h"

#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/NetworkInterfaceMonitor.h>

namespace QML {

ApplicationAdapter::ApplicationAdapter(QObject* parent) : QObject(parent)
{
    using Zelq::Utils::NetworkInterfaceMonitor;
    CHECKED_CONNECT(NetworkInterfaceMonitor::instance(),
                    &NetworkInterfaceMonitor::networkAvailableChanged, this,
                    &ApplicationAdapter::networkAvailableChanged);
}

bool ApplicationAdapter::isUCaaSVariant() const { return Zelq::Setting::Settings::isUCaaSVariant(); }

bool ApplicationAdapter::isOndrelVariant() const { return Zelq::Setting::Settings::isOndrelVariant(); }

bool ApplicationAdapter::isNetworkAvailable() const
{
    return Zelq::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable();
}

QString ApplicationAdapter::getVersion() const { return QString::fromLatin1(Product::kVersion); }

// No privacy address is configured yet.
QString ApplicationAdapter::getPrivacyPolicyUrl() const { return QString(); }

// No terms address is configured yet either: the view's Terms link then opens nothing.
QString ApplicationAdapter::getTermsUrl() const { return QString(); }

} // namespace QML
