#pragma once

#include <QRegExpValidator>

namespace QML {

// Drops every blank of the input before the expression judges it; tabs and other white
// space stay.
class SpaceRemoverRegExpValidator : public QRegExpValidator
{
    Q_OBJECT
public:
    explicit SpaceRemoverRegExpValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;
};

} // namespace QML
