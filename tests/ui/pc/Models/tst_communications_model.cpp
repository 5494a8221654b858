/*
 * Checks how the communications model keeps its rows in step with the conversations added to it
 * and removed from it. The fixture makes sessions and their UI data and keeps them alive, while
 * each test decides which of them the model gets to list. Rows are read back through the model's
 * own role as object pointers, so a test compares identity and not content. The model tester
 * watches the model's signals and indexes through each step.
 */
#include "Models/communications_model.h"
#include "Utils/communication_session_ui_data.h"

#include <log_capture.h>

#include <Zelq/Controllers/CommunicationSession.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Models::CommunicationsModel;

namespace {

// Conversations over sessions of their own, listed in the model under the tester.
struct ConversationsFixture
{
    CommunicationsModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Members are destroyed in reverse order, so the UI data go before the sessions whose pointers
    // they were given.
    std::vector<std::unique_ptr<Zelq::Controllers::CommunicationSession>> sessions;
    std::vector<std::unique_ptr<Utils::CommunicationSessionUiData>> uiDatas;

    Utils::CommunicationSessionUiData* make()
    {
        // The number is the count before the push, so the first peer is number 0.
        sessions.push_back(std::make_unique<Zelq::Controllers::CommunicationSession>(
            QStringLiteral("peer%1@example.test").arg(sessions.size())));
        uiDatas.push_back(std::make_unique<Utils::CommunicationSessionUiData>(sessions.back().get(), nullptr,
                                                                             nullptr, nullptr, nullptr));
        return uiDatas.back().get();
    }
    QObject* at(int row) const
    {
        return model.index(row, 0).data(CommunicationsModel::CommsSessionUiDataRole).value<QObject*>();
    }
};

} // namespace

class TestCommunicationsModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowAdditionAndRemoval()
    {
        ConversationsFixture f;
        Utils::CommunicationSessionUiData* first = f.make();
        Utils::CommunicationSessionUiData* second = f.make();
        Utils::CommunicationSessionUiData* third = f.make();
        f.model.addCommunication(first);
        f.model.addCommunication(second);
        // The spy starts after two additions, so it counts the third alone.
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);

        f.model.addCommunication(third);

        QCOMPARE(inserted.count(), 1);
        // Argument 1 of rowsInserted is the first new row: 2 means the addition went behind rows 0
        // and 1.
        QCOMPARE(inserted.first().at(1).toInt(), 2);
        QCOMPARE(f.at(2), third);

        f.model.removeCommunication(second);

        QCOMPARE(f.model.rowCount(), 2);
        QCOMPARE(f.at(0), first);
        QCOMPARE(f.at(1), third);
        QVERIFY(!f.model.index(0, 0).data(Qt::DisplayRole).isValid());
        QCOMPARE(f.model.roleNames().value(CommunicationsModel::CommsSessionUiDataRole),
                 QByteArray("commsSessionUiData"));
    }

    void removingAStrangerIsRefused()
    {
        ConversationsFixture f;
        f.model.addCommunication(f.make());
        // The stranger is a live object like the others, made by the fixture but not added to the
        // model.
        Utils::CommunicationSessionUiData* stranger = f.make();
        TestSupport::LogCapture log;

        f.model.removeCommunication(stranger);

        QCOMPARE(f.model.rowCount(), 1);
        QCOMPARE(log.countEndingWith(QStringLiteral("row >= 0 failed. Returning from failed assertion"), 4), 1);
    }
};

QTEST_MAIN(TestCommunicationsModel)

#include "tst_communications_model.moc"
