#pragma once

#include <QRegExpValidator>

namespace QML {

// Drops the tabs of what is typed.
class TabRemoverRegExpValidator : public QRegExpValidator
{
    Q_OBJECT
public:
    explicit TabRemoverRegExpValidator(QObject* parent = nullptr);
};

} // namespace QML
