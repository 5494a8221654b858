#pragma once

#include <Zelq/Actions/SourceComposite.h>

#include <QPointer>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Actions {

class ContactSourceComposite;
class ActiveCommsSourceComposite;

// Selected contacts and selected conversations offered together. Follows both selections:
// their members are its members, contacts first.
class MixedSourceComposite : public SourceComposite
{
    Q_OBJECT
public:
    MixedSourceComposite(const Configuration::Config* config, ContactSourceComposite* contacts,
                         ActiveCommsSourceComposite* activeComms, QObject* parent = nullptr);

    Type getSourceType() const override { return ContactComposite; }

private:
    void follow();

    QPointer<ContactSourceComposite> m_Contacts;
    QPointer<ActiveCommsSourceComposite> m_ActiveComms;
};

} // namespace Actions
} // namespace Zelq
