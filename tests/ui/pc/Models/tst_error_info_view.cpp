/*
 * Tests the ErrorInfo QML strip against a fake model that records the calls it receives. A small
 * holder file, written once to a temporary directory, creates the strip. Each test calls load() to
 * fill the model, publish it as errorInfoModel and show the window, then inspects or clicks the
 * items that named() finds. Window, model and warning collector are made anew for each test, and
 * cleanup() fails the test if the collector holds any line.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "register_types.h"
#include "libqml/window/window.h"

#include <qt_warnings.h>

#include <QQuickItem>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A banner model as the view sees it, recording the view's calls.
class FakeBanner : public QStandardItemModel
{
    Q_OBJECT
public:
    // Calls in the order they arrived, as "more <row>" or "close <row>", so one list comparison
    // checks kind, row, order and count.
    QStringList calls;

    void addRow(const QString& title, const QString& description, bool allowIgnore)
    {
        auto* item = new QStandardItem(title);
        item->setData(description, Qt::StatusTipRole);
        // The role number must be the same one that roleNames() maps to "allowIgnore", or QML
        // would not see the value under that name.
        item->setData(allowIgnore, 367);
        appendRow(item);
    }
    QHash<int, QByteArray> roleNames() const override
    {
        // Starts from the base names so that the standard roles, such as the title's and the
        // status tip's, stay reachable from QML.
        QHash<int, QByteArray> names = QStandardItemModel::roleNames();
        names.insert(367, "allowIgnore");
        return names;
    }
    // Only records the call and leaves the rows alone, so item pointers a test already holds stay
    // valid after a click.
    Q_INVOKABLE void showExtendedInfo(int row) { calls << QStringLiteral("more %1").arg(row); }
    Q_INVOKABLE void infoIgnored(int row) { calls << QStringLiteral("close %1").arg(row); }
};

// A plain aggregate, so that test data can be written as nested braces.
struct Row
{
    QString title;
    QString description;
    bool allowIgnore;
};
} // namespace

using Rows = QList<Row>;
Q_DECLARE_METATYPE(Rows)

class TestErrorInfoView : public QObject
{
    Q_OBJECT

    QML::Window* m_Window = nullptr;
    FakeBanner* m_Model = nullptr;
    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;

    QTemporaryDir m_Files;

    // The strip as the main window holds it: a fixed width, its own height.
    QQuickItem* root() const { return m_Window->rootObject()->findChild<QQuickItem*>(QStringLiteral("strip")); }
    // Finds every item with the given object name, hidden ones included, ordered from top to
    // bottom so that the list index equals the row.
    QList<QQuickItem*> named(const char* name) const
    {
        QList<QQuickItem*> out;
        // Delegates are visual children only, so walk the item tree.
        QList<QQuickItem*> pending{root()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == QLatin1String(name))
                out << item;
            pending << item->childItems();
        }
        // The walk goes level by level and promises no row order, so the scene position decides.
        std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return out;
    }
    // The model is filled and published before the QML is loaded, so the bindings find
    // errorInfoModel on their first evaluation.
    void load(const Rows& rows)
    {
        for (const Row& r : rows)
            m_Model->addRow(r.title, r.description, r.allowIgnore);
        m_Window->setContextProperty(QStringLiteral("errorInfoModel"), m_Model);
        QVERIFY(m_Window->loadQML(QUrl::fromLocalFile(m_Files.filePath("Holder.qml")).toString(), false));
        m_Window->resize(360, 200);
        m_Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_Window));
        // Layout settles asynchronously, hence the retry. Each row is 28 high, so three rows give
        // 84 and no rows give 0.
        QTRY_COMPARE(root()->height(), 28.0 * rows.size());
    }

private slots:
    void initTestCase()
    {
        QML::registerTypes();
        QFile file(m_Files.filePath("Holder.qml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick 2.3\nimport \"qrc:/windows/MainWindow/ErrorInfo\"\n"
                   "Item { ErrorInfo { objectName: \"strip\"; width: 360 } }\n");
    }
    // The collector comes first so that it also catches warnings from creating the window.
    void init()
    {
        m_Warnings = std::make_unique<TestSupport::QtWarningCollector>();
        m_Window = new QML::Window();
        m_Model = new FakeBanner;
    }
    void cleanup()
    {
        // The window goes before the model its items are bound to, and both go before the warnings
        // are read, so messages from teardown count too.
        delete m_Window;
        delete m_Model;
        const QStringList warnings = m_Warnings->lines();
        // Released before the check, because a failing QVERIFY2 returns at once.
        m_Warnings.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void links_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<bool>>("more");
        QTest::addColumn<QList<bool>>("close");
        QTest::newRow("empty") << Rows() << QList<bool>() << QList<bool>();
        // A description of a single blank still shows the "more" link, while an empty one hides
        // it. The "close" link follows allowIgnore alone.
        QTest::newRow("one blank, none, ignorable")
            << Rows{{"Password expires soon", " ", true}, {"Re-login required today.", "", false},
                    {"Calls unavailable", "Calling is unavailable.", false}}
            << QList<bool>{true, false, true} << QList<bool>{true, false, false};
    }
    void links()
    {
        QFETCH(Rows, rows);
        QFETCH(QList<bool>, more);
        QFETCH(QList<bool>, close);
        load(rows);
        QList<bool> moreShown, closeShown;
        for (QQuickItem* item : named("errorInfoMore"))
            moreShown << item->isVisible();
        for (QQuickItem* item : named("errorInfoClose"))
            closeShown << item->isVisible();
        QCOMPARE(moreShown, more);
        QCOMPARE(closeShown, close);
        // Emptying the model at run time must shrink the strip back to nothing.
        m_Model->removeRows(0, m_Model->rowCount());
        QTRY_COMPARE(root()->height(), 0.0);
    }

    void longTitleIsElidedWithBothLinksVisible()
    {
        // Sixty wide letters cannot fit into the 360 wide strip, which forces the title to be cut.
        load({{QString(60, QLatin1Char('W')), QStringLiteral("details"), true}});
        QQuickItem* title = named("errorInfoTitle").value(0);
        QQuickItem* more = named("errorInfoMore").value(0);
        QQuickItem* close = named("errorInfoClose").value(0);
        QVERIFY(title && more && close);
        QVERIFY(title->property("truncated").toBool());
        // The right edge of "close" must stay within the strip, and "more" must not start before
        // the title ends.
        QVERIFY(close->mapToScene(QPointF(close->width(), 0)).x() <= 360);
        QVERIFY(more->mapToScene(QPointF()).x() >= title->mapToScene(QPointF(title->width(), 0)).x());
    }

    void clicksAndKeysCallTheModel()
    {
        load({{"Update download failed.", "details", false}, {"Password expires soon", " ", true}});
        QQuickItem* more = named("errorInfoMore").value(1);
        QQuickItem* close = named("errorInfoClose").value(1);
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, more->mapToScene(QPointF(more->width() / 2, more->height() / 2)).toPoint());
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        // The clicks went to row 1, so the keys go to row 0 to show that the focused link reports
        // its own row. Return and Enter are separate key codes and each must trigger it, which
        // gives "more 0" twice.
        more = named("errorInfoMore").value(0);
        more->forceActiveFocus();
        QTest::keyClick(m_Window, Qt::Key_Return);
        QTest::keyClick(m_Window, Qt::Key_Enter);
        close->forceActiveFocus();
        QTest::keyClick(m_Window, Qt::Key_Return);
        QCOMPARE(m_Model->calls, (QStringList{"more 1", "close 1", "more 0", "more 0", "close 1"}));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestErrorInfoView, ZULKApplication, Made)

#include "tst_error_info_view.moc"
