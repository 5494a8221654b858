#pragma once

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <type_traits>

class QEvent;

namespace Utils {

class PocketWidget;

// Qt delivers language changes to widgets and windows only; this forwards them to any
// subscribed QObject (models, helpers, menu and preference items).
class LanguageChangeHelper : public QObject
{
    Q_OBJECT
public:
    ~LanguageChangeHelper() override;

    // Created on first use, and again after Destroy().
    static LanguageChangeHelper* Instance();
    static void Destroy();

    // The subscriber receives the language-change event in its own event(); once, however
    // often it subscribed.
    static void Subscribe(QObject* subscriber);

    // Runs function now and after every language change, for as long as context lives.
    template <typename Function>
    static void connectAndExec(QObject* context, Function function);

signals:
    void languageChanged();

public slots:
    void onObjectDestroyed(QObject* obj);

private:
    friend class PocketWidget;

    LanguageChangeHelper();
    void broadcast(QEvent* event);

    template <typename Function>
    static bool isCallable(const Function& function);

    QList<QObject*> m_Subscribers;
    PocketWidget* m_PocketWidget = nullptr;

    static QPointer<LanguageChangeHelper> s_Instance;
};

namespace Detail {
template <typename T>
struct IsStdFunction : std::false_type
{
};
template <typename R, typename... Args>
struct IsStdFunction<std::function<R(Args...)>> : std::true_type
{
};
} // namespace Detail

template <typename Function>
bool LanguageChangeHelper::isCallable(const Function& function)
{
    if constexpr (std::is_pointer_v<Function> || std::is_member_pointer_v<Function>)
        return function != nullptr;
    else if constexpr (Detail::IsStdFunction<Function>::value)
        return static_cast<bool>(function);
    else
        return true;
}

template <typename Function>
void LanguageChangeHelper::connectAndExec(QObject* context, Function function)
{
    if (!context || !isCallable(function)) {
        KWO_LOG(4) << "context && function failed. Returning from failed assertion";
        return;
    }
    CHECKED_CONNECT(Instance(), &LanguageChangeHelper::languageChanged, context, function);
    function();
}

} // namespace Utils
