// The selection section of the main window's Contacts menu, on the real window: rows
// clicked in the contact list, the menu opened and pressed with the mouse.
#include <main_window_fixture.h>

#include "Utils/contact_selection_handler.h"

#include <list_rows.h>
#include <menu_bar_view.h>
#include <sim_requests.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Controllers/CommsSessionController.h>

#include <QTest>

namespace {

// The same text finds her row in the contact list and is expected as a line of the menu, so the
// list and the menu must show her name alike.
const QString kInesName = QStringLiteral("Ines Lindqvale");
// Her one number in the seed (platform/zelq/tests/seeds/desktop.json).
const QString kInesWork = QStringLiteral("+1 555 0101");

// Settings handed to the fixture when it is constructed, so they are in place before the window is
// made.
QMap<int, QVariant> configuration()
{
    using namespace Zelq::Configuration;
    return {{KChatEnabled, true}, {KAudioCallsEnabled, true}, {KContactListActions, true}};
}

} // namespace

class TestMenuBarSelectionSection : public QObject
{
    Q_OBJECT

private slots:
    // Selecting Ines names her at the head of the section and offers her audio call; more
    // rows make "… and 2 others", none "No contact(s) selected". Her call goes to her number.
    void sectionNamesAndCallsTheSelection()
    {
        TestSupport::MainWindowFixture fixture(configuration());
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->resize(window->width(), 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->showContactList();
        auto* contacts = TestSupport::contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        QVERIFY(contacts);
        QQuickItem* list = TestSupport::listViewIn(window, QStringLiteral("contactListContainer"));
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        TestSupport::MenuBarView bar(window);
        QVERIFY2(bar.open({"Contacts"}), qPrintable(bar.shownTexts().join('|')));
        // The texts on show go into the failure message, because a bare false would not tell which
        // menu was open.
        QVERIFY2(bar.shownTexts().contains("No contact(s) selected"), qPrintable(bar.shownTexts().join('|')));
        QVERIFY(bar.close());

        // A row number belongs to the model as it stands now, so it is looked up just before use
        // and a negative one ends the test.
        const int ines = TestSupport::rowNamed(contacts, kInesName);
        QVERIFY(ines >= 0);
        // Mode 0 is ListView.Beginning. A ListView creates delegates only around its visible part,
        // so a far row has to be scrolled in before the mouse can hit it.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, ines), Q_ARG(int, 0));
        // QTRY_VERIFY evaluates its expression repeatedly, and again after it has come true. The
        // flag remembers the first successful click, so the row is not clicked twice.
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickListRow(window, list, ines)));
        QTRY_COMPARE(contacts->getSelection().size(), 1);

        QVERIFY2(bar.open({"Contacts"}), qPrintable(bar.shownTexts().join('|')));
        QStringList texts = bar.shownTexts();
        int head = texts.indexOf(kInesName);
        QVERIFY2(head >= 0, qPrintable(texts.join('|')));
        // The search starts at her name, so an "Audio Call" further up the menu does not count. A
        // missing entry gives -1, which fails the comparison as well.
        QVERIFY2(texts.indexOf("Audio Call", head) > head, qPrintable(texts.join('|')));
        // Her one number is the call's one row.
        QVERIFY2(bar.open({"Contacts", "Audio Call"}), qPrintable(bar.shownTexts().join('|')));
        const QString row = QStringLiteral("Work: ") + kInesWork;
        QVERIFY2(bar.click(row), qPrintable(bar.shownTexts().join('|')));
        QTRY_COMPARE(TestSupport::requestsNamed("comms.createCall").size(), 1);
        const QVariantMap call = TestSupport::requestsNamed("comms.createCall").first();
        // The request carries the property the number came from, which shows that the work number
        // was chosen and not just the same digits.
        QCOMPARE(call.value("key").toInt(), int(Zelq::Contacts::Properties::WorkPhone));
        QTRY_VERIFY(fixture.session()->commsSessionController()->getSession(kInesWork));

        // Two more people (no group heading, nobody twice).
        QList<int> others;
        QStringList names{kInesName};
        // Stops at two people or at the end of the model. Seeding the names with Ines keeps out a
        // second row of hers, since one person may be listed under several groups.
        for (int r = 0; r < contacts->getModel()->rowCount() && others.size() < 2; ++r) {
            const QModelIndex index = contacts->getModel()->index(r, 0);
            const QVariant type = index.data(Utils::SelectionHandlerBase::ItemTypeRole);
            const QString name = index.data(Qt::DisplayRole).toString();
            if ((type.isValid() && type.toInt() == 0) || name.isEmpty() || names.contains(name))
                continue;
            names << name;
            others << r;
        }
        // With fewer than two other people the "2 others" check below could not hold, so the test
        // ends here with a clearer cause.
        QCOMPARE(others.size(), 2);
        for (int r : others) {
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, r), Q_ARG(int, 0));
            clicked = false;
            // Control adds the row to the selection instead of replacing it. A repeated Control
            // click would take the row out again, so the flag matters even more here.
            QTRY_VERIFY(clicked || (clicked = TestSupport::clickListRow(window, list, r, Qt::ControlModifier)));
        }
        QTRY_COMPARE(contacts->getSelection().size(), 3);
        QVERIFY2(bar.open({"Contacts"}), qPrintable(bar.shownTexts().join('|')));
        texts = bar.shownTexts();
        bool othersLine = false;
        // Three rows are selected and one person is named, which leaves 3 - 1 = 2 others. Only the
        // end of the line is compared, as its beginning depends on who is named.
        for (const QString& text : texts)
            othersLine = othersLine || text.endsWith(QLatin1String(" and 2 others"));
        QVERIFY2(othersLine, qPrintable(texts.join('|')));
        QVERIFY(bar.close());

        contacts->clearSelection();
        QVERIFY2(bar.open({"Contacts"}), qPrintable(bar.shownTexts().join('|')));
        QVERIFY2(bar.shownTexts().contains("No contact(s) selected"), qPrintable(bar.shownTexts().join('|')));
    }
};

// The class has Q_OBJECT in a source file, so its generated moc code is included below, after the
// class is complete.
KC_MAIN_WINDOW_TEST_MAIN(TestMenuBarSelectionSection)

#include "tst_menu_bar_selection_section.moc"
