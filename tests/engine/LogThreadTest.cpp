// The engine log from several threads at once, while subscriptions come and go (run under TSan).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/LogCapture.h"

namespace engine {
namespace {

TEST(LogThreadTest, ConcurrentWritersReachEverySubscriberWithoutLoss) {
    Engine::Reset();
    LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    std::atomic<int> extra{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::Info("writer " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    // Meanwhile the main thread subscribes and unsubscribes another sink.
    for (int i = 0; i < 200; ++i) {
        const LogSubscription s = Log::Subscribe([&extra](const LogEntry&) { extra.fetch_add(1); });
        Log::Unsubscribe(s);
    }
    for (auto& w : writers) w.join();
    EXPECT_EQ(capture.CountKind(LogKind::Log), static_cast<size_t>(kThreads * kLines));
    EXPECT_TRUE(capture.Contains(LogKind::Log, "writer 3 line 499"));
    Engine::Shutdown();
}

}  // namespace
}  // namespace engine
