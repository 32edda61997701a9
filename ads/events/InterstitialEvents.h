/*
 * Gives each interstitial event its own payload type and groups the subjects into two holders, one
 * for what happens to a single ad cell and one for the steps of a show. Cell payloads take their
 * data and constructors from shared bases, while phase payloads hand the show's parameters to the
 * event base and add a delay or a result of their own. The subjects are created together with
 * their holder, so a listener can subscribe as soon as the holder exists.
 */
#pragma once
// The events of the Interstitial format: the cell events its cells emit (InterstitialEvents) and the phase
// events its format manager emits (InterstitialPhaseEvents), with their payloads. Every subject delivers on
// the main thread (the default of Subject<T>) and lives as long as the format manager that owns the holder.
#include <memory>
#include <string>
#include <utility>

#include "ads/core/AdsEventDataBase.h"
#include "ads/core/AdsResults.h"
#include "framework/rx/Subject.h"

namespace Nimbo::AdsSystem {

// Adds nothing to its base; the distinct type is what gives the event its own Subject<T>, so a
// handler for loaded ads can't be attached by mistake to the displayed or closed subject, whose
// payloads share that base.
struct OnInterstitialLoadedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
// Built on the error base, as is the display failure below, unlike the payloads of the events that
// succeed.
struct OnInterstitialLoadFailedData : AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};
struct OnInterstitialDisplayedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnInterstitialDisplayFailedData : AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};
struct OnInterstitialClosedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};

// The const pointers are filled by the member initialisers and can't be reseated, so they are
// never null and subscribers keep the same subjects for the holder's whole life. A copy of the
// holder shares these subjects instead of creating new ones.
struct InterstitialEvents {
    const std::shared_ptr<RxSystem::Subject<OnInterstitialLoadedData>> OnLoaded =
        std::make_shared<RxSystem::Subject<OnInterstitialLoadedData>>();
    const std::shared_ptr<RxSystem::Subject<OnInterstitialLoadFailedData>> OnLoadFailed =
        std::make_shared<RxSystem::Subject<OnInterstitialLoadFailedData>>();
    const std::shared_ptr<RxSystem::Subject<OnInterstitialDisplayedData>> OnDisplayed =
        std::make_shared<RxSystem::Subject<OnInterstitialDisplayedData>>();
    const std::shared_ptr<RxSystem::Subject<OnInterstitialDisplayFailedData>> OnDisplayFailed =
        std::make_shared<RxSystem::Subject<OnInterstitialDisplayFailedData>>();
    const std::shared_ptr<RxSystem::Subject<OnInterstitialClosedData>> OnClosed =
        std::make_shared<RxSystem::Subject<OnInterstitialClosedData>>();
};

// Carries the length of the delay along with the show's parameters. The end event has the same
// fields but stays a separate type, so each has its own subject.
struct OnStartDelayShowInterstitialData : Core::AdsEventDataBase {
    OnStartDelayShowInterstitialData(float delay, AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)), delayDuration(delay) {}
    float delayDuration = 0.0f;  // seconds
};
struct OnEndDelayShowInterstitialData : Core::AdsEventDataBase {
    OnEndDelayShowInterstitialData(float delay, AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)), delayDuration(delay) {}
    float delayDuration = 0.0f;  // seconds
};
// The declared constructor removes the default one, so a payload can't exist without a
// validateResult, which has no initial value of its own. Strings and parameters are taken by value
// and moved in, which spares a copy when the caller passes temporaries.
struct OnAfterValidateInterstitialData : Core::AdsEventDataBase {
    OnAfterValidateInterstitialData(ValidateInterstitialResult result, std::string serviceId,
                                    std::string placementName, AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          validateResult(result),
          adsServiceIdWillShow(std::move(serviceId)),
          adsPlacementNameWillShow(std::move(placementName)) {}
    ValidateInterstitialResult validateResult;
    std::string adsServiceIdWillShow;      // empty when no ad was chosen
    std::string adsPlacementNameWillShow;  // empty when no ad was chosen
};
// Same layout as the validate payload, but with the show's own result type, so the two outcomes
// can't be interchanged.
struct OnAfterShowInterstitialData : Core::AdsEventDataBase {
    OnAfterShowInterstitialData(ShowInterstitialResult result, std::string serviceId,
                                std::string placementName, AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          showResult(result),
          adsServiceIdShowed(std::move(serviceId)),
          adsPlacementNameShowed(std::move(placementName)) {}
    ShowInterstitialResult showResult;
    std::string adsServiceIdShowed;      // empty when no ad was chosen
    std::string adsPlacementNameShowed;  // empty when no ad was chosen
};

// Has the validate and show subjects found in the other formats' phase holders, plus a start and
// end pair for a delayed show.
struct InterstitialPhaseEvents {
    const std::shared_ptr<RxSystem::Subject<OnStartDelayShowInterstitialData>> OnStartDelayShow =
        std::make_shared<RxSystem::Subject<OnStartDelayShowInterstitialData>>();
    const std::shared_ptr<RxSystem::Subject<OnEndDelayShowInterstitialData>> OnEndDelayShow =
        std::make_shared<RxSystem::Subject<OnEndDelayShowInterstitialData>>();
    const std::shared_ptr<RxSystem::Subject<OnAfterValidateInterstitialData>> OnAfterValidate =
        std::make_shared<RxSystem::Subject<OnAfterValidateInterstitialData>>();
    const std::shared_ptr<RxSystem::Subject<OnAfterShowInterstitialData>> OnAfterShow =
        std::make_shared<RxSystem::Subject<OnAfterShowInterstitialData>>();
};

}  // namespace Nimbo::AdsSystem

// Compiled once, in ads/events/InterstitialEvents.cpp.
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnInterstitialLoadedData);
// A new payload used in a Subject needs a line in this list and one in the source file. The list
// stands outside the namespace, hence the fully qualified names.
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnInterstitialLoadFailedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnInterstitialDisplayedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnInterstitialDisplayFailedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnInterstitialClosedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnStartDelayShowInterstitialData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnEndDelayShowInterstitialData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterValidateInterstitialData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterShowInterstitialData);
