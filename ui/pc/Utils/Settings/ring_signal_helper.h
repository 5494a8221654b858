#pragma once

#include <Zelq/Setting/SettingKey.h>

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Zelq {
namespace Databases {
class UserLocalData;
}
} // namespace Zelq

namespace Utils {
namespace Settings {
namespace Helpers {

// The ring signals a ring-signal drop-down offers: the shipped list, the user's own file and
// "None". Never instantiated; the class is the translation context of its texts.
class RingSignalHelper : public QObject
{
    Q_OBJECT
public:
    struct RingSignal
    {
        QString description;
        QString file;
        // Marked default for incoming calls or for team-telephony alerts.
        bool isDefault = false;
    };
    // (description, file) in display order.
    using Entries = QList<QPair<QString, QString>>;

    // The file of the "None" entry; it is never played.
    static const QString s_NoneRingSignal;

    // Appends the ring signals of ":/sounds/ring_signals.xml"; an unreadable list adds none.
    static void loadRingSignals(QList<RingSignal>& ringSignals);
    // Rebuilds the entries from the list and the stored file and on flag, and sets selected to
    // the description of the entry now chosen (empty when none matches).
    static void populateRingSignalSelection(Entries& entries, QString& selected,
                                            const QList<RingSignal>& ringSignals,
                                            const Zelq::Setting::SettingKey& fileKey,
                                            const Zelq::Setting::SettingKey& enabledKey,
                                            Zelq::Databases::UserLocalData* userLocalData);
    static QStringList getDescriptions(const Entries& entries);
    // The file of the first entry of exactly that description; empty when there is none.
    static QString getFileForDescription(const QString& description, const Entries& entries);

private:
    RingSignalHelper() = default;
};

} // namespace Helpers
} // namespace Settings
} // namespace Utils
