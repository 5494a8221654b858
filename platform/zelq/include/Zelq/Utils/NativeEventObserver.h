#pragma once

#include <QObject>

namespace Zelq {
namespace Utils {

class NativeEventObserver : public QObject
{
    Q_OBJECT
public:
    explicit NativeEventObserver(QObject* parent = nullptr);
};

} // namespace Utils
} // namespace Zelq
