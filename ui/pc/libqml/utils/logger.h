#pragma once

#include <QObject>

namespace QML {

// The log of the QML documents.
class Logger : public QObject
{
    Q_OBJECT
public:
    explicit Logger(QObject* parent = nullptr);

signals:
    void qmlWarningMessageAdded(QString message);
};

} // namespace QML
