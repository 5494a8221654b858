#include "zulk_application.h"
#include <test_main.h>

#include "libqml/components/session_debug_window.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

class TestSessionDebugWindow : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // Only a change of model is announced, with the model now shown; a destroyed model leaves
    // the window empty, and a model let go no longer reaches it.
    void setModelSignals_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("announced");
        QTest::addColumn<QString>("shown");
        QTest::newRow("same model") << "same" << 0 << "first";
        QTest::newRow("another model") << "another" << 1 << "second";
        QTest::newRow("model destroyed") << "destroy" << 1 << "none";
        QTest::newRow("old model destroyed") << "replaceThenDestroyOld" << 1 << "second";
        QTest::newRow("cleared") << "clear" << 1 << "none";
    }
    void setModelSignals()
    {
        QFETCH(QString, step);
        QFETCH(int, announced);
        QFETCH(QString, shown);
        QML::SessionDebugWindow window;
        auto* first = new QStandardItemModel(&window);
        QStandardItemModel second;
        window.setModel(first);
        QSignalSpy changed(&window, &QML::SessionDebugWindow::modelChanged);

        if (step == QLatin1String("same")) {
            window.setModel(first);
        } else if (step == QLatin1String("another")) {
            window.setModel(&second);
        } else if (step == QLatin1String("destroy")) {
            delete first;
        } else if (step == QLatin1String("replaceThenDestroyOld")) {
            window.setModel(&second);
            delete first;
        } else {
            window.setModel(nullptr);
        }

        const QMap<QString, QAbstractItemModel*> models{
            {QStringLiteral("first"), step == QLatin1String("destroy") ? nullptr : first},
            {QStringLiteral("second"), &second},
            {QStringLiteral("none"), nullptr}};
        QCOMPARE(changed.count(), announced);
        QCOMPARE(window.getModel(), models.value(shown));
        if (announced)
            QCOMPARE(changed.last().value(0).value<QAbstractItemModel*>(), models.value(shown));
    }

    void minimumSize()
    {
        QML::SessionDebugWindow window;
        QTRY_COMPARE(window.minimumSize(), QSize(745, 100));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestSessionDebugWindow, ZULKApplication, Initialized)
#include "tst_session_debug_window.moc"
