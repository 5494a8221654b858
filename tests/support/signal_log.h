#pragma once

// Records chosen signals of one or more objects as text, in the order they came, so a test
// can compare the whole sequence across signals at once.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <type_traits>

namespace TestSupport {

// Arguments as they read in an expected list: booleans as true/false, objects by their
// object name (or "null"), the rest as QVariant text.
template <typename T>
QString describeArgument(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<QObject, std::remove_pointer_t<T>>)
        return value ? value->objectName() : QStringLiteral("null");
    else
        return QVariant::fromValue(value).toString();
}

class SignalLog : public QObject
{
public:
    // Each emission of `signal` adds "name" or "name(arg, arg…)".
    template <typename Sender, typename... Args>
    void watch(Sender* sender, void (Sender::*signal)(Args...), const QString& name)
    {
        QObject::connect(sender, signal, this, [this, name](Args... args) {
            QStringList parts{describeArgument(std::decay_t<Args>(args))...};
            m_Lines << (sizeof...(Args) ? name + QLatin1Char('(') + parts.join(QStringLiteral(", "))
                                              + QLatin1Char(')')
                                        : name);
        });
    }

    QStringList lines() const { return m_Lines; }
    QStringList take()
    {
        const QStringList out = m_Lines;
        m_Lines.clear();
        return out;
    }

private:
    QStringList m_Lines;
};

} // namespace TestSupport
