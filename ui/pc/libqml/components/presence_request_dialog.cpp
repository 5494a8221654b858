/*
 * Keeps a window in step with a model of contacts waiting for an answer. Inserted or removed rows
 * lead to modelDataChanged, which hides the window when nothing is left and otherwise resizes and
 * shows it. Showing takes into account the on-top choices and whether a screen is being shared.
 * The view answers single requests through add and decline, while handleClose dismisses the
 * remaining ones.
 */
#include "libqml/components/presence_request_dialog.h"

#include "Utils/connect_check.h"
#include "Utils/shared_screen_overlap.h"
#include "app_context.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/ContactListModel.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QEvent>
#include <QScreen>

namespace QML {

namespace {
const char kPresenceRequestDialogView[] = "qrc:/windows/PresenceRequestDialog/PresenceRequestDialog.qml";
const int kRequestWindowMinWidth = 475;
const int kRequestWindowMinHeight = 80;
const int kRequestWindowAppSettings = 1;
const int kRequestDismissKey = 2;
} // namespace

PresenceRequestDialog::PresenceRequestDialog(QAbstractItemModel* model, bool alwaysOnTop)
    : Window(alwaysOnTop, false, true, nullptr), m_Model(model), m_ApplicationOnTop(alwaysOnTop)
{
    setTitle(tr("Availability Request"));
    if (m_Model) {
        CHECKED_CONNECT(m_Model.data(), &QAbstractItemModel::rowsInserted, this,
                        &PresenceRequestDialog::modelDataChanged);
        CHECKED_CONNECT(m_Model.data(), &QAbstractItemModel::rowsRemoved, this,
                        &PresenceRequestDialog::modelDataChanged);
        CHECKED_CONNECT(m_Model.data(), &QAbstractItemModel::dataChanged, this,
                        &PresenceRequestDialog::onDataChanged);
    }
    CHECKED_CONNECT(this, &QQuickWindow::activeChanged, this, &PresenceRequestDialog::onActiveChanged);
    if (!loadQML(QString::fromLatin1(kPresenceRequestDialogView), true))
        KWO_LOG(4) << "loadQML(kPresenceRequestDialogView, true) failed";
}

PresenceRequestDialog::~PresenceRequestDialog() = default;

QAbstractItemModel* PresenceRequestDialog::getModel() const { return m_Model; }

void PresenceRequestDialog::setItemHeight(int height)
{
    if (height == m_ItemHeight)
        return;
    m_ItemHeight = height;
    emit itemHeightChanged();
}

void PresenceRequestDialog::setHeightExtraSpacing(int height)
{
    if (height == m_HeightExtraSpacing)
        return;
    m_HeightExtraSpacing = height;
    emit heightExtraSpacingChanged();
}

QSize PresenceRequestDialog::computeMinimumSize() const { return QSize(kRequestWindowMinWidth, kRequestWindowMinHeight); }

// Stores the application's part separately, so that showAndActivate can combine it with the user's
// setting again at each showing.
bool PresenceRequestDialog::setAlwaysOnTop(bool onTop)
{
    m_ApplicationOnTop = onTop;
    return Window::setAlwaysOnTop(onTop);
}

// Three rows of 60 with 20 extra spacing give a height of 200; the width is kept. Callers must
// have checked that the model still exists.
void PresenceRequestDialog::applyHeight()
{
    resize(width(), m_Model->rowCount() * m_ItemHeight + m_HeightExtraSpacing);
}

void PresenceRequestDialog::modelDataChanged()
{
    if (!m_Model)
        return;
    // Rows that leave while closing dismisses them must not bring the window back.
    if (m_Model->rowCount() == 0 || m_Closing) {
        hide();
        return;
    }
    applyHeight();
    showAndActivate();
}

// Changed row contents adjust the size but do not bring up a hidden window.
void PresenceRequestDialog::onDataChanged()
{
    if (m_Model && m_Model->rowCount() > 0)
        applyHeight();
}

// Centres the window on the free area of the main window's screen, or uses the origin when there
// is no main window or screen.
void PresenceRequestDialog::placeOnMainWindowScreen()
{
    QWindow* mainWindow = AppContext::currentMainWindow();
    QScreen* target = mainWindow ? mainWindow->screen() : nullptr;
    if (!target) {
        setPosition(QPoint(0, 0));
        return;
    }
    setScreen(target);
    QRect area = geometry();
    area.moveCenter(target->availableGeometry().center());
    setPosition(area.topLeft());
}

void PresenceRequestDialog::showAndActivate()
{
    const bool userOnTop =
        Zelq::Setting::Settings(kRequestWindowAppSettings).value(Zelq::Setting::AlwaysOnTop, false).toBool();
    // Calls the base version on purpose: the override would store the combined value as the
    // application's choice, and switching off the user's setting would then have no effect.
    Window::setAlwaysOnTop(userOnTop || m_ApplicationOnTop);
    // A window already showing stays where it is, so a further request does not pull it away from
    // where the user moved it.
    if (!isVisible())
        placeOnMainWindowScreen();
    switch (Utils::getSharedScreenOverlap()) {
    case Utils::NoScreenShared:
        Window::showAndActivate();
        break;
    case Utils::SharedScreenApart:
        // Shown, but the focus stays with the user's share.
        show();
        break;
    default:
        // It would appear in what the user shares.
        hide();
        break;
    }
}

// Accepts a request by making the contact a permanent one and subscribing to it; objects that are
// not contacts are ignored.
void PresenceRequestDialog::add(QObject* c)
{
    auto* contact = qobject_cast<Zelq::Contacts::IContact*>(c);
    if (!contact)
        return;
    contact->setAdHoc(false);
    contact->subscribe();
}

void PresenceRequestDialog::decline(QObject* c)
{
    if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(c))
        contact->unsubscribe();
}

bool PresenceRequestDialog::handleClose()
{
    if (!m_Model)
        return false;
    // Dismissing a contact can remove its row and so call modelDataChanged in the middle of the
    // loop; the flag makes that call hide the window instead of showing it for the rows still
    // left.
    m_Closing = true;
    // Each request present now is dismissed once: a row that does not leave must not keep
    // the window in a loop.
    QList<QPointer<QObject>> pending;
    // The contacts are collected first, because rows removed during dismissal would shift the
    // indexes. Guarded pointers cover a contact that is destroyed before its turn.
    for (int row = 0; row < m_Model->rowCount(); ++row)
        pending << m_Model->index(row, 0).data(Zelq::Contacts::ContactListModel::ContactRole).value<QObject*>();
    for (const QPointer<QObject>& entry : pending) {
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(entry.data());
        if (!contact) {
            KWO_LOG(4) << "false" << " failed";
            continue;
        }
        contact->setKeyed(kRequestDismissKey, true);
    }
    // The model is checked again, as it is held by a guarded pointer and the dismissals above run
    // other code.
    if (m_Model && m_Model->rowCount() > 0)
        KWO_LOG(3) << "Presence requests still pending after dismissal: " << m_Model->rowCount();
    m_Closing = false;
    return false;
}

bool PresenceRequestDialog::event(QEvent* event)
{
    // The title was set from translated text in the constructor and does not follow a language
    // change by itself.
    if (event->type() == QEvent::LanguageChange)
        setTitle(tr("Availability Request"));
    if (event->type() == QEvent::Close) {
        hide();
        event->ignore();
    }
    return Window::event(event);
}

} // namespace QML
