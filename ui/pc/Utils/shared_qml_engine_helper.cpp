#include "Utils/shared_qml_engine_helper.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QQmlEngine>

namespace Utils {

QQmlEngine* SharedQmlEngineHelper::m_QmlEngine = nullptr;

SharedQmlEngineHelper::SharedQmlEngineHelper(QObject* parent)
    : QObject(parent)
{
    // The process builds one helper; a second one still takes over as the shared engine.
    if (m_QmlEngine)
        KWO_LOG(4) << "!m_QmlEngine" << " failed";
    m_QmlEngine = new QQmlEngine(this);
    m_QmlEngine->addImportPath(QStringLiteral("qrc:/modules"));
    CHECKED_CONNECT(m_QmlEngine, &QQmlEngine::destroyed, this,
                    &SharedQmlEngineHelper::engineDestroyed);
}

SharedQmlEngineHelper::~SharedQmlEngineHelper()
{
    // Our connections are gone before QObject deletes the engine as a child, so
    // engineDestroyed would never run: forget the engine here.
    if (m_QmlEngine && m_QmlEngine->parent() == this)
        m_QmlEngine = nullptr;
}

QQmlEngine* SharedQmlEngineHelper::getSharedQmlEngine()
{
    return m_QmlEngine;
}

void SharedQmlEngineHelper::engineDestroyed()
{
    // The engine of an older helper going away must not clear the newer shared one.
    QObject* destroyedEngine = sender();
    if (!destroyedEngine || destroyedEngine == m_QmlEngine)
        m_QmlEngine = nullptr;
}

} // namespace Utils
