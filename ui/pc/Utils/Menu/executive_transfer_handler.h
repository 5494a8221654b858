#pragma once

#include "Utils/Menu/executive_handler.h"

#include <Zelq/Utils/SharedPointer.h>

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommunicationSession;
}
} // namespace Zelq

namespace Utils {

// The executives as transfer targets of a conversation's call, offered only while that
// call is an executive call, leaving out the executive the call was diverted from.
class ExecutiveTransferHandler : public ExecutiveHandlerBase
{
    Q_OBJECT
public:
    ExecutiveTransferHandler(MenuActionStore* store, QAbstractItemModel* model,
                             Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                             Zelq::Controllers::CommunicationSession* session, Menu::MenuModel* menu,
                             QObject* parent);
    ~ExecutiveTransferHandler() override;

public slots:
    void modelUpdated() override;

protected:
    Menu::MenuItem* createMenuItem(Zelq::Contacts::IContact* contact, int row) override;

private:
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
};

} // namespace Utils
