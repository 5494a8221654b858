// scripts/check-structure on a small tree of its own: each rule fails on one probe with the
// rule's name, the doc line that explains it and the offending line, and the clean tree passes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The script comes from the source tree but checks the tree it is given as argument, so the real
// sources and the probe trees go through the same code.
const QString kScript = QStringLiteral(KC_SOURCE_DIR "/scripts/check-structure");

// The docs of the probe tree: each rule's explaining phrase on a line of its own, at the line
// numbers the expected messages name.
const char* const kSimulationDoc = "# Simulation\n"                                            // 1
                                   "\n"                                                        // 2
                                   "No code in `src/Simulation` emits another object's signal.\n" // 3
                                   "The control object never writes another object's data members.\n" // 4
                                   "Core objects reach their session never through `Service::instance()`.\n" // 5
                                   "A façade slot that only forwards to a part is not added.\n"; // 6
const char* const kLayersDoc = "# Layers\n"                                                      // 1
                               "A configuration value read as a flag goes through configFlag.\n" // 2
                               "A configuration key is named from the key table.\n"              // 3
                               "\n"                                                              // 4
                               "The foundation never includes a header of the program's top level.\n" // 5
                               "QML reads colours and fonts from `newZulkStyle` itself.\n"    // 6
                               "The base never includes a header of the foundation above it.\n"; // 7

// What the clean tree holds: the allowed forms next to each rule.
const char* const kCleanService = "void Service::probe(const QString& name)\n"
                                  "{\n"
                                  "    m_CallServer->setUsingHeadset(true);\n"
                                  "    handler->setUsername(name);\n"
                                  "    emit eventApplied(name);\n"
                                  "    emit this->eventApplied(name); // own signal\n"
                                  "}\n";
// An entry is the path of a file, a colon and the exact line of code it permits, here the
// setUsername call of kCleanService. The setUsingHeadset call through m_CallServer passes without
// an entry.
const char* const kCleanSetters = "# listed\n"
                                  "platform/zelq/src/Simulation/ServiceProbe.cpp: handler->setUsername(name);\n";
// The façade's slots: one that checks the session first, a listed forward, and the probes'.
const char* const kCleanFacade = "class Service : public QObject\n"
                                 "{\n"
                                 "public:\n"
                                 "    Host* host() const;\n"
                                 "public slots:\n"
                                 "    void probe(const QString& name);\n"
                                 "    void listedForward(bool on);\n"
                                 "    void forwarded(const QString& contact);\n"
                                 "    void checked(const QString& contact);\n"
                                 "};\n";
// listedForward does nothing but hand its argument to m_Host, so it needs its entry in the list.
// checked also ends in a call on a part, but it looks at the session first and therefore passes
// unlisted. host is not declared among the slots.
const char* const kCleanFacadeSlots = "Host* Service::host() const { return m_Host->self(); }\n"
                                      "void Service::listedForward(bool on) { m_Host->setOn(on); }\n"
                                      "void Service::checked(const QString& contact)\n"
                                      "{\n"
                                      "    if (client() && client()->currentSession())\n"
                                      "        m_People->forget(contact);\n"
                                      "    applied(\"checked\");\n"
                                      "}\n";
// Unlike the setters, a forward is listed by the bare file name and the name of the slot.
const char* const kCleanForwards = "# listed\nServiceHost.cpp: listedForward\n";
// A file of the program may include application.h, and a flag passes if it is read through
// configFlag with a named key.
const char* const kCleanProgramFile = "#include \"application.h\"\n"
                                      "bool chatOn(const Zelq::Configuration::Config* config)\n"
                                      "{\n"
                                      "    return configFlag(config, Zelq::Configuration::KChatEnabled);\n"
                                      "}\n";
// The same call to Service::instance() passes here in src/Client.cpp and is reported in the probe
// below src/Controllers.
const char* const kCleanClient = "Client::Client() { Simulation::Service::instance()->attach(this); }\n";

// Writes a complete small tree that breaks no rule. A test then adds or overwrites one file, so
// whatever the script reports comes from that file. The folder is deleted together with the
// object, which must therefore outlive the run of the script.
class ProbeTree
{
public:
    ProbeTree()
    {
        // The docs belong to the tree because the script looks up the line that explains a rule
        // and fails if it is missing.
        write("docs/simulation.md", kSimulationDoc);
        write("docs/layers.md", kLayersDoc);
        write("scripts/check-structure.setters", kCleanSetters);
        write("scripts/check-structure.forwards", kCleanForwards);
        write("platform/zelq/include/Zelq/Simulation/Service.h", kCleanFacade);
        write("platform/zelq/src/Simulation/ServiceHost.cpp", kCleanFacadeSlots);
        write("platform/zelq/src/Simulation/ServiceProbe.cpp", kCleanService);
        write("platform/zelq/src/Client.cpp", kCleanClient);
        write("ui/pc/application.h", "#pragma once\n");
        write("ui/pc/app_context.h", "#pragma once\n");
        write("ui/pc/application.cpp", kCleanProgramFile);
        write("ui/pc/Utils/flags.cpp", "#include \"app_context.h\"\n");
        // The base: one folder and single files, as the build lists them.
        write("ui/pc/CMakeLists.txt", "set(KESTROV_BASE_FOLDERS libqml/window)\n"
                                      "set(KESTROV_BASE_FILES app_context Utils/connect_check)\n");
        // Listed in the build file without an extension, as Utils/connect_check, so this header
        // counts as base and window.cpp below may include it.
        write("ui/pc/Utils/connect_check.h", "#pragma once\n");
        // In neither of the two base lists, so this header belongs to the foundation. The
        // base-include probes include it from base files.
        write("ui/pc/Providers/factory.h", "#pragma once\n");
        write("ui/pc/libqml/window/window.cpp", "#include \"Utils/connect_check.h\"\n#include \"app_context.h\"\n");
        // The allowed form: the colour is read from the style directly, with no test for its
        // presence and no colour to fall back on.
        write("ui/pc/resources/Probe.qml", "Rectangle {\n    color: newZulkStyle.getColor(\"ContentBackground\")\n}\n");
    }

    bool isValid() const { return m_Dir.isValid(); }
    QString path() const { return m_Dir.path(); }

    // Creates missing folders and replaces an existing file completely. The tests rely on both:
    // some probes are new files, others take the place of a clean one.
    void write(const QString& relative, const QByteArray& contents)
    {
        const QString file = m_Dir.filePath(relative);
        QDir().mkpath(QFileInfo(file).path());
        // Closed when it goes out of scope, so the contents are on disk before the script reads
        // them.
        QFile out(file);
        // On failure the macro returns from the function it stands in without a value, so write
        // has to return void.
        QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file));
        out.write(contents);
    }

private:
    QTemporaryDir m_Dir;
};

// An exit code of -1 means that the script gave no usable result; 0 is a clean tree and 1 a tree
// with findings.
struct Run
{
    int exitCode = -1;
    QString output;
};

Run runCheck(const QString& root)
{
    QProcess process;
    // Joins stderr to stdout, so a test that compares the output sees everything the script
    // prints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kScript, {root});
    Run run;
    // A script that can't be started or takes longer than two minutes leaves the defaults, -1 and
    // no output.
    if (!process.waitForStarted() || !process.waitForFinished(120000))
        return run;
    // The exit code means nothing after a crash, so that case becomes -1 as well and can't pass
    // for a clean run.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

} // namespace

class TestCheckStructure : public QObject
{
    Q_OBJECT
private slots:
    void realTreePasses();
    void cleanProbeTreePasses();
    void eachRuleFailsOnItsProbe_data();
    void eachRuleFailsOnItsProbe();
    void staleListEntryFails_data();
    void staleListEntryFails();
    void ruleWithoutItsDocLineFails();
};

void TestCheckStructure::realTreePasses()
{
    const Run run = runCheck(QStringLiteral(KC_SOURCE_DIR));
    // Shows the report of the script as the failure message, which tells directly which line of
    // the sources breaks which rule.
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // Success has to be silent too: output next to exit code 0 is a failure.
    QCOMPARE(run.output, QString());
}

// The other tests depend on this one: a finding in the untouched tree would turn up in each of
// their outputs as an extra line.
void TestCheckStructure::cleanProbeTreePasses()
{
    ProbeTree tree;
    QVERIFY(tree.isValid());
    const Run run = runCheck(tree.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QCOMPARE(run.output, QString());
}

// Each row names the file to write, its contents and the complete line expected from the script:
// rule, doc line, file with line number, then the offending code without its indentation. Line
// numbers count from 1 within the contents, so blank or comment lines at the start of a probe move
// the reported number.
void TestCheckStructure::eachRuleFailsOnItsProbe_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");

    // The reported text ends before the semicolon for this rule, whereas simulation-setter quotes
    // the whole statement.
    QTest::newRow("emit of another object's signal")
        << "platform/zelq/src/Simulation/ServiceTargets.cpp"
        << QByteArray("void Service::probe()\n{\n    emit comms->sessionModified(session);\n}\n")
        << "check-structure: simulation-emit (see docs/simulation.md:3): "
           "platform/zelq/src/Simulation/ServiceTargets.cpp:3: emit comms->sessionModified(session)";
    QTest::newRow("emit through a call's result")
        << "platform/zelq/src/Simulation/Targets.cpp"
        << QByteArray("void probe()\n{\n\n    emit controllerOf(client())->sessionModified(s);\n}\n")
        << "check-structure: simulation-emit (see docs/simulation.md:3): "
           "platform/zelq/src/Simulation/Targets.cpp:4: emit controllerOf(client())->sessionModified(s)";
    // The same kind of call as the listed setUsername, but without an entry in the list of
    // setters.
    QTest::newRow("direct setter of a core object")
        << "platform/zelq/src/Simulation/ServiceTargets.cpp"
        << QByteArray("void Service::probe()\n{\n    session->setTransferAllowed(target, true);\n}\n")
        << "check-structure: simulation-setter (see docs/simulation.md:4): "
           "platform/zelq/src/Simulation/ServiceTargets.cpp:3: session->setTransferAllowed(target, true);";
    QTest::newRow("façade slot that only forwards to a part")
        << "platform/zelq/src/Simulation/ServicePeople.cpp"
        << QByteArray("// people\nvoid Service::forwarded(const QString& contact)\n{\n"
                      "    applied(\"forwarded\");\n    m_People->forget(contact);\n}\n")
        << "check-structure: facade-forward (see docs/simulation.md:6): "
           "platform/zelq/src/Simulation/ServicePeople.cpp:2: Service::forwarded only forwards to m_People";
    QTest::newRow("service reached from a core object")
        << "platform/zelq/src/Controllers/ChatProbe.cpp"
        << QByteArray("// files\nauto* service = Simulation::Service::instance();\n")
        << "check-structure: service-instance (see docs/simulation.md:5): "
           "platform/zelq/src/Controllers/ChatProbe.cpp:2: auto* service = Simulation::Service::instance();";
    // The declaration alone is enough: a function of the file's own that takes a configuration and
    // a key and returns bool.
    QTest::newRow("private flag helper")
        << "ui/pc/Utils/probe_menu.cpp"
        << QByteArray("namespace {\nbool probeFlag(const Zelq::Configuration::Config* config, int key);\n}\n")
        << "check-structure: config-flag-helper (see docs/layers.md:2): "
           "ui/pc/Utils/probe_menu.cpp:2: bool probeFlag(const Zelq::Configuration::Config* config, int key);";
    // Reading a flag in place breaks the same rule as a helper function does: the key is a
    // variable and the value is turned into a bool.
    QTest::newRow("flag read by a variable key")
        << "platform/zelq/src/Actions/ProbeProvider.cpp"
        << QByteArray("\n\n    return config && config->value(key).toBool();\n")
        << "check-structure: config-flag-helper (see docs/layers.md:2): "
           "platform/zelq/src/Actions/ProbeProvider.cpp:3: return config && config->value(key).toBool();";
    // This rule is about the number used as key, not about flags: the value is read as an int
    // here.
    QTest::newRow("key by number")
        << "ui/pc/Utils/Search/probe_search.cpp"
        << QByteArray("int length() const { return m_Config->value(234).toInt(); }\n")
        << "check-structure: config-key-number (see docs/layers.md:3): "
           "ui/pc/Utils/Search/probe_search.cpp:1: int length() const { return m_Config->value(234).toInt(); }";
    QTest::newRow("key number under a name of its own")
        << "platform/zelq/src/Qorx/ProbeFetcher.cpp"
        << QByteArray("const int kTokenValue = 402;\nQString v() { return m_Config->value(kTokenValue).toString(); }\n")
        << "check-structure: config-key-number (see docs/layers.md:3): "
           "platform/zelq/src/Qorx/ProbeFetcher.cpp:1: const int kTokenValue = 402;";
    // configFlag is the right way to read a flag, but its key must still come from the key table.
    QTest::newRow("flag by number")
        << "ui/pc/Providers/probe.cpp"
        << QByteArray("\nconst bool video = configFlag(config, 132);\n")
        << "check-structure: config-key-number (see docs/layers.md:3): "
           "ui/pc/Providers/probe.cpp:2: const bool video = configFlag(config, 132);";
    // The file lies in a base folder, yet application.h is reported once, under the foundation's
    // rule. The first include names a header that the probe tree doesn't hold, and that is no
    // finding.
    QTest::newRow("program header in the foundation")
        << "ui/pc/libqml/window/probe_window.cpp"
        << QByteArray("#include \"libqml/window/probe_window.h\"\n#include \"application.h\"\n")
        << "check-structure: foundation-include (see docs/layers.md:5): "
           "ui/pc/libqml/window/probe_window.cpp:2: #include \"application.h\"";
    QTest::newRow("foundation header in the base")
        << "ui/pc/libqml/window/probe_window.cpp"
        << QByteArray("#include \"libqml/window/window.h\"\n#include \"Providers/factory.h\"\n")
        << "check-structure: base-include (see docs/layers.md:7): "
           "ui/pc/libqml/window/probe_window.cpp:2: #include \"Providers/factory.h\"";
    // app_context is base through the list of single files, not through a folder. Its own folder
    // is ui/pc, so the quoted path leads to the header from there as well.
    QTest::newRow("foundation header from a base file at the top, found beside it")
        << "ui/pc/app_context.cpp"
        << QByteArray("#include \"app_context.h\"\n#include \"Providers/factory.h\"\n")
        << "check-structure: base-include (see docs/layers.md:7): "
           "ui/pc/app_context.cpp:2: #include \"Providers/factory.h\"";
    // The condition makes the view choose a colour itself when there is no style. The clean
    // Probe.qml reads the same colour without a condition.
    QTest::newRow("style tested for a colour of the view's own")
        << "ui/pc/resources/windows/Probe.qml"
        << QByteArray("Rectangle {\n    color: newZulkStyle ? newZulkStyle.getColor(\"ContentBackground\") : \"white\"\n}\n")
        << "check-structure: style-fallback (see docs/layers.md:6): ui/pc/resources/windows/Probe.qml:2: "
           "color: newZulkStyle ? newZulkStyle.getColor(\"ContentBackground\") : \"white\"";
    // No second colour this time: asking for the type of the style is already a finding.
    QTest::newRow("style looked up by its type")
        << "ui/pc/resources/modules/Probe.qml"
        << QByteArray("Text {\n\n    color: typeof newZulkStyle !== \"undefined\" && newZulkStyle.getColor(\"Text\")\n}\n")
        << "check-structure: style-fallback (see docs/layers.md:6): ui/pc/resources/modules/Probe.qml:3: "
           "color: typeof newZulkStyle !== \"undefined\" && newZulkStyle.getColor(\"Text\")";
}

void TestCheckStructure::eachRuleFailsOnItsProbe()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    ProbeTree tree;
    QVERIFY(tree.isValid());
    tree.write(file, contents);

    const Run run = runCheck(tree.path());
    QCOMPARE(run.exitCode, 1);
    // Compares the whole output, so a second finding or a stray message fails the row too.
    QCOMPARE(run.output, message + QLatin1Char('\n'));
}

// A listed setter or forward has moved onto its part; the list still names it.
void TestCheckStructure::staleListEntryFails_data()
{
    // The output must begin with start and contain names somewhere; the wording between the two is
    // left open.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("names");
    QTest::newRow("setter") << "platform/zelq/src/Simulation/ServiceProbe.cpp"
                            << "check-structure: simulation-setter (see docs/simulation.md:4): "
                            << "no longer in platform/zelq/src/Simulation/ServiceProbe.cpp: handler->setUsername(name);";
    QTest::newRow("forward") << "platform/zelq/src/Simulation/ServiceHost.cpp"
                             << "check-structure: facade-forward (see docs/simulation.md:6): "
                             << "scripts/check-structure.forwards: listed but ServiceHost.cpp no longer has a forward "
                                "listedForward";
}

void TestCheckStructure::staleListEntryFails()
{
    QFETCH(QString, file);
    QFETCH(QString, start);
    QFETCH(QString, names);
    ProbeTree tree;
    QVERIFY(tree.isValid());
    // Overwrites the file with an empty method, so the listed setter call or the definition of
    // listedForward is gone while its entry stays in the list.
    tree.write(file, "void Service::probe() {}\n");

    const Run run = runCheck(tree.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.startsWith(start), qPrintable(run.output));
    QVERIFY2(run.output.contains(names), qPrintable(run.output));
    // One line break means one finding: the outdated entry is reported and nothing else.
    QCOMPARE(run.output.count(QLatin1Char('\n')), 1);
}

void TestCheckStructure::ruleWithoutItsDocLineFails()
{
    ProbeTree tree;
    QVERIFY(tree.isValid());
    // Leaves out the foundation's sentence but keeps a blank line in its place, so the lines for
    // the style and the base stay at 6 and 7 and only one rule loses its explanation.
    tree.write("docs/layers.md", "# Layers\nA configuration value read as a flag goes through configFlag.\n"
                                 "A configuration key is named from the key table.\n\n\n"
                                 "QML reads colours and fonts from `newZulkStyle` itself.\n"
                                 "The base never includes a header of the foundation above it.\n");

    const Run run = runCheck(tree.path());
    QCOMPARE(run.exitCode, 1);
    // The script looks for a phrase, not the full sentence: the message ends at "the program",
    // while the doc line in kLayersDoc goes on with "'s top level." Rewording the docs after that
    // point doesn't disturb the rule.
    QCOMPARE(run.output, QStringLiteral("check-structure: rule foundation-include: docs/layers.md no longer has the "
                                        "line \"The foundation never includes a header of the program\" that "
                                        "explains it\n"));
}

QTEST_GUILESS_MAIN(TestCheckStructure)
#include "tst_check_structure.moc"
