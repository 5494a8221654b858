#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QKeySequence>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

class QQuickItem;
class QQuickTextDocument;
class QTimer;

namespace Zelq {
namespace Utils {
class SettingsValueString;
}
} // namespace Zelq

namespace QML {

// Texts the QML views cannot build in JavaScript alone (the singleton QmlHelper): dates,
// durations, sizes, search-hit highlighting, icons, names and small text utilities.
class QmlHelper : public QObject
{
    Q_OBJECT
    // Always empty; appended to texts that depend on today's date, so that they are worked
    // out again at midnight.
    Q_PROPERTY(QString dayChangedProperty READ getDayChangedProperty NOTIFY dayChanged)
    Q_PROPERTY(QString activeLanguage READ getActiveLanguage NOTIFY activeLanguageChanged)
public:
    explicit QmlHelper(QObject* parent = nullptr);
    ~QmlHelper() override;

    QString getDayChangedProperty() const { return QString(); }
    QString getActiveLanguage() const;
    // Milliseconds from the program's "now" to the next local midnight.
    int msecsToNextDay() const;
    int dayChangeInterval() const;

    // Dates, times, durations and sizes.
    Q_INVOKABLE bool use24HourClock() const;
    Q_INVOKABLE QString amText() const;
    Q_INVOKABLE QString pmText() const;
    Q_INVOKABLE QString formatTime(const QDateTime& dateTime) const;
    Q_INVOKABLE QString formatDate(const QDateTime& dateTime) const;
    Q_INVOKABLE QString formatDate(const QDate& date) const;
    Q_INVOKABLE QString formatDateTime(const QDateTime& dateTime) const;
    Q_INVOKABLE QString formatHistoryEntryTime(const QDateTime& dateTime) const;
    Q_INVOKABLE QString formatHistoryEntryDay(const QDate& date) const;
    Q_INVOKABLE QString formatPresenceExpirationTime(const QDateTime& dateTime) const;
    Q_INVOKABLE QString formatSize(qlonglong bytes) const;
    Q_INVOKABLE QString formatHistoryEntryDuration(const QTime& time, bool leadingZeroes = true) const;
    Q_INVOKABLE QString formatDurationinMsecs(qlonglong ms, bool leadingZeroes = true) const;

    // Search hits: [text elided and escaped with the hits in spans, "true" when elided].
    Q_INVOKABLE QStringList modifyStyle(const QString& text, const QString& search, const QString& style,
                                        const QString& fontFamily, int fontSize, int maxWidth) const;
    Q_INVOKABLE QString elideText(const QString& text, int maxWidth, const QString& fontFamily, int fontSize) const;
    Q_INVOKABLE int calcTextWidth(const QString& text, const QFont& font) const;

    // Icons.
    Q_INVOKABLE QString getPresenceIcon(int state) const;
    Q_INVOKABLE QString getAvatarPresenceIcon(int state) const;
    Q_INVOKABLE QString getBlfIcon(int state) const;
    Q_INVOKABLE QString getTimelineStatusImageSource(QObject* entry) const;
    Q_INVOKABLE QString getVoicemailTypeIndicatorImage(QObject* entry) const;

    // Names and labels.
    Q_INVOKABLE QString getGroupName(const QVariant& group) const;
    Q_INVOKABLE QString getParticipantListHeaderName(const QVariant& group) const;
    Q_INVOKABLE QString getHistoryEntrySubTypeString(int type) const;
    Q_INVOKABLE QString getNameToDisplay(const QString& name) const;
    Q_INVOKABLE QString getCallNumberPrefix(const QVariant& contact) const;
    Q_INVOKABLE QString getSenderSimpleName(QObject* contact) const;
    Q_INVOKABLE bool isOwnContact(QObject* contact) const;
    Q_INVOKABLE QString getMessagePreview(const QString& senderName, const QString& msg) const;
    Q_INVOKABLE QString getTranslatedSmileyDescription(const QVariant& smileyType) const;
    Q_INVOKABLE QString getDecoratedMuteShortcutString() const;
    Q_INVOKABLE QString standardKeyToString(QKeySequence::StandardKey key) const;
    // The menu text of a core action, for a button's tooltip.
    Q_INVOKABLE QString getTooltip(int actionId, QObject* provider) const;
    Q_INVOKABLE unsigned getPhoneNumberMaxLength() const { return 64; }
    Q_INVOKABLE unsigned getTextFieldMaxLength() const { return 160; }
    Q_INVOKABLE unsigned getWebURLMaxLength() const { return 2000; }

    // Text and link utilities.
    Q_INVOKABLE bool checkResource(const QString& resource) const;
    Q_INVOKABLE QString addHrefs(const QString& text) const;
    Q_INVOKABLE QString stripWhiteSpaceChars(const QString& name) const;
    Q_INVOKABLE QString toPlainText(const QString& html) const;
    Q_INVOKABLE QString toHtmlEscaped(const QString& text) const;
    Q_INVOKABLE QString formatXmlToTree(const QString& xml) const;
    Q_INVOKABLE QColor getSaturatedColor(const QColor& color, double factor) const;
    Q_INVOKABLE QString createWebEngineUserAgent(QObject* profile) const;
    Q_INVOKABLE QString getVestoTranslation(bool capitalized) const;
    Q_INVOKABLE QString applyFontIfMsgHasUnicodeEmojis(const QString& text) const;
    Q_INVOKABLE QString resolvePrivacyPolicyUrl(const QString& url) const;
    Q_INVOKABLE QString normalizePhoneNumber(const QString& number) const;
    Q_INVOKABLE bool comparePhoneNumbers(const QString& a, const QString& b) const;
    Q_INVOKABLE bool isMyRoom(const QString& jid) const;
    Q_INVOKABLE bool isAdhoc(const QString& jid) const;
    Q_INVOKABLE bool isValidEmail(const QString& text) const;
    Q_INVOKABLE unsigned getURLMaxLength() const;
    Q_INVOKABLE unsigned getPortMaxValue() const;
    Q_INVOKABLE bool isOSWindowsTen() const;
    Q_INVOKABLE QString getUnsupportedFeatureText() const;
    Q_INVOKABLE QString processPluvoMentionsInMessage(const QString& message, int maxWidth, const QFont& font,
                                                      const QColor& color, bool processOnlyFirstLine) const;
    Q_INVOKABLE void addMentionImageResource(const QString& itemId, const QString& itemName, QQuickItem* document,
                                             const QFont& font, double pixelRatio, const QColor& fontColor,
                                             const QColor& highlightColor) const;
    Q_INVOKABLE QString getPluvoMentionAllGuid() const;
    // The one check for links shown in chat rows and information lines: web and mail only.
    Q_INVOKABLE bool isAllowedExternalLink(const QString& link) const;
    // Opens an allowed link with the system's handler, logs and drops any other.
    Q_INVOKABLE bool openExternalLink(const QString& link) const;
    Q_INVOKABLE void clearTextDocument(QQuickTextDocument* document) const;

    // Where popup menus may lie: the available part of the screen at a point (the primary
    // screen's when no screen holds it), and the pointer's place.
    Q_INVOKABLE QRect availableScreenGeometry(const QPoint& globalPos) const;
    Q_INVOKABLE QPoint cursorPosition() const;

public slots:
    // Arms the day-change timer for the next local midnight.
    void startDayChangeTimer();

signals:
    void customVestoUrlClicked(QString url);
    void dayChanged();
    void activeLanguageChanged(QString language);

private:
    // Ranges are (start, length) in the shown text.
    using Range = QPair<int, int>;
    static void findHighlightRanges(const QString& full, int shownLength, const QString& needle,
                                    QList<Range>& ranges);
    QLocale languageLocale() const;

    QMap<int, QString> m_PresenceIcons;
    QMap<int, QString> m_AvatarPresenceIcons;
    QMap<int, QString> m_BlfIcons;
    QTimer* m_DayChangeUpdateTimer = nullptr;
    Zelq::Utils::SettingsValueString* m_ActiveLanguageSetting = nullptr;
};

} // namespace QML
