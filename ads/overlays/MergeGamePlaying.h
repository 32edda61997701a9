#pragma once
// MergeGamePlaying: whether a merge game is being played, asked by the ads' notice screen when it closes
// (the collapsible banner comes back only over a game in play). The merge game sits above the ads, so it
// installs its answer (Nimbo::Seam<MergeGamePlaying>) while its scene lives; the default (any other scene)
// is "not playing". Main thread.
namespace Nimbo::AdsSystem {

struct MergeGamePlaying {
    virtual ~MergeGamePlaying() = default;
    virtual bool IsPlaying() { return false; }
};

}  // namespace Nimbo::AdsSystem
