#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// The program's user-interface languages and the language the installer remembers.
namespace I18N {

// Both by language code, ordered by code.
struct LanguageTables
{
    QMap<QString, QString> names;        // display name
    QMap<QString, QString> installerIds; // the installer's language id, decimal text
};

// Fills the process-wide tables from ":/languages.json", once at start-up.
void loadLanguages();
// Display names by language code.
const QMap<QString, QString>& getLanguagesMap();
// The code whose installer id is stored under the installer's registry key; empty when none.
QString getInstallerLanguage();
// Stores the language's installer id; a language without one leaves the registry as it is.
void setInstallerLanguage(const QString& language);

// Adds the members of a languages document {"code": ["installer id", "name"], ...} whose
// code is in supported. Anything that is not such a document adds nothing.
void readLanguages(const QByteArray& document, const QStringList& supported,
                   LanguageTables& tables);

} // namespace I18N
