#pragma once
// SubAdsService: the base of every per-format placement service of a network. The network owns its
// seven sub-services; AdsService::Initialize gives each the back-reference to it.
namespace Nimbo::AdsSystem {

class AdsService;

class SubAdsService {
public:
    virtual ~SubAdsService() = default;
    SubAdsService(const SubAdsService&) = delete;
    SubAdsService& operator=(const SubAdsService&) = delete;

    // The owning network, null until AdsService::Initialize. Plain pointer: the network owns this object.
    Nimbo::AdsSystem::AdsService* AdsService = nullptr;

protected:
    SubAdsService() = default;
};

}  // namespace Nimbo::AdsSystem
