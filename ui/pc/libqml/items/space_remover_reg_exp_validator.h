#pragma once

#include <QRegExpValidator>

namespace QML {

// Drops the blanks of what is typed.
class SpaceRemoverRegExpValidator : public QRegExpValidator
{
    Q_OBJECT
public:
    explicit SpaceRemoverRegExpValidator(QObject* parent = nullptr);
};

} // namespace QML
