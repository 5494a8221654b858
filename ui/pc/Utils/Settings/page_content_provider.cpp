/*
 * Default behaviour for settings pages, which a page overrides where it has more to offer. The
 * defaults do nothing and return an empty text or false. Text lookups that find no answer end in
 * textIdAssertion, which logs and lets the caller go on.
 */
#include "Utils/Settings/page_content_provider.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QMetaEnum>

namespace Utils {
namespace Settings {

namespace {
QString formatTextId(SettingsItemTextId::Value textId)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<SettingsItemTextId::Value>();
    // Null for a number that is not in the enum; the number is then printed in place of the name.
    const char* key = metaEnum.valueToKey(textId);
    return QStringLiteral("%1::%2(%3)")
        .arg(QString::fromLatin1(metaEnum.scope()), QString::fromLatin1(metaEnum.name()),
             key ? QString::fromLatin1(key) : QString::number(textId));
}
} // namespace

PageContentProvider::PageContentProvider(QObject* parent) : QObject(parent) {}

void PageContentProvider::setActive(bool active) { m_Active = active; }

bool PageContentProvider::isActive() const { return m_Active; }

QString PageContentProvider::getInactiveText(const SettingsItem*) const { return QString(); }

bool PageContentProvider::setIndex(const SettingsItem*, int) { return false; }

// Logs on each call, so a page with a language row has to override it.
QString PageContentProvider::getLanguageCode(const QString&) const
{
    KWO_LOG(4) << "false failed. Returning from failed assertion";
    return QString();
}

void PageContentProvider::textIdAssertion(bool condition, const char* caller,
                                          SettingsItemTextId::Value textId)
{
    // The id is formatted only when the condition fails.
    if (!condition)
        KWO_LOG(4) << caller << " " << QStringLiteral("Using text id: %1").arg(formatTextId(textId));
}

} // namespace Settings
} // namespace Utils
