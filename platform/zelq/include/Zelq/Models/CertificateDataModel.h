/*
 * Offers a list of certificates to Qt views and QML, kept as string-keyed maps handed in through
 * setCertificates, so no certificate type is needed here.
 */
#pragma once

#include <QAbstractListModel>
#include <QVariantMap>
#include <QVector>

namespace Zelq {
namespace Models {

// Certificates found on the inserted smart card.
class CertificateDataModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    // Values count up from Qt::UserRole (256): SubjectRole is 257 and CertIDRole 262, so a role
    // inserted in the middle renumbers those after it.
    enum Roles {
        SubjectRole = Qt::UserRole + 1,
        IntendedPurposeRole,
        UnknownIntendedPurposeRole,
        NotValidAfterRole,
        SerialRole,
        CertIDRole,
    };

    explicit CertificateDataModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Each map holds the role names as keys.
    void setCertificates(const QVector<QVariantMap>& certificates);
    int indexOfCertificate(const QString& certId) const;

signals:
    void countChanged();

private:
    QVector<QVariantMap> m_Certificates;
};

} // namespace Models
} // namespace Zelq
