/*
 * Lets the user choose between the automatic location and a typed place with a time zone, and
 * reports the choice through locationChanged. loadSettings restores the form from the user
 * settings and starts the timer that refreshes the shown times; locationsReceived replaces the
 * automatic record and the selection. Edits flow through the two changed handlers into updateUi,
 * and chosenRecord turns the form into a record for both the preview and publishing. Publishing,
 * clearing and closing all end in reset, which hides the dialog and stops the timer, so
 * loadSettings is needed before each showing.
 */
#include "Dialogs/location_publish.h"

#include "Utils/connect_check.h"
#include "Utils/string_helper.h"
#include "ui_location_publish.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Utils.h>

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QStandardItemModel>

namespace Dialogs {

using Zelq::Utils::Location::Info;

namespace {
const int kLocationUserSettings = 0;
const int kLocationRefreshInterval = 60000;
const int kLocationNoTime = 0;
// After "No Time" and the separator.
const int kLocationSuggestedTimes = 2;

// "hh:mm" of a number of seconds, sign apart.
QString locationHoursAndMinutes(qint64 seconds)
{
    // Whole minutes only, the rest is dropped: -12600 seconds give 210 minutes and so "03:30". The
    // caller adds the sign.
    const qint64 minutes = qAbs(seconds) / 60;
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The computer's offset from UTC now, as "+hh:mm" or "-hh:mm".
QString locationComputerOffset()
{
    const QDateTime local = Zelq::Utils::now().toLocalTime();
    const QDateTime utc = local.toUTC();
    // The local wall-clock time relabelled as UTC differs from the real UTC time by exactly the
    // offset. At 14:30 in a zone two hours ahead, utc is 12:30 and wallClock 14:30 UTC, so secsTo
    // gives 7200 and the result is "+02:00".
    QDateTime wallClock = local;
    wallClock.setTimeSpec(Qt::UTC);
    const qint64 seconds = utc.secsTo(wallClock);
    return (seconds < 0 ? QStringLiteral("-") : QStringLiteral("+")) + locationHoursAndMinutes(seconds);
}

// A typed place wins over the address parts. Otherwise the city is followed by the state for the
// United States and by the country elsewhere, as in "Paris, France". A missing part drops out
// together with the comma, and with nothing known the text is empty.
QString locationPlaceText(const Info& info)
{
    if (!info.manualLocation.isEmpty())
        return info.manualLocation;
    const QString region =
        info.country.compare(QLatin1String("UNITED STATES"), Qt::CaseInsensitive) == 0 ? info.state
                                                                                        : info.country;
    QString text = info.city;
    if (!region.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += region;
    }
    return text;
}

QString locationTimeText(const Info& info)
{
    if (info.timeZone.isEmpty())
        return QString();
    return Utils::StringHelper::formatTime(Utils::StringHelper::dateTimeFromUtcOffset(info.timeZone).time());
}
} // namespace

LocationPublish::LocationPublish(Zelq::Sessions::SessionManagerBase* session, QWidget* parent)
    : Widgets::Window(parent, false, true), ui(new Ui::LocationPublishDialog), m_Session(session)
{
    ui->setupUi(this);
    setCanMaximize(false);
    setResizable(false);
    m_Timer.setInterval(kLocationRefreshInterval);

    // The setting holds the opposite of the check box, hence the negation.
    ui->alwaysAskCheckbox->setChecked(!userSetting(Zelq::Setting::DoNotAskBeforePublishingLocation, false).toBool());
    ui->setLocationButton->setFocus();
    ui->regionEdit->setAccessibleDescription(ui->regionEdit->placeholderText());
    retranslate();

    if (QLayout* l = layout())
        resize(l->sizeHint());
    else
        KWO_LOG(3) << "Layout is NULL";

    CHECKED_CONNECT(ui->setLocationButton, &QPushButton::clicked, this, &LocationPublish::setLocation);
    CHECKED_CONNECT(ui->clearLocationButton, &QPushButton::clicked, this, &LocationPublish::clearLocation);
    CHECKED_CONNECT(ui->regionEdit, &QLineEdit::textChanged, this, &LocationPublish::locationTextChanged);
    CHECKED_CONNECT(ui->timeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &LocationPublish::timezoneIndexChanged);
    CHECKED_CONNECT(ui->autoLocation, &QRadioButton::toggled, this, &LocationPublish::updateUi);
    CHECKED_CONNECT(ui->manualLocation, &QRadioButton::toggled, this, &LocationPublish::updateUi);
    CHECKED_CONNECT(&m_Timer, &QTimer::timeout, this, &LocationPublish::updateTimeRelatedText);
}

LocationPublish::~LocationPublish() { delete ui; }

QVariant LocationPublish::userSetting(int key, const QVariant& defaultValue) const
{
    // The session may be gone; nullptr then goes in place of its data, so that no null pointer is
    // followed.
    Zelq::Setting::Settings settings(kLocationUserSettings, m_Session ? m_Session->userLocalData() : nullptr);
    return settings.value(Zelq::Setting::SettingKey(kLocationUserSettings, key), defaultValue);
}

void LocationPublish::setUserSetting(int key, const QVariant& value)
{
    Zelq::Setting::Settings settings(kLocationUserSettings, m_Session ? m_Session->userLocalData() : nullptr);
    settings.setValue(Zelq::Setting::SettingKey(kLocationUserSettings, key), value);
}

QString LocationPublish::getHelpContext() const { return QStringLiteral("locationPublish"); }

void LocationPublish::loadSettings()
{
    ui->alwaysAskCheckbox->setChecked(!userSetting(Zelq::Setting::DoNotAskBeforePublishingLocation, false).toBool());
    if (userSetting(Zelq::Setting::LocationManual, false).toBool()) {
        ui->manualLocation->setChecked(true);
        ui->regionEdit->setText(userSetting(Zelq::Setting::ManualLocationText, QString()).toString());
    }
    // Built anew on each load, since the computer's offset and the last used zone may have
    // changed.
    fillTimeList();
    updateUi();
    m_Timer.start();
}

void LocationPublish::fillTimeList()
{
    // Rows before the separator goes in: 0 "No Time", 1 the heading, 2 the computer's time, then
    // the automatic and the last used time if known. The labels are translated but the "(UTC...)"
    // part is not, because chosenTimeZone reads the offset back from it.
    QStringList entries{tr("No Time"), tr("Suggested times")};
    entries << QStringLiteral("(UTC") + locationComputerOffset() + QStringLiteral(")") + tr(" (Computer time)");
    if (!m_Automatic.timeZone.isEmpty())
        entries << QStringLiteral("(UTC%1)").arg(m_Automatic.timeZone) + tr(" (Automatic time)");
    int lastUsed = kLocationNoTime;
    const QString lastTimeZone = userSetting(Zelq::Setting::ManualTimeZone, QString()).toString();
    if (!lastTimeZone.isEmpty()) {
        // With all five entries present this one has index 4 and moves to 5, which equals the size
        // of the list.
        entries << QStringLiteral("(UTC%1)").arg(lastTimeZone) + tr(" (Last used)");
        // The separator inserted below moves the entry one on.
        lastUsed = entries.size();
    }

    // A child of the combo box, which deletes such a model when the next one replaces it.
    auto* model = new QStandardItemModel(ui->timeComboBox);
    for (const QString& entry : entries)
        model->appendRow(new QStandardItem(entry));
    ui->timeComboBox->setModel(model);
    ui->timeComboBox->insertSeparator(1);
    // The heading is at row 2 once the separator sits at 1. Without the two flags it cannot be
    // picked as a time.
    if (QStandardItem* heading = model->item(kLocationSuggestedTimes)) {
        QFont italic = ui->timeComboBox->font();
        italic.setItalic(true);
        heading->setFont(italic);
        heading->setFlags(heading->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    }
    // With no stored zone lastUsed is still 0, which selects "No Time".
    if (userSetting(Zelq::Setting::LocationManual, false).toBool())
        ui->timeComboBox->setCurrentIndex(lastUsed);
}

QString LocationPublish::simplifiedRegionText() const { return ui->regionEdit->text().simplified(); }

QString LocationPublish::chosenTimeZone() const
{
    const QString text = ui->timeComboBox->currentText();
    if (ui->timeComboBox->currentIndex() == kLocationNoTime || text.isEmpty())
        return QString();
    // For "(UTC+02:00) (Computer time)" from is 1 and to is 10, the first closing bracket, so
    // mid(4, 6) returns "+02:00".
    const int from = text.indexOf(QLatin1String("UTC"));
    const int to = text.indexOf(QLatin1Char(')'));
    if (from < 0 || to < 0)
        return QString();
    return text.mid(from + 3, to - from - 3);
}

Info LocationPublish::manualRecord() const
{
    Info record;
    record.manualLocation = simplifiedRegionText();
    record.timeZone = chosenTimeZone();
    return record;
}

Info LocationPublish::chosenRecord() const
{
    return ui->autoLocation->isChecked() ? m_Automatic : manualRecord();
}

void LocationPublish::updateTimeRelatedText()
{
    const Info chosen = chosenRecord();
    const QString place = locationPlaceText(chosen);
    const QString time = locationTimeText(chosen);
    // Both values go into one arg call, which replaces in a single pass; with chained calls a "%2"
    // typed as part of the place would be replaced too.
    ui->locationToPublish->setText(tr("Location to be published: %1  %2").arg(place, time));
    ui->autoLocation->setText(tr("Use automatic location: %1  %2").arg(locationPlaceText(m_Automatic), locationTimeText(m_Automatic)));
    ui->locationToPublish->setAccessibleName(place.isEmpty() && time.isEmpty()
                                                 ? tr("Location to be published is not set")
                                                 : ui->locationToPublish->text());
}

void LocationPublish::updateUi()
{
    // Only a manual choice with neither place nor time blocks publishing. A place of nothing but
    // blanks counts as empty.
    ui->setLocationButton->setEnabled(!(ui->manualLocation->isChecked() && simplifiedRegionText().isEmpty()
                                        && ui->timeComboBox->currentIndex() == kLocationNoTime));
    updateTimeRelatedText();
}

void LocationPublish::locationTextChanged()
{
    // Typing a place implies the manual choice. The test for text keeps the clear in reset from
    // switching back to manual after automatic was selected.
    if (!ui->manualLocation->isChecked() && !simplifiedRegionText().isEmpty())
        ui->manualLocation->setChecked(true);
    updateUi();
}

void LocationPublish::timezoneIndexChanged()
{
    // Index 0 is left out for the same reason, as reset returns to it.
    if (!ui->manualLocation->isChecked() && ui->timeComboBox->currentIndex() > kLocationNoTime)
        ui->manualLocation->setChecked(true);
    updateUi();
}

void LocationPublish::locationsReceived(const Info& automatic, const Info& manual)
{
    m_Automatic = automatic;
    if (!manual.manualLocation.isEmpty()) {
        ui->manualLocation->setChecked(true);
        ui->regionEdit->setText(manual.manualLocation);
    } else {
        ui->autoLocation->setChecked(true);
    }
    updateUi();
}

void LocationPublish::setLocation()
{
    // Taken as a copy before publish, whose reset empties the form.
    const Info chosen = chosenRecord();
    const bool manual = ui->manualLocation->isChecked();
    // An automatic choice leaves the last manual values stored, so that zone stays on offer as
    // "Last used".
    if (manual) {
        setUserSetting(Zelq::Setting::ManualLocationText, simplifiedRegionText());
        setUserSetting(Zelq::Setting::ManualTimeZone, chosenTimeZone());
    }
    setUserSetting(Zelq::Setting::LastAutoLocationKey, m_Automatic.addressKey());
    setUserSetting(Zelq::Setting::LocationManual, manual);
    publish(chosen, true);
}

// The empty record with accepted as false marks this as a removal and not a choice.
void LocationPublish::clearLocation() { publish(Info(), false); }

void LocationPublish::publish(const Info& location, bool accepted)
{
    // The box says to keep asking while the signal says not to ask again, hence the negation. The
    // dialog only reports this flag and does not store it.
    emit locationChanged(location, !ui->alwaysAskCheckbox->isChecked(), accepted);
    reset();
}

void LocationPublish::reset()
{
    ui->autoLocation->setChecked(true);
    ui->regionEdit->clear();
    ui->timeComboBox->setCurrentIndex(kLocationNoTime);
    hide();
    m_Timer.stop();
}

bool LocationPublish::handleClose()
{
    // The owner keeps the dialog for the next location; closing publishes nothing.
    reset();
    return false;
}

void LocationPublish::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        fillTimeList();
        updateUi();
        retranslate();
    }
    Widgets::Window::changeEvent(event);
}

void LocationPublish::retranslate()
{
    ui->retranslateUi(this);
    // retranslateUi sets Qt's window title, from which the window's own title is then taken.
    setTitle(windowTitle());
    ui->regionEdit->setAccessibleDescription(ui->regionEdit->placeholderText());
    // The form's sample texts give way to the current ones.
    updateTimeRelatedText();
}

} // namespace Dialogs
