#pragma once

#include <QObject>

namespace Zelq {
namespace Data {

// One file transfer of a chat.
class FTAdapter : public QObject
{
    Q_OBJECT
public:
    explicit FTAdapter(QObject* parent = nullptr);
};

} // namespace Data
} // namespace Zelq
