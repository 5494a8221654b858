#pragma once
// The main() of a widgets test program whose texts are read and shown as on an English
// UTF-8 desktop.

#include <QApplication>
#include <QTest>

namespace TestSupport {

template <class TestObject>
int runUtf8WidgetsTest(int argc, char** argv)
{
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    QApplication app(argc, argv);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace TestSupport

#define KC_UTF8_WIDGETS_TEST_MAIN(TestObject) \
    int main(int argc, char** argv) { return TestSupport::runUtf8WidgetsTest<TestObject>(argc, argv); }
