#pragma once

#include "libqml/window/window.h"

#include <QPointer>

namespace Utils {
namespace Settings {
class SettingsModel;
}
} // namespace Utils

namespace QML {

// The stand-alone preferences ("Options") window over a settings model.
class SettingsWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString productName READ getProductName CONSTANT)
public:
    SettingsWindow(Utils::Settings::SettingsModel* settingsModel, QWindow* parent = nullptr);

    QString getProductName() const;
    QSize computeMinimumSize() const override;

protected:
    bool event(QEvent* event) override;

private:
    void updateTitle();

    QPointer<Utils::Settings::SettingsModel> m_SettingsModel;
};

} // namespace QML
