#pragma once

#include "libqml/window/window.h"

#include <QAbstractItemModel>
#include <QPointer>

namespace QML {

// Lists the sub-sessions of the signed-in session for support staff.
class SessionDebugWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* sessionModel READ getModel NOTIFY modelChanged)

public:
    explicit SessionDebugWindow(QWindow* parent = nullptr);
    ~SessionDebugWindow() override;

    // Cleared again when the model is destroyed.
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* getModel() const;
    QSize computeMinimumSize() const override;

signals:
    void modelChanged(QAbstractItemModel* model);

private:
    QPointer<QAbstractItemModel> m_Model;
};

} // namespace QML
