#pragma once

#include <QMap>
#include <QObject>
#include <QVariant>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
namespace Configuration {

// Configuration values delivered by the (simulated) server. A missing key gives an
// invalid QVariant, which reads as false/0/"".
class Config : public QObject
{
    Q_OBJECT
public:
    explicit Config(const QMap<int, QVariant>& values = {}, QObject* parent = nullptr);
    // Reads the text of getXml() and writes every value into the log, headed by the name.
    Config(const QString& xml, const QString& name, bool logValues, bool unused,
           QObject* parent = nullptr);

    virtual QVariant value(int key) const;
    // The directory's credentials come with the configuration (directory sync "automatic-ldap").
    bool hasLdapCredentials() const;
    // <config><v k="N">text</v>...</config>
    QString getXml() const;
    // The key of "web button index enabled" (index 0 to 3); -1 for another index.
    static int getWebButtonEnabledKey(int index);

    // Web buttons 0 to 3: the name a button is known by, the key that switches it on and
    // the key of its place in the left pane.
    static QString getWebButtonConfName(int index);
    static int getLeftPaneWebButtonKey(int index);

private:
    // The session fetched the configuration again; holders of this object see the new values.
    friend class Sessions::SessionManagerBase;
    void replaceValues(const QMap<int, QVariant>& values) { m_Values = values; }

    QMap<int, QVariant> m_Values;
};

} // namespace Configuration
} // namespace Zelq
