#pragma once

#include "Utils/connect_check.h"

#include <QObject>
#include <functional>

namespace Utils {

// Owns a callable and runs it from its slot exec(), so a plain function can be a
// connection target, invoked by name or given a lifetime (its parent).
class Functor : public QObject
{
    Q_OBJECT
public:
    Functor(std::function<void()> callable, QObject* parent);
    ~Functor() override;

    // Runs the callable now and on every emission of signal, until the functor (a child
    // of parent) is destroyed. The signal's arguments are not passed on.
    template <typename Sender, typename Signal>
    static Functor* connectAndExec(std::function<void()> callable, QObject* parent,
                                   const Sender* sender, Signal signal)
    {
        if (!parent)
            KWO_LOG(4) << "parent" << " failed";
        auto* functor = new Functor(std::move(callable), parent);
        CHECKED_CONNECT(sender, signal, functor, &Functor::exec);
        functor->exec();
        return functor;
    }

public slots:
    void exec();

private:
    std::function<void()> m_Callable;
};

} // namespace Utils
