#pragma once
// The kinds of piece a level file can name, and the kinds of overlay, stored as their numbers. The names
// are the kinds' own (they appear in logs: "Not code for pieceId: super_star").
#include <cstdint>

#include "data/tables/EnumNames.h"

namespace Pegfall {

enum class PieceId : int32_t {
    box = 0,
    ball = 1,
    barrel = 2,
    wall = 3,
    ball_eater = 4,
    goal = 5,
    rock = 6,
    super_star = 7,
    cannon = 8,
    grass = 9,
    flower_box = 10,
    box_metal = 11,
    bomb = 12,
    firework = 13,
    dynamite = 14,
    ice = 15,
    fan = 16,
    yarn = 17,
    star = 18,
    chain = 19,
    trunk = 20,
    present_box = 21,
};
NIMBO_ENUM_NAMES(PieceId, box, ball, barrel, wall, ball_eater, goal, rock, super_star, cannon, grass, flower_box,
                 box_metal, bomb, firework, dynamite, ice, fan, yarn, star, chain, trunk, present_box);

enum class PieceOverlayId : int32_t {
    ice = 0,
    flower = 1,
};
NIMBO_ENUM_NAMES(PieceOverlayId, ice, flower);

}  // namespace Pegfall
