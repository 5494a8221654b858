#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace TestSupport {

// Direct children of this process whose command name is `name` (the kernel keeps its first
// 15 characters).
inline int childProcessCount(const QByteArray& name)
{
    const QByteArray comm = name.left(15);
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    int count = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid …"; comm may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (rest.size() > 1 && rest.at(1) == self && line.mid(open + 1, close - open - 1) == comm)
            ++count;
    }
    return count;
}

} // namespace TestSupport
