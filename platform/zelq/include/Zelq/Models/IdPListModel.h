/*
 * Declares a list model that offers sign-in providers to QML, one row per login mode and address,
 * and keeps the current row beside them. The rows come in through setEntries, QML reports the
 * user's choice through the invokable methods, and openUrl passes an address to whoever is
 * connected.
 */
#pragma once

#include <QAbstractListModel>
#include <QUrl>
#include <QVector>

namespace Zelq {
namespace Models {

// Identity providers offered at sign-in.
class IdPListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int selectedLoginMode READ getSelectedLoginMode NOTIFY selectedLoginModeChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int currentIndex READ getCurrentIndex NOTIFY selectedLoginModeChanged)
public:
    enum LoginMode {
        UserNameLogin = 0,
        CustomIdP1 = 1,
        CustomIdP2 = 2,
        CustomIdP3 = 3,
        CustomIdP4 = 4,
        Okta = 5,
        Google = 6,
        Microsoft = 7,
        Other = 8,
        Unnamed = 9,
        BAM_SSO = 10,
    };
    Q_ENUM(LoginMode)

    enum Roles { LoginModeRole = Qt::UserRole + 1, UrlRole };

    struct Entry
    {
        // An entry left as constructed means user-name sign-in with an empty address.
        int loginMode = UserNameLogin;
        QUrl url;
    };

    explicit IdPListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces the rows; an empty list leaves the default user-name row.
    void setEntries(const QVector<Entry>& entries);

    int getSelectedLoginMode() const;
    int getCurrentIndex() const;

    Q_INVOKABLE void setSelectedUrl(const QString& url);
    Q_INVOKABLE void handleLoginModeSelection(int index);
    Q_INVOKABLE void openSelectedUrl();

signals:
    void openUrl(const QUrl& url);
    // Notifies currentIndex too, so a move between two rows of the same mode, say both Other,
    // still needs it.
    void selectedLoginModeChanged();
    // QML bindings to count follow this signal, not the model's own row signals.
    void countChanged();

private:
    QVector<Entry> m_Entries;
    int m_CurrentIndex = 0;
    QString m_SelectedUrl;
};

} // namespace Models
} // namespace Zelq
