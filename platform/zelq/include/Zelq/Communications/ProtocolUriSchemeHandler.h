#pragma once

#include <Zelq/Actions/Action.h>

#include <QObject>
#include <QString>

namespace Zelq {
namespace Communications {

// Takes "tel:", "callto:" and "torvo:" links handed to the running program.
class ProtocolUriSchemeHandler : public QObject
{
    Q_OBJECT
public:
    explicit ProtocolUriSchemeHandler(QObject* parent = nullptr);

    // A number the link names goes to the dial pad for the user to call; anything else is
    // reported through invalidLinkError. Nothing is dialled without the user.
    void setUri(const QString& uri);

    // The dial string a link names ("tel:+31 20-123" gives "+3120123"); empty when the
    // link is not one of the three schemes or names no number.
    static QString dialString(const QString& uri);

    // The call type used for links.
    void setCallActionType(Zelq::Actions::Action::Id id) { m_CallActionType = id; }
    Zelq::Actions::Action::Id callActionType() const { return m_CallActionType; }

public slots:
    void onDefaultCallActionChanged(Zelq::Actions::Action::Id id) { m_CallActionType = id; }

signals:
    void invalidLinkError();
    void showDialpadWithText(const QString& text);
    void bringMainWindowTofront(bool activate, bool force);

private:
    Zelq::Actions::Action::Id m_CallActionType = Zelq::Actions::Action::None;
};

} // namespace Communications
} // namespace Zelq
