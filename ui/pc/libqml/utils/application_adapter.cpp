/*
 * Answers QML property reads from the settings, the product constants and the network monitor, and
 * passes the monitor's availability signal on as its own. Two static helpers derive values from
 * text: one cuts the last part off a version, the other restores ampersands in an address.
 */
#include "libqml/utils/application_adapter.h"

#include "Utils/connect_check.h"
#include "Utils/product.h"

#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/NetworkInterfaceMonitor.h>

#include <QGuiApplication>

namespace QML {

using Zelq::Setting::Settings;

ApplicationAdapter::ApplicationAdapter(QObject* parent) : QObject(parent)
{
    using Zelq::Utils::NetworkInterfaceMonitor;
    // Connected signal to signal, so a change in the monitor makes QML bindings on
    // networkAvailable read the property again.
    CHECKED_CONNECT(NetworkInterfaceMonitor::instance(),
                    &NetworkInterfaceMonitor::networkAvailableChanged, this,
                    &ApplicationAdapter::networkAvailableChanged);
}

bool ApplicationAdapter::isTessaroVariant() const { return Settings::isDesktopTessaroMode(); }
bool ApplicationAdapter::isOndrelVariant() const { return Settings::isOndrelVariant(); }
bool ApplicationAdapter::isDesktopVariant() const { return Settings::isDesktopVariant(); }
bool ApplicationAdapter::isUCaaSVariant() const { return Settings::isUCaaSVariant(); }
bool ApplicationAdapter::isPluvoVariant() const { return Settings::isPluvoVariant(); }
bool ApplicationAdapter::is2dRendererEnabled() const { return Settings::is2dRendererEnabled(); }

bool ApplicationAdapter::isNetworkAvailable() const
{
    return Zelq::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable();
}

QString ApplicationAdapter::getVersion() const { return QString::fromLatin1(Product::kVersion); }

QString ApplicationAdapter::getPatchVersion() const { return patchVersionOf(getVersion()); }

QString ApplicationAdapter::getAccessCode() const { return Settings::getAccessCode(); }

QString ApplicationAdapter::getPrivacyPolicyUrl() const
{
    return expandAmpersands(QString::fromLatin1(Product::kPrivacyPolicyUrl));
}

// No terms address is configured yet: the view's Terms link then opens nothing.
QString ApplicationAdapter::getTermsUrl() const { return QString(); }

QString ApplicationAdapter::patchVersionOf(const QString& version)
{
    const int dot = version.lastIndexOf(QLatin1Char('.'));
    // Without a dot there is no patch version.
    return dot < 0 ? QString() : version.left(dot);
}

QString ApplicationAdapter::expandAmpersands(const QString& address)
{
    // replace edits in place, hence the copy of the const argument. a=1AMPERSANDb=2 becomes
    // a=1&b=2, while a lower-case "ampersand" stays.
    return QString(address).replace(QStringLiteral("AMPERSAND"), QStringLiteral("&"), Qt::CaseSensitive);
}

// Qt updates this state as it processes events, so it is not a fresh query of the keyboard.
int ApplicationAdapter::keyboardModifiers() const { return int(QGuiApplication::keyboardModifiers()); }

} // namespace QML
