#pragma once
// BallStyle: the ball skin, stored as its number in the preference "gameStyle" (PrefData::BallStyle).
// Defined here, below the merge game that draws it, because the preference store reads and writes it.
#include <cstdint>

enum class BallStyle : std::int32_t {
    Fruit = 0,
    Ball = 1,
    Planet = 2,
    Candy = 3,
    Animal = 4,
    Xmas = 5,
    Vorla = 6,
};
