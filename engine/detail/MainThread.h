#pragma once
// The engine's main thread: the thread that created the current engine instance.

namespace engine::detail {

void SetMainThreadToCurrent();
// False on every thread until an engine instance exists.
bool IsMainThread();

}  // namespace engine::detail
