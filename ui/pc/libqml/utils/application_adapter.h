#pragma once

#include <QObject>
#include <QString>

namespace QML {

// What the QML views know of the application (the singleton AppInfo). Holds no state: every
// property is worked out when it is read.
class ApplicationAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isTessaroVariant READ isTessaroVariant CONSTANT)
    Q_PROPERTY(bool isOndrelVariant READ isOndrelVariant CONSTANT)
    Q_PROPERTY(bool isDesktopVariant READ isDesktopVariant CONSTANT)
    Q_PROPERTY(bool isUCaaSVariant READ isUCaaSVariant CONSTANT)
    Q_PROPERTY(bool isPluvoVariant READ isPluvoVariant CONSTANT)
    Q_PROPERTY(bool is2dRendererEnabled READ is2dRendererEnabled CONSTANT)
    Q_PROPERTY(QString version READ getVersion CONSTANT)
    Q_PROPERTY(QString patchVersion READ getPatchVersion CONSTANT)
    Q_PROPERTY(QString accessCode READ getAccessCode CONSTANT)
    Q_PROPERTY(QString privacyPolicyUrl READ getPrivacyPolicyUrl CONSTANT)
    Q_PROPERTY(QString termsUrl READ getTermsUrl CONSTANT)
    Q_PROPERTY(bool networkAvailable READ isNetworkAvailable NOTIFY networkAvailableChanged)
public:
    explicit ApplicationAdapter(QObject* parent = nullptr);

    bool isTessaroVariant() const;
    bool isOndrelVariant() const;
    bool isDesktopVariant() const;
    bool isUCaaSVariant() const;
    bool isPluvoVariant() const;
    bool is2dRendererEnabled() const;
    bool isNetworkAvailable() const;
    QString getVersion() const;
    QString getPatchVersion() const;
    QString getAccessCode() const;
    QString getPrivacyPolicyUrl() const;
    // The meeting terms address; empty while the configuration supplies none.
    QString getTermsUrl() const;

    // The version without its last dot and what follows it.
    static QString patchVersionOf(const QString& version);
    // A branded address: "AMPERSAND" stands for "&", which the branding cannot carry.
    static QString expandAmpersands(const QString& address);

    // The keyboard modifiers held now, as the integer value of the flags.
    Q_INVOKABLE int keyboardModifiers() const;

signals:
    void networkAvailableChanged(bool networkAvailable);
};

} // namespace QML
