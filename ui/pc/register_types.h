#pragma once

class QJSEngine;
class QObject;
class QQmlEngine;

namespace QML {

// Registers the native types of the module Quorvane 2.0; only the first call does anything.
void registerTypes();

// Singleton providers: each returns a new object without parent, which the engine then owns.
QObject* applicationAdapterProvider(QQmlEngine* engine, QJSEngine* scriptEngine);
QObject* loggerProvider(QQmlEngine* engine, QJSEngine* scriptEngine);
QObject* qmlHelperProvider(QQmlEngine* engine, QJSEngine* scriptEngine);
QObject* maravelDefsProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

} // namespace QML
