#pragma once
// AdsCell: one ad of one placement on one network, from the request to load it until it is discarded.
// The placement services create cells (always with std::make_shared: a report from another thread keeps
// its cell alive until the main thread takes it) and drive them; the networks derive one concrete cell
// per format and fill in only the network work (load, show, hide, release).
//
// Threads. The services call the cell operations on the main thread. A network may report from any
// thread: a report that arrives off the main thread is handed to the main thread (NimboRx::RunAction) and
// applied there in the dispatcher's next frame, so state, flags, events and log lines only ever change on
// the main thread.
#include <functional>
#include <memory>
#include <string>

#include "ads/core/AdsParameters.h"
#include "ads/core/AdsPlacement.h"
#include "engine/Ref.h"

namespace Nimbo::AdsSystem {

class AdsService;

class AdsCell : public std::enable_shared_from_this<AdsCell> {
public:
    virtual ~AdsCell() = default;
    AdsCell(const AdsCell&) = delete;
    AdsCell& operator=(const AdsCell&) = delete;

    // The owning network.
    engine::Ref<Nimbo::AdsSystem::AdsService> AdsService() const { return adsService_; }
    const Nimbo::AdsSystem::AdsPlacement& AdsPlacement() const { return adsPlacement_; }

    // The parameters of the show that uses the cell; null until a show sets them.
    AdsParametersPtr Parameters;

protected:
    AdsCell(engine::Ref<Nimbo::AdsSystem::AdsService> service, Nimbo::AdsSystem::AdsPlacement placement)
        : adsService_(service), adsPlacement_(std::move(placement)) {}

    // True off the main thread (and before the dispatcher exists): the report must be posted.
    static bool IsOffMainThread();
    // Posts `report` to the main thread; it holds this cell until it has run.
    template <class Cell, class F>
    void PostReport(F report) {
        auto self = std::static_pointer_cast<Cell>(shared_from_this());
        PostAction([self = std::move(self), report = std::move(report)] { report(*self); });
    }
    // Writes an error line now (the cells write from the main thread only).
    static void LogError(const std::string& text);
    // Writes an exception of an Execute operation.
    static void LogException(const std::exception_ptr& exception);

private:
    static void PostAction(std::function<void()> action);

    engine::Ref<Nimbo::AdsSystem::AdsService> adsService_;
    Nimbo::AdsSystem::AdsPlacement adsPlacement_;
};

}  // namespace Nimbo::AdsSystem
