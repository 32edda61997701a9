#pragma once
// GameMode: the holder of the current ball style that every ball lookup reads (BallConfigData). Created
// on first use and kept across scene loads; it reads the preference "gameStyle" when created and follows
// every later PrefData::SetBallStyle (it installs the preference store's ball-style hook while it lives).
// Main thread only.
#include "data/prefs/BallStyle.h"
#include "framework/qv/SingletonFree.h"

class GameMode final : public Qv::SingletonFreeAlive<GameMode> {
public:
    BallStyle gameStyle = BallStyle::Fruit;

protected:
    void OnAwake() override;
    void HandleDestroyed() override;

private:
    void OnBallStyleChanged(BallStyle style) { gameStyle = style; }
};
