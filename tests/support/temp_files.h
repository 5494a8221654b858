#pragma once
// Files of given names and sizes in a folder of their own, removed with it.

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>

namespace TestSupport {

class TempFiles
{
public:
    // A file of that size; large sizes stay sparse, so they cost no disk.
    QUrl make(const QString& name, qint64 size = 1)
    {
        QFile file(m_Dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            return QUrl();
        return QUrl::fromLocalFile(file.fileName());
    }
    QList<QUrl> make(const QStringList& names)
    {
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << make(name);
        return urls;
    }

private:
    QTemporaryDir m_Dir;
};

} // namespace TestSupport
