#pragma once

// A preferences content provider of the test's own: it adds the rows it is given to the
// sections it is given and records what the framework asks of it. PageProviderFactoryGuard
// makes every page take one while it lives.

#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/page_content_provider_factory.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

namespace TestSupport {

class FixturePageProvider : public Utils::Settings::PageContentProvider
{
public:
    struct Row
    {
        Utils::Settings::SettingsItemType::Value type;
        Utils::Settings::SettingsItemTextId::Value textId;
    };
    // Section type -> the rows made there, in order.
    using Rows = QMap<int, QList<Row>>;

    explicit FixturePageProvider(QObject* parent, const Rows& rows = {})
        : PageContentProvider(parent), m_Rows(rows)
    {
    }

    void setActive(bool active) override
    {
        PageContentProvider::setActive(active);
        activeCalls << active;
    }
    void populateSection(Utils::Settings::SettingsSection* section,
                         const Utils::Settings::SettingsConfig&, QObject* parent) override
    {
        populated << section->getType();
        for (const Row& row : m_Rows.value(section->getType()))
            section->addItem(new Utils::Settings::SettingsItem(row.type, this, row.textId, parent));
    }
    // Texts answer only for the ids in texts; others go through the id check.
    QString getDescriptionText(const Utils::Settings::SettingsItem* item, bool afterLanguageChange) const override
    {
        return answer(item->getTextId(), afterLanguageChange, "getDescriptionText");
    }
    QString getErrorText(const Utils::Settings::SettingsItem* item, bool afterLanguageChange) const override
    {
        return answer(item->getErrorTextId(), afterLanguageChange, "getErrorText");
    }
    QString getText(const Utils::Settings::SettingsItem* item, bool afterLanguageChange) const override
    {
        return answer(item->getTextId(), afterLanguageChange, "getText");
    }
    bool setText(const Utils::Settings::SettingsItem* item, const QString& text) override
    {
        setTextCalls << qMakePair(int(item->getTextId()), text);
        texts.insert(item->getTextId(), text);
        return true;
    }
    bool setIndex(const Utils::Settings::SettingsItem* item, int index) override
    {
        setIndexCalls << qMakePair(int(item->getTextId()), index);
        return true;
    }
    QStringList getValues(const Utils::Settings::SettingsItem*, bool) const override { return values; }
    QString getLanguageCode(const QString& languageName) const override
    {
        return languageCodes.value(languageName);
    }

    QMap<int, QString> texts;
    QStringList values;
    QMap<QString, QString> languageCodes;
    QList<bool> activeCalls;
    QList<int> populated;
    QList<QPair<int, QString>> setTextCalls;
    QList<QPair<int, int>> setIndexCalls;

private:
    QString answer(int textId, bool afterLanguageChange, const char* caller) const
    {
        if (texts.contains(textId))
            return texts.value(textId);
        textIdAssertion(afterLanguageChange, caller, Utils::Settings::SettingsItemTextId::Value(textId));
        return QString();
    }

    Rows m_Rows;
};

// Every page made while it lives gets a FixturePageProvider with the rows of its type
// (page type -> section rows); the program's factory comes back at the end.
class PageProviderFactoryGuard
{
public:
    explicit PageProviderFactoryGuard(const QMap<int, FixturePageProvider::Rows>& rowsByPage)
        : m_Previous(Utils::Settings::setPageContentProviderFactory(
              [rowsByPage](Utils::Settings::SettingsPageType::Value type, QObject* page,
                           Zelq::ApiProvider::Controller*) -> Utils::Settings::PageContentProvider* {
                  return new FixturePageProvider(page, rowsByPage.value(type));
              }))
    {
    }
    ~PageProviderFactoryGuard() { Utils::Settings::setPageContentProviderFactory(m_Previous); }
    PageProviderFactoryGuard(const PageProviderFactoryGuard&) = delete;
    PageProviderFactoryGuard& operator=(const PageProviderFactoryGuard&) = delete;

private:
    Utils::Settings::PageContentProviderFactory m_Previous;
};

// One label row in every section type, for every page: each offered section is kept.
inline QMap<int, FixturePageProvider::Rows> labelInEverySection()
{
    FixturePageProvider::Rows rows;
    for (int section = Utils::Settings::SettingsSectionType::Language;
         section <= Utils::Settings::SettingsSectionType::EmergencyService; ++section)
        rows[section] = {{Utils::Settings::SettingsItemType::Label, Utils::Settings::SettingsItemTextId::None}};
    QMap<int, FixturePageProvider::Rows> byPage;
    for (int page = Utils::Settings::SettingsPageType::General;
         page <= Utils::Settings::SettingsPageType::Advanced; ++page)
        byPage[page] = rows;
    return byPage;
}

} // namespace TestSupport
