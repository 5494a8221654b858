#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace ApiProvider {

// Local API for third-party connectors.
class Controller : public QObject
{
    Q_OBJECT
public:
    explicit Controller(QObject* parent = nullptr);

    void InitializeController();
    void Uninitialize();
    // Removes the logs of the local API.
    void clearLogs();
    // The user-interface language changed.
    void languageChanged();

public slots:
    void onCustomVestoUrlClicked(const QString& url);
};

} // namespace ApiProvider
} // namespace Zelq
