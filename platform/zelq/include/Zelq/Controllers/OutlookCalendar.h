#pragma once

#include <QObject>

namespace Zelq {
namespace Controllers {

// Calendar integration; absent unless the simulation switches it on.
class OutlookCalendar : public QObject
{
    Q_OBJECT
public:
    explicit OutlookCalendar(QObject* parent = nullptr);

    // The user's answer to the integration question; recorded.
    void outlookQueryResponse(bool accepted);

public slots:
    void preferencesChanged();
};

} // namespace Controllers
} // namespace Zelq
