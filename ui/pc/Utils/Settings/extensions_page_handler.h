#pragma once

#include "Utils/Settings/page_content_provider.h"

#include <QHash>
#include <QModelIndex>
#include <QPointer>

class QAbstractItemModel;

namespace Zelq {
namespace ApiProvider {
class Controller;
class ConnectorData;
} // namespace ApiProvider
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

// Rows of the Integrations page: the mail add-in's switches and the connectors of the local
// API, each with a switch that enables it and its details below.
class ExtensionsPageHandler : public PageContentProvider
{
    Q_OBJECT
public:
    ExtensionsPageHandler(QObject* apiProviderController, QObject* parent);

    void setActive(bool active) override;
    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;

public slots:
    void extensionEnabledChanged(bool enabled);
    void connectorChanged();
    void extensionsAdded(QModelIndex parent, int first, int last);

private:
    void populateOutlookSettings(SettingsSection* section, QObject* parent);
    void populateConnectorPermission();
    void populateConnectorList(SettingsSection* section, QObject* parent);
    SettingsItem* makeOutlookSwitch(SettingsItemTextId::Value textId, int userKey, QObject* parent);
    // The row's connector while it lives; null for another row or a connector gone.
    Zelq::ApiProvider::ConnectorData* connectorOf(const QObject* row) const;
    void markConnectorRow(SettingsItem* row, Zelq::ApiProvider::ConnectorData* connector);
    void refreshHelpText();

    QPointer<Zelq::ApiProvider::Controller> m_ApiProviderController;
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionMgr;
    QPointer<QAbstractItemModel> m_ExtensionsModel;
    QPointer<SettingsItem> m_ConnectorsColumn;
    QPointer<SettingsItem> m_HelpText;
    // The connector behind each connector row, guarded: a connector may go before its rows.
    QHash<const QObject*, QPointer<Zelq::ApiProvider::ConnectorData>> m_RowConnectors;
};

} // namespace Settings
} // namespace Utils
