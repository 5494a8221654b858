/*
 * Offers the left-pane buttons as list rows and the selection as two notifying properties, so that
 * QML can bind to both. The selection is kept apart from the rows as a type and a web button
 * index, and may name a view without a row, such as Settings. It is moved through setActiveView()
 * and written to the settings through the store() slot. The session and its configuration are
 * watched, not owned.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Models {

// The buttons of the main window's left pane, built once from the configuration, and the
// view they select.
class LeftPaneButtonsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(ActiveViewType activeView READ activeView NOTIFY activeViewChanged)
    Q_PROPERTY(int activeWebButtonIndex READ activeWebButtonIndex NOTIFY activeWebButtonIndexChanged)
public:
    // These numbers reach QML through ButtonTypeRole. The saved view does not depend on them, as
    // it is stored by configuration name.
    enum ActiveViewType {
        PluvoHome = 0,
        Contacts = 1,
        Rooms = 2,
        CallHistory = 3,
        ChatHistory = 4,
        Dialpad = 5,
        Directory = 6,
        Web = 7,
        Vesto = 8,
        Settings = 9
    };
    Q_ENUM(ActiveViewType)

    enum Roles { ButtonTypeRole = 296, PositionRole = 357, ButtonIndexRole = 358 };

    // Without a session (or its configuration) the model has no buttons.
    explicit LeftPaneButtonsModel(Zelq::Sessions::SessionManagerBase* session,
                                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The enumeration is written with its full scope here and below because the meta-object system
    // compares type names as text.
    Q_INVOKABLE void setActiveView(Models::LeftPaneButtonsModel::ActiveViewType type, int index);
    Q_INVOKABLE void setActiveView(Models::LeftPaneButtonsModel::ActiveViewType type);
    Q_INVOKABLE QString getToolTip(Models::LeftPaneButtonsModel::ActiveViewType button) const;
    Q_INVOKABLE QString getConfDefaultButtonAsString() const;
    Q_INVOKABLE Models::LeftPaneButtonsModel::ActiveViewType confNameToButtonType(
        const QString& configName) const;
    Q_INVOKABLE int confNameToButtonIndex(const QString& configName) const;
    Q_INVOKABLE static QString getViewName(Models::LeftPaneButtonsModel::ActiveViewType type);

    ActiveViewType activeView() const { return m_ActiveView; }
    ActiveViewType previousActiveView() const { return m_PreviousActiveView; }
    int activeWebButtonIndex() const { return m_ActiveWebButtonIndex; }
    QString activeViewName() const { return getViewName(m_ActiveView); }
    bool hasButton(ActiveViewType type) const;
    // The help topic of the active view.
    QString getHelpContext() const;
    static QString activeViewTypeToString(ActiveViewType type);

public slots:
    // Remembers the active view for the next start; the main window calls it when the
    // application announces its close.
    void store();
    void updateIconColors();

signals:
    void activeViewChanged(Models::LeftPaneButtonsModel::ActiveViewType type);
    void activeWebButtonIndexChanged(int index);

private:
    // One row. Type and index together identify a button, and configName is the same identity as
    // text.
    struct LeftPaneButton
    {
        ActiveViewType type;
        // A sort key, not the row number: positions 1, 5 and 7 stand in rows 0, 1 and 2.
        int position;
        QString configName;
        // Counts the web buttons from 0 and is 0 for the other types.
        int index;
    };

    void buildButtons();
    void restoreActiveView();
    // Null when no button has this name.
    const LeftPaneButton* findButton(const QString& configName) const;
    QString configNameOf(ActiveViewType type, int index) const;
    static QString iconPath(ActiveViewType type, int index);

    // Sorted by position and filled before a view can attach, so no row insertions are announced.
    QList<LeftPaneButton> m_Buttons;
    ActiveViewType m_ActiveView = Contacts;
    // Still Contacts after the start view is restored, whichever view that was.
    ActiveViewType m_PreviousActiveView = Contacts;
    int m_ActiveWebButtonIndex = 0;
    // Both pointers become null when their object is destroyed, so they need a test before use.
    QPointer<Zelq::Configuration::Config> m_Config;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
};

} // namespace Models
