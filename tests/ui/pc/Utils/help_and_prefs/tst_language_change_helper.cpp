/*
 * Checks how LanguageChangeHelper passes a language change on to subscribed objects, to its
 * languageChanged signal and to callbacks. changeLanguage() sends the event to the application and
 * waits for the signal. Subscriber objects write their names into one shared list, so a single
 * comparison shows order, repeats and omissions. cleanup() destroys the helper after each test,
 * and the next use of Instance() starts with no subscribers.
 */
#include "Utils/language_change_helper.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <log_capture.h>

#include <functional>

using Utils::LanguageChangeHelper;

namespace {

// Records, in one shared journal, each language-change event it receives.
class Subscriber : public QObject
{
public:
    // The journal is borrowed, not owned, so the list has to outlive the subscriber. The tests
    // declare it first for that reason.
    Subscriber(const QString& name, QStringList* journal) : m_Name(name), m_Journal(journal) {}
    // Optional hook, run inside the delivery after the name is recorded. It lets a test change the
    // set of subscribers in the middle of a broadcast.
    std::function<void()> onLanguageChange;

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange) {
            m_Journal->append(m_Name);
            if (onLanguageChange)
                onLanguageChange();
        }
        return QObject::event(e);
    }

private:
    QString m_Name;
    QStringList* m_Journal;
};

// What installing a translator does: the application hears of it and posts the event to
// every top-level widget, the hidden pocket widget included.
void changeLanguage()
{
    // The spy must be attached before the event is sent. Its wait() counts just the signals that
    // arrive after it starts, so this passes when the helper signals from the event loop and not
    // from within sendEvent().
    QSignalSpy spy(LanguageChangeHelper::Instance(), &LanguageChangeHelper::languageChanged);
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &event);
    QVERIFY(spy.wait(2000));
    // One change must give one signal, however many top-level widgets receive the event.
    QCOMPARE(spy.count(), 1);
}

} // namespace

class TestLanguageChangeHelper : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { LanguageChangeHelper::Destroy(); }

    void subscribersHearOnceInOrderBeforeTheSignal()
    {
        QStringList journal;
        Subscriber first(QStringLiteral("first"), &journal);
        Subscriber second(QStringLiteral("second"), &journal);
        LanguageChangeHelper::Subscribe(&first);
        LanguageChangeHelper::Subscribe(&second);
        // Subscribing the same object again neither adds a second delivery nor moves it behind the
        // others: the journal stays first, second, signal.
        LanguageChangeHelper::Subscribe(&first);
        QObject::connect(LanguageChangeHelper::Instance(), &LanguageChangeHelper::languageChanged,
                         [&journal] { journal.append(QStringLiteral("signal")); });

        changeLanguage();
        QCOMPARE(journal, QStringList({"first", "second", "signal"}));
    }

    void destroyedSubscriberHearsNothing()
    {
        QStringList journal;
        Subscriber kept(QStringLiteral("kept"), &journal);
        auto* gone = new Subscriber(QStringLiteral("gone"), &journal);
        LanguageChangeHelper::Subscribe(gone);
        LanguageChangeHelper::Subscribe(&kept);
        // The subscriber is deleted without unsubscribing, so the helper itself has to notice that
        // it is gone.
        delete gone;

        changeLanguage();
        QCOMPARE(journal, QStringList({"kept"}));
    }

    void subscriberDeletedDuringBroadcastIsSkipped()
    {
        QStringList journal;
        Subscriber first(QStringLiteral("first"), &journal);
        // The QPointer turns null on deletion, which lets the test confirm that the hook of the
        // first subscriber really deleted this one.
        QPointer<Subscriber> second = new Subscriber(QStringLiteral("second"), &journal);
        Subscriber third(QStringLiteral("third"), &journal);
        // Runs while the broadcast is under way. The second subscriber is next in line and must be
        // skipped, and the third must still be reached.
        first.onLanguageChange = [&second] { delete second.data(); };
        LanguageChangeHelper::Subscribe(&first);
        LanguageChangeHelper::Subscribe(second);
        LanguageChangeHelper::Subscribe(&third);

        changeLanguage();
        QVERIFY(!second);
        QCOMPARE(journal, QStringList({"first", "third"}));
    }

    void otherChangeEventsAreNotForwarded()
    {
        QStringList journal;
        Subscriber subscriber(QStringLiteral("s"), &journal);
        LanguageChangeHelper::Subscribe(&subscriber);
        QSignalSpy spy(LanguageChangeHelper::Instance(), &LanguageChangeHelper::languageChanged);
        // The event goes straight to each top-level widget, which includes the helper's pocket
        // widget, as Instance() has been called above.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QEvent event(QEvent::FontChange);
            QCoreApplication::sendEvent(w, &event);
        }
        // Gives a posted notice the chance to arrive; without it the empty journal would prove
        // nothing about delayed delivery.
        QCoreApplication::processEvents();
        QVERIFY(journal.isEmpty());
        QCOMPARE(spy.count(), 0);
    }

    void connectAndExecRunsNowAndAfterEachChange()
    {
        int runs = 0;
        // On the heap so that it can be deleted halfway. The count goes 1 at once, 2 and 3 after
        // two changes, and stays 3 once the context is gone.
        auto* context = new QObject;
        LanguageChangeHelper::connectAndExec(context, [&runs] { ++runs; });
        QCOMPARE(runs, 1);
        changeLanguage();
        QCOMPARE(runs, 2);
        changeLanguage();
        QCOMPARE(runs, 3);

        delete context;
        changeLanguage();
        QCOMPARE(runs, 3);
    }

    void connectAndExecWithoutContextOrCallableDoesNothing()
    {
        TestSupport::LogCapture log;
        int runs = 0;
        QObject context;
        // Three unusable calls: no context, an empty std::function and a null function pointer.
        // Each must log one message and run nothing.
        LanguageChangeHelper::connectAndExec(nullptr, [&runs] { ++runs; });
        LanguageChangeHelper::connectAndExec(&context, std::function<void()>());
        void (*none)() = nullptr;
        LanguageChangeHelper::connectAndExec(&context, none);
        QStringList lines;
        for (const TestSupport::LogEntry& e : log.entries)
            lines << QStringLiteral("%1|%2").arg(e.level).arg(e.text);

        QCOMPARE(runs, 0);
        QCOMPARE(lines.size(), 3);
        for (const QString& line : qAsConst(lines)) {
            // Each line was built as level, bar, text, so the prefix "4|" checks the level and the
            // ending checks the message.
            QVERIFY2(line.startsWith(QLatin1String("4|")), qPrintable(line));
            QVERIFY2(line.endsWith(
                         QLatin1String("context && function failed. Returning from failed assertion")),
                     qPrintable(line));
        }
        // A real change afterwards shows that the refused calls left no connection behind.
        changeLanguage();
        QCOMPARE(runs, 0);
    }

    void destroyThenInstanceStartsAfresh()
    {
        QStringList journal;
        Subscriber subscriber(QStringLiteral("s"), &journal);
        LanguageChangeHelper::Subscribe(&subscriber);
        QPointer<LanguageChangeHelper> old = LanguageChangeHelper::Instance();
        // Counted while the pocket widget still exists, so that one fewer is expected after
        // Destroy().
        const int widgets = QApplication::topLevelWidgets().size();

        LanguageChangeHelper::Destroy();
        QVERIFY(!old);
        // The pocket widget went with the helper.
        QCOMPARE(QApplication::topLevelWidgets().size(), widgets - 1);

        // changeLanguage() calls Instance() and so creates a new helper. The old subscription is
        // not carried over to it, hence the empty journal.
        changeLanguage();
        QVERIFY(journal.isEmpty());
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestLanguageChangeHelper test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language_change_helper.moc"
