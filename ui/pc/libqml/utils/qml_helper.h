#pragma once

#include <QFont>
#include <QObject>
#include <QString>

namespace QML {

// Text helpers for the QML views (the singleton QmlHelper).
class QmlHelper : public QObject
{
    Q_OBJECT
public:
    explicit QmlHelper(QObject* parent = nullptr);

    // The text with its web addresses turned into HTML links.
    Q_INVOKABLE QString addHrefs(const QString& text) const;
    Q_INVOKABLE QString resolvePrivacyPolicyUrl(const QString& url) const;
    // Width in pixels of the text in the font.
    Q_INVOKABLE int calcTextWidth(const QString& text, const QFont& font) const;

signals:
    void customVestoUrlClicked(QString url);
};

} // namespace QML
