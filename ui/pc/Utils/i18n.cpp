/*
 * Reads a JSON resource into two maps keyed by language code, then uses the id map to translate
 * between a code and the id kept in the registry. loadLanguages() has to run before the other
 * calls: with empty tables the installer language reads as empty and setting it writes nothing.
 */
#include "Utils/i18n.h"

#include "Utils/product.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Windows/Registry.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace I18N {

namespace {
const char* const kSupportedLanguages = "en";
const char* const kInstallerLanguageValue = "Installer Language";

// Created on first use, so callers don't depend on the initialization order of globals.
LanguageTables& tables()
{
    static LanguageTables t;
    return t;
}

QString installerKey()
{
    const QString product = QString::fromLatin1(Product::kName);
    // The product name fills both levels: for a product X the key ends in "Software\X\X".
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\%1\\%2").arg(product, product);
}
} // namespace

void readLanguages(const QByteArray& document, const QStringList& supported,
                   LanguageTables& tables)
{
    const QJsonDocument json = QJsonDocument::fromJson(document);
    if (!json.isObject())
        return;
    const QJsonObject members = json.object();
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        if (!supported.contains(it.key()))
            continue;
        const QJsonArray value = it.value().toArray();
        // A value that isn't an array arrives here as an empty one and fails the size test. For
        // "en": ["7", "English"] the id is "7" and the name "English"; a number in place of "7"
        // drops the entry.
        if (value.size() < 2 || !value.at(0).isString() || !value.at(1).isString())
            continue;
        tables.names.insert(it.key(), value.at(1).toString());
        tables.installerIds.insert(it.key(), value.at(0).toString());
    }
}

void loadLanguages()
{
    const QStringList supported =
        QString::fromLatin1(kSupportedLanguages).split(QLatin1Char(','), Qt::KeepEmptyParts);
    QFile file(QStringLiteral(":/languages.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    readLanguages(file.readAll(), supported, tables());
}

const QMap<QString, QString>& getLanguagesMap() { return tables().names; }

QString getInstallerLanguage()
{
    const QString key = installerKey();
    const auto registry = Windows::Registry::open(key);
    const QString id = registry
        ? registry->value(QLatin1String(kInstallerLanguageValue)).toString()
        : QString();
    KWO_LOG(2) << "Registry path for installer is: " << key << " code: " << id;
    if (id.isEmpty())
        return QString();
    const QMap<QString, QString>& ids = tables().installerIds;
    // The map is keyed by code, so finding an id takes a scan; if two codes shared an id, the
    // first code in sort order would win.
    for (auto it = ids.constBegin(); it != ids.constEnd(); ++it) {
        if (it.value() == id)
            return it.key();
    }
    return QString();
}

void setInstallerLanguage(const QString& language)
{
    const QString key = installerKey();
    const QString id = tables().installerIds.value(language);
    KWO_LOG(2) << "Registry path for installer is: " << key << " lang: " << language
               << " code: " << id;
    // An unknown language has no id in the map, so the stored value isn't overwritten with an
    // empty one.
    if (id.isEmpty())
        return;
    if (const auto registry = Windows::Registry::open(key))
        registry->setValue(QLatin1String(kInstallerLanguageValue), id);
}

} // namespace I18N
