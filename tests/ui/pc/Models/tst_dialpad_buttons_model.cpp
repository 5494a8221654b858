/*
 * Checks which call buttons the dialpad shows for the actions on offer, in what order, and which
 * one is marked as the default. A provider holds the accepted actions and the model sits on top of
 * it as a proxy, keeping audio, video and other-device calls and dropping the rest. The place of
 * audio depends on how many of the three are present, so adding one action can move others and
 * shift the mark.
 */
#include "Models/dialpad_buttons_model.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>

#include <QAbstractItemModelTester>
#include <QTest>

using Models::DialpadButtonsModel;
using Zelq::Actions::Action;

namespace {
// Plain numbers keep the data tables simple; the tests turn them into Action::Id when they fill
// the provider.
constexpr int kChat = 3;
constexpr int kAudio = 4;
constexpr int kVideo = 5;
constexpr int kOtherDevice = 6;
constexpr int kConference = 8;
constexpr int kTransfer = 34;
QList<int> shownIds(const QAbstractItemModel& model)
{
    // Reads the ids in row order. Each row must hold an Action, because the result of the cast is
    // used directly.
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << int(qobject_cast<Action*>(
                       model.index(row, 0).data(DialpadButtonsModel::ActionRole).value<QObject*>())
                       ->getId());
    return ids;
}

QList<bool> defaults(const QAbstractItemModel& model)
{
    QList<bool> marks;
    for (int row = 0; row < model.rowCount(); ++row)
        marks << model.index(row, 0).data(DialpadButtonsModel::IsDefaultActionRole).toBool();
    return marks;
}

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

        // With all three present the order is fixed as video, audio, other device, whatever the
        // source order, and the middle one is marked. Chat is filtered out.
        QTest::newRow("all three: audio in the middle")
            << QList<int>{kOtherDevice, kAudio, kChat, kVideo}
            << QList<int>{kVideo, kAudio, kOtherDevice} << QList<bool>{false, true, false};
        QTest::newRow("all three, other source order")
            << QList<int>{kAudio, kTransfer, kVideo, kOtherDevice}
            << QList<int>{kVideo, kAudio, kOtherDevice} << QList<bool>{false, true, false};
        // Without audio the two keep the order of the source, and neither is marked. The next case
        // offers them the other way round and gets that order back.
        QTest::newRow("video and other device keep their order")
            << QList<int>{kOtherDevice, kVideo} << QList<int>{kOtherDevice, kVideo}
            << QList<bool>{false, false};
        QTest::newRow("other device and video keep their order")
            << QList<int>{kVideo, kConference, kOtherDevice} << QList<int>{kVideo, kOtherDevice}
            << QList<bool>{false, false};
        // With only one companion, audio comes first and carries the mark, even when it is offered
        // last.
        QTest::newRow("audio and other device: audio first")
            << QList<int>{kOtherDevice, kAudio} << QList<int>{kAudio, kOtherDevice}
            << QList<bool>{true, false};
        QTest::newRow("audio and video: audio first")
            << QList<int>{kVideo, kChat, kAudio} << QList<int>{kAudio, kVideo}
            << QList<bool>{true, false};
        QTest::newRow("audio alone") << QList<int>{kTransfer, kAudio} << QList<int>{kAudio}
                                     << QList<bool>{true};
        // A single button is marked whichever of the three it is.
        QTest::newRow("video alone is large") << QList<int>{kChat, kVideo} << QList<int>{kVideo}
                                              << QList<bool>{true};
        QTest::newRow("other device alone is large")
            << QList<int>{kOtherDevice, kConference} << QList<int>{kOtherDevice} << QList<bool>{true};
        // No action passes the filter, so both lists are empty.
        QTest::newRow("no call actions") << QList<int>{kChat, kConference, kTransfer} << QList<int>{}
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
        // The provider is filled before the model is attached, so this covers the first build of
        // the rows; actionsAddedLater() covers changes to an attached model.
        provider.setAcceptedActions(ids, false);

        DialpadButtonsModel model;
        model.setSourceModel(&provider);
        // The order has to be asked for once. The later test makes the same single call and still
        // expects new actions to be sorted in.
        model.sort(0);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(shownIds(model), shown);
        QCOMPARE(defaults(model), large);
        QCOMPARE(model.roleNames().value(DialpadButtonsModel::IsDefaultActionRole),
                 QByteArray("isDefaultAction"));
    }

    // Actions the provider gains later re-order the buttons and move the large mark.
    void actionsAddedLater()
    {
        Zelq::Actions::Provider provider;
        provider.setAcceptedActions({Action::Id(kVideo)}, false);
        DialpadButtonsModel model;
        model.setSourceModel(&provider);
        model.sort(0);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(defaults(model), QList<bool>{true});

        // A second button takes the mark from video, which was alone until now, and gives it to
        // nobody.
        provider.setAcceptedActions({Action::Id(kVideo), Action::Id(kOtherDevice)}, false);
        QCOMPARE(shownIds(model), (QList<int>{kVideo, kOtherDevice}));
        QCOMPARE(defaults(model), (QList<bool>{false, false}));

        // Audio is offered last but lands between the other two and takes the mark. The proxy has
        // to sort again here and also re-evaluate the mark of rows it already shows.
        provider.setAcceptedActions({Action::Id(kVideo), Action::Id(kOtherDevice), Action::Id(kAudio)}, false);
        QCOMPARE(shownIds(model), (QList<int>{kVideo, kAudio, kOtherDevice}));
        QCOMPARE(defaults(model), (QList<bool>{false, true, false}));
    }
};

QTEST_MAIN(TestDialpadButtonsModel)

#include "tst_dialpad_buttons_model.moc"
