// Qt Quick Test runner for QML-side tests against the simulated service. The set-up signs in
// through the shared fixture and offers the control object to QML as SimService. All QML test
// files share that session: a test that closes it opens one again in its cleanup(). Any QML
// warning during the run fails it.
#include "signed_in_session.h"

#include <Zelq/Simulation/Service.h>

#include <QJSEngine>
#include <QQmlEngine>
#include <QQmlError>
#include <QtQuickTest>

#include <memory>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        m_Session = std::make_unique<TestSupport::SignedInSession>();
        if (!m_Session->isSignedIn())
            m_Warnings << QStringLiteral("the fixture did not sign in");
        // Tests only: the program never registers the control object.
        qmlRegisterSingletonType<Zelq::Simulation::Service>(
            "Quorvane.Testing", 1, 0, "SimService", [](QQmlEngine*, QJSEngine*) -> QObject* {
                Zelq::Simulation::Service* service = Zelq::Simulation::Service::instance();
                QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
                return service;
            });
    }

    // The test log takes over the message handler after this, so QML warnings are collected
    // from the engine itself.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& warnings) {
            for (const QQmlError& warning : warnings)
                m_Warnings << warning.toString();
        });
    }

    void cleanupTestCase()
    {
        m_Session.reset();
        if (m_Warnings.isEmpty())
            return;
        qFatal("QML warnings during the QML tests:\n%s", qPrintable(m_Warnings.join('\n')));
    }

private:
    std::unique_ptr<TestSupport::SignedInSession> m_Session;
    QStringList m_Warnings;
};

QUICK_TEST_MAIN_WITH_SETUP(qml, Setup)
#include "tst_qml.moc"
