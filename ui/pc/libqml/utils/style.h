#pragma once

#include <QColor>
#include <QFont>
#include <QMap>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace QML {

// The one style of the process: named colours with defaults, levels and light and dark
// derivation rules; the font family; the sign-in background; the colour groups of the
// monochrome icons. QML reaches it as the window property newZulkStyle.
class Style : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamilyProperty NOTIFY fontFamilyChanged)
    Q_PROPERTY(QString logoSource READ logoSource NOTIFY logoSourceChanged)

public:
    enum Level
    {
        Basic = 0,
        Standard = 1,
        Advanced = 2
    };
    Q_ENUM(Level)

    struct ColorEntry
    {
        QColor color;
        QString defaultValue;
        bool isExplicit = false;
        int level = Basic;
    };

    // Colour identifiers of one monochrome icon in its states; sourcePath is relative to
    // ":/png_input_images/".
    struct ImageColors
    {
        QString normal;
        QString active;
        QString hover;
        QString activeHover;
        QString sourcePath;
    };

    explicit Style(bool readImageColors, QObject* parent = nullptr);
    ~Style() override;

    // Null, logged, before construction.
    static Style* instance();

    QString fontFamily() const;
    QString logoSource() const;

    void setColor(const QString& id, const QString& color, int level, bool notify, bool markExplicit);
    void applyColor(const QString& to, const QString& from, double opacity);
    void buildDefaultColors();
    void applyDerivedColors(bool notify);
    bool hasLowContrastToText(const QColor& color) const;
    static double getLuminance(const QColor& color);
    void setDarkMode(bool dark);
    void setPixelRatio(double ratio, bool notify);
    void setFontFamily(const QString& family, bool force);
    QVariantMap getColorMap() const;
    void signalColorsChanged();

    // Image colour groups and branding.
    void resetOnTheFlyBranding();
    void readImageColors();
    bool isBrandedImage(const QString& imagePath) const;
    QColor getImageColor(const QString& imagePath) const;
    QString getOriginalImagePath(const QString& imageBase) const;
    static QString getImageBase(const QString& path);
    QString getRetinaPrefix() const;

    // Test view of one entry; a default entry when absent.
    ColorEntry colorEntry(const QString& id) const;

signals:
    void colorsChanged();
    void fontFamilyChanged();
    void logoSourceChanged();

public slots:
    void colorsCsvFilePathChanged(QUrl filename);
    void setOnTheFlyBrandingColors(QMap<QString, QString> colors);

public:
    Q_INVOKABLE void changeColor(QString colorId, QString color);
    Q_INVOKABLE void invertAll(int level);
    Q_INVOKABLE void randomizeAll(int level);
    Q_INVOKABLE void setDefaults(int level, bool signalChange = true);
    Q_INVOKABLE void importCsv(QUrl filename, int level);
    Q_INVOKABLE void exportCsv(QUrl filename, bool exportFont, int level);
    Q_INVOKABLE QColor getColor(QString id) const;
    Q_INVOKABLE QStringList colorNames(int level) const;

private:
    void setFontFamilyProperty(const QString& family);
    static void writeCsv(const QMap<QString, QString>& entries, const QUrl& file);

    QMap<QString, ColorEntry> m_Colors;
    QString m_FontFamily;
    // The application's font before the style gave it its family, put back with the style.
    QFont m_ApplicationFont;
    bool m_ApplicationFontSet = false;
    void applyApplicationFont();
    bool m_IsDarkMode = false;
    bool m_Initializing = true;
    bool m_ApplyingBranding = false;
    QMap<QString, ImageColors> m_ImageColors;
    double m_PixelRatio = 1.0;
    QRandomGenerator m_Random;

    static Style* m_self;
};

} // namespace QML
