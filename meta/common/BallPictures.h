#pragma once
// BallPictures: the pictures and names of the merge game's balls that the meta panels show (the missions'
// target ball, the shop's style previews, the leaderboard's avatars), reached through
// Nimbo::Seam<BallPictures>. The merge game installs the implementation over its ball table when it builds
// its scene; the defaults have no pictures and no names.
//
//     icon->SetSprite(Nimbo::Seam<BallPictures>::Get().BallIcon(level));
//
// Main thread only.
#include <string>

#include "engine/Sprite.h"

class BallPictures {
public:
    virtual ~BallPictures() = default;

    // The ball of `level` in the current style, and in `style`.
    virtual engine::SpriteRef BallIcon(int /*level*/) const { return {}; }
    virtual engine::SpriteRef StyleIcon(int /*level*/, int /*style*/) const { return {}; }
    // The name of the ball of `level` in the current style.
    virtual std::string BallName(int /*level*/) const { return {}; }
    // A random ball of the first five styles.
    virtual engine::SpriteRef RandomBallIcon() const { return {}; }
};
