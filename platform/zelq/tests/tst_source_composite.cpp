#include <Zelq/Actions/SourceComposite.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using Zelq::Actions::SourceComposite;

namespace {
// The selection rules under test live in the base; a kind of composite is all it lacks.
class Composite : public SourceComposite
{
public:
    Type getSourceType() const override { return ContactComposite; }
};
} // namespace

class TestSourceComposite : public QObject
{
    Q_OBJECT
    std::vector<std::unique_ptr<QObject>> m_Objects;

    QList<QObject*> make(int count)
    {
        QList<QObject*> made;
        for (int i = 0; i < count; ++i) {
            m_Objects.push_back(std::make_unique<QObject>());
            made << m_Objects.back().get();
        }
        return made;
    }

private slots:
    void cleanup() { m_Objects.clear(); }

    // Members stay in the order they came, once each; removal keeps the others' order.
    void membershipAndOrder()
    {
        Composite composite;
        const QList<QObject*> o = make(5);
        QSignalSpy changed(&composite, &SourceComposite::actionsChanged);
        composite.addSources(o);
        composite.addSource(o[2]);
        QCOMPARE(composite.getSources(), o);
        QCOMPARE(changed.count(), 1);

        composite.removeSources({o[1], o[3], o[1]});
        QCOMPARE(composite.getSources(), (QList<QObject*>{o[0], o[2], o[4]}));
        composite.addSource(o[1]);
        QCOMPARE(composite.getSources(), (QList<QObject*>{o[0], o[2], o[4], o[1]}));

        changed.clear();
        QObject stranger;
        composite.removeSource(&stranger);
        QCOMPARE(changed.count(), 0);
        composite.removeSource(o[0]);
        QCOMPARE(changed.count(), 1);

        composite.reset();
        QVERIFY(composite.getSources().isEmpty());
        composite.addSource(o[0]);
        QCOMPARE(composite.getSources(), QList<QObject*>{o[0]});
    }

    // A member that goes away leaves the selection and is announced; it is no member any more.
    void destroyedMemberLeaves()
    {
        Composite composite;
        const QList<QObject*> o = make(2);
        auto doomed = std::make_unique<QObject>();
        composite.addSources({o[0], doomed.get(), o[1]});
        QSignalSpy destroyedSpy(&composite, &SourceComposite::sourceDestroyed);
        doomed.reset();
        QCOMPARE(destroyedSpy.count(), 1);
        QCOMPARE(composite.getSources(), o);

        // A removed member's end is no longer announced.
        composite.removeSource(o[0]);
        m_Objects.front().reset();
        QCOMPARE(destroyedSpy.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSourceComposite)
#include "tst_source_composite.moc"
