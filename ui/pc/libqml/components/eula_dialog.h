#pragma once

#include "libqml/window/window.h"

namespace QML {

// The end-user licence agreement, shown before the first sign-in; reports the answer once,
// when it closes.
class EulaDialog : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString productName READ getProductName CONSTANT)
    Q_PROPERTY(QString eulaDialogTitle READ getEulaDialogTitle CONSTANT)

public:
    // The single agreement window, created on first use.
    static EulaDialog* Instance();

    explicit EulaDialog(QWindow* parent = nullptr);
    ~EulaDialog() override;

    bool Activate();

    QString getProductName() const;
    QString getEulaDialogTitle() const;

    bool handleClose() override;
    QSize computeMinimumSize() const override;

public slots:
    void onCloseClicked();
    void onLicenseAccepted();

signals:
    void licenseAccepted(bool isAccepted);

private:
    bool m_Accepted = false;

    static EulaDialog* s_Instance;
};

} // namespace QML
