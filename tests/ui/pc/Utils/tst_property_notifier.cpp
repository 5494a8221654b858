/*
 * Exercises the classes that watch a property of an object and pass its value on: PropertyNotifier
 * reads and signals it, PropertyNotifier11 lets callables replace the readings, PropertySetter
 * writes it into another property, and Functor runs a callable on a signal. Watched supplies the
 * properties. A typical test changes one with setProperty, which emits its NOTIFY signal, and
 * looks at the spy or the target right away; queued calls need the event loop first. Several tests
 * delete an object midway to show what goes with it, and misuse is checked through LogCapture.
 */
#include "Utils/aggregation_enabler.h"
#include "Utils/functor.h"
#include "Utils/property_notifier_11.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>
#include <Zelq/Utils/PropertyNotifier.h>
#include <Zelq/Utils/PropertySetter.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using Zelq::Utils::PropertyNotifier;
using Zelq::Utils::PropertySetter;

namespace {

// Property source for the tests. With MEMBER, moc generates the setter: setProperty stores a value
// and emits the NOTIFY signal if it differs, while assigning the member directly emits nothing.
// The tests use direct assignment to prepare a state without a signal.
class Watched : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool flag MEMBER m_Flag NOTIFY flagChanged)
    Q_PROPERTY(int count MEMBER m_Count NOTIFY countChanged)
    Q_PROPERTY(QString name MEMBER m_Name NOTIFY nameChanged)
    Q_PROPERTY(QObject* child MEMBER m_Child NOTIFY childChanged)
    Q_PROPERTY(QString text MEMBER m_Text NOTIFY textChanged)
    Q_PROPERTY(bool shown MEMBER m_Shown NOTIFY shownChanged)
public:
    using QObject::QObject;
    bool m_Flag = false;
    int m_Count = 0;
    QString m_Name;
    QObject* m_Child = nullptr;
    QString m_Text;
    bool m_Shown = false;
signals:
    void flagChanged();
    void countChanged();
    void nameChanged();
    void childChanged();
    void textChanged();
    void shownChanged();
};

using TestSupport::LogCapture;

// changed is overloaded for three types, so a spy or a connect needs the overload picked out; the
// bare member name would be ambiguous.
const auto changedBool = QOverload<bool>::of(&PropertyNotifier::changed);
const auto changedObject = QOverload<QObject*>::of(&PropertyNotifier::changed);
const auto changedString = QOverload<const QString&>::of(&PropertyNotifier::changed);

} // namespace

class TestPropertyNotifier : public QObject
{
    Q_OBJECT
private slots:
    void readings_data();
    void readings();
    void changeSignalsFollowTheType();
    void watchedObjectDestroyed();
    void setProviderRetargets();
    void chainedNotifierFollowsSource();
    void notifierWithoutReadersAnswersAsCore();
    void readersReplaceReadings();
    void connectNotifierReEvaluates();
    void notifierVotesIntoEnabler();
    void setterCopiesValues();
    void setterFixedValue();
    void functorConnectAndExec();
    void functorWithoutParent();
    void functorQueuedByName();
};

void TestPropertyNotifier::readings_data()
{
    QTest::addColumn<QByteArray>("property");
    // The type handed to the notifier, which need not be the property's own type.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<QString>("asString");
    QTest::addColumn<int>("asInt");

    QTest::newRow("bool true") << QByteArray("flag") << int(QMetaType::Bool) << QVariant(true)
                               << true << "true" << 1;
    QTest::newRow("bool false") << QByteArray("flag") << int(QMetaType::Bool) << QVariant(false)
                                << false << "false" << 0;
    QTest::newRow("int non-zero") << QByteArray("count") << int(QMetaType::Int) << QVariant(3)
                                  << true << "3" << 3;
    QTest::newRow("int zero") << QByteArray("count") << int(QMetaType::Int) << QVariant(0)
                              << false << "0" << 0;
    // Text that is not a number reads as int 0 although its bool reading is true; the empty text
    // below reads as false.
    QTest::newRow("text") << QByteArray("name") << int(QMetaType::QString)
                          << QVariant(QStringLiteral("ab")) << true << "ab" << 0;
    QTest::newRow("empty text") << QByteArray("name") << int(QMetaType::QString)
                                << QVariant(QString()) << false << "" << 0;
    // name is a string property read with type Int, and "42" still arrives as 42.
    QTest::newRow("text read as int") << QByteArray("name") << int(QMetaType::Int)
                                      << QVariant(QStringLiteral("42")) << true << "42" << 42;
}

void TestPropertyNotifier::readings()
{
    QFETCH(QByteArray, property);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(bool, asBool);
    QFETCH(QString, asString);
    QFETCH(int, asInt);

    Watched watched;
    watched.setProperty(property.constData(), value);
    PropertyNotifier notifier(&watched, property.constData(), type, nullptr);
    QCOMPARE(notifier.getAsBool(), asBool);
    QCOMPARE(notifier.getAsString(), asString);
    QCOMPARE(notifier.getAsInt(), asInt);
    QCOMPARE(notifier.getAsObject(), static_cast<QObject*>(nullptr));
}

void TestPropertyNotifier::changeSignalsFollowTheType()
{
    Watched watched;
    QObject child;
    PropertyNotifier flag(&watched, "flag", QMetaType::Bool, nullptr);
    PropertyNotifier name(&watched, "name", QMetaType::QString, nullptr);
    PropertyNotifier object(&watched, "child", QMetaType::QObjectStar, nullptr);
    QSignalSpy flagBool(&flag, changedBool);
    QSignalSpy nameString(&name, changedString);
    // A string notifier also emits the bool overload, so two spies watch the same one.
    QSignalSpy nameBool(&name, changedBool);
    QSignalSpy objectObject(&object, changedObject);
    QSignalSpy objectBool(&object, changedBool);
    QSignalSpy objectString(&object, changedString);

    watched.setProperty("flag", true);
    QCOMPARE(flagBool.count(), 1);
    QCOMPARE(flagBool.last().first().toBool(), true);

    watched.setProperty("name", QStringLiteral("x"));
    QCOMPARE(nameString.count(), 1);
    QCOMPARE(nameString.last().first().toString(), QStringLiteral("x"));
    QCOMPARE(nameBool.last().first().toBool(), true);

    watched.setProperty("child", QVariant::fromValue<QObject*>(&child));
    QCOMPARE(objectObject.count(), 1);
    QCOMPARE(objectObject.last().first().value<QObject*>(), &child);
    QCOMPARE(objectBool.last().first().toBool(), true);
    // An object notifier emits the object and the bool but no string.
    QCOMPARE(objectString.count(), 0);
    QCOMPARE(object.getAsObject(), &child);
}

void TestPropertyNotifier::watchedObjectDestroyed()
{
    // Created on the heap so that it can die while the notifier lives. Its flag is true, so the
    // loss shows up as one change to false.
    auto* watched = new Watched;
    watched->m_Flag = true;
    PropertyNotifier notifier(watched, "flag", QMetaType::Bool, nullptr);
    QSignalSpy spy(&notifier, changedBool);
    delete watched;
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().first().toBool(), false);
    QVERIFY(!notifier.getAsBool());
    QVERIFY(!notifier.provider());
}

void TestPropertyNotifier::setProviderRetargets()
{
    Watched first;
    Watched second;
    first.m_Name = QStringLiteral("first");
    second.m_Name = QStringLiteral("second");
    PropertyNotifier notifier(nullptr, "name", QMetaType::QString, nullptr);
    QCOMPARE(notifier.getAsString(), QString());
    QSignalSpy spy(&notifier, changedString);

    notifier.setProvider(&first);
    notifier.setProvider(&first); // same object: nothing new
    QCOMPARE(spy.count(), 1);
    QCOMPARE(notifier.getAsString(), QStringLiteral("first"));
    notifier.setProvider(&second);
    QCOMPARE(spy.last().first().toString(), QStringLiteral("second"));

    // The old object is no longer watched.
    first.setProperty("name", QStringLiteral("changed"));
    // The count is 2 from the switch to second; the change on first must not add a third.
    QCOMPARE(spy.count(), 2);
    second.setProperty("name", QStringLiteral("again"));
    QCOMPARE(spy.count(), 3);
}

void TestPropertyNotifier::chainedNotifierFollowsSource()
{
    Watched root;
    Watched a;
    Watched b;
    a.m_Name = QStringLiteral("a");
    b.m_Name = QStringLiteral("b");
    root.m_Child = &a;

    auto* source = new PropertyNotifier(&root, "child", QMetaType::QObjectStar, nullptr);
    // The source notifier is passed as the object to watch, but the name is read from the object
    // it currently holds: first a, later b. The chained notifier becomes a child of its source.
    QPointer<PropertyNotifier> chained = new PropertyNotifier(source, "name", QMetaType::QString);
    QCOMPARE(chained->parent(), source);
    QCOMPARE(chained->getAsString(), QStringLiteral("a"));
    QSignalSpy spy(chained.data(), changedString);

    a.setProperty("name", QStringLiteral("a2"));
    QCOMPARE(spy.last().first().toString(), QStringLiteral("a2"));
    root.setProperty("child", QVariant::fromValue<QObject*>(&b));
    QCOMPARE(spy.last().first().toString(), QStringLiteral("b"));
    const int count = spy.count();
    a.setProperty("name", QStringLiteral("a3"));
    QCOMPARE(spy.count(), count);

    root.setProperty("child", QVariant::fromValue<QObject*>(nullptr));
    QCOMPARE(chained->getAsString(), QString());
    // Deleting the source also deletes the chained notifier, which is why that one is held in a
    // QPointer and not deleted here.
    delete source;
    QVERIFY(chained.isNull());
}

void TestPropertyNotifier::notifierWithoutReadersAnswersAsCore()
{
    Watched watched;
    QObject child;
    watched.m_Child = &child;
    watched.m_Text = QStringLiteral("half");
    PropertyNotifier core(&watched, "text", QMetaType::QString, nullptr);
    Utils::PropertyNotifier11 eleven(&watched, "text", QMetaType::QString, nullptr);
    Utils::PropertyNotifier11 object(&watched, "child", QMetaType::QObjectStar, &watched);
    QCOMPARE(eleven.getAsBool(), core.getAsBool());
    QCOMPARE(eleven.getAsString(), core.getAsString());
    QCOMPARE(object.getAsObject(), &child);
    QVERIFY(object.getAsBool());

    QSignalSpy spy(&eleven, changedBool);
    watched.setProperty("text", QString());
    QCOMPARE(spy.last().first().toBool(), false);
}

void TestPropertyNotifier::readersReplaceReadings()
{
    Watched watched;
    QObject other;
    Utils::PropertyNotifier11 notifier(&watched, "count", QMetaType::Int, nullptr);
    QSignalSpy spy(&notifier, changedBool);

    // The callable replaces getAsBool but calls getAsInt, which keeps its plain reading; calling
    // getAsBool inside would recurse. With count 1 the answer is 1 == 3, so false, and with count
    // 3 it is true. The signal carries the same result.
    notifier.setGetAsBool([&notifier]() { return notifier.getAsInt() == 3; });
    watched.setProperty("count", 1); // the plain reading would be true
    QVERIFY(!notifier.getAsBool());
    QCOMPARE(spy.last().first().toBool(), false);
    watched.setProperty("count", 3);
    QCOMPARE(spy.last().first().toBool(), true);

    // A new reader applies at the next reading.
    notifier.setGetAsBool([]() { return false; });
    QVERIFY(!notifier.getAsBool());

    QCOMPARE(notifier.getAsObject(), static_cast<QObject*>(nullptr));
    notifier.setGetAsObject([&other]() { return &other; });
    QCOMPARE(notifier.getAsObject(), &other);

    // A chained notifier follows the object reader of its source.
    Watched target;
    target.m_Name = QStringLiteral("t");
    notifier.setGetAsObject([&target]() { return &target; });
    Utils::PropertyNotifier11 chained(&notifier, "name", QMetaType::QString);
    QCOMPARE(chained.getAsString(), QStringLiteral("t"));
}

void TestPropertyNotifier::connectNotifierReEvaluates()
{
    Watched watched;
    Watched group;
    Utils::PropertyNotifier11 contact(&watched, "child", QMetaType::QObjectStar, nullptr);
    PropertyNotifier isGroup(&group, "flag", QMetaType::Bool, nullptr);
    QObject person;
    watched.m_Child = &person;
    // The callable also depends on isGroup, which contact does not watch by itself.
    // connectNotifier closes that gap: a change of isGroup makes contact read again and emit, so
    // true gives null and false gives person back.
    contact.setGetAsObject([&]() { return isGroup.getAsBool() ? nullptr : watched.m_Child; });
    contact.connectNotifier(&isGroup);
    QSignalSpy spy(&contact, changedObject);

    group.setProperty("flag", true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().first().value<QObject*>(), static_cast<QObject*>(nullptr));
    group.setProperty("flag", false);
    QCOMPARE(spy.last().first().value<QObject*>(), &person);

    LogCapture capture;
    // Null and the notifier itself are refused, with one log entry for each.
    contact.connectNotifier(nullptr);
    contact.connectNotifier(&contact);
    QCOMPARE(capture.texts(4).size(), 2);
}

void TestPropertyNotifier::notifierVotesIntoEnabler()
{
    // How menu wiring uses a notifier: first vote from getAsBool, then changed(bool).
    Watched watched;
    QObject target;
    auto* ae = new Utils::AggregationEnabler(&target);
    auto* notifier = new Utils::PropertyNotifier11(&watched, "count", QMetaType::Int, &target);
    notifier->setGetAsBool([notifier]() { return notifier->getAsInt() > 1; });
    // No signal is being delivered at this point, so the sender has to be named. count is 0, and 0
    // > 1 is false: the first vote disables. Without it the enabler would not hear from the
    // notifier until the next change.
    ae->setEnabledBySender(notifier->getAsBool(), notifier);
    QObject::connect(notifier, changedBool, ae, &Utils::AggregationEnabler::setEnabled);
    QVERIFY(!ae->isEnabled());
    watched.setProperty("count", 2);
    QVERIFY(ae->isEnabled());
    // After the notifier is gone nothing evaluates count any more, and 0 no longer disables.
    delete notifier;
    watched.setProperty("count", 0);
    QVERIFY(ae->isEnabled());
}

void TestPropertyNotifier::setterCopiesValues()
{
    Watched source;
    Watched other;
    auto* target = new Watched;
    source.m_Name = QStringLiteral("one");
    other.m_Name = QStringLiteral("other");
    auto* nameNotifier = new PropertyNotifier(&source, "name", QMetaType::QString, &source);
    // The current value is copied on construction, before any signal.
    QPointer<PropertySetter> setter = new PropertySetter(nameNotifier, target, "text");
    QCOMPARE(target->m_Text, QStringLiteral("one"));
    source.setProperty("name", QStringLiteral("two"));
    QCOMPARE(target->m_Text, QStringLiteral("two"));

    // A notifier without object writes the empty value.
    auto* empty = new PropertyNotifier(nullptr, "name", QMetaType::QString, &source);
    // Replacing the notifier writes at once and cuts off the old one: "three" on source must not
    // reach the target.
    setter->setNotifier(empty);
    QCOMPARE(target->m_Text, QString());
    source.setProperty("name", QStringLiteral("three"));
    QCOMPARE(target->m_Text, QString());
    // Giving the notifier an object counts as a change, so the setter writes without being
    // touched.
    empty->setProvider(&other);
    QCOMPARE(target->m_Text, QStringLiteral("other"));

    // A notifier that goes away leaves the target as it was.
    delete empty;
    QCOMPARE(setter->notifier(), static_cast<PropertyNotifier*>(nullptr));
    QCOMPARE(target->m_Text, QStringLiteral("other"));

    delete target;
    QVERIFY(setter.isNull());
}

void TestPropertyNotifier::setterFixedValue()
{
    Watched target;
    // With no notifier and a fixed value, construction writes nothing; the value waits for
    // setProperty().
    PropertySetter setter(nullptr, &target, "shown", true);
    QVERIFY(!target.m_Shown);
    setter.setProperty();
    QVERIFY(target.m_Shown);
    target.m_Shown = false;
    // Called by name, so setProperty has to stay known to the meta-object system. The call runs
    // when QTRY_VERIFY processes events.
    QMetaObject::invokeMethod(&setter, "setProperty", Qt::QueuedConnection);
    QTRY_VERIFY(target.m_Shown);

    LogCapture capture;
    // The target declares no such property; setProperty() must log this once and carry on.
    PropertySetter missing(nullptr, &target, "noSuchProperty", true);
    missing.setProperty();
    QCOMPARE(capture.texts(4).size(), 1);
    QVERIFY(capture.texts(4).first().endsWith(QStringLiteral(" failed")));
}

void TestPropertyNotifier::functorConnectAndExec()
{
    Watched sender;
    auto* parent = new QObject;
    int runs = 0;
    // The callable runs once right here and then on every signal: 1 + 2 emits = 3. The functor
    // belongs to parent, so deleting parent ends the connection and the count stays at 3.
    Utils::Functor* functor = Utils::Functor::connectAndExec([&runs]() { ++runs; }, parent,
                                                             &sender, &Watched::nameChanged);
    QCOMPARE(runs, 1);
    QCOMPARE(functor->parent(), parent);
    emit sender.nameChanged();
    emit sender.nameChanged();
    QCOMPARE(runs, 3);
    delete parent;
    emit sender.nameChanged();
    QCOMPARE(runs, 3);
}

void TestPropertyNotifier::functorWithoutParent()
{
    LogCapture capture;
    Watched sender;
    int runs = 0;
    // A null parent is logged but does not stop the functor from working. No parent will delete it
    // then, so the test does.
    Utils::Functor* functor = Utils::Functor::connectAndExec([&runs]() { ++runs; }, nullptr,
                                                             &sender, &Watched::countChanged);
    QCOMPARE(runs, 1);
    QCOMPARE(capture.texts(4).size(), 1);
    QVERIFY(capture.texts(4).first().endsWith(QStringLiteral("parent failed")));
    emit sender.countChanged();
    QCOMPARE(runs, 2);
    delete functor;
}

void TestPropertyNotifier::functorQueuedByName()
{
    QObject owner;
    int runs = 0;
    auto* functor = new Utils::Functor([&runs]() { ++runs; }, &owner);
    // invokeMethod returns false if exec cannot be found by name. The queued call has not run when
    // it returns, so runs is still 0 until events are processed.
    QVERIFY(QMetaObject::invokeMethod(functor, "exec", Qt::QueuedConnection));
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
}

QTEST_GUILESS_MAIN(TestPropertyNotifier)

#include "tst_property_notifier.moc"
