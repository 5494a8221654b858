#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace Zelq {
namespace Utils {
class SettingsValueBool;
}
namespace Sessions {

class SubSession;

// Rows are the sub-sessions of the current session; a destroyed sub-session leaves the list.
class SessionModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        SubSessionRole = Qt::UserRole + 1,
        // Live bool settings; absent for a sub-session without address-family settings.
        ForceIPv4SettingRole,
        ForceIPv6SettingRole,
    };

    explicit SessionModel(QObject* parent = nullptr);
    SessionModel(const QList<SubSession*>& subSessions, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        SubSession* subSession = nullptr; // compared only, after destroyed too
        QPointer<Utils::SettingsValueBool> forceIPv4;
        QPointer<Utils::SettingsValueBool> forceIPv6;
    };
    void addRow(SubSession* subSession);
    void removeRow(QObject* subSession);
    void stateChanged(const SubSession* subSession);

    QList<Row> m_Rows;
};

} // namespace Sessions
} // namespace Zelq
