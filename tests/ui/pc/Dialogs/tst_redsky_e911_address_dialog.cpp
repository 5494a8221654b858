// The emergency-address dialog on the emergency-address seed: its form and heading, when Save
// may be pressed, what is sent, each answer of the service as the simulation scripts it, the
// hotspot and other-country choices, the last known locations, and its modal run.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <log_capture.h>
#include <sim_requests.h>
#include <user_setting_guard.h>

#include "Dialogs/redsky_e911_address_dialog.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sim_part.h>

using Dialogs::RedskyE911AddressDialog;
using TestSupport::simService;

namespace {

// These three are compared with styleSheet() as whole strings, so even the spaces around the colon
// count.
const QString kRed = QStringLiteral("QLabel { color : red; }");
const QString kBlack = QStringLiteral("QLabel { color : black; }");
const QString kGreen = QStringLiteral("QLabel { color : green; }");
// The order here is a contract: fill() and usAddress() go by position, and form() lists its
// expected placeholders and lengths the same way. Index 2 is the one field without a star. A
// seventh name also needs the 6 in fill() raised.
const char* const kFields[] = {"addressDescription", "addressLine1", "addressLine2", "city", "state", "zipCode"};

// A session on the seed with the emergency service, the dialog's settings put back at the end,
// and the dialog made the way its callers make it.
class DialogFixture
{
public:
    // The session is built first because each guard is given its pointer. No dialog is made here,
    // so a test can still change settings and service state before calling open().
    explicit DialogFixture(ZULKApplication* app)
        : m_Session(app, {{Zelq::Configuration::KE911Service, true}})
        , m_Accepted(m_Session.session(), Zelq::Setting::E911AddressAccepted)
        , m_Hotspot(m_Session.session(), Zelq::Setting::E911Hotspot)
        , m_Other(m_Session.session(), Zelq::Setting::E911OtherCountry)
    {
        // Tests that read these settings back expect false unless the dialog wrote true, for
        // example the accepted column of answers(). A value left over from an earlier run would
        // upset that.
        m_Accepted.clear();
        m_Hotspot.clear();
        m_Other.clear();
        // The service's state outlives a session: each test starts from none.
        TestSupport::simStatus().setE911State(0, 0);
        // Done last, so that requests recorded while the session was starting are not counted by
        // sent() or the clearLocation checks.
        simService()->clearRequests();
    }
    // The body runs before the members are destroyed, so the dialog goes while the session and
    // manager it was given still exist. Deleting a null pointer is harmless if the dialog has
    // already gone.
    ~DialogFixture()
    {
        delete m_Dialog.data();
        // A null receiver means every object: whatever was handed to deleteLater() is destroyed
        // now, while the session still lives, instead of waiting for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Calling this again is how tests reopen the dialog. The old one is deleted first, so a
    // pointer returned earlier is dead afterwards, and anything the new dialog remembers must come
    // from the session or the service.
    RedskyE911AddressDialog* open()
    {
        delete m_Dialog.data();
        m_Dialog = new RedskyE911AddressDialog(session()->userLocalData(), manager(), false);
        return m_Dialog;
    }
    RedskyE911AddressDialog* dialog() const { return m_Dialog; }
    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Zelq::RedSkyEmergencyCallApi::RedSkyE911Manager* manager() const { return session()->redSkyManager(); }
    TestSupport::UserSettingGuard& accepted() { return m_Accepted; }
    TestSupport::UserSettingGuard& hotspot() { return m_Hotspot; }
    TestSupport::UserSettingGuard& other() { return m_Other; }

    // Finds a child at any depth by type and object name. It gives null when either does not
    // match, and the callers use the result unchecked, so renaming a widget in the form makes
    // these tests crash rather than fail neatly. open() must have run before.
    template <class T>
    T* widget(const char* name) const
    {
        return m_Dialog->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* field(const char* name) const { return widget<QLineEdit>(name); }
    QLabel* status() const { return widget<QLabel>("statusText"); }
    QPushButton* save() const { return widget<QPushButton>("saveButton"); }
    QComboBox* country() const { return widget<QComboBox>("countryListComboBox"); }
    QComboBox* lastKnown() const { return widget<QComboBox>("lastKnownLocationsComboBox"); }

    // Shown as its callers show it; keys go to the fields themselves.
    bool shown()
    {
        // Tests that check isVisible() on a field need this first, because a child widget counts
        // as visible only when its window is.
        m_Dialog->showAndActivate();
        return QTest::qWaitFor([this] { return m_Dialog->isVisible(); });
    }
    // Sends real key events, so length limits and edit signals apply as for a user. The keys are
    // added to text already in the field; nothing is cleared first.
    void type(const char* name, const QString& text)
    {
        QLineEdit* edit = field(name);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    // Takes texts in the order of kFields. An empty text skips its field and a short list leaves
    // the rest alone, so this can't clear a field. With usAddress() five fields are typed and
    // addressLine2 is left untouched.
    void fill(const QStringList& texts)
    {
        for (int i = 0; i < 6 && i < texts.size(); ++i)
            if (!texts.at(i).isEmpty())
                type(kFields[i], texts.at(i));
    }
    void chooseCountry(const QString& name)
    {
        // findText() returns -1 for a name not in the list, which would leave the box with no
        // selection. Choosing the row that is already current emits no change signal.
        country()->setCurrentIndex(country()->findText(name));
    }
    // A disabled button swallows the click without error, so a test that needs the save to happen
    // has to fill the form first. statusClears() makes use of the swallowed click.
    void pressSave() { QTest::mouseClick(save(), Qt::LeftButton); }
    // A click on the box's own square.
    void checkHotspot()
    {
        // A plain mouseClick() aims at the middle of the widget, which can lie beyond the label
        // when the layout stretches the box, and a click there toggles nothing. The style is asked
        // for the indicator's rectangle instead.
        auto* box = widget<QCheckBox>("hotspotCheckBox");
        QStyleOptionButton option;
        option.initFrom(box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                          box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
    }

private:
    // Declared first so that it is destroyed last: the guards below were built on this session and
    // must be gone before it.
    TestSupport::AppCallSession m_Session;
    TestSupport::UserSettingGuard m_Accepted;
    TestSupport::UserSettingGuard m_Hotspot;
    TestSupport::UserSettingGuard m_Other;
    // The dialog can be deleted by a test or by its own close. QPointer turns null then, which
    // keeps open() and the destructor from deleting it twice.
    QPointer<RedskyE911AddressDialog> m_Dialog;
};

// In the order of kFields. The empty third text leaves the optional second line blank, and index 5
// is the zip code that saveEnabled_data() removes.
QStringList usAddress() { return {"Desk", "5 Main St", "", "Springfield", "IL", "62704"}; }

// Reads the service's record afresh on each call, so the size grows as the dialog sends.
// Withdrawals go out under another name, redSky.clearLocation, and are not counted here.
QList<QVariantMap> sent() { return TestSupport::requestsNamed(QStringLiteral("redSky.setDeviceLocation")); }

// The 24 texts of a candidate with the street parts, postal code, city and state in their places.
QVariantList candidate(const QString& number, const QString& street, const QString& suffix, const QString& unit,
                       const QString& zip, const QString& city, const QString& state)
{
    // The slots are not in reading order: number is 1, suffix 4, unit 5 and street 7. With "5",
    // "Main", "St" and "N" the dialog is expected to build "5 Main St N", as answers() checks. The
    // remaining slots stay empty but must exist to keep the length at 24.
    QVariantList texts;
    for (int i = 0; i < 24; ++i)
        texts << QString();
    texts[1] = number;
    texts[7] = street;
    texts[4] = suffix;
    texts[5] = unit;
    texts[8] = zip;
    texts[9] = city;
    texts[11] = state;
    return texts;
}

} // namespace

// The seed is loaded once for the whole class, while each test that needs a dialog builds its own
// DialogFixture, which resets the settings, the emergency state and the recorded requests.
class TestRedskyE911AddressDialog : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // A failed QVERIFY here makes Qt Test skip the test functions, so a seed that can't be loaded
    // shows as one failure instead of many.
    void initTestCase() { QVERIFY(simService()->loadSeed(QStringLiteral(KC_SEED))); }
    void cleanupTestCase() { simService()->reset(); }

    // The form, its texts and limits, and the window's flags.
    void form()
    {
        DialogFixture fixture(app);
        RedskyE911AddressDialog* dialog = fixture.open();
        // A static query, so it tells of the class as a whole. It is asked again after the delete
        // below, when no dialog is left.
        QVERIFY(RedskyE911AddressDialog::isDialogOpen());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Redsky E911 calling address dialog"));
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        // The form is a second QDialog nested inside the dialog. Its minimum and maximum size are
        // equal, which fixes it at 611 by 566.
        auto* contents = dialog->findChild<QDialog*>(QStringLiteral("redskyAddressDialog"));
        QVERIFY(contents);
        QCOMPARE(contents->minimumSize(), QSize(611, 566));
        QCOMPARE(contents->maximumSize(), QSize(611, 566));
        QCOMPARE(fixture.widget<QLabel>("helpText")->text(),
                 QStringLiteral("This address will appear to the emergency services as your location in the event "
                                "you make an emergency call."));
        QCOMPARE(fixture.widget<QCheckBox>("hotspotCheckBox")->text(),
                 QStringLiteral("I'm using personal hotspot right now."));
        QCOMPARE(fixture.widget<QLabel>("hotspotHelpText")->text(),
                 QStringLiteral("When using a personal hotspot, the location could be moving so submitting an "
                                "address is not required."));
        QStringList placeholders;
        QList<int> lengths;
        for (const char* name : kFields) {
            placeholders << fixture.field(name)->placeholderText();
            lengths << fixture.field(name)->maxLength();
        }
        QCOMPARE(placeholders, (QStringList{"Address description*", "Address line 1*", "Address line 2", "City*",
                                            "State*", "Zip code*"}));
        QCOMPARE(lengths, (QList<int>{255, 255, 20, 255, 255, 255}));
        QStringList countries;
        for (int i = 0; i < fixture.country()->count(); ++i)
            countries << fixture.country()->itemText(i);
        QCOMPARE(countries, (QStringList{"United States of America", "Canada", "Other"}));
        QCOMPARE(fixture.save()->text(), QStringLiteral("Save"));
        QCOMPARE(fixture.widget<QPushButton>("closeButton")->text(), QStringLiteral("Close"));
        QCOMPARE(fixture.widget<QPushButton>("clearButton")->text(), QStringLiteral("Clear All"));
        QVERIFY(!fixture.save()->isEnabled());
        QCOMPARE(fixture.status()->text(), QString());
        // The seed's one last known location under the heading row.
        QCOMPARE(fixture.lastKnown()->count(), 2);
        // Row 0 is a title and not an address; real locations start at row 1. sentAddress()
        // depends on this when it counts key presses.
        QCOMPARE(fixture.lastKnown()->itemText(0), QStringLiteral("Last Known Locations"));
        QCOMPARE(fixture.lastKnown()->itemText(1), QStringLiteral("Home, 12 Elm Lane, Springfield, IL, US"));
        // Deleted without being closed, so destruction alone has to reset isDialogOpen(). The
        // fixture's QPointer becomes null and its destructor has nothing left to delete.
        delete dialog;
        QVERIFY(!RedskyE911AddressDialog::isDialogOpen());
    }

    void heading_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("line1");
        QTest::newRow("error, none accepted") << false << 0 << 2 << "Add Address" << "";
        QTest::newRow("error, one accepted before") << true << 0 << 2 << "Edit Address" << "";
        QTest::newRow("no error") << false << 0 << 0 << "Edit Address" << "";
        QTest::newRow("registered") << false << 3 << 0 << "Edit Address" << "100 Harbour Road";
        QTest::newRow("registered, with an error") << false << 3 << 4 << "Edit Address" << "";
    }
    // The heading by user setting 91 and the service's state; a registered address fills the form.
    void heading()
    {
        QFETCH(bool, accepted);
        QFETCH(int, state);
        QFETCH(int, error);
        QFETCH(QString, heading);
        QFETCH(QString, line1);
        DialogFixture fixture(app);
        // The setting and the state must be in place before open(): the checks below follow
        // without running the event loop, so they see what the dialog took in while it was being
        // made.
        fixture.accepted().set(accepted);
        TestSupport::simStatus().setE911State(state, error);
        fixture.open();
        QCOMPARE(fixture.widget<QLabel>("heading")->text(), heading);
        QCOMPARE(fixture.field("addressLine1")->text(), line1);
    }

    void saveEnabled_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("hotspot");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("enabled");
        const QStringList blanks{" ", " ", "", " ", " ", " "};
        QStringList noZip = usAddress();
        // fill() skips the emptied text, which leaves four of the five starred fields filled.
        noZip[5].clear();
        QStringList noLine2 = usAddress();
        QTest::newRow("all five") << usAddress() << false << "United States of America" << true;
        QTest::newRow("all five, Canada") << usAddress() << false << "Canada" << true;
        QTest::newRow("zip code missing") << noZip << false << "United States of America" << false;
        QTest::newRow("blanks only") << blanks << false << "United States of America" << true;
        QTest::newRow("nothing") << QStringList() << false << "United States of America" << false;
        QTest::newRow("nothing, hotspot") << QStringList() << true << "United States of America" << true;
        QTest::newRow("zip code missing, hotspot") << noZip << true << "Canada" << true;
    }
    // Save is pressable once the five starred fields hold text (as typed), with the hotspot box
    // or for a country outside the list.
    void saveEnabled()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, hotspot);
        QFETCH(QString, country);
        QFETCH(bool, enabled);
        DialogFixture fixture(app);
        fixture.open();
        QVERIFY(fixture.shown());
        // The country comes before the typing and the hotspot box last, because "Other" and the
        // hotspot box both hide the address fields.
        fixture.chooseCountry(country);
        fixture.fill(fields);
        if (hotspot)
            fixture.checkHotspot();
        QCOMPARE(fixture.save()->isEnabled(), enabled);
    }

    // "Other" enables Save with no field; the fields empty and hide; the list stays.
    void otherCountry()
    {
        DialogFixture fixture(app);
        fixture.open();
        QVERIFY(fixture.shown());
        // The fields are filled first, as finding them empty after the choice would otherwise
        // prove nothing.
        fixture.fill(usAddress());
        fixture.chooseCountry(QStringLiteral("Other"));
        QVERIFY(fixture.save()->isEnabled());
        for (const char* name : kFields) {
            QVERIFY2(fixture.field(name)->text().isEmpty(), name);
            QVERIFY2(!fixture.field(name)->isVisible(), name);
        }
        QVERIFY(!fixture.lastKnown()->isVisible());
        QVERIFY(!fixture.widget<QPushButton>("clearButton")->isEnabled());
        QCOMPARE(fixture.status()->text(),
                 QStringLiteral("E911 service is not supported outside the list of countries so an address is not "
                                "required. Please use the local emergency number in case of an emergency."));
        QCOMPARE(fixture.status()->styleSheet(), kRed);

        fixture.pressSave();
        // Looked up right after the click with no wait, so the withdrawal has to be sent within
        // the click itself. No address may go out with it.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("redSky.clearLocation")).size(), 1);
        QCOMPARE(sent().size(), 0);
        QCOMPARE(fixture.other().value().toBool(), true);
        // The two choices are kept in separate settings; saving "Other" must not also record a
        // hotspot.
        QCOMPARE(fixture.hotspot().value().toBool(), false);
        // Reopened while the choice holds, it starts on "Other".
        fixture.open();
        QCOMPARE(fixture.country()->currentText(), QStringLiteral("Other"));
        // isHidden() and not !isVisible(): the reopened dialog was never shown, so isVisible()
        // would be false for every child. isHidden() is true only for a widget that was itself
        // hidden.
        QVERIFY(fixture.field("addressLine1")->isHidden());
    }

    // The hotspot box hides the country list too and shows its note in black; saving withdraws.
    void hotspot()
    {
        DialogFixture fixture(app);
        fixture.open();
        QVERIFY(fixture.shown());
        fixture.checkHotspot();
        QVERIFY(!fixture.country()->isVisible());
        QVERIFY(!fixture.field("addressLine1")->isVisible());
        QCOMPARE(fixture.status()->text(),
                 QStringLiteral("When using a personal hotspot, your location may change. We recommend using a "
                                "mobile device to make emergency calls in this scenario."));
        QCOMPARE(fixture.status()->styleSheet(), kBlack);
        fixture.pressSave();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("redSky.clearLocation")).size(), 1);
        // The click stores the choice. open() then deletes the old dialog, so the ticked box below
        // must come from the stored value.
        QCOMPARE(fixture.hotspot().value().toBool(), true);
        fixture.open();
        QVERIFY(fixture.widget<QCheckBox>("hotspotCheckBox")->isChecked());
    }

    // A script holds one answer per request expected, in order. A timeout of 0 leaves the dialog's
    // own limit in place, and accepted is what the setting should read at the end.
    void answers_data()
    {
        QTest::addColumn<QVariantList>("script");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("requests");
        // Packs the kind of answer into the same map as its options, under the key "answer", so
        // that one QVariant describes a step. answers() takes the key out again before passing the
        // rest on.
        const auto answer = [](const QString& kind, const QVariantMap& options = {}) {
            QVariantMap map = options;
            map.insert(QStringLiteral("answer"), kind);
            return QVariant(map);
        };
        // The text matters for error 11, where "Out of service" is shown as "Server error: Out of
        // service". The other rows leave it empty.
        const auto error = [&answer](int type, const QString& text = QString()) {
            return answer(QStringLiteral("ERROR"), {{"errorType", type}, {"text", text}});
        };
        const QVariantList candidates{candidate("5", "Main", "St", "N", "62704", "Springfield", "IL")};
        const QString failed = QStringLiteral("Request failed, Please modify the address and try again");
        // The kind is matched without regard to case, hence a second spelling of VALID and of
        // CORRECTED.
        QTest::newRow("VALID") << QVariantList{answer("VALID")} << 0 << "Successfully saved." << kGreen << true << 1;
        QTest::newRow("valid") << QVariantList{answer("valid")} << 0 << "Successfully saved." << kGreen << true << 1;
        QTest::newRow("CORRECTED") << QVariantList{answer("CORRECTED")} << 0
                                   << "Address has been corrected. Please review it." << kRed << true << 1;
        QTest::newRow("Corrected") << QVariantList{answer("Corrected")} << 0
                                   << "Address has been corrected. Please review it." << kRed << true << 1;
        // Red does not mean refused: error 2 and CORRECTED are shown in red and still set the
        // accepted setting, while errors 4, 5, 8 and 11 leave it false.
        QTest::newRow("error 2") << QVariantList{error(2)} << 0 << "Invalid address" << kRed << true << 1;
        QTest::newRow("error 4") << QVariantList{error(4)} << 0
                                 << "The address provided is for a country not supported." << kRed << false << 1;
        QTest::newRow("error 8") << QVariantList{error(8)} << 0 << failed << kRed << false << 1;
        QTest::newRow("error 11") << QVariantList{error(11, "Out of service")} << 0 << "Server error: Out of service"
                                  << kRed << false << 1;
        QTest::newRow("error 5") << QVariantList{error(5)} << 0 << "Error occured. Please try again" << kRed << false
                                 << 1;
        // No answer ever comes, so the dialog's own timer has to end the request. The limit of 50
        // keeps the row quick.
        QTest::newRow("silence") << QVariantList{answer("NONE")} << 50 << "Something went wrong, please try again ?"
                                 << kRed << false << 1;
        // On MULTIPLE the dialog sends again by itself with the first candidate, so one press of
        // Save makes two requests.
        QTest::newRow("multiple once") << QVariantList{answer("MULTIPLE", {{"candidates", candidates}}), answer("VALID")}
                                       << 0 << "Successfully saved." << kGreen << true << 2;
        // The retry happens once only: a second MULTIPLE ends in the failure text after two
        // requests, which keeps the dialog from looping.
        QTest::newRow("multiple twice")
            << QVariantList{answer("MULTIPLE", {{"candidates", candidates}}),
                            answer("MULTIPLE", {{"candidates", candidates}})}
            << 0 << failed << kRed << false << 2;
        // With an empty list there is nothing to retry with, so a single request goes out and the
        // general error text appears.
        QTest::newRow("multiple, no candidates")
            << QVariantList{answer("MULTIPLE", {{"candidates", QVariantList()}})} << 0
            << "Error occured. Please try again" << kRed << false << 1;
    }
    // Each answer of the service to a saved address: status text and colour, user setting 91
    // and how many requests went out; the request shows "in progress" in black meanwhile.
    void answers()
    {
        QFETCH(QVariantList, script);
        QFETCH(int, timeout);
        QFETCH(QString, status);
        QFETCH(QString, colour);
        QFETCH(bool, accepted);
        QFETCH(int, requests);
        DialogFixture fixture(app);
        fixture.open();
        if (timeout > 0)
            fixture.dialog()->setRequestTimeout(timeout);
        QVERIFY(fixture.shown());
        // The answers are queued before Save is pressed, one for each request to come. take()
        // removes the kind from the map, so only real options reach the simulation.
        for (const QVariant& step : script) {
            QVariantMap options = step.toMap();
            const QString kind = options.take(QStringLiteral("answer")).toString();
            TestSupport::simStatus().redSkyAnswer(kind, options);
        }
        fixture.fill(usAddress());
        fixture.pressSave();
        // Checked before the event loop runs again, while the answer can't have been handled yet.
        // Save must be disabled meanwhile, so that a second press can't start another request.
        QCOMPARE(fixture.status()->text(), QStringLiteral("Your request is in progress, please wait..."));
        QCOMPARE(fixture.status()->styleSheet(), kBlack);
        QVERIFY(!fixture.save()->isEnabled());
        // Runs the event loop until the final text appears. The checks after it do not wait, so
        // colour, setting and request count must already be settled when the text changes.
        QTRY_COMPARE(fixture.status()->text(), status);
        QCOMPARE(fixture.status()->styleSheet(), colour);
        QCOMPARE(fixture.accepted().value().toBool(), accepted);
        QCOMPARE(sent().size(), requests);
        if (requests == 2) {
            // The first candidate went out in place of the typed street.
            QCOMPARE(sent().last().value("address").toString(), QStringLiteral("5 Main St N"));
            QCOMPARE(fixture.field("addressLine1")->text(), QStringLiteral("5 Main St N"));
        }
    }

    // Answers the dialog did not ask for leave it as it is.
    void answerWithoutRequest()
    {
        DialogFixture fixture(app);
        fixture.open();
        // After a Save, such a refusal or registration would change the status text. Here nothing
        // was requested, so both must pass without effect on the status or the setting.
        TestSupport::simStatus().setE911State(0, 2);
        TestSupport::simStatus().setE911State(3, 0);
        // Delivers changes that may still be queued; without it the checks could pass just because
        // nothing had arrived yet.
        QCoreApplication::processEvents();
        QCOMPARE(fixture.status()->text(), QString());
        QCOMPARE(fixture.accepted().value().toBool(), false);
    }

    // Each status text goes after its time.
    void statusClears()
    {
        DialogFixture fixture(app);
        fixture.open();
        // Set before any status text appears, so that the text shown below already uses the short
        // time.
        fixture.dialog()->setStatusTextDuration(20);
        // The form is empty and Save disabled, so this click must not put up a status text.
        fixture.pressSave();
        QVERIFY(fixture.status()->text().isEmpty());
        fixture.chooseCountry(QStringLiteral("Other"));
        // No events run between the choice and this check, so the short timer can't have fired
        // yet.
        QVERIFY(!fixture.status()->text().isEmpty());
        QTRY_COMPARE(fixture.status()->text(), QString());
    }

    void sentAddress_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("code");
        QTest::newRow("US") << "United States of America" << "US";
        QTest::newRow("Canada") << "Canada" << "CA";
    }
    // Line 1 and line 2 go out apart, with the country's code; reopened, the dialog shows the
    // registered line 2 once.
    void sentAddress()
    {
        QFETCH(QString, country);
        QFETCH(QString, code);
        DialogFixture fixture(app);
        fixture.open();
        QVERIFY(fixture.shown());
        TestSupport::simStatus().redSkyAnswer(QStringLiteral("VALID"));
        fixture.chooseCountry(country);
        fixture.fill({"Desk", "Main St 5", "Apt 3", "Springfield", "IL", "62704"});
        fixture.pressSave();
        // The dialog may be reopened only after the answer has been handled, since it is then
        // expected to show the newly registered address.
        QTRY_COMPARE(fixture.status()->text(), QStringLiteral("Successfully saved."));
        QCOMPARE(sent().size(), 1);
        const QVariantMap info = sent().first();
        QCOMPARE(info.value("description").toString(), QStringLiteral("Desk"));
        QCOMPARE(info.value("address").toString(), QStringLiteral("Main St 5"));
        QCOMPARE(info.value("addressLine2").toString(), QStringLiteral("Apt 3"));
        QCOMPARE(info.value("zip").toString(), QStringLiteral("62704"));
        QCOMPARE(info.value("country").toString(), code);

        fixture.open();
        QCOMPARE(fixture.field("addressLine1")->text(), QStringLiteral("Main St 5"));
        QCOMPARE(fixture.field("addressLine2")->text(), QStringLiteral("Apt 3"));
        QCOMPARE(fixture.country()->currentText(), country);
        // Choosing a last known row takes that row's line 2, also an empty one.
        const int home = fixture.lastKnown()->findText(QStringLiteral("Home, 12 Elm Lane, Springfield, IL, US"));
        QVERIFY(home > 0);
        QCOMPARE(fixture.lastKnown()->itemText(1),
                 QStringLiteral("Desk, Main St 5, Apt 3, Springfield, IL, %1").arg(code));
        QVERIFY(fixture.shown());
        fixture.lastKnown()->setFocus();
        fixture.lastKnown()->setCurrentIndex(0);
        for (int i = 0; i < home; ++i)
            QTest::keyClick(fixture.lastKnown(), Qt::Key_Down);
        QCOMPARE(fixture.field("addressLine1")->text(), QStringLiteral("12 Elm Lane"));
        QCOMPARE(fixture.field("addressLine2")->text(), QString());
        QCOMPARE(fixture.field("zipCode")->text(), QStringLiteral("62704"));
        // In the Canada run this also shows that the row's code US was turned back into a country
        // name and replaced the earlier choice.
        QCOMPARE(fixture.country()->currentText(), QStringLiteral("United States of America"));
    }

    // The convention says what the key is, and the result is the other form: code "CA" gives
    // "Canada", name "Canada" gives "CA". Anything not found becomes "Other" with a log line.
    // "United States" is such a case, as the listed name is longer. The enum travels as an int and
    // is cast back in the test.
    void countryNameOrCode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("convention");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("logged");
        const int code = RedskyE911AddressDialog::COUNTRY_CODE;
        const int name = RedskyE911AddressDialog::COUNTRY_NAME;
        QTest::newRow("US") << "US" << code << "United States of America" << "";
        QTest::newRow("CA") << "CA" << code << "Canada" << "";
        QTest::newRow("Other code") << "Other" << code << "Other" << "";
        QTest::newRow("unknown code") << "MX" << code << "Other"
                                      << "Unable to find country. Key: MX currentConvention COUNTRY_CODE";
        QTest::newRow("Canada") << "Canada" << name << "CA" << "";
        QTest::newRow("United States") << "United States" << name << "Other"
                                       << "Unable to find country. Key: United States currentConvention COUNTRY_NAME";
    }
    void countryNameOrCode()
    {
        QFETCH(QString, key);
        QFETCH(int, convention);
        QFETCH(QString, result);
        QFETCH(QString, logged);
        // Made before the call so that it catches what the call logs.
        TestSupport::LogCapture log;
        QCOMPARE(RedskyE911AddressDialog::getCountryNameOrCode(key, RedskyE911AddressDialog::Convention(convention)),
                 result);
        // For a known key it is enough that the warning is absent; other log lines do not matter.
        // Otherwise the log must end with the full message, and a failure prints the captured
        // lines.
        if (logged.isEmpty())
            QVERIFY(!log.contains(QStringLiteral("Unable to find country"), 4));
        else
            QVERIFY2(log.endsWith(logged, 4), qPrintable(log.lines().join('\n')));
    }

    // exec blocks until the dialog is ended, which closes and deletes it.
    void execEnds()
    {
        DialogFixture fixture(app);
        QPointer<RedskyE911AddressDialog> dialog = fixture.open();
        bool shownWhileRunning = false;
        // Queued now but run only once exec() has started its event loop, since the call below
        // blocks. The references stay valid because this function is still waiting there. With the
        // dialog as context the call is dropped if the dialog goes first.
        QTimer::singleShot(0, dialog, [&] {
            shownWhileRunning = dialog->isVisible();
            dialog->onAbortExecution();
        });
        QCOMPARE(dialog->exec(), 0);
        QVERIFY(shownWhileRunning);
        // Delete on close works through a deferred delete, so the object may outlive exec() for a
        // moment; the wait lets the event loop destroy it.
        QTRY_VERIFY(!dialog);
        QVERIFY(!RedskyE911AddressDialog::isDialogOpen());
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it, as the next
// line does; without that the Q_OBJECT functions would be missing at link time.
KC_OFFSCREEN_TEST_MAIN(TestRedskyE911AddressDialog, ZULKApplication, Initialized)
#include "tst_redsky_e911_address_dialog.moc"
