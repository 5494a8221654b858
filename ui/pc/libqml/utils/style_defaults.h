#pragma once

#include <QString>
#include <QVector>

namespace QML {

// The shipped colour table: identifier, colour text and the level at which it is offered.
class StyleDefaults
{
public:
    struct Entry
    {
        const char* id;
        const char* color;
        int level; // a QML::Style::Level
    };

    // 101 entries in identifier order.
    static const QVector<Entry>& colors();
};

} // namespace QML
