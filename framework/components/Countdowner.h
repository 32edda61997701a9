#pragma once
// Countdowner: a countdown in seconds, held by value inside a component and advanced by it. It counts
// only while above 0 and never moves once at or below 0 (so a finished countdown stays finished until it
// is restarted or time is added). Cd() takes the frame's scaled delta: call it on the main thread.
class Countdowner {
public:
    void StartCd(float time) { countdown_ = time; }
    // Subtracts the frame's scaled delta while the countdown is above 0.
    void Cd();
    void Cd(float deltaTime) {
        if (countdown_ > 0.0f) countdown_ -= deltaTime;
    }
    bool IsOut() const { return countdown_ <= 0.0f; }
    bool IsCd() const { return countdown_ > 0.0f; }
    void Addtime(float time) { countdown_ += time; }
    void EndImmediate() { countdown_ = 0.0f; }
    float Countdown() const { return countdown_; }

private:
    float countdown_ = 0.0f;
};
