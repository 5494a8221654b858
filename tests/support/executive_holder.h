#pragma once

#include <QObject>
#include <QPointer>

namespace TestSupport {

// Holds the executive the user's calls are made for, as the main window does
// ("executiveCallContact").
class ExecutiveHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* executiveCallContact READ contact WRITE setContact NOTIFY contactChanged)
public:
    QObject* contact() const { return m_Contact; }
    void setContact(QObject* contact)
    {
        m_Contact = contact;
        emit contactChanged();
    }
signals:
    void contactChanged();

private:
    QPointer<QObject> m_Contact;
};

} // namespace TestSupport
