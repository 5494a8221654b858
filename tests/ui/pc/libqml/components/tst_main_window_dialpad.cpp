// The dial pad on the real main window: typed and clicked digits and calls through the
// window's actions.
#include "libqml/components/main_window.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Simulation/Service.h>

#include <QQuickItem>
#include <QTest>

#include <event_drain.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <visual_items.h>

using TestSupport::MainWindowFixture;
using TestSupport::requestsNamed;
using Config = QMap<int, QVariant>;

namespace {
// Audio calls.
const Config kAudio{{125, true}};
// Audio calls with XMPP and chat, for the single-click mode.
const Config kSingleClickReady{{125, true}, {390, true}, {158, true}};

QQuickItem* item(QML::MainWindow* window, QQuickItem* within, const QString& name)
{
    return TestSupport::findVisualItem(within ? within : qobject_cast<QQuickItem*>(window->getRootObject()), name);
}

void click(QML::MainWindow* window, QQuickItem* target)
{
    QVERIFY(target);
    QVERIFY(target->isVisible());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
}

// The call actions the program asked the service for, by action id.
QList<int> placedActions()
{
    QList<int> actions;
    for (const QVariantMap& call : requestsNamed(QStringLiteral("comms.createCall")))
        actions << call.value(QStringLiteral("action")).toInt();
    return actions;
}

// The parties of the outgoing calls the call server was asked for, oldest first.
QStringList outgoingCalls()
{
    QStringList remotes;
    const QVariantMap calls = Zelq::Simulation::Service::instance()
                                  ->snapshot()
                                  .value(QStringLiteral("parts"))
                                  .toMap()
                                  .value(QStringLiteral("calls"))
                                  .toMap()
                                  .value(QStringLiteral("calls"))
                                  .toMap();
    for (const QVariant& call : calls)
        if (!call.toMap().value(QStringLiteral("incoming")).toBool())
            remotes << call.toMap().value(QStringLiteral("remote")).toString();
    return remotes;
}

QString lastDialed(MainWindowFixture& fixture)
{
    return fixture.session()->commsSessionController()->getLastDialedNumber();
}

// Types the text key by key into the window (Qt 5 has no such call for a QWindow).
void typeText(QWindow* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// The window shown and active, calling through the audio call action by default.
void showActive(QML::MainWindow* window)
{
    QVERIFY(window->activate());
    window->setDefaultCallAction(Zelq::Actions::Action::Id(4));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The window shown, active and on the dial pad.
void showDialpad(QML::MainWindow* window)
{
    showActive(window);
    window->showDialpad();
}

// The user's single-click mode, for the window made next.
void setSingleClickMode(MainWindowFixture& fixture, bool on)
{
    Zelq::Setting::Settings(0, fixture.session()->userLocalData())
        .setValue(Zelq::Setting::SettingKey(Zelq::Setting::SingleClickMode), on);
}

// The window on the dial pad, its number field focused: the pad, or null when it never got there.
QQuickItem* shownPad(QML::MainWindow* window)
{
    showDialpad(window);
    QQuickItem* pad = item(window, nullptr, QStringLiteral("dialpad"));
    const bool ready = pad && QTest::qWaitFor([&] {
        QQuickItem* field = item(window, pad, QStringLiteral("dialpadField"));
        return pad->isVisible() && field && field->hasActiveFocus();
    });
    return ready ? pad : nullptr;
}
} // namespace

class TestMainWindowDialpad : public QObject
{
    Q_OBJECT

private slots:
    void dialsTypedAndClickedDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("clicked");
        QTest::addColumn<bool>("withButton");
        QTest::newRow("typed, Return") << "5550101" << QStringList{} << false;
        QTest::newRow("typed, Call button") << "5550101" << QStringList{} << true;
        QTest::newRow("typed and clicked, Call button") << "555" << QStringList{"0", "1", "0", "1"} << true;
        QTest::newRow("clicked, Return") << "" << QStringList{"5", "5", "5", "0", "1", "0", "1"} << false;
    }
    // The digits show as they come; Call or Return places one call to that number through
    // the default call action, and the pad is left empty for the next number.
    void dialsTypedAndClickedDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, clicked);
        QFETCH(bool, withButton);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QQuickItem* pad = shownPad(window);
        QVERIFY(pad);
        QQuickItem* field = item(window, pad, QStringLiteral("dialpadField"));

        typeText(window, typed);
        QCOMPARE(field->property("text").toString(), typed);
        QString shown = typed;
        for (const QString& digit : clicked) {
            click(window, item(window, pad, QStringLiteral("dialpadKey") + digit));
            shown += digit;
            QCOMPARE(field->property("text").toString(), shown);
        }
        QCOMPARE(shown, QStringLiteral("5550101"));
        QVERIFY(placedActions().isEmpty());

        if (withButton)
            click(window, item(window, pad, QStringLiteral("callButton4")));
        else
            QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(placedActions(), QList<int>{4});
        QTRY_COMPARE(outgoingCalls(), QStringList{QStringLiteral("5550101")});
        QCOMPARE(lastDialed(fixture), QStringLiteral("5550101"));
        QCOMPARE(field->property("text").toString(), QString());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Nothing typed: neither Return nor the call button calls anyone.
    void emptyNumberCallsNobody()
    {
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QQuickItem* pad = shownPad(window);
        QVERIFY(pad);
        QTest::keyClick(window, Qt::Key_Return);
        QQuickItem* call = item(window, pad, QStringLiteral("callButton4"));
        QVERIFY(call);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          call->mapToScene(QPointF(call->width() / 2, call->height() / 2)).toPoint());
        TestSupport::drainEvents();
        QVERIFY(placedActions().isEmpty());
    }

    void returnCallsWhateverHadTheFocus_data()
    {
        QTest::addColumn<bool>("singleClick");
        QTest::addColumn<QString>("prior");
        QTest::newRow("the search field, then the pad") << false << "searchField";
        QTest::newRow("a contact, then the pad") << false << "contactRow";
        QTest::newRow("a key of the pad") << false << "dialpadKey1";
        QTest::newRow("a call button of the pad") << false << "callButton";
        QTest::newRow("single-click: the search field, then the pad") << true << "searchField";
    }
    // Whatever held the focus before, the number typed after the pad is asked for is called
    // by one press of Return: the service gets one call to it.
    void returnCallsWhateverHadTheFocus()
    {
        QFETCH(bool, singleClick);
        QFETCH(QString, prior);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(singleClick ? kSingleClickReady : kAudio, {}, true,
                                  singleClick ? QStringLiteral("desktop") : QString());
        setSingleClickMode(fixture, singleClick);
        QML::MainWindow* window = fixture.make();
        QCOMPARE(window->isSingleClickMode(), singleClick);
        showActive(window);
        const auto focusedName = [window] {
            return window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString();
        };

        // Before the pad shows, the Window menu's Search focuses the search field, or a click a
        // contact.
        if (prior == QLatin1String("searchField")) {
            window->setSearchFieldFocused();
            QTRY_COMPARE(focusedName(), prior);
        } else if (prior == QLatin1String("contactRow")) {
            window->showContactList();
            QQuickItem* row = nullptr;
            QTRY_VERIFY((row = item(window, nullptr, prior)) && row->isVisible() && row->height() > 0);
            click(window, row);
            QTRY_COMPARE(focusedName(), prior);
        }
        // The Window menu's Dialpad, as its item and shortcut ask for it.
        window->showDialpad();
        QQuickItem* pad = item(window, nullptr, singleClick ? QStringLiteral("tabDialpad") : QStringLiteral("dialpad"));
        QVERIFY(pad);
        QTRY_VERIFY(pad->isVisible());
        QQuickItem* field = item(window, pad, QStringLiteral("dialpadField"));
        typeText(window, QStringLiteral("5550101"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("5550101"));
        // Or the keyboard moves on from the number to a key or a call button of the pad.
        if (prior == QLatin1String("dialpadKey1")) {
            QTest::keyClick(window, Qt::Key_Tab);
            QTRY_COMPARE(focusedName(), prior);
        } else if (prior == QLatin1String("callButton")) {
            for (int key = 0; key <= 12; ++key)
                QTest::keyClick(window, Qt::Key_Tab);
            QTRY_VERIFY(focusedName().startsWith(prior));
        }
        QVERIFY(outgoingCalls().isEmpty());

        QTest::keyClick(window, Qt::Key_Return);

        QTRY_COMPARE(outgoingCalls(), QStringList{QStringLiteral("5550101")});
        QCOMPARE(placedActions().size(), 1);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A pad left for another view keeps its number, but Return in that view calls nobody.
    void returnOutsideThePadCallsNobody()
    {
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QQuickItem* pad = shownPad(window);
        QVERIFY(pad);
        typeText(window, QStringLiteral("5550101"));
        window->showCallHistory();
        QTRY_VERIFY(!pad->isVisible());

        QTest::keyClick(window, Qt::Key_Return);

        TestSupport::drainEvents();
        QVERIFY(placedActions().isEmpty());
        QVERIFY(outgoingCalls().isEmpty());
    }

    // A number dialled from the pad names its call's row among the active communications;
    // the service's code for retrieving a parked call reads as what it does.
    void dialledCallNamesItsRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("a number no contact has") << "+15550100" << "+15550100";
        QTest::newRow("the retrieve-parked-call code") << "*88" << "Retrieve Parked Call";
    }
    void dialledCallNamesItsRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QQuickItem* pad = shownPad(window);
        QVERIFY(pad);
        typeText(window, typed);
        QCOMPARE(item(window, pad, QStringLiteral("dialpadField"))->property("text").toString(), typed);

        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(outgoingCalls(), QStringList{typed});
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = item(window, nullptr, QStringLiteral("activeCommunicationName"))) && row->isVisible());
        QTRY_COMPARE(row->property("text").toString(), name);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Blanks pasted or typed into the number are dropped; letters are refused.
    void fieldKeepsOnlyDialChars()
    {
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QQuickItem* pad = shownPad(window);
        QVERIFY(pad);
        QQuickItem* field = item(window, pad, QStringLiteral("dialpadField"));
        typeText(window, QStringLiteral("555 01a01"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("5550101"));
    }

    // Tab walks the field, the twelve keys and the call buttons, each with its focus ring;
    // Space on a key types it, on a call button calls.
    void keysReachableByKeyboard()
    {
        MainWindowFixture fixture(kAudio);
        QML::MainWindow* window = fixture.make();
        QQuickItem* pad = shownPad(window);
        QVERIFY(pad);
        QQuickItem* field = item(window, pad, QStringLiteral("dialpadField"));
        // The call buttons take part once there is a number.
        typeText(window, QStringLiteral("5"));
        const QStringList order{"1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"};
        for (const QString& digit : order) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem* key = item(window, pad, QStringLiteral("dialpadKey") + digit);
            QTRY_VERIFY2(key->hasActiveFocus(), qPrintable(digit));
            QCOMPARE(key->property("border").value<QObject*>()->property("width").toInt(), 2);
        }
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(window->activeFocusItem() != item(window, pad, QStringLiteral("dialpadKey#")));
        QQuickItem* focused = window->activeFocusItem();
        QVERIFY(focused);
        QVERIFY2(focused->objectName().startsWith(QLatin1String("callButton")), qPrintable(focused->objectName()));
        QVERIFY(TestSupport::findVisualItem(focused, QStringLiteral("focusRing"))->isVisible());

        QTest::keyClick(window, Qt::Key_Backtab);
        QTRY_VERIFY(item(window, pad, QStringLiteral("dialpadKey#"))->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(field->property("text").toString(), QStringLiteral("5#"));

        // Space on a call button triggers its action.
        focused->forceActiveFocus();
        QTRY_VERIFY(focused->hasActiveFocus());
        QVERIFY(placedActions().isEmpty());
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(placedActions().size(), 1);
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowDialpad)

#include "tst_main_window_dialpad.moc"
