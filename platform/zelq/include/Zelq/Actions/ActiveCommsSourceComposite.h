/*
 * Marks a SourceComposite as a selection of conversations, so that code holding just a Source can
 * tell it from selected contacts through getSourceType().
 */
#pragma once

#include <Zelq/Actions/SourceComposite.h>

#include <QString>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Actions {

// The selected conversations.
class ActiveCommsSourceComposite : public SourceComposite
{
    Q_OBJECT
public:
    ActiveCommsSourceComposite(const Configuration::Config* config, const QString& ownContactId,
                               QObject* parent = nullptr);

    Type getSourceType() const override { return ActiveComms; }
};

} // namespace Actions
} // namespace Zelq
