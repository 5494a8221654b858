#pragma once

#include <QObject>
#include <QStringList>
#include <QUuid>

namespace Zelq {
namespace ApiProvider {

// Commands of the local API that concern web tabs and communication controls.
class CommandHandler : public QObject
{
    Q_OBJECT
public:
    explicit CommandHandler(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void openWebTab(int clientId, const QString& url, const QString& title);
    void updateWebTab(const QUuid& tabId, const QString& url, const QString& title);
    void closeWebTab(const QUuid& tabId);
    void setCommunicationControls(const QStringList& controls);
};

} // namespace ApiProvider
} // namespace Zelq
