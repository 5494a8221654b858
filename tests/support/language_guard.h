#pragma once

#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTranslator>
#include <QVariant>

namespace TestSupport {

// Puts the language back as it found it: the saved interface language, and no translators
// on the application but those it had. Deleting a translator uninstalls it.
class LanguageGuard
{
public:
    LanguageGuard()
        : m_Saved(Zelq::Setting::Settings(1).value(key()))
    {
        for (QTranslator* t : translators())
            m_Kept.append(t);
    }
    ~LanguageGuard()
    {
        for (QTranslator* t : translators())
            if (!m_Kept.contains(t))
                delete t;
        Zelq::Setting::Settings settings(1);
        if (m_Saved.isValid())
            settings.setValue(key(), m_Saved);
        else
            settings.remove(key());
    }
    LanguageGuard(const LanguageGuard&) = delete;
    LanguageGuard& operator=(const LanguageGuard&) = delete;

    static Zelq::Setting::SettingKey key()
    {
        return Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::UiLanguage);
    }
    static QList<QTranslator*> translators()
    {
        return QCoreApplication::instance()->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
    }

private:
    QVariant m_Saved;
    QList<QPointer<QTranslator>> m_Kept;
};

} // namespace TestSupport
