#pragma once
// DictSingletonLookUp: the two-way map between the ids of singleton items and the keys of their inventory
// nodes, so singleton queries touch one node instead of walking the inventory.
//
// Built at the first use of a run from the saved inventory (InitIfNot) and kept up to date by every
// inventory operation afterwards. It belongs to the default save database it was built from: when that
// database is replaced (another login), the next use rebuilds it. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Nimbo::SaveGameSystem {
class Database;
}  // namespace Nimbo::SaveGameSystem

namespace GameItemSystem {

class DictSingletonLookUp {
public:
    // Unless built for the current default database: clears both maps and walks the inventory's children
    // in child order, mapping each singleton item's id to its node. A second node of one singleton id logs
    // "There exist 2 singleton items in inventory, please check again or remove 1 item again" and the first
    // stays mapped; a node whose id has no table row is left out with "Cannot find row with id: <id>".
    void InitIfNot();
    // A full rebuild.
    void Init();

    // Each of these calls InitIfNot first.
    void Add(const std::string& id, const std::string& nftId);
    std::optional<std::string> Get_NftId_By_Id(std::string_view id);
    std::optional<std::string> Get_Id_By_NftId(std::string_view nftId);
    void RemoveByNftId(std::string_view nftId);
    bool ContainsId(std::string_view id);
    bool ContainsNftId(std::string_view nftId);

    bool initialized = false;
    std::map<std::string, std::string, std::less<>> dict_Id_NftId;
    std::map<std::string, std::string, std::less<>> dict_NftId_Id;

private:
    std::weak_ptr<Nimbo::SaveGameSystem::Database> builtFor_;
};

}  // namespace GameItemSystem
