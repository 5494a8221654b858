/*
 * Starts a capture of a screen, window or application by passing its stored id to the manager call
 * that fits its kind.
 */
#include <BrixClient/BrixClient.h>
#include <BrixClient/ScrapingObject.h>
#include <BrixClient/ScrapingObjectManager.h>

namespace BrixClient {

ScrapingObject::ScrapingObject(QObject* parent) : QObject(parent) {}

ScrapingObject::ScrapingObject(Kind kind, qint64 id, const QString& name, QObject* parent)
    : QObject(parent), m_Kind(kind), m_Id(id), m_Name(name)
{
}

QSharedPointer<Future<QImage>> ScrapingObject::getScrape() const
{
    switch (m_Kind) {
    case Window:
        return ScrapingObjectManager::asyncGetWindowImage(m_Id);
    case Application:
        return ScrapingObjectManager::asyncGetApplicationImage(m_Id);
    case Display:
        return ScrapingObjectManager::asyncGetDisplayImage(m_Id);
    }
    // Reached only when m_Kind holds a value outside the enum; it is then treated as a display.
    return ScrapingObjectManager::asyncGetDisplayImage(m_Id);
}

} // namespace BrixClient
