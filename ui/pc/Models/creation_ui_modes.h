/*
 * Declares a list model whose rows are creation modes, together with the invokable and the signal
 * that carry the chosen mode from the view to its listeners.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Zelq {
namespace Configuration {
class Config;
}
} // namespace Zelq

namespace Models {

// The kinds of thing the new-item popup offers, fixed at construction.
class CreationUiModes : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Mode { NewMessage = 0, NewPluvoSpace = 1, NewContact = 2, NewContactGroup = 3, NewMyRoomInvitation = 4 };
    Q_ENUM(Mode)

    CreationUiModes(const Zelq::Configuration::Config* configuration, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString getText(Mode mode);
    Q_INVOKABLE void setSelectedMode(Models::CreationUiModes::Mode mode);

signals:
    void modeSelected(Models::CreationUiModes::Mode mode);

private:
    // Filled by the constructor and not changed later, so the model needs no row signals.
    QList<Mode> m_Modes;
};

} // namespace Models
