#pragma once

// The entry of a test whose views may hold a web page: the web engine starts, as root and
// with the GL contexts shared, before the application.

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QtWebEngine/qtwebengineglobal.h>

#include "test_registration.h"

#define KC_WEB_ENGINE_TEST_MAIN(TestClass)                                                         \
    KC_TEST_ENTRY(TestClass, qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                         \
                  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                      \
                  QtWebEngine::initialize(); QApplication app(argc, argv); TestClass test;         \
                  return QTest::qExec(&test, argc, argv);)
