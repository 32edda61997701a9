#pragma once
// Small option enums shared by tween handles and shortcuts.
namespace engine {

// How a tween with several loops repeats.
enum class LoopType {
    Restart,      // every loop runs start -> end
    Yoyo,         // odd loops run back end -> start (two loops end on the start value)
    Incremental,  // every loop continues from the previous end (start += change each loop); sequences
                  // treat it as Restart
};

// Which engine clock advances a tween (see engine/tween/README.md).
enum class TweenClock {
    Scaled,    // the frame's scaled delta: stops while the time scale is 0
    Unscaled,  // the frame's unscaled delta: runs while the time scale is 0 ("independent of time scale")
};

// How Tweens::Rotate / LocalRotate reach their target (angles in degrees).
enum class RotateMode {
    Fast,           // shortest path to the target orientation (never more than 180 degrees)
    FastBeyond360,  // euler angles interpolated as numbers: (0, 0, 360) relative is one full turn
    LocalAxisAdd,   // the angles are added about the object's own axes (always relative to the start)
    WorldAxisAdd,   // the angles are added about the parent's axes (always relative to the start)
};

}  // namespace engine
