#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Utils {
class CommunicationSessionUiData;
}

namespace Models {

// Every conversation state of the session, shown or not, in the order they came.
class CommunicationsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { CommsSessionUiDataRole = 372 };

    explicit CommunicationsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void addCommunication(Utils::CommunicationSessionUiData* uiData);
    void removeCommunication(Utils::CommunicationSessionUiData* uiData);

private:
    QList<Utils::CommunicationSessionUiData*> m_UiDatas;
};

} // namespace Models
