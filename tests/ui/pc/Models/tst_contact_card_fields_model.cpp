/*
 * Checks which contact card fields an account's configuration and run mode produce, how they
 * change at run time, and how the proxy orders them for display. Most cases build a FieldsFixture
 * from a few configuration values, then compare the rows as compact text or as lists of labels and
 * types. The model's own row order and the proxy's display order are separate things: a field
 * added later enters the model at row 0 and is moved to its place by the proxy alone. The
 * simulation is started once before the first test and must outlive every session made here.
 */
#include "Models/contact_card_fields_model.h"
#include "Utils/field_proxy_model.h"
#include "Utils/language_change_helper.h"

#include <configured_session.h>
#include <log_capture.h>
#include <marking_translator.h>
#include <run_mode_guard.h>
#include <sandboxed_sim.h>

#include <Zelq/Configuration/Config.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using Models::ContactCardFieldsModel;
using Utils::FieldProxyModel;
using ConfigValues = QMap<int, QVariant>;

namespace {

// The test's own account keys: show keys 36 to 62 (61 the Varnholt ID alone), edit keys 65
// to 92 without 82 and 91, and the display-name rule 194.
constexpr int kShowDisplayName = 36;
constexpr int kShowMobilePhone = 39;
constexpr int kShowWorkPhone = 40;
constexpr int kShowVarnholtId = 61;
constexpr int kEditDisplayName = 65;
constexpr int kEditMobilePhone = 68;
constexpr int kEditWorkPhone = 69;
constexpr int kEditExtension = 71;
constexpr int kDisplayNameRule = 194;

// Key 61 is left out so that the Varnholt ID stays off unless a case asks for it by name.
QList<int> showKeys()
{
    QList<int> keys;
    for (int key = 36; key <= 62; ++key) {
        if (key != kShowVarnholtId)
            keys << key;
    }
    return keys;
}

QList<int> editKeys()
{
    QList<int> keys;
    for (int key = 65; key <= 92; ++key) {
        if (key != 82 && key != 91)
            keys << key;
    }
    return keys;
}

// Every card key false, then the case's values.
ConfigValues cardAccount(const ConfigValues& values)
{
    // The Varnholt and rule keys are in neither key list, so they get their false value here.
    ConfigValues all{{kShowVarnholtId, false}, {kDisplayNameRule, false}};
    for (int key : showKeys() + editKeys())
        all.insert(key, false);
    // QMap's insert replaces the value of a key that is already there, so this must come after the
    // defaults. A case then names only the keys that differ from false.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

// Sets neither the Varnholt key nor the display-name rule, so both stay false in cardAccount()
// unless they are added through with().
ConfigValues everyKey(bool shown, bool editable)
{
    ConfigValues values;
    for (int key : showKeys())
        values.insert(key, shown);
    for (int key : editKeys())
        values.insert(key, editable);
    return values;
}

// Takes its first map by value, so the caller's map keeps its contents. Where both maps hold a
// key, the value from the second one wins.
ConfigValues with(ConfigValues values, const ConfigValues& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// The rows in model order as "type" followed by "e" (editable) or "-".
QString describeRows(const QAbstractItemModel& model)
{
    // A read-only field of type 3 followed by an editable one of type 5 gives "3- 5e", and a model
    // without rows gives an empty string.
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        rows << QString::number(index.data(ContactCardFieldsModel::FieldTypeRole).toInt())
                    + QLatin1String(index.data(ContactCardFieldsModel::FieldEditableRole).toBool() ? "e" : "-");
    }
    return rows.join(QLatin1Char(' '));
}

QStringList labels(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data(ContactCardFieldsModel::FieldNameRole).toString();
    return names;
}

QList<int> types(const QAbstractItemModel& model)
{
    QList<int> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data(ContactCardFieldsModel::FieldTypeRole).toInt();
    return result;
}

// Row insertions and removals as "+first-last" and "-first-last".
class RowLog
{
public:
    explicit RowLog(QAbstractItemModel* model)
    {
        // m_Context is the receiver, so the connections end with this log and the lambdas cannot
        // run on a destroyed object.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_Context,
                         [this](const QModelIndex&, int first, int last) {
                             m_Lines << QStringLiteral("+%1-%2").arg(first).arg(last);
                         });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_Context,
                         [this](const QModelIndex&, int first, int last) {
                             m_Lines << QStringLiteral("-%1-%2").arg(first).arg(last);
                         });
    }
    // Hands over the lines and empties the log, so each call returns only what happened since the
    // one before.
    QStringList take()
    {
        const QStringList lines = m_Lines;
        m_Lines.clear();
        return lines;
    }

private:
    QObject m_Context;
    QStringList m_Lines;
};

// A signed-in session with the case's card keys, its run mode, and a model on its configuration.
struct FieldsFixture
{
    // Members are built in the order of their declaration, not of this list. The account and the
    // run mode must stand before the model, because the tables expect its first rows to reflect
    // both. On destruction the tester and the model go first, while the session that owns the
    // configuration still exists.
    FieldsFixture(const ConfigValues& values, int runMode)
        : session(cardAccount(values)), runModeGuard(runMode),
          model(session.session() ? session.session()->config() : nullptr),
          tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }
    TestSupport::ConfiguredSession session;
    TestSupport::RunModeGuard runModeGuard;
    ContactCardFieldsModel model;
    QAbstractItemModelTester tester;
};

// The proxy with the furigana choice of the case, and its comparison reachable.
class OrderProbe : public FieldProxyModel
{
public:
    // The override of isFuriganaOrder() is not in effect while the base class is being
    // constructed, so a test that depends on the choice calls updateFieldOrder() afterwards.
    explicit OrderProbe(bool furigana) : m_Furigana(furigana) {}
    using FieldProxyModel::lessThan;

protected:
    bool isFuriganaOrder() const override { return m_Furigana; }

private:
    bool m_Furigana;
};

// Makes indexes that the list model's own index() refuses.
class RawIndexModel : public ContactCardFieldsModel
{
public:
    using ContactCardFieldsModel::ContactCardFieldsModel;
    // createIndex() is protected and checks no range, so rows such as -1 or one past the end reach
    // data() as they are.
    QModelIndex raw(int row) const { return createIndex(row, 0); }
};

// Counts the language changes that reach subscribers; they all get each one in one pass.
class LanguageChangeProbe : public QObject
{
public:
    LanguageChangeProbe() { Utils::LanguageChangeHelper::Subscribe(this); }
    int count = 0;

protected:
    bool event(QEvent* event) override
    {
        // Only counts the event and then passes it on, so the normal handling still takes place.
        if (event->type() == QEvent::LanguageChange)
            ++count;
        return QObject::event(event);
    }
};

// One call of contactDataChanged() with its two arguments, the rows expected after it in the form
// of describeRows(), and the insertions and removals expected during it in the form of RowLog.
struct Step
{
    bool hasNoDisplayName;
    bool isPluvoOnly;
    QString rows;
    QStringList changes;
};

} // namespace

// Lets a list of steps travel through QVariant, which the test data table uses to store its
// columns. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Step>)

class TestContactCardFieldsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // dataChanged carries its roles as this type, and QSignalSpy can only record arguments
        // whose type is registered.
        qRegisterMetaType<QVector<int>>();
        m_Sim = std::make_unique<TestSupport::SandboxedSim>();
    }
    void cleanupTestCase() { m_Sim.reset(); }

    void fieldTable_data()
    {
        QTest::addColumn<ConfigValues>("configuration");
        QTest::addColumn<int>("runMode");
        QTest::addColumn<QString>("rows");

        QTest::newRow("no key, run mode 0") << ConfigValues() << 0 << "";
        // A field exists through its show key; an edit key only decides whether an existing field
        // is editable.
        QTest::newRow("edit keys alone make no field") << everyKey(false, true) << 1 << "";
        // This is the model's row order, which is not strictly numeric: 26 comes before 25. Type
        // 25 stays read-only although every edit key is true, and 27 stands last.
        const QString everyField = "0e 1e 2e 3e 4e 5e 6e 7e 8e 9e 10e 11e 12e 13e 14e 15e 16e 17e 18e 19e 20e "
                                   "21e 22e 23e 24e 26e 25- 27e";
        QTest::newRow("every key, run mode 2")
            << with(everyKey(true, true), {{kShowVarnholtId, true}}) << 2 << everyField;
        QTest::newRow("the display-name rule changes nothing here")
            << with(everyKey(true, true), {{kShowVarnholtId, true}, {kDisplayNameRule, true}}) << 2 << everyField;
        // everyKey() leaves the Varnholt key false, so 25 is missing, and run mode 0 brings no 27.
        QTest::newRow("shown read-only, run mode 0")
            << everyKey(true, false) << 0
            << "0- 1- 2- 3- 4- 5- 6- 7- 8- 9- 10- 11- 12- 13- 14- 15- 16- 17- 18- 19- 20- 21- 22- 23- 24- 26-";
        QTest::newRow("Varnholt ID alone, never editable")
            << ConfigValues{{kShowVarnholtId, true}} << 1 << "25-";
        // Type 27 depends on the run mode and on none of the card keys: with all of them false it
        // is there, and editable.
        QTest::newRow("cloud e-mail alone in run mode 2") << ConfigValues() << 2 << "27e";
        QTest::newRow("run mode 3 has no cloud e-mail")
            << ConfigValues{{kShowDisplayName, true}, {kEditDisplayName, true}} << 3 << "0e";
        // Work phone is shown without its own edit key, so it is "3-", while mobile phone has both
        // keys and is "5e". The extension's edit key is on too, but its show key is false, so it
        // adds no row.
        QTest::newRow("each field takes its own edit key")
            << ConfigValues{{kShowWorkPhone, true}, {kShowMobilePhone, true}, {kEditMobilePhone, true},
                            {kEditExtension, true}}
            << 0 << "3- 5e";
    }
    void fieldTable()
    {
        QFETCH(ConfigValues, configuration);
        QFETCH(int, runMode);
        QFETCH(QString, rows);
        FieldsFixture fixture(configuration, runMode);
        QCOMPARE(describeRows(fixture.model), rows);
    }

    void roles()
    {
        // Two shown fields give two rows: the work phone at row 0 and the Varnholt ID at row 1.
        FieldsFixture fixture({{kShowWorkPhone, true}, {kEditWorkPhone, true}, {kShowVarnholtId, true}}, 0);
        const QHash<int, QByteArray> names = fixture.model.roleNames();
        // The role numbers are written out here and not taken from the enum, so a renumbered role
        // makes the test fail.
        QCOMPARE(names.value(359), QByteArray("contactProperty"));
        QCOMPARE(names.value(360), QByteArray("fieldType"));
        QCOMPARE(names.value(322), QByteArray("fieldGroup"));
        QCOMPARE(names.value(361), QByteArray("fieldName"));
        QCOMPARE(names.value(2), QByteArray("fieldEditable"));
        QCOMPARE(names.value(Qt::DisplayRole), QByteArray("display"));

        const QModelIndex phone = fixture.model.index(0, 0);
        QCOMPARE(phone.data(359).toInt(), 20);
        QCOMPARE(phone.data(360).toInt(), 3);
        QCOMPARE(phone.data(322).toInt(), 2);
        QCOMPARE(phone.data(361).toString(), QStringLiteral("Work Phone"));
        QCOMPARE(phone.data(2).toBool(), true);
        // The role has a name in roleNames(), yet the model holds no value for it.
        QVERIFY(!phone.data(Qt::DisplayRole).isValid());
        const QModelIndex varnholt = fixture.model.index(1, 0);
        QCOMPARE(varnholt.data(359).toInt(), 0);
        QCOMPARE(varnholt.data(322).toInt(), 6);
        QCOMPARE(varnholt.data(361).toString(), QStringLiteral("Varnholt ID"));
    }

    void rowsOutsideTheListAnswerNothing_data()
    {
        QTest::addColumn<int>("role");
        for (int role : {2, 322, 359, 360, 361})
            QTest::addRow("role %d", role) << role;
    }
    void rowsOutsideTheListAnswerNothing()
    {
        QFETCH(int, role);
        TestSupport::ConfiguredSession session(cardAccount({{kShowWorkPhone, true}, {kShowMobilePhone, true}}));
        RawIndexModel model(session.session()->config());
        QCOMPARE(model.rowCount(), 2);
        // Row 1 is the last real row. It shows that a raw index works as such, so the empty
        // answers below come from the row number alone.
        QVERIFY(model.data(model.raw(1), role).isValid());
        QVERIFY(!model.data(model.raw(-1), role).isValid());
        QVERIFY(!model.data(model.raw(2), role).isValid());
    }

    void contactDataChangedSequences_data()
    {
        QTest::addColumn<ConfigValues>("configuration");
        QTest::addColumn<int>("runMode");
        QTest::addColumn<QString>("startRows");
        QTest::addColumn<QList<Step>>("steps");

        // The display name is shown without its edit key, so each case here that starts with it
        // starts with "0-". Cases add the rule or change a key on top of this.
        const ConfigValues names{{kShowDisplayName, true}, {kShowWorkPhone, true}, {kEditWorkPhone, true}};
        const ConfigValues withRule = with(names, {{kDisplayNameRule, true}});

        // Traces the rule step by step. False leaves the existing field untouched, true removes
        // row 0, and a second true finds nothing left to remove. The last false inserts the field
        // again at row 0, now as "0e", although its edit key is still false.
        QTest::newRow("rule on: first false, true, true, false")
            << withRule << 0 << "0- 3e"
            << QList<Step>{{false, false, "0- 3e", {}},
                           {true, false, "3e", {"-0-0"}},
                           {true, false, "3e", {}},
                           {false, false, "0e 3e", {"+0-0"}}};
        // With the rule on, a first argument of false adds the display name even though its show
        // key is false.
        QTest::newRow("rule on, display name not configured")
            << with(withRule, {{kShowDisplayName, false}}) << 0 << "3e"
            << QList<Step>{{true, false, "3e", {}}, {false, false, "0e 3e", {"+0-0"}}};
        // Without the rule the first argument has no effect, neither removing the field nor making
        // it editable.
        QTest::newRow("rule off keeps the display name")
            << names << 0 << "0- 3e"
            << QList<Step>{{true, false, "0- 3e", {}}, {false, false, "0- 3e", {}}};
        // The field is inserted at row 0 and read-only, unlike the one from run mode 2. A repeated
        // true adds no second one, and false removes it.
        QTest::newRow("cloud e-mail follows the second argument without the rule")
            << names << 0 << "0- 3e"
            << QList<Step>{{false, true, "27- 0- 3e", {"+0-0"}},
                           {false, true, "27- 0- 3e", {}},
                           {false, false, "0- 3e", {"-0-0"}}};
        // The field built by run mode 2 sits at row 2 and is editable. A second argument of false
        // removes it there, and the next true puts a new one at row 0 as "27-".
        QTest::newRow("run mode 2's cloud e-mail goes and comes back read-only")
            << names << 2 << "0- 3e 27e"
            << QList<Step>{{false, false, "0- 3e", {"-2-2"}}, {false, true, "27- 0- 3e", {"+0-0"}}};
        // A second argument of true only adds a field where none exists, so the editable one keeps
        // both its place and its flag.
        QTest::newRow("an existing cloud e-mail field stays as it is")
            << names << 2 << "0- 3e 27e" << QList<Step>{{false, true, "0- 3e 27e", {}}};
        // The order of the changes shows that the display name is handled before the cloud e-mail.
        // In the first step "0-" leaves row 0 and then 27 enters there. In the second the display
        // name enters at row 0 and pushes 27 to row 1, where it is removed.
        QTest::newRow("both arguments in one call")
            << withRule << 0 << "0- 3e"
            << QList<Step>{{true, true, "27- 3e", {"-0-0", "+0-0"}},
                           {false, false, "0e 3e", {"+0-0", "-1-1"}}};
    }
    void contactDataChangedSequences()
    {
        QFETCH(ConfigValues, configuration);
        QFETCH(int, runMode);
        QFETCH(QString, startRows);
        QFETCH(QList<Step>, steps);
        FieldsFixture fixture(configuration, runMode);
        // The log is attached after the model has built its first rows, so those are not recorded
        // as insertions.
        RowLog log(&fixture.model);
        QCOMPARE(describeRows(fixture.model), startRows);
        // The steps run on one model, so each one starts from the rows the step before it left
        // behind.
        for (int i = 0; i < steps.size(); ++i) {
            const Step& step = steps.at(i);
            fixture.model.contactDataChanged(step.hasNoDisplayName, step.isPluvoOnly);
            // QVERIFY2 is used here so that a failure names the step as well as the rows it found.
            QVERIFY2(describeRows(fixture.model) == step.rows,
                     qPrintable(QStringLiteral("step %1: %2").arg(i).arg(describeRows(fixture.model))));
            QCOMPARE(log.take(), step.changes);
        }
    }

    void displayOrder_data()
    {
        QTest::addColumn<bool>("furigana");
        QTest::addColumn<QStringList>("names");
        // Both orders share this tail. They differ only in whether the first-name pair or the
        // last-name pair comes first after the display name.
        const QStringList rest{"Title", "Department", "Group", "Location", "Work Phone", "Work Extension",
                               "Mobile Phone", "Personal Phone", "Pager", "Street Address", "City", "State",
                               "Postal Code", "Country", "Email Address", "IM Address", "Yahoo ID",
                               "Dial-in Number", "Conference ID", "Security PIN", "Web Address", "Varnholt ID",
                               "Pluvo Email Address"};
        QTest::newRow("default")
            << false
            << QStringList{"Display Name", "First Name", "First Name (Furigana)", "Last Name", "Last Name (Furigana)"}
                   + rest;
        QTest::newRow("furigana")
            << true
            << QStringList{"Display Name", "Last Name", "Last Name (Furigana)", "First Name", "First Name (Furigana)"}
                   + rest;
    }
    void displayOrder()
    {
        QFETCH(bool, furigana);
        QFETCH(QStringList, names);
        // Every show key, the Varnholt key and run mode 2 together bring in each field that has a
        // label in the lists.
        FieldsFixture fixture(with(everyKey(true, true), {{kShowVarnholtId, true}}), 2);
        OrderProbe proxy(furigana);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSourceModel(&fixture.model);
        proxy.updateFieldOrder();
        QCOMPARE(labels(proxy), names);
    }

    // Fields added at run time go to row 0 of the model, yet take their place in the order.
    void addedFieldsTakeTheirPlace()
    {
        FieldsFixture fixture(
            {{kShowDisplayName, true}, {kShowWorkPhone, true}, {kShowVarnholtId, true}, {kDisplayNameRule, true}}, 0);
        OrderProbe proxy(false);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSourceModel(&fixture.model);
        proxy.updateFieldOrder();
        // With the rule on, true takes the display name away and leaves types 3 and 25.
        fixture.model.contactDataChanged(true, false);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(types(proxy), (QList<int>{3, 25}));
        fixture.model.contactDataChanged(false, true);
        // The display name goes to row 0 first and the cloud e-mail then goes in above it, hence
        // 27, 0, 3, 25. The proxy below turns that into 0, 3, 25, 27.
        QCOMPARE(types(fixture.model), (QList<int>{27, 0, 3, 25}));
        QCOMPARE(types(proxy), (QList<int>{0, 3, 25, 27}));
    }

    void comparison_data()
    {
        QTest::addColumn<bool>("furigana");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("less");
        QTest::newRow("first name before last name") << false << 1 << 2 << true;
        QTest::newRow("last name after first name") << false << 2 << 1 << false;
        QTest::newRow("furigana: last name first") << true << 2 << 1 << true;
        QTest::newRow("furigana: its reading follows it") << true << 20 << 1 << true;
        // An item is not less than itself; sorting relies on a strict order.
        QTest::newRow("equal types") << false << 3 << 3 << false;
        // Type 28 is in none of the field tables above, yet it has a rank. One ranked type is
        // enough to settle a comparison without a log line.
        QTest::newRow("a known type before an unknown one") << false << 28 << 99 << true;
        QTest::newRow("an unknown type after a known one") << false << 99 << 0 << false;
    }
    void comparison()
    {
        QFETCH(bool, furigana);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(bool, less);
        // A plain item model takes the place of the card, so that any pair of type numbers can be
        // compared, including ones the card does not produce.
        QStandardItemModel source(2, 1);
        source.setData(source.index(0, 0), left, ContactCardFieldsModel::FieldTypeRole);
        source.setData(source.index(1, 0), right, ContactCardFieldsModel::FieldTypeRole);
        OrderProbe proxy(furigana);
        proxy.setSourceModel(&source);
        proxy.updateFieldOrder();
        TestSupport::LogCapture log;
        QCOMPARE(proxy.lessThan(source.index(0, 0), source.index(1, 0)), less);
        QVERIFY(!log.contains(QStringLiteral("Order not specified")));
    }

    void unknownPairIsLogged()
    {
        QStandardItemModel source(2, 1);
        // Neither 40 nor -1 has a rank, so the answer falls back to false and the pair is logged
        // with both numbers.
        source.setData(source.index(0, 0), 40, ContactCardFieldsModel::FieldTypeRole);
        source.setData(source.index(1, 0), -1, ContactCardFieldsModel::FieldTypeRole);
        OrderProbe proxy(false);
        proxy.setSourceModel(&source);
        TestSupport::LogCapture log;
        QCOMPARE(proxy.lessThan(source.index(0, 0), source.index(1, 0)), false);
        QVERIFY(log.endsWith(QStringLiteral("Order not specified for field types! left: 40, right: -1")));
    }

    void labelsFollowTheLanguage()
    {
        FieldsFixture fixture({{kShowDisplayName, true}, {kShowWorkPhone, true}, {kShowVarnholtId, true}}, 0);
        QSignalSpy changed(&fixture.model, &QAbstractItemModel::dataChanged);
        auto translator = std::make_unique<TestSupport::MarkingTranslator>("QObject");
        // The macro processes events while it waits, so the test does not depend on the signal
        // arriving at once.
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(labels(fixture.model), (QStringList{"T:Display Name", "T:Work Phone", "T:Varnholt ID"}));
        // Taking the entry out empties the spy, so the count of 1 further down belongs to the
        // removal of the translator.
        const QList<QVariant> arguments = changed.takeFirst();
        QCOMPARE(arguments.at(0).toModelIndex(), fixture.model.index(0, 0));
        QCOMPARE(arguments.at(1).toModelIndex(), fixture.model.index(2, 0));
        // One signal spans all rows, 0 to 2, and names the label role alone, since types and
        // editability do not depend on the language.
        QCOMPARE(arguments.at(2).value<QVector<int>>(), QVector<int>{361});

        // Destroying the translator also removes it from the application, which is a second
        // language change and brings the plain labels back.
        translator.reset();
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(labels(fixture.model), (QStringList{"Display Name", "Work Phone", "Varnholt ID"}));
    }

    // A card without fields has no rows to announce.
    void languageChangeWithoutFields()
    {
        FieldsFixture fixture({}, 0);
        QCOMPARE(fixture.model.rowCount(), 0);
        QSignalSpy changed(&fixture.model, &QAbstractItemModel::dataChanged);
        LanguageChangeProbe probe;
        TestSupport::MarkingTranslator translator("QObject");
        // Waiting for the probe proves that the change was delivered. Without it, the count of 0
        // below could simply have been read too early.
        QTRY_COMPARE(probe.count, 1);
        QCOMPARE(changed.count(), 0);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_MAIN(TestContactCardFieldsModel)

#include "tst_contact_card_fields_model.moc"
