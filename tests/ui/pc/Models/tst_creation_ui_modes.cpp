/*
 * Checks the list of things a user can create: which modes are offered for a product variant and
 * two configuration keys, what text each has, and how a choice is passed on. The variant is set on
 * the simulation service and the keys on a Config, both before the model is built from them. The
 * text is reached in two ways, through the model's rows and through a static function, and the
 * tests hold the two together.
 */
#include "Models/creation_ui_modes.h"

#include <log_capture.h>

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using Modes = Models::CreationUiModes;
namespace Key = Zelq::Configuration;

// The provider is a member of the test class, so it exists before the first test and outlives
// every Config made in one.
class TestCreationUiModes : public QObject
{
    Q_OBJECT

    Zelq::KwoProvider m_Provider;

private slots:
    // The spy stores the mode as a QVariant, which needs the type to be registered.
    void initTestCase() { qRegisterMetaType<Modes::Mode>(); }
    // Runs after each data row too, so a variant set by one row does not carry over to the next.
    void cleanup() { Zelq::Simulation::Service::instance()->reset(); }

    void rows_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("groupMessaging");
        QTest::addColumn<QStringList>("expected");
        const QString message = QStringLiteral("New Message"), space = QStringLiteral("New Space"),
                      contact = QStringLiteral("New Contact"), group = QStringLiteral("New Contact Group");
        // "New Message" needs both keys: the next two rows switch off one each and lose it.
        QTest::newRow("chat and messaging") << "desktop" << true << true << QStringList{message, contact, group};
        QTest::newRow("chat only") << "desktop" << true << false << QStringList{contact, group};
        QTest::newRow("messaging only") << "desktop" << false << true << QStringList{contact, group};
        // "New Space" appears with the cloud variant when chat is on, and does not need group
        // messaging.
        QTest::newRow("cloud, chat only") << "pluvo" << true << false << QStringList{space, contact, group};
        QTest::newRow("cloud, both") << "pluvo" << true << true << QStringList{message, space, contact, group};
    }
    void rows()
    {
        QFETCH(QString, variant);
        QFETCH(bool, chat);
        QFETCH(bool, groupMessaging);
        QFETCH(QStringList, expected);
        Zelq::Simulation::Service::instance()->setVariant(variant);
        Zelq::Configuration::Config config({{Key::KChatEnabled, chat}, {Key::KGroupMessaging, groupMessaging}});
        Modes modes(&config);
        QAbstractItemModelTester tester(&modes, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList texts;
        for (int row = 0; row < modes.rowCount(); ++row) {
            texts << modes.data(modes.index(row)).toString();
            // Role 256 gives the mode behind the row, and its static text must equal the text the
            // row displays.
            QCOMPARE(Modes::getText(modes.data(modes.index(row), 256).value<Modes::Mode>()), texts.last());
        }
        QCOMPARE(texts, expected);
        QCOMPARE(modes.roleNames().value(256), QByteArray("mode"));
    }

    void unknownValuesAndRoles()
    {
        Zelq::Configuration::Config config;
        Modes modes(&config);
        TestSupport::LogCapture log;
        // A value outside the enum gives an empty text and a log line.
        QCOMPARE(Modes::getText(Modes::Mode(9)), QString());
        QVERIFY(log.contains(QStringLiteral("Unsupported mode")));
        // This mode has a text although none of the lists expected in rows() contains it.
        QCOMPARE(Modes::getText(Modes::NewMyRoomInvitation), QStringLiteral("New Room Invitation"));
        QVERIFY(!modes.data(modes.index(0), Qt::DecorationRole).isValid());
        QVERIFY(log.contains(QStringLiteral("false failed. break with failed assertion")));
    }

    void selectionIsEmittedUnchanged()
    {
        Zelq::Configuration::Config config;
        Modes modes(&config);
        QSignalSpy selected(&modes, &Modes::modeSelected);
        modes.setSelectedMode(Modes::NewMyRoomInvitation);
        // The call by name works only if the setter is known to the meta-object system. Q_ARG
        // passes the type name as text, so it is spelled out in full and not through the alias.
        QVERIFY(QMetaObject::invokeMethod(&modes, "setSelectedMode", Q_ARG(Models::CreationUiModes::Mode, Modes::NewMessage)));
        // Both modes come through as given; the setter does not check them against the listed
        // rows.
        QCOMPARE(selected.count(), 2);
        QCOMPARE(selected.at(0).at(0).value<Modes::Mode>(), Modes::NewMyRoomInvitation);
        QCOMPARE(selected.at(1).at(0).value<Modes::Mode>(), Modes::NewMessage);
    }
};

QTEST_GUILESS_MAIN(TestCreationUiModes)
#include "tst_creation_ui_modes.moc"
