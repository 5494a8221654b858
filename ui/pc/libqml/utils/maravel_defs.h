#pragma once

#include <QObject>

namespace QML {

// Constants of the QML views.
class MaravelDefs : public QObject
{
    Q_OBJECT
public:
    explicit MaravelDefs(QObject* parent = nullptr);
};

} // namespace QML
