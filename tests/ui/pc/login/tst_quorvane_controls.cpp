/*
 * Builds one QML view out of the shared controls and styles, then works it with synthetic mouse
 * and key events and checks the signals, properties and focus that follow. The view text is
 * written to a temporary file once; init loads it into a new window before a test or data row and
 * cleanup deletes that window, so no control state carries over. Qt messages go through a shared
 * warning list that is emptied before the window is built and must still be empty after it is
 * gone. Tests reach controls by objectName, so a name changed in the view must change in the tests
 * too.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Utils/text_field_actions_handler.h"
#include "register_types.h"
#include "libqml/window/window.h"

#include <qt_warnings.h>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

// Every shared control and style in one view: they must load without a single warning, and
// the signals the views rely on must come from the gestures that promise them.
namespace {

// The Repeater holds seven styles, a number that everyStyleLoads repeats. Its Loader carries a
// hidden CheckBox as the property control, an item for a style to refer to. The empty
// positiveAction is deliberate: confirmationDialogAnswers expects that button to be hidden.
const char* const kView = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0
import Quorvane.Controls 2.0
import Quorvane.Styles 2.0

Rectangle {
    width: 400
    height: 600
    property alias styles: controlStyles
    ControlStyles { id: controlStyles }
    ListModel {
        id: entries
        ListElement { name: "Europe" }
        ListElement { name: "Asia" }
    }
    Column {
        width: parent.width
        TextLabel { objectName: "label"; text: "Label" }
        TextButton { objectName: "textButton"; width: 100; label: "Go" }
        Button { objectName: "imageButton"; width: 24; height: 24; image_base: "qrc:/windows/LoginWindow/settings.png"; description: "Settings" }
        TextField { objectName: "textField"; width: 200; text: "hello world"; actionsHandler: textFieldActionsHandler; style: controlStyles.loginWindowTextFieldStyle }
        NavSelector {
            objectName: "navSelector"; width: 200; menuModel: entries; titleString: "Pick"
            delegateSource: TextLabel { text: parent && parent.entry ? parent.entry.name : "" }
        }
        NetworkUnavailableNotification { objectName: "networkNotice"; width: 200; hasLoggedIn: true }
        Repeater {
            objectName: "styleSamples"
            model: [controlStyles.loginWindowComboBoxStyle, controlStyles.loginPasswordStyle,
                    controlStyles.loginWindowTextFieldStyle, controlStyles.checkBoxStyle,
                    controlStyles.scrollViewStyle, controlStyles.textAreaStyle,
                    controlStyles.ondrelGuestEditStyle]
            delegate: Loader {
                readonly property Item control: sample
                sourceComponent: modelData
                QQC2.CheckBox { id: sample; visible: false }
            }
        }
    }
    ConfirmationDialog {
        objectName: "confirmation"
        title: "Sign Out"
        message: "Are you sure?"
        negativeAction: "Cancel"
        positiveAction: ""
    }
}
)";

using Messages = TestSupport::QtWarnings;

} // namespace

class TestQuorvaneControls : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Files;
    // Owned by the test: created in init, deleted and reset to null in cleanup.
    QML::Window* m_Window = nullptr;

    // Searches the whole object tree under the content item by objectName and gives null when the
    // name is not in the view.
    QQuickItem* item(const char* name) const
    {
        return m_Window->contentItem()->findChild<QQuickItem*>(name);
    }

private slots:
    void initTestCase()
    {
        // Comes before the first load, because the view text imports the Quorvane modules.
        QML::registerTypes();
        qInstallMessageHandler(Messages::handler);
        // The local QFile closes and flushes when this function returns, so the view is complete
        // on disk before init first loads it.
        QFile file(m_Files.filePath("Controls.qml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kView);
    }
    void init()
    {
        // Emptied before the window is built, so that a warning raised while loading counts
        // against the test about to run.
        Messages::warnings().clear();
        m_Window = new QML::Window();
        // Set before the load because the view binds textFieldActionsHandler by name. Although
        // null is passed, textFieldMenuServesItsField expects the window to have a handler
        // afterwards.
        m_Window->setTextFieldActionsHandler(nullptr);
        QVERIFY(m_Window->loadQML(QUrl::fromLocalFile(m_Files.filePath("Controls.qml")).toString(), true));
        m_Window->show();
        // The mouse and key events of the tests need a window that is already exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_Window));
    }
    void cleanup()
    {
        // Deleted before the list is checked, so warnings raised while the view is torn down fail
        // the test as well.
        delete m_Window;
        m_Window = nullptr;
        QVERIFY2(Messages::warnings().isEmpty(), qPrintable(Messages::warnings().join('\n')));
    }

    void everyStyleLoads()
    {
        QQuickItem* samples = item("styleSamples");
        QVERIFY(samples);
        QCOMPARE(samples->property("count").toInt(), 7);
        for (int i = 0; i < 7; ++i) {
            QQuickItem* loader = nullptr;
            // The Repeater's C++ class is private to Qt Quick, so itemAt is called by name through
            // the meta object.
            QMetaObject::invokeMethod(samples, "itemAt", Q_RETURN_ARG(QQuickItem*, loader), Q_ARG(int, i));
            QVERIFY(loader);
            // A Loader's item stays null when its component could not be created; the index in the
            // message tells which style failed.
            QVERIFY2(loader->property("item").value<QObject*>(), qPrintable(QString::number(i)));
        }
    }

    void buttonsReportClicksAndTooltips()
    {
        QQuickItem* textButton = item("textButton");
        QSignalSpy clicked(textButton, SIGNAL(clicked()));
        // Mouse events take window coordinates, so the point (10, 10) inside the button is mapped
        // to the scene first.
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, textButton->mapToScene(QPointF(10, 10)).toPoint());
        QCOMPARE(clicked.count(), 1);
        // A disabled button must swallow the same click: the count stays at 1 from the click
        // before.
        textButton->setEnabled(false);
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, textButton->mapToScene(QPointF(10, 10)).toPoint());
        QCOMPARE(clicked.count(), 1);

        QQuickItem* image = item("imageButton");
        QSignalSpy show(image, SIGNAL(showTooltip(QQuickItem*, QString)));
        QSignalSpy hide(image, SIGNAL(hideTooltip()));
        QSignalSpy imageClicked(image, SIGNAL(clicked()));
        const QPoint inside = image->mapToScene(QPointF(12, 12)).toPoint();
        QTest::mouseMove(m_Window, inside);
        // Polled, since the tooltip need not be asked for in the same moment as the mouse move.
        QTRY_COMPARE(show.count(), 1);
        // Argument 0 is the item the tooltip belongs to, argument 1 its text, taken from the
        // button's description.
        QCOMPARE(show.first().at(1).toString(), QStringLiteral("Settings"));
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, inside);
        QCOMPARE(imageClicked.count(), 1);
        // The tooltip must be gone once the button was clicked; hiding it more than once is
        // allowed.
        QVERIFY(hide.count() >= 1);
    }

    // The context menu acts on its field; a masked field offers neither cut nor copy.
    void textFieldMenu_data()
    {
        QTest::addColumn<bool>("masked");
        QTest::addColumn<bool>("canCopy");
        QTest::newRow("plain") << false << true;
        QTest::newRow("password") << true << false;
    }
    void textFieldMenu()
    {
        QFETCH(bool, masked);
        QFETCH(bool, canCopy);
        QQuickItem* field = item("textField");
        // The numbers are TextInput echo modes: 0 is Normal, 2 is Password.
        field->setProperty("echoMode", masked ? 2 : 0);
        // With text selected, only the masking can decide whether cut and copy are enabled.
        QMetaObject::invokeMethod(field, "selectAll");
        QVariant menu;
        // A function written in QML takes and returns untyped values, hence the QVariant arguments
        // and result.
        QMetaObject::invokeMethod(field, "openMenu", Q_RETURN_ARG(QVariant, menu), Q_ARG(QVariant, 5), Q_ARG(QVariant, 5));
        auto* instance = menu.value<QObject*>();
        QVERIFY(instance);
        QTRY_VERIFY(instance->property("opened").toBool());
        QObject* copy = instance->findChild<QObject*>("copyItem");
        QObject* cut = instance->findChild<QObject*>("cutItem");
        QObject* selectAll = instance->findChild<QObject*>("selectAllItem");
        QVERIFY(copy && cut && selectAll);
        QCOMPARE(copy->property("enabled").toBool(), canCopy);
        QCOMPARE(cut->property("enabled").toBool(), canCopy);
        QVERIFY(selectAll->property("enabled").toBool());
        // The selection is dropped first, otherwise the check below would pass without the menu
        // item doing anything.
        QMetaObject::invokeMethod(field, "deselect");
        // Emitting triggered runs the item's handler without having to hit the item with the
        // mouse.
        QMetaObject::invokeMethod(selectAll, "triggered");
        QCOMPARE(field->property("selectedText").toString(), QStringLiteral("hello world"));
        QMetaObject::invokeMethod(instance, "close");
    }

    // A right click opens the menu on the field; the window's handler keeps serving that
    // field while the menu holds the focus, and the field has the focus again afterwards.
    void textFieldMenuServesItsField()
    {
        auto* handler = qobject_cast<Utils::TextFieldActionsHandler*>(m_Window->getTextFieldActionsHandler());
        QVERIFY(handler);
        QQuickItem* field = item("textField");
        // The handler learns its field through the focus, so the field is focused before the
        // selection is read back through the handler.
        field->forceActiveFocus();
        QMetaObject::invokeMethod(field, "selectAll");
        QCOMPARE(handler->getSelectedText(), QStringLiteral("hello world"));
        // An empty clipboard makes paste start out disabled and proves that the text found later
        // came from this copy.
        QGuiApplication::clipboard()->clear();

        QTest::mouseClick(m_Window, Qt::RightButton, {}, field->mapToScene(QPointF(10, 10)).toPoint());
        auto* menu = field->property("openedMenu").value<QObject*>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        // The menu now has the focus, yet the handler must still point at the field, or copy would
        // have no text to act on.
        QVERIFY(!field->hasActiveFocus());
        QCOMPARE(handler->getTextInput(), field);
        QObject* copy = menu->findChild<QObject*>("copyItem");
        QObject* paste = menu->findChild<QObject*>("pasteItem");
        QVERIFY(copy->property("enabled").toBool());
        QVERIFY(!paste->property("enabled").toBool());
        QMetaObject::invokeMethod(copy, "triggered");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello world"));
        // Paste becomes enabled while the same menu is still open, as soon as the copy has filled
        // the clipboard.
        QVERIFY(paste->property("enabled").toBool());
        QMetaObject::invokeMethod(menu, "close");
        QTRY_VERIFY(field->hasActiveFocus());
        // The field forgets its menu after closing; this may take a moment longer than the return
        // of the focus.
        QTRY_VERIFY(!field->property("openedMenu").value<QObject*>());
        QCOMPARE(handler->getTextInput(), field);
    }

    void navSelectorChoosesAndSteps()
    {
        QQuickItem* selector = item("navSelector");
        QSignalSpy activated(selector, SIGNAL(activated(int)));
        QSignalSpy next(selector, SIGNAL(nextItem()));
        QSignalSpy prev(selector, SIGNAL(prevItem()));
        selector->forceActiveFocus();
        // With the selector closed, Down and Up step through the entries: one nextItem and one
        // prevItem.
        QTest::keyClick(m_Window, Qt::Key_Down);
        QTest::keyClick(m_Window, Qt::Key_Up);
        QCOMPARE(next.count(), 1);
        QCOMPARE(prev.count(), 1);

        QMetaObject::invokeMethod(selector, "open");
        QTRY_VERIFY(selector->property("expanded").toBool());
        QQuickItem* list = nullptr;
        for (QQuickItem* candidate : m_Window->contentItem()->findChildren<QQuickItem*>()) {
            // The list has no name of its own, so it is recognised by its class and by the two
            // entries of the model.
            if (candidate->inherits("QQuickListView") && candidate->property("count").toInt() == 2)
                list = candidate;
        }
        QVERIFY(list);
        // Rows must be laid out before a click can hit one.
        QTRY_VERIFY(list->property("contentHeight").toReal() > 0);
        // The second row is 28 below the first.
        const QPoint second = list->mapToScene(QPointF(20, 28 + 14)).toPoint();
        // The click lands at y = 42, the middle of the second row, which spans 28 to 56, so
        // activated must report index 1.
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, second);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().toInt(), 1);
        QTRY_VERIFY(!selector->property("expanded").toBool());
    }

    void confirmationDialogAnswers()
    {
        QQuickItem* dialog = item("confirmation");
        QSignalSpy negative(dialog, SIGNAL(negativeButtonClicked()));
        QSignalSpy positive(dialog, SIGNAL(positiveButtonClicked()));
        QSignalSpy outside(dialog, SIGNAL(outsideClick()));
        QMetaObject::invokeMethod(dialog, "open");
        QVERIFY(dialog->isVisible());
        // No positive text: its button is hidden.
        QVERIFY(!dialog->findChild<QQuickItem*>("positiveButton")->isVisible());
        QQuickItem* cancel = dialog->findChild<QQuickItem*>("negativeButton");
        // A click on a button inside the dialog must not also count as a click outside it.
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, cancel->mapToScene(QPointF(5, 5)).toPoint());
        QCOMPARE(negative.count(), 1);
        QCOMPARE(outside.count(), 0);
        // The dialog is not opened again after Cancel, so it must still be up to report this click
        // in the window's corner.
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(outside.count(), 1);
        QCOMPARE(positive.count(), 0);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestQuorvaneControls, ZULKApplication, Made)

#include "tst_quorvane_controls.moc"
