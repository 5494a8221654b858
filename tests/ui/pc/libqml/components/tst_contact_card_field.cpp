/*
 * Drives single fields of the contact card in a real window and checks how they filter typing and
 * pasting, show or hide, lock, save, revert and look up an address. CardView builds the scene: a
 * session with chosen configuration keys feeds the field model, a proxy orders it, and a Repeater
 * in the embedded QML makes one field per row, bound to a contact and a small card object. Tests
 * check that the QML root exists, reach a field by its type number, send mouse and key events,
 * then compare the input, the contact and the collected QML warnings.
 */
#include "Models/contact_card_fields_model.h"
#include "libqml/utils/style.h"
#include "Utils/field_proxy_model.h"
#include "register_types.h"

#include <clipboard_guard.h>
#include <configured_session.h>
#include <qt_warnings.h>
#include <quick_scene.h>
#include <run_mode_guard.h>
#include <sandboxed_sim.h>
#include <visual_items.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QApplication>
#include <QClipboard>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <optional>

using Zelq::Contacts::IContact;
using Key = Zelq::Contacts::Properties::Key;
using ConfigValues = QMap<int, QVariant>;
using ContactValues = QMap<QString, QString>;

namespace {

// Field types of the card.
constexpr int kFirstName = 1;
constexpr int kLastName = 2;
constexpr int kWorkPhone = 3;
constexpr int kExtension = 4;
constexpr int kMobilePhone = 5;
constexpr int kPersonalPhone = 6;
constexpr int kEmail = 11;
constexpr int kImAddress = 12;
constexpr int kFirstNameReading = 19;
constexpr int kCloudEmail = 27;

// Card modes.
constexpr int kViewMode = 1;
constexpr int kAddMode = 2;
constexpr int kEditMode = 3;

// The account: first and last name, the four phones, e-mail, IM address and the first-name
// reading shown; all of them editable but the last name.
ConfigValues cardKeys()
{
    ConfigValues keys;
    // Writes false for every key from 36 to 92 first, so that within this range a key is on only
    // if one of the two lists below names it.
    for (int key = 36; key <= 92; ++key)
        keys.insert(key, false);
    keys.insert(194, false);
    // The nine shown fields. The next loop has only eight editable ones; the missing one is the
    // last name, which shownAndEditable needs for its read-only row in edit mode.
    for (int key : {37, 38, 39, 40, 41, 42, 47, 48, 55})
        keys.insert(key, true);
    for (int key : {66, 68, 69, 70, 71, 76, 77, 85})
        keys.insert(key, true);
    return keys;
}

// The card stands in for the card state of the views: its mode, contact, directory switches
// and the look-ups the fields ask for.
const char kCardView[] = R"(
import QtQuick 2.15
import "qrc:/windows/CommunicationsWindow/ContactCard"
Column {
    id: view
    width: 400
    spacing: 4
    property QtObject card: QtObject {
        property int mode: 1
        property QtObject contact: cardContact
        property bool xmppEnabled: true
        property bool syncingPossible: false
        property var syncedTypes: []
        function trySyncing(type) { syncedTypes = syncedTypes.concat([type]) }
    }
    Repeater {
        model: fieldsModel
        delegate: ContactCardField {
            objectName: "field" + model.fieldType
            width: view.width
            cardData: view.card
            fieldType: model.fieldType
            fieldName: model.fieldName
            fieldEditable: model.fieldEditable
            contactProperty: model.contactProperty
            fieldGroup: model.fieldGroup
        }
    }
    Rectangle { objectName: "elsewhere"; width: 20; height: 20; activeFocusOnTab: true }
}
)";

// Key presses of each character, as QTest offers them for widgets only.
void typeText(QWindow* window, const QString& text)
{
    // toLatin1() yields 0 for a character outside Latin-1, so the test texts have to stay within
    // that set.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// Searches depth first along childItems(), the visual tree, since a Repeater places its delegates
// there and they need not be QObject children of the view. The first match wins, so a name that
// repeats in each field, such as "fieldInput", has to be searched from its own field.
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    // Accepting null lets input() pass on the result of field() unchecked: a missing field gives a
    // null input.
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// A shown card of field views over the account's fields and one contact of the test's own.
struct CardView
{
    // variant: the edition ("pluvo", …), empty for the seed's; runMode: -1 keeps the seed's.
    CardView(int mode, const ContactValues& values, const QString& variant = QString(), int runMode = -1)
        : session(cardKeys(), {}, variant), runModeGuard(runModeOf(runMode)), model(session.session()->config()),
          scene(QSize(420, 900), Qt::white)
    {
        // The types have to be registered before the component is compiled below, or the imports
        // of the field's QML could not resolve them.
        QML::registerTypes();
        proxy.setSourceModel(&model);
        proxy.updateFieldOrder();
        // Keys are the contact's property names, such as "workPhone", not field types. The values
        // are in place before the QML is created, so the fields find them on their first read.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            contact.setProperty(it.key().toLatin1().constData(), it.value());
        // Context properties go in before create(): bindings run during creation, and an unknown
        // name there would be reported as a QML warning, which the tests count as a failure.
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        engine.rootContext()->setContextProperty(QStringLiteral("languageChangeProperty"), QString());
        engine.rootContext()->setContextProperty(QStringLiteral("fieldsModel"), &proxy);
        engine.rootContext()->setContextProperty(QStringLiteral("cardContact"), &contact);
        QQmlComponent component(&engine);
        // The URL serves as the base address and as the name in error messages; the source itself
        // comes from kCardView.
        component.setData(kCardView, QUrl(QStringLiteral("qrc:/tests/CardView.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        // A constructor cannot fail a test, so the error text is kept and each test begins by
        // verifying root. Without a root, card() and text() must not be called.
        if (!root) {
            error = component.errorString();
            return;
        }
        // This sets the visual parent only. Ownership stays with the unique_ptr.
        root->setParentItem(scene.root());
        // The card starts in mode 1 and is switched after loading, so the fields' bindings have to
        // follow a change of mode as well.
        card()->setProperty("mode", mode);
        scene.window()->requestActivate();
    }
    // Drops the items while the engine, the model and the contact they are bound to still exist,
    // whatever the order of the members.
    ~CardView() { root.reset(); }

    // An empty result leaves runModeGuard empty, so the run mode is not touched; a value such as 2
    // builds a guard for that mode in place.
    static std::optional<int> runModeOf(int runMode)
    {
        return runMode < 0 ? std::nullopt : std::optional<int>(runMode);
    }
    QObject* card() const { return root->property("card").value<QObject*>(); }
    // The name matches the delegate's objectName: type 11 is looked up as "field11".
    QQuickItem* field(int type) const { return findItem(root.get(), QStringLiteral("field%1").arg(type)); }
    QQuickItem* input(int type) const { return findItem(field(type), QStringLiteral("fieldInput")); }
    QString text(int type) const { return input(type)->property("text").toString(); }

    // Clicks into the field's input, as a user does before typing.
    bool focus(int type)
    {
        QQuickItem* item = input(type);
        if (!item || !item->isVisible())
            return false;
        // Focus goes only to an item of the active window. The column lays its fields out on
        // a later frame; until then they all stand at its top.
        scene.window()->requestActivate();
        if (!QTest::qWaitForWindowActive(scene.window()) || !TestSupport::settledInPlace(item))
            return false;
        // A real click also takes the focus away from the field that had it, which is how
        // leavingADirectoryFieldLooksItUp leaves a field.
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return item->hasActiveFocus();
    }
    void call(int type, const char* function)
    {
        // Caller and field live in the same thread, so the QML function has finished when this
        // returns and the result can be compared at once.
        QMetaObject::invokeMethod(field(type), function);
    }

    // Members are constructed in this order: the collector comes first to catch warnings from the
    // whole set-up, and the session has to precede the model, which is built from its
    // configuration.
    TestSupport::QtWarningCollector warnings;
    TestSupport::ConfiguredSession session;
    std::optional<TestSupport::RunModeGuard> runModeGuard;
    Models::ContactCardFieldsModel model;
    Utils::FieldProxyModel proxy;
    IContact contact;
    TestSupport::QuickScene scene;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    QString error;
};

} // namespace

// Every test row builds its own CardView, so typed text, mode and contact values do not carry
// over; the simulation and the style are shared by all rows.
class TestContactCardField : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    void loadsWithoutWarnings_data()
    {
        QTest::addColumn<int>("mode");
        // Goes one step past the named modes 1 to 3 at both ends, so the fields must also load
        // with a mode they have no name for.
        for (int mode = 0; mode <= 4; ++mode)
            QTest::addRow("mode %d", mode) << mode;
    }
    void loadsWithoutWarnings()
    {
        QFETCH(int, mode);
        CardView view(mode, {{"firstName", "Ada"}, {"workPhone", "+1 555 0101"}});
        QVERIFY2(view.root, qPrintable(view.error));
        QVERIFY(view.scene.exposed());
        QCOMPARE(view.input(kWorkPhone)->property("placeholderText").toString(), QStringLiteral("Enter Work Phone"));
        QCOMPARE(view.warnings.lines(), QStringList());
    }

    void typing_data()
    {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a name stops at 100 characters") << kFirstName << QString(120, 'n') << QString(100, 'n');
        // The letters of "abc" and "ext" drop out one by one, while spaces, brackets, comma, full
        // stop, slash, # and * stay.
        QTest::newRow("a phone takes phone characters only")
            << kWorkPhone << "+1 (555) abc-0101, ext./9#*" << "+1 (555) -0101, ./9#*";
        QTest::newRow("a phone stops at 64 characters") << kMobilePhone << QString(70, '1') << QString(64, '1');
        QTest::newRow("an e-mail address takes letters") << kEmail << "ada@example.org" << "ada@example.org";
    }
    void typing()
    {
        QFETCH(int, fieldType);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Edit mode matters here: the contact is empty, and in view mode an empty field is hidden
        // and could not be clicked.
        CardView view(kEditMode, {});
        QVERIFY2(view.root, qPrintable(view.error));
        QVERIFY(QTest::qWaitForWindowActive(view.scene.window()));
        QVERIFY(view.focus(fieldType));
        typeText(view.scene.window(), typed);
        QCOMPARE(view.text(fieldType), expected);
        QCOMPARE(view.warnings.lines(), QStringList());
    }

    void paste_data()
    {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        // Removing "Call" would leave a leading space, and the expected text has none, so the
        // pasted text is trimmed too. The x, the line break and "now" go, which leaves "+1 555
        // 0101 2".
        QTest::newRow("a phone keeps the phone characters")
            << kWorkPhone << "Call +1 555 0101 x2\nnow" << "+1 555 0101 2";
        QTest::newRow("a phone keeps its length limit") << kExtension << QString(80, '7') << QString(64, '7');
        // The pair \r\n counts as one break and becomes one space, not two.
        QTest::newRow("other fields make one line") << kFirstName << "Ada\r\nLovelace" << "Ada Lovelace";
    }
    void paste()
    {
        QFETCH(int, fieldType);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        // Has to stand before the test puts its own text on the clipboard.
        TestSupport::ClipboardGuard clipboardGuard;
        QGuiApplication::clipboard()->setText(clipboard);
        CardView view(kEditMode, {});
        QVERIFY2(view.root, qPrintable(view.error));
        QVERIFY(QTest::qWaitForWindowActive(view.scene.window()));
        QVERIFY(view.focus(fieldType));
        QTest::keyClick(view.scene.window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(view.text(fieldType), expected);
        // The field may filter what it inserts but must not rewrite the clipboard to do so.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(view.warnings.lines(), QStringList());
    }

    void firstPhoneIsBold_data()
    {
        QTest::addColumn<ContactValues>("phones");
        QTest::addColumn<int>("boldType");
        // Together the rows fix the order of precedence: work, extension, mobile, personal. Each
        // row drops the leading number of the one before.
        QTest::newRow("every number: the work phone")
            << ContactValues{{"workPhone", "1"}, {"extensionNumber", "2"}, {"mobilePhone", "3"}, {"homePhone", "4"}}
            << kWorkPhone;
        QTest::newRow("no work phone: the extension")
            << ContactValues{{"extensionNumber", "2"}, {"mobilePhone", "3"}, {"homePhone", "4"}} << kExtension;
        QTest::newRow("mobile before personal")
            << ContactValues{{"mobilePhone", "3"}, {"homePhone", "4"}} << kMobilePhone;
        QTest::newRow("personal alone") << ContactValues{{"homePhone", "4"}} << kPersonalPhone;
        // No field has type -1, so all four phones must be in normal weight.
        QTest::newRow("no number") << ContactValues() << -1;
    }
    void firstPhoneIsBold()
    {
        QFETCH(ContactValues, phones);
        QFETCH(int, boldType);
        CardView view(kEditMode, phones);
        QVERIFY2(view.root, qPrintable(view.error));
        // Checks all four, so a second bold number fails the test as well as a missing one.
        for (int type : {kWorkPhone, kExtension, kMobilePhone, kPersonalPhone}) {
            const QFont font = view.input(type)->property("font").value<QFont>();
            QVERIFY2(font.bold() == (type == boldType), qPrintable(QStringLiteral("type %1").arg(type)));
        }
        KC_VERIFY_NO_WARNINGS(view.warnings);
    }

    void saveTrimsWhereTheTypeSays()
    {
        CardView view(kEditMode, {{"firstName", "Old"}, {"workPhone", "+1 555 0000"}});
        QVERIFY2(view.root, qPrintable(view.error));
        QVERIFY(QTest::qWaitForWindowActive(view.scene.window()));
        const QList<QPair<int, QString>> typed{
            {kFirstName, "  Ada "}, {kWorkPhone, " +1 555 0101 "}, {kEmail, "  ada@example.org "}};
        for (const auto& entry : typed) {
            QVERIFY(view.focus(entry.first));
            // Select all and delete first, so that the old value and the caret's place after the
            // click do not matter.
            QTest::keyClick(view.scene.window(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(view.scene.window(), Qt::Key_Delete);
            typeText(view.scene.window(), entry.second);
        }
        // Saving starts only after all three fields are typed, so saving one field must not reset
        // the text still waiting in another.
        for (const auto& entry : typed)
            view.call(entry.first, "save");
        // The name keeps its spaces; only the phone and the e-mail address are trimmed.
        QCOMPARE(view.contact.getProperty(Key::FirstName).toString(), QStringLiteral("  Ada "));
        QCOMPARE(view.contact.getProperty(Key::WorkPhone).toString(), QStringLiteral("+1 555 0101"));
        QCOMPARE(view.contact.getProperty(Key::Email).toString(), QStringLiteral("ada@example.org"));
        // The input has to show the trimmed number too, not just the contact.
        QCOMPARE(view.text(kWorkPhone), QStringLiteral("+1 555 0101"));
        QCOMPARE(view.warnings.lines(), QStringList());
    }

    void revertReloadsFromTheContact()
    {
        CardView view(kEditMode, {{"mobilePhone", "+1 555 0199"}});
        QVERIFY2(view.root, qPrintable(view.error));
        QVERIFY(QTest::qWaitForWindowActive(view.scene.window()));
        QVERIFY(view.focus(kMobilePhone));
        typeText(view.scene.window(), "42");
        // Expects 42 behind the old number, so it relies on the click in the middle of the input
        // leaving the caret at the end of the text.
        QCOMPARE(view.text(kMobilePhone), QStringLiteral("+1 555 019942"));
        view.call(kMobilePhone, "revert");
        QCOMPARE(view.text(kMobilePhone), QStringLiteral("+1 555 0199"));
        // The contact still has its first value, as typing without a save does not write to it.
        QCOMPARE(view.contact.getProperty(Key::MobilePhone).toString(), QStringLiteral("+1 555 0199"));
        KC_VERIFY_NO_WARNINGS(view.warnings);
    }

    void shownAndEditable_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<ContactValues>("values");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("editable");
        const ContactValues ada{{"firstName", "Ada"}, {"email", "ada@example.org"}};
        QTest::newRow("view: an empty field is hidden") << kViewMode << kWorkPhone << ada << false << false;
        QTest::newRow("view: a value is shown read-only") << kViewMode << kEmail << ada << true << false;
        QTest::newRow("edit: an empty field is shown") << kEditMode << kWorkPhone << ada << true << true;
        // The last name is shown but missing from the editable keys in cardKeys(), so even edit
        // mode leaves it read-only.
        QTest::newRow("edit: a field without its edit key") << kEditMode << kLastName << ada << true << false;
        QTest::newRow("view: a reading equal to the name is hidden")
            << kViewMode << kFirstNameReading << ContactValues{{"firstName", "Ada"}, {"hiraganaFirstName", "Ada"}}
            << false << false;
        QTest::newRow("view: a reading of its own is shown")
            << kViewMode << kFirstNameReading << ContactValues{{"firstName", "Ada"}, {"hiraganaFirstName", "Eida"}}
            << true << false;
        QTest::newRow("add: an IM address not yet given") << kAddMode << kImAddress << ada << true << true;
        // In add mode the address locks once the contact has a jid. In edit mode, as the last row
        // shows, it is locked even when empty.
        QTest::newRow("add: an IM address already given")
            << kAddMode << kImAddress << ContactValues{{"jid", "ada@kestrov.invalid"}} << true << false;
        QTest::newRow("edit: the IM address stays") << kEditMode << kImAddress << ada << true << false;
    }
    void shownAndEditable()
    {
        QFETCH(int, mode);
        QFETCH(int, fieldType);
        QFETCH(ContactValues, values);
        QFETCH(bool, shown);
        QFETCH(bool, editable);
        CardView view(mode, values);
        QVERIFY2(view.root, qPrintable(view.error));
        QQuickItem* field = view.field(fieldType);
        QVERIFY(field);
        QCOMPARE(field->isVisible(), shown);
        // The height is compared as well, so a field that is invisible but still has a height
        // fails.
        QCOMPARE(field->height() > 0, shown);
        // A hidden field keeps its input in the item tree, so readOnly can be read in every row.
        QCOMPARE(!view.input(fieldType)->property("readOnly").toBool(), editable);
        KC_VERIFY_NO_WARNINGS(view.warnings);
    }

    void cloudEmailOnceGivenStaysInItsEdition_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<ContactValues>("values");
        QTest::addColumn<bool>("editable");
        const ContactValues given{{"pluvoEmail", "ada@pluvo.invalid"}};
        QTest::newRow("cloud edition, address given") << "pluvo" << given << false;
        QTest::newRow("cloud edition, no address yet") << "pluvo" << ContactValues() << true;
        QTest::newRow("desktop edition, address given") << "desktop" << given << true;
    }
    void cloudEmailOnceGivenStaysInItsEdition()
    {
        QFETCH(QString, variant);
        QFETCH(ContactValues, values);
        QFETCH(bool, editable);
        // Run mode 2 is the same for all rows, so the outcome depends on the edition and the
        // address alone: only "pluvo" with an address given is locked.
        CardView view(kEditMode, values, variant, 2);
        QVERIFY2(view.root, qPrintable(view.error));
        QVERIFY(view.field(kCloudEmail));
        QCOMPARE(!view.input(kCloudEmail)->property("readOnly").toBool(), editable);
        QCOMPARE(view.warnings.lines(), QStringList());
    }

    void leavingADirectoryFieldLooksItUp_data()
    {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QVariantList>("looked");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("saved");
        QTest::newRow("e-mail address") << kEmail << QVariantList{kEmail} << "email" << "ada@example.org";
        QTest::newRow("IM address") << kImAddress << QVariantList{kImAddress} << "jid" << "ada@example.org";
        // Leaving a name neither looks it up nor saves it, so the contact's firstName is still
        // empty although text was typed.
        QTest::newRow("a name is only typed") << kFirstName << QVariantList() << "firstName" << "";
    }
    void leavingADirectoryFieldLooksItUp()
    {
        QFETCH(int, fieldType);
        QFETCH(QVariantList, looked);
        QFETCH(QString, property);
        QFETCH(QString, saved);
        CardView view(kAddMode, {});
        QVERIFY2(view.root, qPrintable(view.error));
        // Switched on only after loading, as the card object starts with syncingPossible false.
        view.card()->setProperty("syncingPossible", true);
        QVERIFY(QTest::qWaitForWindowActive(view.scene.window()));
        QVERIFY(view.focus(fieldType));
        typeText(view.scene.window(), " ada@example.org ");
        // Moving on to the mobile phone is what makes the first field lose focus and act.
        QVERIFY(view.focus(kMobilePhone));
        QCOMPARE(view.card()->property("syncedTypes").toList(), looked);
        // The typed text has a space at each end and the expected address has none, so leaving the
        // field trims it before it reaches the contact.
        QCOMPARE(view.contact.property(property.toLatin1().constData()).toString(), saved);
        QCOMPARE(view.warnings.lines(), QStringList());
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// The test class is declared in this source file, so its moc output has to be included below.
QTEST_MAIN(TestContactCardField)

#include "tst_contact_card_field.moc"
