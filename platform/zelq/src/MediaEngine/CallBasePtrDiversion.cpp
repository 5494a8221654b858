#include <Zelq/MediaEngine/CallBasePtr.h>

namespace Zelq {
namespace MediaEngine {

// The simulation keeps a diversion where it keeps a transfer: the invitation's "diversion".
QString CallBasePtr::getDiversionUri() const { return m_TransferredUri; }

QString CallBasePtr::getRemoteUserPart() const
{
    QString address = m_Remote.trimmed();
    if (address.contains(QLatin1Char('<')))
        address = address.section(QLatin1Char('<'), -1).section(QLatin1Char('>'), 0, 0);
    for (const char* scheme : {"sips:", "sip:", "tel:"}) {
        if (address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) {
            address = address.mid(int(qstrlen(scheme)));
            break;
        }
    }
    return address.section(QLatin1Char('@'), 0, 0).section(QLatin1Char(';'), 0, 0);
}

} // namespace MediaEngine
} // namespace Zelq
