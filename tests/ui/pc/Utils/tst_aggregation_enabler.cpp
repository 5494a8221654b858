/*
 * Checks how AggregationEnabler combines the votes of many objects into one enabled and one
 * visible state and passes them on to actions, menus or another enabler. Plain objects vote
 * through the BySender methods, while an AggregationVoter keeps its own two values and hands them
 * to the enablers it is registered with. Most combinations are short scripts in votes_data() that
 * votes() runs token by token, comparing the signals sent and the final state. The remaining tests
 * cover refused arguments, kinds of target, chained enablers and the order in which enablers and
 * voters die.
 */
#include "Utils/aggregation_enabler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using Utils::AggregationEnabler;
using Utils::AggregationVoter;

namespace {

using TestSupport::LogCapture;

// Records the enabler's four signals in the order they come.
QStringList* recordSignals(AggregationEnabler* ae, QStringList* log)
{
    // Makes one handler per signal name. The handler keeps the plain pointer to the list, so the
    // list has to exist whenever the enabler sends a signal.
    const auto add = [log](const char* name) {
        return [log, name](bool value) {
            *log << QStringLiteral("%1(%2)").arg(QLatin1String(name),
                                                   value ? QStringLiteral("true")
                                                         : QStringLiteral("false"));
        };
    };
    QObject::connect(ae, &AggregationEnabler::enabled, add("enabled"));
    QObject::connect(ae, &AggregationEnabler::disabled, add("disabled"));
    QObject::connect(ae, &AggregationEnabler::visible, add("visible"));
    QObject::connect(ae, &AggregationEnabler::hidden, add("hidden"));
    return log;
}

// Each change of state sends two signals with opposite values, the enabled or visible one first.
// Rows join these pairs to spell out longer logs.
const QStringList kDisable = {"enabled(false)", "disabled(true)"};
const QStringList kEnable = {"enabled(true)", "disabled(false)"};
const QStringList kHide = {"visible(false)", "hidden(true)"};
const QStringList kShow = {"visible(true)", "hidden(false)"};

} // namespace

class TestAggregationEnabler : public QObject
{
    Q_OBJECT
private slots:
    void votes_data();
    void votes();
    void guards();
    void aggregateTargets();
    void chainedEnabler();
    void deadEnablerIsDropped();
};

// Script tokens, run against an enabler bound to a QAction:
//   e<i>=<0|1> / v<i>=<0|1>   plain voter i votes enabled / visible
//   d<i> / r<i>               plain voter i is destroyed / removed with removeVoter
//   A<i>:<e|v|ev|->           AggregationVoter i registers with those flags
//   E<i>=<0|1> / V<i>=<0|1>   AggregationVoter i writes enabled / visible
//   R<i>                      AggregationVoter i removes the enabler
//   X                         the enabler is deleted
void TestAggregationEnabler::votes_data()
{
    QTest::addColumn<bool>("allRequired");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("emitted");

    // Without votes both states are true, whichever rule is in force.
    QTest::newRow("no votes, all required") << true << "" << true << true << QStringList();
    QTest::newRow("no votes, any vote") << false << "" << true << true << QStringList();
    // The first vote alone disables. The true vote that follows cannot outweigh it, so no second
    // pair is sent.
    QTest::newRow("all: false and true disable")
        << true << "e0=0 e1=1" << false << true << kDisable;
    QTest::newRow("all: the false voter turns true")
        << true << "e0=0 e1=1 e0=1" << true << true << kDisable + kEnable;
    // Destroying a voter withdraws its vote. Only the true vote of voter 1 is left, and the
    // enabler turns on again.
    QTest::newRow("all: the false voter is destroyed")
        << true << "e1=1 e0=0 d0" << true << true << kDisable + kEnable;
    // While the false vote is the only one it disables; the later true vote is enough to enable.
    // That is why two pairs are expected.
    QTest::newRow("any: false and true enable")
        << false << "e0=0 e1=1" << true << true << kDisable + kEnable;
    QTest::newRow("any: false and false disable")
        << false << "e0=0 e1=0" << false << true << kDisable;
    QTest::newRow("all: one visible false hides")
        << true << "v0=0 v1=1" << true << false << kHide;
    // The any-vote rule applies to enabled only. For visible, one false vote hides in either mode.
    QTest::newRow("any: one visible false hides")
        << false << "v1=1 v0=0" << true << false << kHide;
    QTest::newRow("repeated vote emits nothing")
        << true << "e0=0 e0=0" << false << true << kDisable;
    QTest::newRow("changed vote replaces the earlier one")
        << true << "e0=0 e0=1 e0=1" << true << true << kDisable + kEnable;
    QTest::newRow("removeVoter drops both votes, enabled pair first")
        << true << "e0=0 v0=0 r0" << true << true << kDisable + kHide + kEnable + kShow;
    QTest::newRow("voter removed then voting again counts again")
        << true << "e0=0 r0 e0=0" << false << true << kDisable + kEnable + kDisable;
    // The value is written before the voter is registered, and registration itself delivers it.
    QTest::newRow("voter visible false at registration hides at once")
        << true << "V0=0 A0:v" << true << false << kHide;
    // The flags choose which of the voter's two values count as votes: V0=0 is ignored, E0=0
    // disables.
    QTest::newRow("enabled-only registration ignores visible writes")
        << true << "A0:e V0=0 E0=0" << false << true << kDisable;
    QTest::newRow("registration without flags never votes")
        << true << "A0:- E0=0 V0=0" << true << true << QStringList();
    // A new voter starts with both values true, so these writes change nothing.
    QTest::newRow("voter writing its current value does nothing")
        << true << "A0:ev E0=1 V0=1" << true << true << QStringList();
    // Two registrations with different flags add up, and a single removal takes back both votes.
    QTest::newRow("removeAggregator withdraws both votes")
        << true << "A0:e A0:v E0=0 V0=0 R0" << true << true << kDisable + kHide + kEnable + kShow;
    // If one of the two registrations survived R0, E0=0 would disable and the log would not be
    // empty.
    QTest::newRow("removeAggregator removes every duplicate")
        << true << "A0:e A0:e R0 E0=0" << true << true << QStringList();
    // E0=0 disables against the plain true vote. d0 withdraws that true vote, which changes
    // nothing, and E0=1 then enables.
    QTest::newRow("voters of both kinds combine")
        << true << "A0:ev e0=1 E0=0 d0 E0=1" << true << true << kDisable + kEnable;
    // After X the voters' writes reach nobody. The action keeps the state it had last, disabled,
    // and R1 passes a null pointer.
    QTest::newRow("enabler deleted before its voter")
        << true << "A0:ev A1:e E0=0 X E0=1 V0=0 E1=0 R1" << false << true << kDisable;
}

void TestAggregationEnabler::votes()
{
    QFETCH(bool, allRequired);
    QFETCH(QString, script);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QFETCH(QStringList, emitted);

    QAction action;
    // The action is the enabler's parent. The QPointer turns null when token X deletes the
    // enabler, which later steps rely on.
    QPointer<AggregationEnabler> ae = new AggregationEnabler(&action, allRequired);
    QCOMPARE(ae->allVotesRequired(), allRequired);
    QStringList log;
    recordSignals(ae, &log);
    // Signals come after the new state is stored.
    bool stateStored = true;
    // Reads the state while the signal is being delivered. One mismatch leaves the flag false for
    // the rest of the script.
    connect(ae, &AggregationEnabler::enabled, this,
            [&](bool value) { stateStored = stateStored && ae->isEnabled() == value; });
    connect(ae, &AggregationEnabler::visible, this,
            [&](bool value) { stateStored = stateStored && ae->isVisible() == value; });

    // Two of each kind, so a script may use only the indexes 0 and 1.
    QVector<QObject*> plain = {new QObject, new QObject};
    QVector<AggregationVoter*> voters = {new AggregationVoter, new AggregationVoter};

    // Skipping empty parts makes an empty script run no tokens; otherwise t.at(0) would be called
    // on an empty string.
    const QStringList tokens = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& t : tokens) {
        const QChar op = t.at(0);
        // One digit only. X has no index and gets 0, which it does not use.
        const int i = t.length() > 1 ? t.mid(1, 1).toInt() : 0;
        const bool value = t.endsWith(QLatin1String("=1"));
        if (op == 'e') {
            ae->setEnabledBySender(value, plain[i]);
        } else if (op == 'v') {
            ae->setVisibleBySender(value, plain[i]);
        } else if (op == 'd') {
            delete plain[i];
            // Cleared so that qDeleteAll() at the end does not delete the object a second time;
            // deleting null does nothing.
            plain[i] = nullptr;
        } else if (op == 'r') {
            ae->removeVoter(plain[i]);
        } else if (op == 'A') {
            // Skips the three characters "A0:", leaving "ev", "e", "v" or "-". The dash contains
            // neither letter and so sets neither flag.
            const QString flags = t.mid(3);
            voters[i]->addAggregator(ae, {flags.contains('e'), flags.contains('v')});
        } else if (op == 'E') {
            voters[i]->setEnabled(value);
        } else if (op == 'V') {
            voters[i]->setVisible(value);
        } else if (op == 'R') {
            voters[i]->removeAggregator(ae);
        } else if (op == 'X') {
            delete ae.data();
        } else {
            QFAIL(qPrintable(QStringLiteral("bad token ") + t));
        }
    }

    // Compared before the voters are deleted, because their votes would then be withdrawn and
    // could add signals.
    QCOMPARE(log, emitted);
    QVERIFY(stateStored);
    // A hidden QAction always reports itself disabled.
    QCOMPARE(action.isEnabled(), enabled && visible);
    QCOMPARE(action.isVisible(), visible);
    // Null in the row that deletes the enabler; there only the action can be checked.
    if (ae) {
        QCOMPARE(ae->isEnabled(), enabled);
        QCOMPARE(ae->isVisible(), visible);
    }
    qDeleteAll(voters);
    qDeleteAll(plain);
}

void TestAggregationEnabler::guards()
{
    LogCapture capture;
    QAction action;
    auto* ae = new AggregationEnabler(&action);
    QStringList log;
    recordSignals(ae, &log);

    ae->setEnabledBySender(false, nullptr);
    ae->setVisibleBySender(false, nullptr);
    // This variant takes the voter from QObject::sender(), which is null in a direct call.
    ae->setEnabled(false); // no sender outside a connection
    QVERIFY(capture.endsWith("sender failed. Returning from failed assertion", 4));
    ae->aggregate(static_cast<QAction*>(nullptr));
    QVERIFY(capture.endsWith("action failed. Returning from failed assertion", 4));
    ae->aggregate(static_cast<QMenu*>(nullptr));
    QVERIFY(capture.endsWith("menu failed. Returning from failed assertion", 4));
    // An enabler must not feed itself; the same condition also catches the null pointer on the
    // next line.
    ae->aggregate(ae);
    ae->aggregate(static_cast<AggregationEnabler*>(nullptr));
    QVERIFY(capture.endsWith("this != ae && ae failed. Returning from failed assertion", 4));
    AggregationVoter voter;
    // Emptied so that the count below covers just the two calls on the voter.
    capture.clear();
    voter.addAggregator(nullptr);
    voter.removeAggregator(nullptr);
    QCOMPARE(capture.texts(4).size(), 2);
    QVERIFY(capture.endsWith("ae failed. Returning from failed assertion", 4));

    // None of the refused calls may leave a vote behind or send a signal.
    QVERIFY(log.isEmpty());
    QVERIFY(ae->isEnabled());
    QVERIFY(ae->isVisible());
}

void TestAggregationEnabler::aggregateTargets()
{
    // A target bound at construction is made enabled and visible at once.
    QAction action;
    action.setEnabled(false);
    auto* ae = new AggregationEnabler(&action);
    QVERIFY(action.isEnabled());

    QObject voter;
    ae->setEnabledBySender(false, &voter);
    ae->setVisibleBySender(false, &voter);
    QAction later;
    // A target added later takes over the current state at once, without waiting for the next
    // vote.
    ae->aggregate(&later);
    QVERIFY(!later.isEnabled());
    QVERIFY(!later.isVisible());

    QMenu menu;
    auto* menuEnabler = new AggregationEnabler(&menu);
    QCOMPARE(menuEnabler->parent(), &menu);
    // For a menu the state goes to its menuAction(), the entry that stands for it in a parent
    // menu.
    menuEnabler->setEnabledBySender(false, &voter);
    QVERIFY(!menu.menuAction()->isEnabled());
    QMenu other;
    // One enabler can drive several targets of different kinds.
    ae->aggregate(&other);
    QVERIFY(!other.menuAction()->isEnabled());
    QVERIFY(!other.menuAction()->isVisible());

    // A plain QObject target is left alone.
    QObject plainTarget;
    auto* plainEnabler = new AggregationEnabler(&plainTarget);
    QCOMPARE(plainEnabler->parent(), &plainTarget);
}

void TestAggregationEnabler::chainedEnabler()
{
    QAction action;
    auto* outer = new AggregationEnabler(&action);
    QObject innerTarget;
    QPointer<AggregationEnabler> inner = new AggregationEnabler(&innerTarget);
    QSignalSpy outerEnabled(outer, &AggregationEnabler::enabled);

    // From here on inner votes in outer with its own two states. Both are true, so outer does not
    // change and sends nothing.
    inner->aggregate(outer);
    QVERIFY(outer->isEnabled());
    QCOMPARE(outerEnabled.count(), 0);

    QObject voter;
    // The vote travels from inner to outer and on to the action.
    inner->setEnabledBySender(false, &voter);
    QVERIFY(!action.isEnabled());
    inner->setVisibleBySender(false, &voter);
    QVERIFY(!action.isVisible());
    // Further votes that leave inner's state alone do not reach outer.
    QObject second;
    inner->setEnabledBySender(false, &second);
    QCOMPARE(outerEnabled.count(), 1);

    // The false votes cast in inner disappear with it, and so does inner's vote in outer. The
    // action comes back with a second enabled signal, this time true.
    delete inner.data();
    QVERIFY(action.isEnabled());
    QVERIFY(action.isVisible());
    QCOMPARE(outerEnabled.count(), 2);
    QCOMPARE(outerEnabled.last().first().toBool(), true);
}

void TestAggregationEnabler::deadEnablerIsDropped()
{
    QAction first;
    QAction second;
    QPointer<AggregationEnabler> a = new AggregationEnabler(&first);
    auto* b = new AggregationEnabler(&second);
    auto* voter = new AggregationVoter(a.data()); // child of a, votes into a
    QPointer<AggregationVoter> guard = voter;
    AggregationVoter outside;
    // Registered without flags given: both values count, as the enabled and visible checks below
    // show.
    outside.addAggregator(a);
    outside.addAggregator(b);

    outside.setEnabled(false);
    QVERIFY(!first.isEnabled());
    QVERIFY(!second.isEnabled());

    // The outside voter is still registered with this enabler; its next writes must skip the dead
    // one and still reach the other.
    delete a.data();
    QVERIFY(guard.isNull()); // a voter built on an enabler lives as long as it
    outside.setEnabled(true);
    QVERIFY(second.isEnabled());
    outside.setVisible(false);
    QVERIFY(!second.isVisible());
    // Hiding does not touch the enabled vote, since the two states are counted separately.
    QVERIFY(b->isEnabled());
    // Removal withdraws the false visible vote, and the action shows again although the voter's
    // own value is still false.
    outside.removeAggregator(b);
    QVERIFY(second.isVisible());
}

int main(int argc, char** argv)
{
    // Has to be set before the QApplication is constructed, which picks the platform plugin. With
    // offscreen the menus need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestAggregationEnabler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aggregation_enabler.moc"
