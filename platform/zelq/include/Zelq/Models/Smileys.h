#pragma once

#include <QObject>

namespace Zelq {
namespace Models {

// Holder of the smiley kinds of chat messages.
class Smileys
{
    Q_GADGET
public:
    enum SmileyType {
        Happy = 1, Sad, Wink, BigGrin, Confused, Blushing, Tongue, Kiss, Shocked, Cool,
        Worried, Devilish, Crying, Laughing, StraightFace, Angel, Nerd, Sleepy, RollingEyes, Sick,
        LipsSealed, Rose, Coffee, Drink, Idea, Heart, Bomb, Pouting, Relaxed, Angry
    };
    Q_ENUM(SmileyType)
};

} // namespace Models
} // namespace Zelq
