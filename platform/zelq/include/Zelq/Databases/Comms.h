#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace Zelq {
namespace Databases {

// The account's chat store seen as conversation contexts, one context per conversation.
class Comms : public QObject
{
    Q_OBJECT
public:
    explicit Comms(QObject* parent = nullptr);

    // The context of the chat of that type with the peer (letter case ignored); -1 when the
    // store has none. The flag is the core's own; the program passes false.
    int getContextId(const QString& jid, int chatType, bool flag) const;
    // The context of the chat of that type among exactly these addresses (letter case and
    // order ignored); -1 when the store has none.
    int getContextId(const QStringList& jids, int chatType, bool flag) const;
    // The conversation of a context; empty for an unknown one.
    QString conversationOf(int contextId) const;
};

} // namespace Databases
} // namespace Zelq
