#pragma once

#include <Zelq/Actions/SourceComposite.h>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Actions {

// The selected contacts or history entries.
class ContactSourceComposite : public SourceComposite
{
    Q_OBJECT
public:
    explicit ContactSourceComposite(const Configuration::Config* config, QObject* parent = nullptr);

    Type getSourceType() const override { return ContactComposite; }
};

} // namespace Actions
} // namespace Zelq
