#pragma once

#include <QObject>

namespace QML {

// What the QML views read of a configuration; the concrete configurations derive from it.
class ConfigXML : public QObject
{
    Q_OBJECT
public:
    ~ConfigXML() override;

protected:
    explicit ConfigXML(QObject* parent = nullptr);
};

} // namespace QML
