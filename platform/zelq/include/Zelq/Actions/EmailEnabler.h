#pragma once

#include <Zelq/Actions/Enabler.h>

namespace Zelq {
namespace Actions {

// Whether a default mail application is registered; false until told otherwise.
class EmailEnabler : public Enabler
{
    Q_OBJECT
public:
    explicit EmailEnabler(QObject* parent = nullptr);

    // Emits enable() when the answer changes.
    void setDefaultMailApp(bool set);
    bool isDefaultMailAppSet() const;

private:
    bool m_Set = false;
};

} // namespace Actions
} // namespace Zelq
