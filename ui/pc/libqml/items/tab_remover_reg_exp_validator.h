#pragma once

#include <QRegExpValidator>

namespace QML {

// Turns every tab of the input into a blank before the expression judges it.
class TabRemoverRegExpValidator : public QRegExpValidator
{
    Q_OBJECT
public:
    explicit TabRemoverRegExpValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;
};

} // namespace QML
