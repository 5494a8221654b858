#pragma once

#include <QObject>

namespace QML {

// Tells the main window's views that the focus moved to the list of active communications.
class FocusHelper : public QObject
{
    Q_OBJECT
public:
    explicit FocusHelper(QObject* parent = nullptr);

    Q_INVOKABLE void activeCommsItemSelected();

signals:
    void focusItemChanged();
};

} // namespace QML
