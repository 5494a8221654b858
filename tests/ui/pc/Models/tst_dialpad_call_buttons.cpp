// The dial pad's row of call buttons as QML draws it from the dial-pad buttons model.
#include "zulk_application.h"
#include <test_main.h>

#include "Models/dialpad_buttons_model.h"
#include "register_types.h"
#include "libqml/window/window.h"

#include <qt_warnings.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using Zelq::Actions::Action;

namespace {
// Action ids as plain ints; load() casts them to Action::Id. The same number ends a button's
// object name, so kAudio is looked for as callButton4.
constexpr int kChat = 3;
constexpr int kAudio = 4;
constexpr int kVideo = 5;
constexpr int kOtherDevice = 6;
// Button widths expected by sizesAndOrder(): large for the middle one of three or for one alone,
// small for the others.
constexpr int kLarge = 52;
constexpr int kSmall = 32;
} // namespace

// Each case gets a new provider, model and window from init(), then calls load() to offer actions
// and show the row. A Qt warning printed during a case fails it in cleanup(), so errors in the QML
// bindings count too.
class TestDialpadCallButtons : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Files;
    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;
    std::unique_ptr<Zelq::Actions::Provider> m_Provider;
    std::unique_ptr<Models::DialpadButtonsModel> m_Model;
    std::unique_ptr<QML::Window> m_Window;

    // Finds the row by the object name that Holder.qml gives it, so it works only after load().
    QQuickItem* row() const
    {
        return m_Window->rootObject()->findChild<QQuickItem*>(QStringLiteral("buttons"));
    }
    // The visible round buttons, left to right.
    QList<QQuickItem*> callButtons() const
    {
        QList<QQuickItem*> found;
        // The spacer's name starts with the same prefix as the buttons, so it has to be left out
        // by name.
        for (QQuickItem* item : row()->childItems())
            if (item->objectName().startsWith(QLatin1String("callButton"))
                && item->objectName() != QLatin1String("callButtonsSpacer") && item->isVisible())
                found << item;
        // Child order need not be screen order; sorting by x makes index 0 the leftmost button.
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        return found;
    }
    void load(const QList<int>& offered)
    {
        QList<Action::Id> ids;
        for (int id : offered)
            ids << Action::Id(id);
        m_Provider->setAcceptedActions(ids, false);
        // Set before loading, because Holder.qml binds its model to dialpadModel as it is created.
        m_Window->setContextProperty(QStringLiteral("dialpadModel"), m_Model.get());
        QVERIFY(m_Window->loadQML(QUrl::fromLocalFile(m_Files.filePath("Holder.qml")).toString(), false));
        m_Window->resize(300, 120);
        m_Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    }

private slots:
    void initTestCase()
    {
        QML::registerTypes();
        QFile file(m_Files.filePath("Holder.qml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A minimal host item for the component. The file is flushed and closed when it goes out
        // of scope, before a case loads it.
        file.write("import QtQuick 2.15\nimport \"qrc:/windows/MainWindow\"\n"
                   "Item { DialpadCallButtons { objectName: \"buttons\"; model: dialpadModel } }\n");
    }
    void init()
    {
        // Made first, so that warnings from building the other objects are collected as well.
        m_Warnings = std::make_unique<TestSupport::QtWarningCollector>();
        m_Provider = std::make_unique<Zelq::Actions::Provider>();
        m_Model = std::make_unique<Models::DialpadButtonsModel>();
        m_Model->setSourceModel(m_Provider.get());
        m_Model->sort(0);
        m_Window = std::make_unique<QML::Window>();
    }
    void cleanup()
    {
        // Users go before what they use: the window shows the model, and the model reads the
        // provider.
        m_Window.reset();
        m_Model.reset();
        m_Provider.reset();
        // Read after the teardown, so its warnings count, and copied out because the collector is
        // gone before the check can return early.
        const QStringList warnings = m_Warnings->lines();
        m_Warnings.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void sizesAndOrder_data()
    {
        // The sizes column runs parallel to shown, which lists the buttons from left to right
        // whatever the order in offered.
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<bool>("spacer");
        // Chat is offered as well but gets no button: video, audio and other device stand at 32,
        // 52 and 32.
        QTest::newRow("all three") << QList<int>{kAudio, kOtherDevice, kChat, kVideo}
                                   << QStringList{"callButton5", "callButton4", "callButton6"}
                                   << QList<int>{kSmall, kLarge, kSmall} << false;
        // Without audio nothing is enlarged, and the other device moves to the left of video.
        QTest::newRow("video and other device") << QList<int>{kOtherDevice, kVideo}
                                                << QStringList{"callButton6", "callButton5"}
                                                << QList<int>{kSmall, kSmall} << true;
        QTest::newRow("one alone") << QList<int>{kChat, kVideo} << QStringList{"callButton5"}
                                   << QList<int>{kLarge} << true;
    }
    void sizesAndOrder()
    {
        QFETCH(QList<int>, offered);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, sizes);
        QFETCH(bool, spacer);
        load(offered);

        // Polls, since the buttons may appear only once the event loop has run.
        QTRY_COMPARE(callButtons().size(), shown.size());
        QStringList names;
        QList<int> widths;
        for (QQuickItem* button : callButtons()) {
            names << button->objectName();
            widths << int(button->width());
            QCOMPARE(button->height(), button->width());
        }
        QCOMPARE(names, shown);
        QCOMPARE(widths, sizes);
        // The spacer is looked up in each case and only its visibility differs, so the item must
        // exist even when hidden.
        QCOMPARE(row()->findChild<QQuickItem*>(QStringLiteral("callButtonsSpacer"))->isVisible(), spacer);
    }

    void clickTriggersTheAction()
    {
        load({kVideo, kAudio});
        QTRY_COMPARE(callButtons().size(), 2);
        QQuickItem* audio = callButtons().at(0);
        QCOMPARE(audio->objectName(), QStringLiteral("callButton4"));
        QSignalSpy triggered(m_Provider->getActionById(Action::Id(kAudio)), &Action::triggered);
        QSignalSpy otherTriggered(m_Provider->getActionById(Action::Id(kVideo)), &Action::triggered);

        // The click needs window coordinates, so the button's centre is mapped from the item to
        // the scene.
        QTest::mouseClick(m_Window.get(), Qt::LeftButton, Qt::NoModifier,
                          audio->mapToScene(QPointF(audio->width() / 2, audio->height() / 2)).toPoint());

        QTRY_COMPARE(triggered.count(), 1);
        // Checked after the wait above, when the click has been handled and a wrong trigger would
        // show.
        QCOMPARE(otherTriggered.count(), 0);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestDialpadCallButtons, ZULKApplication, Made)

#include "tst_dialpad_call_buttons.moc"
