/*
 * Tests the Win32 calls offered on this platform: the call log, named mutexes, looking up the DPI
 * function and rebuilding the command line. A log sink installed for the whole run collects level
 * 4 messages in m_Failures, which init() empties before each test and dpiResolve() reads. Mutex
 * lock files go to a temporary runtime directory. The call log and the requested DPI awareness
 * outlive a single test, so the tests using them reset them first.
 */
#include <Windows/CallLog.h>
#include <Windows/CommandLine.h>
#include <Windows/Dpi.h>
#include <winapi/Windows.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <vector>

namespace {
std::wstring uniqueName()
{
    // A fresh UUID per call keeps mutex names from colliding between tests or with a parallel run.
    return (QStringLiteral("Local\\tst-") + QUuid::createUuid().toString(QUuid::WithoutBraces)).toStdWString();
}
} // namespace

class TestWinPlatform : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_Runtime;
    QStringList m_Failures;

private slots:
    void initTestCase()
    {
        QVERIFY(m_Runtime.isValid());
        QStandardPaths::setTestModeEnabled(true);
        // Has to precede the first CreateMutexW, since the lock files are looked for in this
        // directory.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_Runtime.path()));
        Kwo::Core::Logging::setTestSink([this](int level, const QString&, const QString& text) {
            if (level == 4)
                m_Failures.append(text);
        });
    }

    void cleanupTestCase()
    {
        // The sink captures this, so it is removed before the fixture is destroyed.
        Kwo::Core::Logging::setTestSink({});
    }

    void init()
    {
        m_Failures.clear();
    }

    // A session raises windows for hours and never clears the record: it keeps the latest
    // calls, not all of them.
    void callLogKeepsTheLatestCalls()
    {
        // Earlier calls would otherwise appear in the exact comparison below.
        Windows::clearCallLog();
        IsWindow(0);
        GetForegroundWindow();
        QCOMPARE(Windows::callLog(), (QStringList{"IsWindow", "GetForegroundWindow"}));

        const int longSession = 10000;
        for (int i = 0; i < longSession; ++i)
            IsWindow(0);
        GetForegroundWindow();
        const QStringList calls = Windows::callLog();
        // Over 10000 calls were made since the clear, yet fewer than 1000 entries may remain.
        QVERIFY2(calls.size() < longSession / 10, qPrintable(QString::number(calls.size())));
        QCOMPARE(calls.last(), QStringLiteral("GetForegroundWindow"));
        QCOMPARE(calls.at(calls.size() - 2), QStringLiteral("IsWindow"));
        // Entries of one function share their text: a record costs no block of its own, which
        // would stay on the heap between the windows' freed memory.
        QVERIFY(calls.at(calls.size() - 2).isSharedWith(calls.at(calls.size() - 3)));
        Windows::clearCallLog();
    }

    void mutexSecondHolderSeesAlreadyExists()
    {
        const std::wstring name = uniqueName();
        HANDLE first = CreateMutexW(nullptr, TRUE, name.c_str());
        QVERIFY(first);
        QCOMPARE(GetLastError(), DWORD(0));
        // Counts the lock files of the whole directory, so it holds only while no earlier test has
        // left one there.
        QCOMPARE(QDir(m_Runtime.path()).entryList({QStringLiteral("mutex-*.lock")}, QDir::Files).size(), 1);

        HANDLE second = CreateMutexW(nullptr, FALSE, name.c_str());
        QVERIFY(second);
        QVERIFY(second != first);
        // An existing name still yields a valid, distinct handle; only the last error tells the
        // two cases apart, so it is read before another call can change it.
        QCOMPARE(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
        // The first handle was created with TRUE and owns the mutex; the second passed FALSE.
        QCOMPARE(ReleaseMutex(second), FALSE); // not the owner
        QCOMPARE(CloseHandle(second), TRUE);

        // Closing the second handle must not free the name.
        HANDLE third = CreateMutexW(nullptr, FALSE, name.c_str());
        QCOMPARE(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
        QCOMPARE(CloseHandle(third), TRUE);

        // A different name is independent.
        const std::wstring other = uniqueName();
        HANDLE unrelated = CreateMutexW(nullptr, FALSE, other.c_str());
        QCOMPARE(GetLastError(), DWORD(0));
        QCOMPARE(CloseHandle(unrelated), TRUE);

        QCOMPARE(ReleaseMutex(first), TRUE);
        QCOMPARE(CloseHandle(first), TRUE);
        // With every handle to the name closed, creating it again counts as new: the last error is
        // 0, not ERROR_ALREADY_EXISTS.
        HANDLE again = CreateMutexW(nullptr, FALSE, name.c_str());
        QVERIFY(again);
        QCOMPARE(GetLastError(), DWORD(0));
        QCOMPARE(CloseHandle(again), TRUE);
    }

    void mutexBadHandles()
    {
        QCOMPARE(CloseHandle(nullptr), FALSE);
        QCOMPARE(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        const std::wstring name = uniqueName();
        HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
        QCOMPARE(CloseHandle(h), TRUE);
        QCOMPARE(CloseHandle(h), FALSE); // already closed: no double free
        QCOMPARE(ReleaseMutex(h), FALSE);
    }

    void dpiResolve_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<bool>("found");
        // Library and symbol must both match. Each following row breaks one of them, and the full
        // path here shows that the directory part is accepted.
        QTest::newRow("user32") << QStringLiteral("C:\\Windows\\System32\\user32.dll")
                                << QByteArray("SetProcessDpiAwarenessInternal") << true;
        QTest::newRow("user32 other symbol") << QStringLiteral("user32.dll") << QByteArray("SetCursorPos") << false;
        QTest::newRow("other library") << QStringLiteral("C:\\Windows\\System32\\shcore.dll")
                                       << QByteArray("SetProcessDpiAwarenessInternal") << false;
        QTest::newRow("empty path") << QString() << QByteArray("SetProcessDpiAwarenessInternal") << false;
    }

    void dpiResolve()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, symbol);
        QFETCH(bool, found);
        // The awareness is shared state, and -1 means that none has been requested.
        Windows::Dpi::reset();
        QCOMPARE(Windows::Dpi::requestedAwareness(), -1);

        // The load result goes to resolve() unchecked, so a library that cannot be loaded must
        // also end in a null entry.
        void* entry = Windows::resolve(Windows::loadSystemLibrary(path), symbol.constData());
        QCOMPARE(entry != nullptr, found);
        if (!found) {
            // Either of the two calls may have logged the failure; the first message has to carry
            // the prefix.
            QVERIFY(!m_Failures.isEmpty());
            QVERIFY(m_Failures.first().startsWith(QLatin1String("Zelq: ")));
            return;
        }
        using SetAwareness = HRESULT(WINAPI*)(int);
        // The entry is untyped, so this signature and calling convention must match the function
        // behind it.
        auto set = reinterpret_cast<SetAwareness>(entry);
        QCOMPARE(set(0), S_OK);
        QCOMPARE(Windows::Dpi::requestedAwareness(), 0);
        // A later request replaces the earlier one: 0 becomes 2.
        QCOMPARE(set(2), S_OK);
        QCOMPARE(Windows::Dpi::requestedAwareness(), 2);
        Windows::Dpi::reset();
        QCOMPARE(Windows::Dpi::requestedAwareness(), -1);
    }

    void commandLineKeepsArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("program only") << QStringList{QStringLiteral("/opt/app/bin/app")};
        // Covers blanks inside and around arguments and an empty argument, which must keep its
        // place in the list.
        QTest::newRow("blanks") << QStringList{QStringLiteral("/opt/my app/app"), QStringLiteral(" a  b "),
                                               QString(), QStringLiteral("--x=1 2")};
        QTest::newRow("non-ASCII") << QStringList{QStringLiteral("app"), QString::fromUtf8("grüße"),
                                                  QString::fromUtf8("日本 €")};
    }

    void commandLineKeepsArguments()
    {
        QFETCH(QStringList, args);
        std::vector<QByteArray> bytes;
        for (const QString& a : args)
            bytes.push_back(a.toUtf8()); // the test runs with a UTF-8 locale (see main)
        // The pointers refer to the buffers in bytes, which therefore is filled first and stays
        // unchanged until the call returns.
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        // As in a real argv, a null pointer follows the last argument and is not counted: "program
        // only" passes a count of 1 with two entries.
        argv.push_back(nullptr);
        QCOMPARE(Windows::commandLineArguments(int(args.size()), argv.data()), args);
    }

    void commandLineWithoutArgv()
    {
        QVERIFY(Windows::commandLineArguments(0, nullptr).isEmpty());
        // A null argv wins over a positive count, so nothing is read through it.
        QVERIFY(Windows::commandLineArguments(3, nullptr).isEmpty());
    }
};

int main(int argc, char** argv)
{
    // Comes before QCoreApplication, whose constructor takes the locale from the environment on
    // Unix; otherwise the non-ASCII row would depend on the caller's locale.
    qputenv("LC_ALL", "C.UTF-8");
    QCoreApplication app(argc, argv);
    TestWinPlatform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_winplatform.moc"
