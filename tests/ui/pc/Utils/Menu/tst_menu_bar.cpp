/*
 * Checks the number-to-name and range functions of the menu bar enums. Both tests are table
 * driven: a row holds a Family and a plain int, and a helper casts the int to that family's Value
 * so that the matching overload is chosen. The numbers are written out as literals, so renumbering
 * an enum makes these rows fail.
 */
#include "Utils/Menu/menu_bar.h"

#include <QTest>

using namespace Utils::MenuBar;

// Which overload a row goes through.
enum class Family { WindowContext, Context, ItemType, MenuId, ActionId, ActionGroupId, TextId };
// Lets a Family travel through the meta-type system, which carries the values from addColumn to
// QFETCH.
Q_DECLARE_METATYPE(Family)

namespace {

// The cast alone decides the overload, so one int can give a different text in each family. It
// accepts numbers that have no enumerator, which the rows with 300 and 6 depend on.
QString toStringAs(Family family, int value)
{
    switch (family) {
    case Family::WindowContext:
        return toString(WindowContext::Value(value));
    case Family::Context:
        return toString(Context::Value(value));
    case Family::ItemType:
        return toString(ItemType::Value(value));
    case Family::MenuId:
        return toString(MenuId::Value(value));
    case Family::ActionId:
        return toString(ActionId::Value(value));
    case Family::ActionGroupId:
        return toString(ActionGroupId::Value(value));
    case Family::TextId:
        return toString(TextId::Value(value));
    }
    // Reached only by a Family without a case. There is no default label, so a compiler that
    // checks enum switches can point out a missing one.
    return QString();
}

bool isValidAs(Family family, int value)
{
    switch (family) {
    case Family::Context:
        return isValid(Context::Value(value));
    case Family::ItemType:
        return isValid(ItemType::Value(value));
    case Family::MenuId:
        return isValid(MenuId::Value(value));
    case Family::ActionId:
        return isValid(ActionId::Value(value));
    case Family::ActionGroupId:
        return isValid(ActionGroupId::Value(value));
    case Family::TextId:
        return isValid(TextId::Value(value));
    case Family::WindowContext:
        break;
    }
    // qFatal ends the test program, so a row pairing WindowContext with validity cannot pass
    // unnoticed. The return after it is only there for the signature.
    qFatal("no isValid for window contexts");
    return false;
}

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void toStringNamesScopeEnumAndKey_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("quit") << Family::ActionId << 98
                              << "Utils::MenuBar::ActionId::Value(EQuit)";
        // 300 lies beyond the actions, which run from 98 to 195, so the text carries the number in
        // place of a key.
        QTest::newRow("action without key") << Family::ActionId << 300
                                            << "Utils::MenuBar::ActionId::Value(300)";
        QTest::newRow("last action") << Family::ActionId << 194
                                     << "Utils::MenuBar::ActionId::Value(ECheckForUpdates)";
        QTest::newRow("all contexts") << Family::WindowContext << -1
                                      << "Utils::MenuBar::WindowContext::Value(EAllContexts)";
        // 6 is 2 + 4, a combination with no key of its own, so the number is printed.
        QTest::newRow("context mask") << Family::WindowContext << 6
                                      << "Utils::MenuBar::WindowContext::Value(6)";
        QTest::newRow("main window layout") << Family::Context << 44
                                            << "Utils::MenuBar::Context::Value(EMainWindow)";
        QTest::newRow("contact actions layout")
            << Family::Context << 55 << "Utils::MenuBar::Context::Value(ECommsContactActions)";
        QTest::newRow("separator") << Family::ItemType << 65
                                   << "Utils::MenuBar::ItemType::Value(ESeparator)";
        QTest::newRow("invalid menu") << Family::MenuId << 97
                                      << "Utils::MenuBar::MenuId::Value(EInvalid)";
        QTest::newRow("groups section") << Family::ActionGroupId << 196
                                        << "Utils::MenuBar::ActionGroupId::Value(EGroups)";
        QTest::newRow("call as") << Family::TextId << 211
                                 << "Utils::MenuBar::TextId::Value(ECallAs)";
    }
    void toStringNamesScopeEnumAndKey()
    {
        QFETCH(Family, family);
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(toStringAs(family, value), text);
    }

    // Each family's first value, its EInvalid, and the neighbours just outside.
    void isValidTellsFamiliesApart_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("valid");

        // The ranges adjoin: contexts end at 56 and item types start at 57, menus end at 97 and
        // actions start at 98. Adding a value to one family therefore shifts the numbers of those
        // after it.
        const struct {
            Family family;
            const char* name;
            int first;
            int invalid;
        } families[] = {
            {Family::Context, "context", 44, 56},
            {Family::ItemType, "item type", 57, 66},
            {Family::MenuId, "menu", 67, 97},
            {Family::ActionId, "action", 98, 195},
            {Family::ActionGroupId, "action group", 196, 207},
            {Family::TextId, "text", 208, 212},
        };
        for (const auto& f : families) {
            // For contexts the four rows are 43 false, 44 true, 56 true and 57 false. EInvalid
            // itself counts as valid.
            QTest::addRow("%s before first", f.name) << f.family << f.first - 1 << false;
            QTest::addRow("%s first", f.name) << f.family << f.first << true;
            QTest::addRow("%s EInvalid", f.name) << f.family << f.invalid << true;
            QTest::addRow("%s after EInvalid", f.name) << f.family << f.invalid + 1 << false;
        }
        // The same number is judged by family: 97 is the menus' EInvalid and one below the first
        // action.
        QTest::newRow("97 as action") << Family::ActionId << 97 << false;
        QTest::newRow("97 as menu") << Family::MenuId << 97 << true;
        QTest::newRow("sign-in layout") << Family::Context << 47 << true;
        QTest::newRow("provider action as action") << Family::ActionId << 10000 << false;
    }
    void isValidTellsFamiliesApart()
    {
        QFETCH(Family, family);
        QFETCH(int, value);
        QFETCH(bool, valid);
        QCOMPARE(isValidAs(family, value), valid);
    }
};

// Runs on a QCoreApplication, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestMenuBar)
#include "tst_menu_bar.moc"
