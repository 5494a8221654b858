/*
 * Lists certificates, each a map of named properties. The role names double as the keys of those
 * maps, so changing one in roleNames() also changes what data() looks up.
 */
#include <Zelq/Models/CertificateDataModel.h>

namespace Zelq {
namespace Models {

CertificateDataModel::CertificateDataModel(QObject* parent) : QAbstractListModel(parent) {}

int CertificateDataModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Certificates.size();
}

QVariant CertificateDataModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    // The display role stands for the subject. An unknown role has no name and gives an empty
    // value.
    const QByteArray name = roleNames().value(role == Qt::DisplayRole ? SubjectRole : role);
    if (name.isEmpty())
        return QVariant();
    return m_Certificates.at(index.row()).value(QString::fromLatin1(name));
}

QHash<int, QByteArray> CertificateDataModel::roleNames() const
{
    return {{SubjectRole, "subject"},
            {IntendedPurposeRole, "IntendedPurpose"},
            {UnknownIntendedPurposeRole, "UnknownIntendedPurpose"},
            {NotValidAfterRole, "NotValidAfter"},
            {SerialRole, "Serial"},
            {CertIDRole, "CertID"}};
}

void CertificateDataModel::setCertificates(const QVector<QVariantMap>& certificates)
{
    // The whole list is replaced, so indexes held by views become invalid.
    beginResetModel();
    m_Certificates = certificates;
    endResetModel();
    emit countChanged();
}

int CertificateDataModel::indexOfCertificate(const QString& certId) const
{
    for (int i = 0; i < m_Certificates.size(); ++i) {
        // The first exact match wins. A certificate without the key compares as empty text, so an
        // empty certId would find it.
        if (m_Certificates.at(i).value(QStringLiteral("CertID")).toString() == certId)
            return i;
    }
    return -1;
}

} // namespace Models
} // namespace Zelq
