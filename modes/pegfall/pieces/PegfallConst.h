#pragma once
// The numbers every piece kind shares.
namespace Pegfall::PegfallConst {

// The burst around a ball made by a merge, a goal ball or a firework.
inline constexpr float ExplosionRadius_1_Unit = 0.9f;
// The explosions of dynamite and of a firework's projectile: radius and push.
inline constexpr float ExplosionRadius_Special = 1.08f;
inline constexpr float ExplosionForce = 25.0f;
// Balls made in play never pass this level (a file may name higher ones).
inline constexpr int MaxBallLevel = 11;
// Effects are handed back to their pools this long after they start.
inline constexpr float EffectSeconds = 3.0f;

}  // namespace Pegfall::PegfallConst
