#pragma once

#include <QObject>

class QQmlEngine;

namespace Utils {

// Owns the one QML engine that every QML window of the process is built on.
class SharedQmlEngineHelper : public QObject
{
    Q_OBJECT
public:
    explicit SharedQmlEngineHelper(QObject* parent);
    ~SharedQmlEngineHelper() override;

    // Null before the helper exists and once the engine has been deleted.
    static QQmlEngine* getSharedQmlEngine();

public slots:
    void engineDestroyed();

private:
    static QQmlEngine* m_QmlEngine;
};

} // namespace Utils
