/*
 * Drives the location publishing dialog through its presence helper against a simulated service,
 * and checks its texts, time list, stored settings and outgoing requests. Each case builds a
 * LocationFixture, pins the clock, then hands the helper an automatic record through report() and
 * works on the dialog's widgets by object name. Results are read back from the widgets, the
 * locationChanged signal, the settings, the own contact's presence and the recorded requests.
 * Order matters: a guarded time zone comes before the fixture, the pinned clock after it, and
 * settings are written between the fixture, which clears them, and report(), which brings the
 * dialog up.
 */
#include "Dialogs/location_publish.h"
#include "Utils/presence_helper.h"
#include "Utils/string_helper.h"

#include <marking_translator.h>
#include <pinned_now.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <test_sandbox.h>
#include <time_zone_guard.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Clock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::simService;
using Zelq::Utils::Location::Info;
namespace Key = Zelq::Setting;

namespace {
// Noon UTC: the times shown follow from it and the zone of each record.
const QDateTime kNoonUtc(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// The address part is the same in each record; together with the city it forms the stored key of
// an answered location, "Dallas,Elm St 5".
Info automaticRecord(const QString& city, const QString& country, const QString& state, const QString& timeZone)
{
    Info info;
    info.kind = 1;
    info.city = city;
    info.country = country;
    info.state = state;
    info.timeZone = timeZone;
    info.addressPart = QStringLiteral("Elm St 5");
    return info;
}

// At the pinned noon this record shows as "Dallas, TX" and 06:00, since 12:00 UTC less six hours
// is 06:00.
Info dallas()
{
    return automaticRecord(QStringLiteral("Dallas"), QStringLiteral("united states"), QStringLiteral("TX"),
                           QStringLiteral("-06:00"));
}

// A wall-clock time in the program's time format (checked on its own with the text helpers).
QString shownTime(int hour, int minute)
{
    return Utils::StringHelper::formatTime(QTime(hour, minute));
}

// Both spaces before the time stay when there is no time, so a record without a zone is expected
// to end in two blanks. The two-argument arg() fills both places in one pass, so a percent sign in
// the place is not expanded again.
QString automaticText(const QString& place, const QString& time)
{
    return QStringLiteral("Use automatic location: %1  %2").arg(place, time);
}

// Follows the same spacing rule: with no place the colon is followed by three blanks and then the
// time.
QString publishedText(const QString& place, const QString& time)
{
    return QStringLiteral("Location to be published: %1  %2").arg(place, time);
}

// Takes in the separator too, whose text is empty, so positions in the returned list equal the
// indexes of the combo box.
QStringList entries(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A signed-in user whose presence helper owns the dialog; the location settings start and
// end cleared.
class LocationFixture
{
public:
    // The feature is switched on before the session is reopened, and old settings are removed
    // before the helper is built on that session. Requests are cleared last, so those sent by
    // signing in or by building the helper are not counted when a case looks at what was
    // published.
    LocationFixture()
    {
        TestSupport::simSession().enableFeature(QStringLiteral("presence"), true);
        m_SignedIn.reopen();
        clearSettings();
        m_Helper = std::make_unique<Utils::PresenceHelper>(session(), ownPresence());
        simService()->clearRequests();
    }
    // The helper goes first, while the session it was built on still exists, and the settings are
    // wiped after it, so anything written while it is torn down cannot reach the next case.
    ~LocationFixture()
    {
        m_Helper.reset();
        clearSettings();
    }
    LocationFixture(const LocationFixture&) = delete;
    LocationFixture& operator=(const LocationFixture&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_SignedIn.session(); }
    // This is the object the helper was given, so a case can read from it what publishing has
    // stored.
    Zelq::Presence::PresenceData* ownPresence() const
    {
        return session()->contactsManager()->ownContact()->presence();
    }
    Dialogs::LocationPublish* dialog() const { return m_Helper->getLocationPublishDialog(); }
    Utils::PresenceHelper* helper() const { return m_Helper.get(); }

    // A key that was never written or has been removed comes back as an invalid QVariant;
    // noLocationAndClosing relies on this to tell "not stored" from "stored as empty".
    QVariant setting(int key) const { return settings().value(Key::SettingKey(0, key)); }
    void setSetting(int key, const QVariant& value) { settings().setValue(Key::SettingKey(0, key), value); }

    // The service reports a location the user has not answered yet: the dialog comes up.
    bool report(const Info& automatic)
    {
        // Calls the helper's callback directly, as if the service had just answered. The wait runs
        // the event loop and gives false if the dialog does not come up in time, so callers wrap
        // the call in QVERIFY.
        m_Helper->cbSoapActionLocationReceived(automatic);
        return QTest::qWaitFor([this] { return dialog()->isVisible(); });
    }

    // The name must be the object name of the widget and T must fit its class. findChild() returns
    // null when either differs, and the accessors below hand that on as it is.
    template <class T>
    T* child(const char* name) const
    {
        return dialog()->findChild<T*>(QLatin1String(name));
    }
    QRadioButton* autoLocation() const { return child<QRadioButton>("autoLocation"); }
    QRadioButton* manualLocation() const { return child<QRadioButton>("manualLocation"); }
    QLineEdit* regionEdit() const { return child<QLineEdit>("regionEdit"); }
    QComboBox* timeList() const { return child<QComboBox>("timeComboBox"); }
    QLabel* locationToPublish() const { return child<QLabel>("locationToPublish"); }
    QPushButton* publishButton() const { return child<QPushButton>("setLocationButton"); }
    QPushButton* noLocationButton() const { return child<QPushButton>("clearLocationButton"); }

private:
    Zelq::Setting::Settings settings() const { return Zelq::Setting::Settings(0, session()->userLocalData()); }
    // Walks the numeric range of the keys, so it relies on the location keys lying side by side
    // between these two. A new location key has to be placed inside the range to be cleared
    // between cases.
    void clearSettings()
    {
        Zelq::Setting::Settings store = settings();
        for (int key = Key::DoNotAskBeforePublishingLocation; key <= Key::LastAutoLocationKey; ++key)
            store.remove(Key::SettingKey(0, key));
    }

    // Declared before the helper because the helper is built from this session and, as members are
    // destroyed in reverse order, must also go before it.
    TestSupport::SignedIn m_SignedIn;
    std::unique_ptr<Utils::PresenceHelper> m_Helper;
};
} // namespace

// Qt Test runs each private slot as a case, once per row where a slot with the suffix _data
// exists. The sandbox and the simulated client last for the whole run, while the signed-in user is
// made anew by the fixture in each row.
class TestLocationPublish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy keeps signal arguments as QVariant, so Info has to be registered before
        // locationChanged can be recorded and read back with value<Info>().
        qRegisterMetaType<Info>();
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Client = std::make_unique<TestSupport::SimClient>();
    }
    void cleanupTestCase()
    {
        // Reverse of the order in initTestCase: the client was made inside the sandbox's lifetime
        // and ends inside it.
        m_Client.reset();
        m_Sandbox.reset();
    }

    // The place is the typed text, else the city and the state (United States) or country;
    // the time is the current time in the record's zone.
    void automaticLocationTexts_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("timeZone");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("time");
        QTest::newRow("United States in lower case")
            << "Dallas" << "united states" << "TX" << "-06:00" << "Dallas, TX" << shownTime(6, 0);
        // Same expectation as the row before: the country is matched without regard to case, or
        // this row would show "Dallas, UNITED STATES".
        QTest::newRow("United States in capitals")
            << "Dallas" << "UNITED STATES" << "TX" << "-06:00" << "Dallas, TX" << shownTime(6, 0);
        // The state ON is filled in but must not be shown, because only a United States record
        // uses its state. 12:00 less five hours gives 07:00.
        QTest::newRow("a state elsewhere") << "Toronto" << "Canada" << "ON" << "-05:00" << "Toronto, Canada"
                                           << shownTime(7, 0);
        // Without a city there is no comma before the country, and without a zone there is no
        // time, not the computer's time instead.
        QTest::newRow("country alone") << "" << "Norway" << "" << "" << "Norway" << "";
        QTest::newRow("city alone") << "Bergen" << "" << "" << "+01:00" << "Bergen" << shownTime(13, 0);
        // 12:00 plus 5:30 is 17:30; reading only the hours of the offset would give 17:00.
        QTest::newRow("half-hour zone") << "Delhi" << "India" << "" << "+05:30" << "Delhi, India"
                                        << shownTime(17, 30);
    }
    void automaticLocationTexts()
    {
        QFETCH(QString, city);
        QFETCH(QString, country);
        QFETCH(QString, state);
        QFETCH(QString, timeZone);
        QFETCH(QString, place);
        QFETCH(QString, time);
        LocationFixture fixture;
        TestSupport::PinnedNow now(kNoonUtc); // after signing in, which resets the clock
        QVERIFY(fixture.report(automaticRecord(city, country, state, timeZone)));

        // With the settings cleared there is no saved manual choice, so the automatic one is
        // selected on opening.
        QVERIFY(fixture.autoLocation()->isChecked());
        QCOMPARE(fixture.autoLocation()->text(), automaticText(place, time));
        QCOMPARE(fixture.locationToPublish()->text(), publishedText(place, time));
        // A widget's accessible name does not follow its text by itself, so the dialog has to set
        // both, and both are compared.
        QCOMPARE(fixture.locationToPublish()->accessibleName(), publishedText(place, time));
        QCOMPARE(fixture.dialog()->getHelpContext(), QStringLiteral("locationPublish"));
    }

    // "No Time", a separator, the heading, then the computer's, the automatic and the last
    // used zone; the last used one is selected when the manual choice was saved.
    void timeList_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("automaticZone");
        QTest::addColumn<QString>("lastUsed");
        QTest::addColumn<bool>("manualSaved");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected");
        // These three entries take indexes 0 to 2 in each row, so the computer's zone is at index
        // 3 and the optional ones follow it.
        const QStringList head{"No Time", "", "Suggested times"};
        // The sign in Etc/GMT-2 is reversed by convention: it means two hours ahead of UTC. With
        // all entries present the computer's zone is at 3, the automatic at 4 and the last used at
        // 5, which the saved manual choice selects.
        QTest::newRow("two hours ahead, all entries, manual saved")
            << QByteArray("Etc/GMT-2") << "-06:00" << "+02:00" << true
            << head + QStringList{"(UTC+02:00) (Computer time)", "(UTC-06:00) (Automatic time)", "(UTC+02:00) (Last used)"}
            << 5;
        // A POSIX zone rule: the name stands in angle brackets and the offset counts westwards, so
        // 3:30 means UTC-03:30. Zones that are not known get no entry at all.
        QTest::newRow("three and a half hours behind, nothing else")
            << QByteArray("<-0330>3:30") << "" << "" << false << head + QStringList{"(UTC-03:30) (Computer time)"} << 0;
        // A stored zone is offered even when the automatic choice was the saved one, but it is not
        // selected; the list stays on "No Time".
        QTest::newRow("last used, automatic saved")
            << QByteArray("Etc/GMT-2") << "" << "-05:00" << false
            << head + QStringList{"(UTC+02:00) (Computer time)", "(UTC-05:00) (Last used)"} << 0;
        // There is no stored zone to select, so the list falls back to index 0 although the manual
        // choice is restored.
        QTest::newRow("manual saved without a time")
            << QByteArray("UTC") << "-06:00" << "" << true
            << head + QStringList{"(UTC+00:00) (Computer time)", "(UTC-06:00) (Automatic time)"} << 0;
    }
    void timeList()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, automaticZone);
        QFETCH(QString, lastUsed);
        QFETCH(bool, manualSaved);
        QFETCH(QStringList, expected);
        QFETCH(int, selected);
        // Set before the fixture, so that the dialog never sees the real zone of the machine
        // running the test.
        TestSupport::TimeZoneGuard timeZone(zone);
        LocationFixture fixture;
        TestSupport::PinnedNow now(kNoonUtc); // after signing in, which resets the clock
        // An empty column leaves the key unset, so the row covers a user who has never chosen a
        // time.
        if (!lastUsed.isEmpty())
            fixture.setSetting(Key::ManualTimeZone, lastUsed);
        fixture.setSetting(Key::LocationManual, manualSaved);
        fixture.setSetting(Key::ManualLocationText, QStringLiteral("Desk 4"));
        QVERIFY(fixture.report(automaticRecord(QStringLiteral("Dallas"), QStringLiteral("United States"),
                                               QStringLiteral("TX"), automaticZone)));

        QComboBox* box = fixture.timeList();
        QCOMPARE(entries(box), expected);
        QCOMPARE(box->currentIndex(), selected);
        // Qt marks a combo box separator by storing this word under the accessible description
        // role, so the check tells a real separator from an entry with empty text.
        QCOMPARE(box->itemData(1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
        // The heading is an ordinary entry made to look like a title; it is disabled so that
        // neither mouse nor keyboard can choose it.
        QVERIFY(box->itemData(2, Qt::FontRole).value<QFont>().italic());
        QVERIFY(!(box->model()->flags(box->model()->index(2, 0)) & Qt::ItemIsEnabled));
        QCOMPARE(fixture.manualLocation()->isChecked(), manualSaved);
        if (manualSaved)
            QCOMPARE(fixture.regionEdit()->text(), QStringLiteral("Desk 4"));
    }

    // Typing a place or choosing a time while the automatic location is chosen switches to
    // the manual one.
    void editingSwitchesToManual_data()
    {
        QTest::addColumn<bool>("typing");
        QTest::newRow("typing a place") << true;
        QTest::newRow("choosing a time") << false;
    }
    void editingSwitchesToManual()
    {
        QFETCH(bool, typing);
        TestSupport::TimeZoneGuard timeZone("Etc/GMT-2");
        LocationFixture fixture;
        TestSupport::PinnedNow now(kNoonUtc); // after signing in, which resets the clock
        QVERIFY(fixture.report(dallas()));
        QVERIFY(fixture.autoLocation()->isChecked());

        if (typing) {
            // Leading, trailing and repeated blanks are reduced: "  Home   office " is shown as
            // "Home office". No time was chosen, so none is expected after it.
            QTest::keyClicks(fixture.regionEdit(), QStringLiteral("  Home   office "));
            QCOMPARE(fixture.locationToPublish()->text(), publishedText(QStringLiteral("Home office"), QString()));
        } else {
            // One key press goes from index 0 to 3, because the separator at 1 and the disabled
            // heading at 2 are skipped. Noon UTC at +02:00 is 14:00.
            QTest::keyClick(fixture.timeList(), Qt::Key_Down);
            QCOMPARE(fixture.timeList()->currentText(), QStringLiteral("(UTC+02:00) (Computer time)"));
            QCOMPARE(fixture.locationToPublish()->text(), publishedText(QString(), shownTime(14, 0)));
        }
        QVERIFY(fixture.manualLocation()->isChecked());
        QVERIFY(fixture.publishButton()->isEnabled());
        // The automatic choice keeps its own text.
        QCOMPARE(fixture.autoLocation()->text(), automaticText(QStringLiteral("Dallas, TX"), shownTime(6, 0)));
    }

    // The manual choice needs a place or a time before it can be published.
    void manualChoiceNeedsAPlaceOrATime()
    {
        TestSupport::TimeZoneGuard timeZone("Etc/GMT-2");
        LocationFixture fixture;
        TestSupport::PinnedNow now(kNoonUtc); // after signing in, which resets the clock
        QVERIFY(fixture.report(dallas()));
        QVERIFY(fixture.publishButton()->isEnabled());

        // Clicks on the indicator near the left edge: a radio button may be laid out wider than
        // its clickable part, and the middle of the widget could then miss it.
        QTest::mouseClick(fixture.manualLocation(), Qt::LeftButton, {}, QPoint(4, fixture.manualLocation()->height() / 2));
        QVERIFY(fixture.manualLocation()->isChecked());
        QVERIFY(!fixture.publishButton()->isEnabled());
        // With neither a place nor a time the accessible name is a sentence of its own, not the
        // usual text with two empty fields.
        QCOMPARE(fixture.locationToPublish()->accessibleName(), QStringLiteral("Location to be published is not set"));

        // Blanks alone do not count as a place, so the button stays off.
        QTest::keyClicks(fixture.regionEdit(), QStringLiteral("   "));
        QVERIFY(!fixture.publishButton()->isEnabled());
        // A time alone is enough to publish, even with only blanks typed as the place.
        QTest::keyClick(fixture.timeList(), Qt::Key_Down);
        QVERIFY(fixture.publishButton()->isEnabled());
        // Back on "No Time" the manual choice is empty again, so the button must follow changes in
        // both directions.
        QTest::keyClick(fixture.timeList(), Qt::Key_Home);
        QCOMPARE(fixture.timeList()->currentIndex(), 0);
        QVERIFY(!fixture.publishButton()->isEnabled());

        // The automatic choice can be published whatever the manual fields hold.
        QTest::mouseClick(fixture.autoLocation(), Qt::LeftButton, {}, QPoint(4, fixture.autoLocation()->height() / 2));
        QVERIFY(fixture.publishButton()->isEnabled());
    }

    // A typed place with the computer's zone goes out, is kept for the next opening and the
    // dialog starts again from the automatic choice.
    void publishManualPlaceAndComputerTime()
    {
        TestSupport::TimeZoneGuard timeZone("Etc/GMT-2");
        LocationFixture fixture;
        TestSupport::PinnedNow now(kNoonUtc); // after signing in, which resets the clock
        QVERIFY(fixture.report(dallas()));
        Dialogs::LocationPublish* dialog = fixture.dialog();
        // Connected before the click, as publishing emits the signal during it. The arguments are
        // the record, whether to stop asking, and a flag that is true for a publish and false for
        // "No Location".
        QSignalSpy changed(dialog, &Dialogs::LocationPublish::locationChanged);

        QTest::keyClicks(fixture.regionEdit(), QStringLiteral("Home office"));
        QTest::keyClick(fixture.timeList(), Qt::Key_Down);
        QCOMPARE(fixture.timeList()->currentText(), QStringLiteral("(UTC+02:00) (Computer time)"));
        QTest::mouseClick(fixture.publishButton(), Qt::LeftButton);

        QCOMPARE(changed.count(), 1);
        const Info sent = changed.first().at(0).value<Info>();
        QCOMPARE(sent.manualLocation, QStringLiteral("Home office"));
        QCOMPARE(sent.timeZone, QStringLiteral("+02:00"));
        // The automatic city must not leak into a manual record, or "Dallas" would be sent along
        // with the typed place.
        QCOMPARE(sent.city, QString());
        QCOMPARE(changed.first().at(1).toBool(), false); // the box asks before publishing
        QCOMPARE(changed.first().at(2).toBool(), true);
        QCOMPARE(fixture.setting(Key::ManualLocationText).toString(), QStringLiteral("Home office"));
        QCOMPARE(fixture.setting(Key::ManualTimeZone).toString(), QStringLiteral("+02:00"));
        // Holds the automatic location that was on offer when the user answered, not the typed
        // place; it is the city and the address part joined by a comma.
        QCOMPARE(fixture.setting(Key::LastAutoLocationKey).toString(), QStringLiteral("Dallas,Elm St 5"));
        QCOMPARE(fixture.setting(Key::LocationManual).toBool(), true);
        QCOMPARE(fixture.ownPresence()->getLocation().manualLocation, QStringLiteral("Home office"));
        QCOMPARE(fixture.ownPresence()->getLocation().timeZone, QStringLiteral("+02:00"));
        // Place and time go out together in a single request, not one request for each field.
        const QList<QVariantMap> published = TestSupport::requestsNamed(QStringLiteral("presence.setLocation"));
        QCOMPARE(published.size(), 1);
        QCOMPARE(published.first().value("timeZone").toString(), QStringLiteral("+02:00"));

        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->isRefreshing());
        // The hidden dialog is back at its starting state; the manual choice now lives only in the
        // settings.
        QVERIFY(fixture.autoLocation()->isChecked());
        QCOMPARE(fixture.regionEdit()->text(), QString());
        QCOMPARE(fixture.timeList()->currentIndex(), 0);

        // The next opening restores the manual choice with the zone as the last used one.
        fixture.helper()->showLocationPublish();
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(fixture.manualLocation()->isChecked());
        QCOMPARE(fixture.regionEdit()->text(), QStringLiteral("Home office"));
        // The computer's zone and the last used one are both +02:00 here, so only the suffix shows
        // that the stored entry was selected and not the first one with a matching offset.
        QCOMPARE(fixture.timeList()->currentText(), QStringLiteral("(UTC+02:00) (Last used)"));
    }

    // A manual record that comes with the automatic one chooses the manual location with its
    // text; publishing with "Always ask" cleared stores don't-ask-again, which the next opening
    // shows.
    void receivedManualRecordAndAlwaysAsk()
    {
        LocationFixture fixture;
        TestSupport::PinnedNow now(kNoonUtc); // after signing in, which resets the clock
        // The automatic location is the one answered before, so the service's manual one comes with it.
        fixture.setSetting(Key::LastAutoLocationKey, QStringLiteral("Dallas,Elm St 5"));
        // Only the place is set; with no zone in the record the expected text further down has no
        // time.
        Info manual;
        manual.manualLocation = QStringLiteral("Lab 2");
        // The manual record arrives first and shows nothing by itself here; the helper keeps it
        // until the automatic one is reported.
        fixture.helper()->cbXmppLocationReceived(manual);
        // Only the received record may choose the manual location here, not a saved choice.
        fixture.setSetting(Key::LocationManual, false);
        QVERIFY(fixture.report(dallas()));
        QVERIFY(fixture.manualLocation()->isChecked());
        QCOMPARE(fixture.regionEdit()->text(), QStringLiteral("Lab 2"));
        QCOMPARE(fixture.locationToPublish()->text(), publishedText(QStringLiteral("Lab 2"), QString()));

        auto* alwaysAsk = fixture.child<QCheckBox>("alwaysAskCheckbox");
        // The box is the inverse of the stored setting: a cleared "do not ask" setting shows as
        // checked, and unchecking it sends and stores true.
        QVERIFY(alwaysAsk->isChecked());
        QTest::mouseClick(alwaysAsk, Qt::LeftButton, {}, QPoint(4, alwaysAsk->height() / 2));
        QVERIFY(!alwaysAsk->isChecked());
        QSignalSpy changed(fixture.dialog(), &Dialogs::LocationPublish::locationChanged);
        QTest::mouseClick(fixture.publishButton(), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<Info>().manualLocation, QStringLiteral("Lab 2"));
        QCOMPARE(changed.first().at(1).toBool(), true);
        QCOMPARE(fixture.setting(Key::DoNotAskBeforePublishingLocation).toBool(), true);
        QCOMPARE(fixture.ownPresence()->getLocation().manualLocation, QStringLiteral("Lab 2"));

        // An explicit request opens the dialog even though "do not ask" has just been stored.
        fixture.helper()->showLocationPublish();
        QTRY_VERIFY(fixture.dialog()->isVisible());
        QVERIFY(!alwaysAsk->isChecked());
    }

    // "No Location" clears the published location; the close button publishes nothing and
    // keeps the dialog.
    void noLocationAndClosing_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("No Location") << false;
        QTest::newRow("close button") << true;
    }
    void noLocationAndClosing()
    {
        QFETCH(bool, close);
        LocationFixture fixture;
        TestSupport::PinnedNow now(kNoonUtc); // after signing in, which resets the clock
        QVERIFY(fixture.report(dallas()));
        // The guarded pointer turns null if the dialog is deleted, which is what the check after
        // closing looks for.
        QPointer<Dialogs::LocationPublish> dialog = fixture.dialog();
        QSignalSpy changed(dialog.data(), &Dialogs::LocationPublish::locationChanged);
        // Leaves a typed place and the manual choice behind, so that the reset checked below has
        // something to undo.
        QTest::keyClicks(fixture.regionEdit(), QStringLiteral("Lab"));

        // close() returns false because the dialog refuses the close event; it hides itself and
        // stays alive for the next opening.
        if (close)
            QVERIFY(!dialog->close());
        else
            QTest::mouseClick(fixture.noLocationButton(), Qt::LeftButton);
        // Objects released with deleteLater() are not destroyed until their event is handled.
        // Handling it here makes a wrongly scheduled deletion show up at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->isRefreshing());
        QVERIFY(fixture.autoLocation()->isChecked());
        QCOMPARE(fixture.regionEdit()->text(), QString());
        // Neither way out may store the typed place, a zone or the answered location; the fixture
        // cleared these keys, so they must still be unset.
        for (int key = Key::ManualTimeZone; key <= Key::LastAutoLocationKey; ++key)
            QVERIFY2(!fixture.setting(key).isValid(), qPrintable(QString::number(key)));
        const QList<QVariantMap> published = TestSupport::requestsNamed(QStringLiteral("presence.setLocation"));
        if (close) {
            QCOMPARE(changed.count(), 0);
            QVERIFY(published.isEmpty());
        } else {
            QCOMPARE(changed.count(), 1);
            // An empty record stands for "no location"; it is signalled and sent to the service
            // like a real one, where closing does neither.
            QVERIFY(changed.first().at(0).value<Info>() == Info());
            QCOMPARE(changed.first().at(2).toBool(), false);
            QCOMPARE(fixture.setting(Key::LocationPublishingAccepted).toBool(), false);
            QCOMPARE(published.size(), 1);
            QVERIFY(fixture.ownPresence()->getLocation().isEmpty());
        }
    }

    // While shown the times follow the clock; hidden, nothing refreshes.
    void timesFollowTheClock()
    {
        LocationFixture fixture;
        TestSupport::PinnedNow now(kNoonUtc); // after signing in, which resets the clock
        // A short interval set before the dialog is shown, so the wait for a refresh below stays
        // short.
        fixture.dialog()->setRefreshInterval(20);
        QVERIFY(fixture.report(dallas()));
        QVERIFY(fixture.dialog()->isRefreshing());
        QCOMPARE(fixture.autoLocation()->text(), automaticText(QStringLiteral("Dallas, TX"), shownTime(6, 0)));

        // Moves on by 61 minutes so that hour and minute both change: 13:01 UTC less six hours is
        // 07:01.
        simService()->clock()->setNow(kNoonUtc.addSecs(61 * 60));
        QTRY_COMPARE(fixture.autoLocation()->text(), automaticText(QStringLiteral("Dallas, TX"), shownTime(7, 1)));
        QCOMPARE(fixture.locationToPublish()->text(), publishedText(QStringLiteral("Dallas, TX"), shownTime(7, 1)));

        QTest::mouseClick(fixture.publishButton(), Qt::LeftButton);
        QVERIFY(!fixture.dialog()->isRefreshing());
    }

    // A language change translates the time list again and keeps the saved selection and the
    // texts made at run time.
    void languageChangeRefillsTheTimeList()
    {
        TestSupport::TimeZoneGuard timeZone("Etc/GMT-2");
        LocationFixture fixture;
        TestSupport::PinnedNow now(kNoonUtc); // after signing in, which resets the clock
        // Together these three settings restore a manual choice with its zone, which puts the
        // selection on the last entry instead of the default one.
        fixture.setSetting(Key::ManualTimeZone, QStringLiteral("+02:00"));
        fixture.setSetting(Key::LocationManual, true);
        fixture.setSetting(Key::ManualLocationText, QStringLiteral("Desk 4"));
        QVERIFY(fixture.report(dallas()));
        QCOMPARE(fixture.timeList()->currentIndex(), 5);

        TestSupport::MarkingTranslator translator("Dialogs::LocationPublish");
        QTRY_COMPARE(fixture.timeList()->itemText(0), QStringLiteral("T:No Time"));
        // Only the words pass through the translator. The offset is put in front of them
        // afterwards, which is why the mark stands in the middle of the zone entries.
        QCOMPARE(entries(fixture.timeList()),
                 (QStringList{"T:No Time", "", "T:Suggested times", "(UTC+02:00)T: (Computer time)",
                              "(UTC-06:00)T: (Automatic time)", "(UTC+02:00)T: (Last used)"}));
        // Filling the list again would lose the selection, so the dialog has to put it back on the
        // last used zone.
        QCOMPARE(fixture.timeList()->currentIndex(), 5);
        // The sentence is translated first and then filled in, so the mark appears once at the
        // front and the place and time stay unmarked.
        QCOMPARE(fixture.autoLocation()->text(),
                 QStringLiteral("T:Use automatic location: Dallas, TX  %1").arg(shownTime(6, 0)));
        QCOMPARE(fixture.locationToPublish()->text(),
                 QStringLiteral("T:Location to be published: Desk 4  %1").arg(shownTime(14, 0)));
        // The description is a copy of the placeholder, so it has to be renewed after each
        // translation or it would keep the old language.
        QCOMPARE(fixture.regionEdit()->accessibleDescription(), fixture.regionEdit()->placeholderText());
    }

private:
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Client;
};

// Creates the QApplication that the dialog's widgets need. The include after it brings in the
// meta-object code, as the test class is declared in a source file and not in a header.
QTEST_MAIN(TestLocationPublish)
#include "tst_location_publish.moc"
