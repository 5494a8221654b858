#pragma once

#include <Kwo/Core/Logging/Logger.h>

#include <QMetaObject>
#include <QObject>
#include <QString>

namespace Utils {

// The connect text as logged: every argument in its own parentheses, a connection type after
// the slot as it stands ("…, (slot), Qt::QueuedConnection )"). Only built when logging.
QString connectText(const char* head, const char* slotAndType);

// Logs a connection that Qt refused; the connection is returned unchanged.
inline QMetaObject::Connection logIfFailed(QMetaObject::Connection c, const char* file, int line,
                                           const char* function, const char* head,
                                           const char* slotAndType)
{
    if (!c)
        Kwo::Core::Logging::Logger(file, line, function, 4, "AppLogger")
            << connectText(head, slotAndType) << " failed";
    return c;
}

// A function, so that passing `this` draws no "nonnull compare" warning.
template <typename T>
inline bool isNullReceiver(const T* receiver)
{
    return receiver == nullptr;
}

inline void logNullReceiver(const char* file, int line, const char* function, const char* receiver)
{
    Kwo::Core::Logging::Logger(file, line, function, 4, "AppLogger")
        << "(" << receiver << ")" << " failed. " << "Signal receiver must not be NULL because it causes a crash.";
}

} // namespace Utils

// Every connection goes through this: a null receiver is skipped and logged, a refused
// connection is logged with its connect text. Nothing aborts.
#define CHECKED_CONNECT(sender, signal, receiver, ...)                                          \
    (::Utils::isNullReceiver(receiver)                                                          \
         ? (::Utils::logNullReceiver(__FILE__, __LINE__, Q_FUNC_INFO, #receiver),               \
            QMetaObject::Connection())                                                          \
         : ::Utils::logIfFailed(QObject::connect((sender), signal, receiver, __VA_ARGS__),    \
                                __FILE__, __LINE__, Q_FUNC_INFO,                                \
                                "QObject::connect( (" #sender "), (" #signal "), (" #receiver   \
                                "), ",                                                          \
                                #__VA_ARGS__))

// A unique connection that already exists is no error; a site complains only while none
// of its connections has ever succeeded.
#define UNIQUE_CONNECT(sender, signal, receiver, slot)                                          \
    do {                                                                                        \
        static bool s_succeeded = false;                                                        \
        if (QObject::connect((sender), (signal), (receiver), (slot), Qt::UniqueConnection))     \
            s_succeeded = true;                                                                 \
        else if (!s_succeeded)                                                                  \
            KWO_LOG(4) << "___uniq_conn4_chk___" << " failed";                                  \
    } while (0)

// Failure guards: log the tested expression and leave.
#define GUARD_RETURN(cond)                                                                     \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            KWO_LOG(4) << #cond " failed. Returning from failed assertion";                     \
            return;                                                                             \
        }                                                                                       \
    } while (0)
#define GUARD_RETURN_VALUE(cond, value)                                                        \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            KWO_LOG(4) << #cond " failed. Returning from failed assertion with return value";   \
            return (value);                                                                     \
        }                                                                                       \
    } while (0)
#define GUARD_CONTINUE(cond)                                                                   \
    if (!(cond)) {                                                                              \
        KWO_LOG(4) << #cond " failed. continue with failed assertion";                          \
        continue;                                                                               \
    }
#define GUARD_BREAK(cond)                                                                      \
    if (!(cond)) {                                                                              \
        KWO_LOG(4) << #cond " failed. break with failed assertion";                             \
        break;                                                                                  \
    }
