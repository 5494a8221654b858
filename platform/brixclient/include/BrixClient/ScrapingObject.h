#pragma once

#include <BrixClient/Future.h>

#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace BrixClient {

// One capturable screen, window or application.
class ScrapingObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int kind READ kind CONSTANT)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool minimized READ isMinimized CONSTANT)
public:
    enum Kind { Window = 1, Application = 2, Display = 3 };
    Q_ENUM(Kind)

    explicit ScrapingObject(QObject* parent = nullptr);
    ScrapingObject(Kind kind, qint64 id, const QString& name, QObject* parent = nullptr);

    Kind kind() const { return m_Kind; }
    qint64 id() const { return m_Id; }
    QString name() const { return m_Name; }
    // Every window of the application is minimised: there is nothing to capture.
    bool isMinimized() const { return m_Minimized; }
    void setMinimized(bool minimized) { m_Minimized = minimized; }

    // A new capture of the object, as ScrapingObjectManager makes it.
    QSharedPointer<Future<QImage>> getScrape() const;

private:
    Kind m_Kind = Display;
    qint64 m_Id = -1;
    QString m_Name;
    bool m_Minimized = false;
};

} // namespace BrixClient
