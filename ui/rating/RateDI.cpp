/*
 * Keeps the rating counters as numbers under the save node "rate", each read as 0 until it is
 * first written.
 */
#include "ui/rating/RateDI.h"

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"

namespace RateSystem {
namespace {

std::shared_ptr<Nimbo::SaveGameSystem::SGNode> Field(std::string_view key) {
    // Shared by the getters and setters, so both sides address the same node.
    return (*(*Nimbo::SaveGameSystem::SaveGame::Default())["rate"])[key];
}

}  // namespace

int32_t RateDI::ComboCount() {
    return Field("comboCount")->GetInt(0);
}

void RateDI::SetComboCount(int32_t value) {
    Field("comboCount")->SetInt(value);
}

int32_t RateDI::OpenCount() {
    return Field("openCount")->GetInt(0);
}

void RateDI::SetOpenCount(int32_t value) {
    Field("openCount")->SetInt(value);
}

void RateDI::IncreaseOpenCount() {
    const int32_t count = OpenCount();
    // At INT32_MAX the count stays put, since adding 1 would overflow.
    if (count < INT32_MAX) SetOpenCount(count + 1);
}

int32_t RateDI::StarRated() {
    return Field("starRated")->GetInt(0);
}

void RateDI::SetStarRated(int32_t value) {
    Field("starRated")->SetInt(value);
}

}  // namespace RateSystem
