#pragma once

#include <QObject>
#include <QString>

namespace QML {

// What the QML views know of the application (the singleton AppInfo).
class ApplicationAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUCaaSVariant READ isUCaaSVariant CONSTANT)
    Q_PROPERTY(bool isOndrelVariant READ isOndrelVariant CONSTANT)
    Q_PROPERTY(bool networkAvailable READ isNetworkAvailable NOTIFY networkAvailableChanged)
    Q_PROPERTY(QString version READ getVersion CONSTANT)
    Q_PROPERTY(QString privacyPolicyUrl READ getPrivacyPolicyUrl CONSTANT)
    Q_PROPERTY(QString termsUrl READ getTermsUrl CONSTANT)
public:
    explicit ApplicationAdapter(QObject* parent = nullptr);

    bool isUCaaSVariant() const;
    bool isOndrelVariant() const;
    bool isNetworkAvailable() const;
    QString getVersion() const;
    QString getPrivacyPolicyUrl() const;
    // The meeting terms address; empty while the configuration supplies none.
    QString getTermsUrl() const;

signals:
    void networkAvailableChanged(bool available);
};

} // namespace QML
