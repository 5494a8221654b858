#pragma once
// The simulated account loaded from a changed copy of the seed in force; the service's reset
// brings the seed in force back at the end.

#include "sim_session.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

namespace TestSupport {

class ChangedSeed
{
public:
    explicit ChangedSeed(const std::function<void(QJsonObject&)>& change)
    {
        QJsonObject seed = simService()->seed();
        change(seed);
        const QString path = m_Dir.filePath(QStringLiteral("seed.json"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(seed).toJson());
        file.close();
        m_Loaded = simService()->loadSeed(path);
    }
    ~ChangedSeed() { simService()->reset(); }
    ChangedSeed(const ChangedSeed&) = delete;
    ChangedSeed& operator=(const ChangedSeed&) = delete;

    bool loaded() const { return m_Loaded; }

private:
    QTemporaryDir m_Dir;
    bool m_Loaded = false;
};

} // namespace TestSupport
