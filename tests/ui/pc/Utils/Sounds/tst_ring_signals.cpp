/*
 * Checks which default ring files are taken from the ring-signal list, and that a default is
 * stored in the user's settings just when one is found. Each data row registers a resource file
 * with one variant of the list, or none, and the functions under test then read it at a fixed
 * resource path. The shipped resources would answer at that same path, so they are unregistered
 * before the first test and put back after the last. The simulated client lasts for the whole run,
 * while each test signs in anew and reads the settings through that session.
 */
#include "Utils/Sounds/ring_signals.h"

#include <sim_session.h>
#include <user_setting_guard.h>

#include <Zelq/Setting/Settings.h>

#include <QFile>
#include <QResource>
#include <QTest>

#include <memory>

using TestSupport::UserSettingGuard;

// Where the program is a shared library its resources register as it loads; the shipped
// list is taken away while the test runs, so only the stand-ins below are seen.
static bool hideShippedResources()
{
    // With no list present there is nothing to unregister, and false tells the caller not to
    // restore anything at the end.
    if (!QFile::exists(QStringLiteral(":/sounds/ring_signals.xml")))
        return false;
    Q_CLEANUP_RESOURCE(resources);
    return true;
}
// Qt's resource macros do not work inside a namespace, so these two functions have to stay outside
// the anonymous one below.
static void restoreShippedResources() { Q_INIT_RESOURCE(resources); }

namespace {
const QString kList = QStringLiteral(":/sounds/ring_signals.xml");

// One ring-signal list standing in for the shipped resource while it lives; this test
// links no other resources.
class RingList
{
public:
    // An empty name registers nothing and so stands for a missing list. The name "shipped" leads
    // to ring_list_shipped.rcc in the KC_RING_LISTS directory.
    explicit RingList(const QString& name)
        : m_Path(name.isEmpty() ? QString() : QStringLiteral(KC_RING_LISTS "/ring_list_%1.rcc").arg(name))
    {
        if (!m_Path.isEmpty())
            m_Registered = QResource::registerResource(m_Path);
    }
    ~RingList()
    {
        if (m_Registered)
            QResource::unregisterResource(m_Path);
    }
    // Tells a list left out on purpose from one that failed to register; otherwise a lost .rcc
    // file could pass as the "missing" case.
    bool ok() const { return m_Path.isEmpty() || m_Registered; }

private:
    QString m_Path;
    bool m_Registered = false;
};
} // namespace

class TestRingSignals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_ShippedHidden = hideShippedResources();
        QVERIFY2(!QFile::exists(kList), "the shipped list must not be seen by this test");
        m_Client = std::make_unique<TestSupport::SimClient>(KC_SEED);
    }
    void cleanupTestCase()
    {
        m_Client.reset();
        if (m_ShippedHidden)
            restoreShippedResources();
    }
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    void defaults_data()
    {
        QTest::addColumn<QString>("list");
        // An empty ringer means that no default is expected, in which case the setting must stay
        // unset as well.
        QTest::addColumn<QString>("ringer");
        QTest::addColumn<QString>("teamRinger");
        QTest::newRow("shipped") << "shipped" << ":/sounds/ringing.wav" << ":/sounds/digital2.wav";
        QTest::newRow("first marked wins") << "first_marked_wins" << ":/sounds/dr3_ShortShortLong.wav"
                                           << ":/sounds/dr3_ShortShortLong.wav";
        QTest::newRow("no mark reads exactly true") << "other_marks" << "" << "";
        QTest::newRow("only ringer children") << "other_elements" << "" << "";
        QTest::newRow("attributes without namespace") << "namespaced" << ":/sounds/dr5_Ringsplash.wav"
                                                      << ":/sounds/dr2_LongLong.wav";
        QTest::newRow("malformed") << "malformed" << "" << "";
        QTest::newRow("missing") << "" << "" << "";
    }
    void defaults()
    {
        QFETCH(QString, list);
        QFETCH(QString, ringer);
        QFETCH(QString, teamRinger);
        RingList ringList(list);
        QVERIFY(ringList.ok());
        // The malformed list exists as a file too; it fails later, when it is parsed.
        QCOMPARE(QFile::exists(kList), !list.isEmpty());
        UserSettingGuard ringFile(m_SignedIn->session(), 70);
        UserSettingGuard teamRingFile(m_SignedIn->session(), 72);
        // Both keys start out unset, so a value found at the end was written by the calls below:
        // 70 by the ringer, 72 by the team ringer.
        ringFile.clear();
        teamRingFile.clear();
        Zelq::Setting::Settings user(0, m_SignedIn->session()->userLocalData());

        QCOMPARE(Utils::Sounds::getDefaultRinger(user), ringer);
        QCOMPARE(Utils::Sounds::getDefaultTeamTelephonyRinger(user), teamRinger);
        // Written only when found.
        QCOMPARE(ringFile.value(), ringer.isEmpty() ? QVariant() : QVariant(ringer));
        QCOMPARE(teamRingFile.value(), teamRinger.isEmpty() ? QVariant() : QVariant(teamRinger));
    }

    // A malformed list and a missing one both give a null element, so a caller of
    // loadRingSignals() handles them alike.
    void rootElement_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("null");
        QTest::newRow("shipped") << "shipped" << false;
        QTest::newRow("malformed") << "malformed" << true;
        QTest::newRow("missing") << "" << true;
    }
    void rootElement()
    {
        QFETCH(QString, list);
        QFETCH(bool, null);
        RingList ringList(list);
        QVERIFY(ringList.ok());
        const Kwo::Xml::Element root = Utils::Sounds::loadRingSignals();
        QCOMPARE(root.isNull(), null);
        if (!null)
            QCOMPARE(root.name(), QStringLiteral("ringers"));
    }

private:
    std::unique_ptr<TestSupport::SimClient> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
    bool m_ShippedHidden = false;
};

QTEST_MAIN(TestRingSignals)
#include "tst_ring_signals.moc"
