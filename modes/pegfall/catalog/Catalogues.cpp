/*
 * Turns ids from level data into templates, icons and ready ball pictures. The table lookups share
 * one path: find the row, return its cached reference if it has one, otherwise load by a path
 * built from the row and keep the result in it. Ball pictures go a step further, taking a pooled
 * instance of the template and writing its number. SpawnBallPicture sits on top and replaces an
 * unknown skin or level with one the table holds.
 */
#include "modes/pegfall/catalog/Catalogues.h"

#include <cstdlib>
#include <string>

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprites.h"
#include "framework/pool/PoolManager.h"
#include "modes/pegfall/catalog/BallPieceModel.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/catalog/Templates.h"
#include "modes/pegfall/pieces/Piece.h"
#include "modes/pegfall/pieces/PieceOverlay.h"

namespace Pegfall {
namespace {

// The component T on the root of the template at `path`, or none.
template <class T>
engine::Ref<T> LoadTemplate(const std::string& path) {
    // Registration has to come before the load, since the path is looked up among the registered
    // templates.
    PegfallTemplates::EnsureRegistered();
    const engine::Ref<engine::SceneObject> root = engine::Resources::LoadTemplate(path);
    T* component = root != nullptr ? root->GetComponent<T>() : nullptr;
    return component != nullptr ? engine::Ref<T>(component) : engine::Ref<T>();
}

}  // namespace

engine::Ref<Board> BoardTable::GetTemplate(const std::string& id) {
    const RowRef row = GetRowByIdWithLog(id);
    if (row == nullptr) return {};
    // A failed load leaves the cache null, so the next call tries again and logs again.
    if (row->cachedTemplate == nullptr) {
        const std::string path = engine::Concat({kTemplateFolder, row->linkTemplate});
        row->cachedTemplate = LoadTemplate<Board>(path);
        if (row->cachedTemplate == nullptr) engine::Log::Error(engine::Concat({"BoardTable: no board template at ", path}));
    }
    return row->cachedTemplate;
}

engine::Ref<Piece> PieceTable::GetTemplate(PieceId id) {
    const RowRef row = GetRowByIdWithLog(id);
    if (row == nullptr) return {};
    if (row->cachedTemplate == nullptr)
        row->cachedTemplate = LoadTemplate<Piece>(engine::Concat({kTemplateFolder, row->linkTemplate}));
    return row->cachedTemplate;
}

engine::SpriteRef PieceTable::GetIcon(PieceId id) {
    const RowRef row = GetRowByIdWithLog(id);
    if (row == nullptr) return nullptr;
    if (row->cachedIcon == nullptr) {
        // Icons do not pass through LoadTemplate, so this path has to ask for registration itself.
        PegfallTemplates::EnsureRegistered();
        row->cachedIcon = engine::Sprites::Load(engine::Concat({kIconFolder, row->linkIcon}));
    }
    return row->cachedIcon;
}

engine::Ref<PieceOverlay> PieceOverlayTable::GetTemplate(PieceOverlayId id) {
    const RowRef row = GetRowByIdWithLog(id);
    if (row == nullptr) return {};
    if (row->cachedTemplate == nullptr) {
        const std::string path = engine::Concat({kTemplateFolder, row->linkTemplate});
        row->cachedTemplate = LoadTemplate<PieceOverlay>(path);
        if (row->cachedTemplate == nullptr)
            engine::Log::Error(engine::Concat({"PieceOverlayTable: no overlay template at ", path}));
    }
    return row->cachedTemplate;
}

engine::Ref<BallPieceModel> BallPieceModelTable::GetTemplate(const std::string& modelId, int level) {
    const RowRef row = GetRowByIdWithLog(modelId, level);
    if (row == nullptr) return {};
    if (row->cachedTemplate == nullptr) {
        // The skin id is a folder of its own here, so skins can use the same linkTemplate without
        // clashing.
        const std::string path = engine::Concat({kTemplateFolder, row->id, "/", row->linkTemplate});
        row->cachedTemplate = LoadTemplate<BallPieceModel>(path);
        if (row->cachedTemplate == nullptr) engine::Log::Error(engine::Concat({"Ball piece model not exist at: ", path}));
    }
    return row->cachedTemplate;
}

engine::Ref<BallPieceModel> BallPieceModelTable::Spawn(const std::string& modelId, int level) {
    const engine::Ref<BallPieceModel> model = GetTemplate(modelId, level);
    if (model == nullptr) return {};
    std::shared_ptr<BallPieceModel::ModelPool> pool;
    // GetOut also fills `pool` with the pool that served the instance; the model needs it so that
    // DestroySelf can put it back.
    const engine::Ref<BallPieceModel> instance = Nimbo::PoolSystem::PoolManager::GetOut(model, pool);
    if (BallPieceModel* made = instance.Get()) {
        made->SetPool(pool);
        // Written on every spawn, because a reused instance may still show the number of its last
        // use.
        made->SetNumber(LevelToNumber(level));
    }
    return instance;
}

std::string BallPieceDI::ModelIdSelected() {
    // Style values count from 0 and skin ids from 1, so style 0 gives "ball_model_1" and style 6
    // gives "ball_model_7".
    return "ball_model_" + std::to_string(static_cast<int>(PrefData::BallStyle()) + 1);
}

// The default skin steps in only when the table has no row at all for modelId. A known skin that
// lacks just this level is kept, and its nearest level is drawn instead. The result is none when
// the skin has no levels or the nearest one has no template either.
engine::Ref<BallPieceModel> SpawnBallPicture(const std::string& modelId, int level) {
    const std::string skin = BallPieceModelTable::GetDictRowById(modelId) != nullptr ? modelId
                                                                                     : std::string(BallPieceDI::kDefaultModelId);
    engine::Ref<BallPieceModel> picture = BallPieceModelTable::Spawn(skin, level);
    if (picture != nullptr) return picture;
    const BallPieceModelTable::DictRowById2* levels = BallPieceModelTable::GetDictRowById(skin);
    if (levels == nullptr || levels->IsEmpty()) return {};
    int nearest = levels->begin()->first;
    for (const auto& entry : *levels) {
        // The strict comparison keeps the level met first on a tie. With levels 1 to 11, a request
        // for 19 ends at 11 (distance 8) and a request for 0 at 1.
        if (std::abs(entry.first - level) < std::abs(nearest - level)) nearest = entry.first;
    }
    picture = BallPieceModelTable::Spawn(skin, nearest);
    // Spawn has written the nearest level's number, so the requested one replaces it: level 0
    // drawn with the model of level 1 shows 1, not 2.
    if (BallPieceModel* made = picture.Get()) made->SetNumber(LevelToNumber(level));
    return picture;
}

// Level 3 gives 8. The result stays within 1 and 2^30: negative levels give 1, and levels from 31
// up give 1073741824, since 2^31 does not fit a 32-bit int and a negative shift is undefined.
int LevelToNumber(int level) {
    if (level < 0) return 1;
    if (level >= 31) return 1 << 30;
    return 1 << level;
}

}  // namespace Pegfall
