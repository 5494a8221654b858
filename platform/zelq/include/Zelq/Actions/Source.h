#pragma once

#include <Zelq/Actions/ActionData.h>

#include <QList>
#include <QObject>

namespace Zelq {
namespace Actions {

// Something that offers core actions to a provider; subclassed by the program.
class Source : public QObject
{
    Q_OBJECT
public:
    enum Type {
        Contact = 1,
        ContactComposite = 6,
        ActiveComms = 7,
        MenuActions = 10,
        DefaultCallAction = 11,
    };
    Q_ENUM(Type)

    explicit Source(QObject* parent = nullptr);
    ~Source() override;

    virtual QList<ActionData> getActions() = 0;
    virtual Type getSourceType() const = 0;
    virtual bool supportsIntersectedActions() const;

signals:
    void actionsChanged();
};

} // namespace Actions
} // namespace Zelq
