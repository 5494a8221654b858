#pragma once

#include <QAbstractListModel>
#include <QString>

namespace Zelq {
namespace Models {

// The smiley table of chat messages: one row per kind, with its picture, emoji and typed text.
class Smileys : public QAbstractListModel
{
    Q_OBJECT
public:
    enum SmileyType {
        Happy = 1, Sad, Wink, BigGrin, Confused, Blushing, Tongue, Kiss, Shocked, Cool,
        Worried, Devilish, Crying, Laughing, StraightFace, Angel, Nerd, Sleepy, RollingEyes, Sick,
        LipsSealed, Rose, Coffee, Drink, Idea, Heart, Bomb, Pouting, Relaxed, Angry
    };
    Q_ENUM(SmileyType)

    // Qt::DecorationRole ("decoration") holds a map whose "fileName" is the picture's URL.
    enum Roles {
        EmojiRole = Qt::UserRole + 1,
        SmileyTextRole,
        DescriptionRole,
    };
    Q_ENUM(Roles)

    explicit Smileys(QObject* parent = nullptr);
    ~Smileys() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Rich-text mark-up showing the picture file at the given size.
    Q_INVOKABLE QString getSmileyImgTag(const QString& file, int width, int height) const;
    // The rich text with every smiley picture put back as its emoji; other images stay.
    Q_INVOKABLE QString replaceImagesWithEmojis(const QString& text) const;
};

} // namespace Models
} // namespace Zelq
