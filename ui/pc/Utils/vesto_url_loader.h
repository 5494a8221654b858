#pragma once

#include "Utils/url_loader.h"

#include <QPointer>

namespace Zelq {
namespace Sessions {
class VestoLogin;
}
} // namespace Zelq

namespace Utils {

// The loader of the contextual web portal: adds the portal's sign-in token and its
// analytics query items, and reloads when the session asks for it.
class VestoUrlLoader : public UrlLoader
{
    Q_OBJECT
public:
    VestoUrlLoader(const QString& unresolvedUrl, bool usePassword, Zelq::Sessions::SessionManagerBase* session,
                   QObject* parent = nullptr);

    bool isVesto() const override { return true; }

    // The text's query with the portal's items appended (token: percent-encoded already).
    QString addQueries(const QString& text, const QString& token) const;

protected:
    QUrl resolveUrl(const QString& token, bool error) override;
    void doLoad() override;

private:
    void handleToken();

    QPointer<Zelq::Sessions::VestoLogin> m_VestoLogin;
};

} // namespace Utils
