// Forced into every test source that ends with QTEST_MAIN, QTEST_GUILESS_MAIN or
// QTEST_APPLESS_MAIN: instead of a main() of its own, the test class registers its entry with
// the shared main of its folder's test program, which runs the one class named on its command
// line (tests/support/test_selector_main.cpp). The entry does what Qt's macro's main() did.
#pragma once

#include <QtTest/qtest.h>

namespace TestSupport {
using TestEntry = int (*)(int argc, char* argv[]);
bool registerTestClass(const char* className, TestEntry entry);
} // namespace TestSupport

// Static, not in an anonymous namespace: Q_INIT_RESOURCE in an entry must declare its function
// in the global namespace.
#define KC_TEST_ENTRY(TestObject, ...)                                                             \
    static int kcTestEntry(int argc, char* argv[]) { __VA_ARGS__ }                                 \
    [[maybe_unused]] static const bool kcTestRegistered =                                          \
        TestSupport::registerTestClass(#TestObject, &kcTestEntry);

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject) KC_TEST_ENTRY(TestObject, QTEST_MAIN_IMPL(TestObject))

#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject)                                                             \
    KC_TEST_ENTRY(TestObject, TESTLIB_SELFCOVERAGE_START(#TestObject)                              \
                  QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();               \
                  QCoreApplication app(argc, argv); app.setAttribute(Qt::AA_Use96Dpi, true);       \
                  TestObject tc; QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)

#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject)                                                             \
    KC_TEST_ENTRY(TestObject, TESTLIB_SELFCOVERAGE_START(TestObject) TestObject tc;                \
                  QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)
