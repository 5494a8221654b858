#include "Models/dialpad_buttons_model.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>

#include <QAbstractItemModelTester>
#include <QTest>

using Models::DialpadButtonsModel;
using Zelq::Actions::Action;

namespace {
constexpr int kChat = 3;
constexpr int kAudio = 4;
constexpr int kVideo = 5;
constexpr int kOtherDevice = 6;
constexpr int kConference = 8;
} // namespace

class TestDialpadButtonsModel : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data()
    {
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QList<bool>>("large");

        QTest::newRow("all three: audio in the middle")
            << QList<int>{kOtherDevice, kAudio, kChat, kVideo}
            << QList<int>{kVideo, kAudio, kOtherDevice} << QList<bool>{false, true, false};
        QTest::newRow("video and other device keep their order")
            << QList<int>{kOtherDevice, kVideo} << QList<int>{kOtherDevice, kVideo}
            << QList<bool>{false, false};
        QTest::newRow("two with audio: audio first")
            << QList<int>{kOtherDevice, kAudio} << QList<int>{kAudio, kOtherDevice}
            << QList<bool>{true, false};
        QTest::newRow("one alone is large") << QList<int>{kChat, kVideo} << QList<int>{kVideo}
                                            << QList<bool>{true};
        QTest::newRow("no call actions") << QList<int>{kChat, kConference} << QList<int>{}
                                         << QList<bool>{};
    }

    void buttons()
    {
        QFETCH(QList<int>, offered);
        QFETCH(QList<int>, shown);
        QFETCH(QList<bool>, large);
        Zelq::Actions::Provider provider;
        QList<Action::Id> ids;
        for (int id : offered)
            ids << Action::Id(id);
        provider.setAcceptedActions(ids, false);

        DialpadButtonsModel model;
        model.setSourceModel(&provider);
        model.sort(0);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QList<int> rows;
        QList<bool> defaults;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            rows << int(qobject_cast<Action*>(index.data(DialpadButtonsModel::ActionRole)
                                                  .value<QObject*>())->getId());
            defaults << index.data(DialpadButtonsModel::IsDefaultActionRole).toBool();
        }
        QCOMPARE(rows, shown);
        QCOMPARE(defaults, large);
        QCOMPARE(model.roleNames().value(DialpadButtonsModel::IsDefaultActionRole),
                 QByteArray("isDefaultAction"));
    }
};

QTEST_MAIN(TestDialpadButtonsModel)

#include "tst_dialpad_buttons_model.moc"
