#pragma once
// BlockItem: the view of one block on the board, and the drag by which the player slides it along its
// row. The view holds the model's own record (BlockData.h), so it reads its place and state from it; its
// origin is its lower-left corner in the board's group, its size (length x BlockWidth, BlockHeight). The
// touch router (InputModel) hands it a finger's press, moves and release:
//
//   press        the outline lights the pressed block (refused while input is locked, while another drag
//                runs, and for a stone, which shakes)
//   begin drag   the slide range is fixed from the free cells of the row (Blocks::GetEdgeIndex)
//   drag         the block follows the finger horizontally, clamped to the range; the landing cell is the
//                nearest whole cell (halves away from zero: 1.5 cells lands 2 over, 1.49 lands 1 over)
//   release      the block snaps to the landing cell and a non-zero slide becomes a turn
//                (GamePlayDialog::MoveEnd); in the tutorial only the step's move counts
//
// The end of a drag that this view began always clears the drag flag, hides the highlights, snaps the
// view to a cell and forgets the range, whatever happened meanwhile; while input is locked (a settle or a
// booster began during the drag) it snaps back and starts no turn, so input can never stay stuck.
//
// The first block view of a scene turns multi-touch off for the app; RestoreMultiTouch (the board at
// scene end) puts back what the app had. Main thread only.
#include <array>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/math/Vector2.h"
#include "modes/blocks/model/BlockData.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace BreakMode {
class BreakBlockConfigData;
}

namespace BreakMode::UI {

class BlockItem final : public engine::Component {
public:
    static constexpr const char* kImgName = "img";
    static constexpr const char* kCoinName = "coin";

    engine::Ref<engine::Image> blockImgNode;
    engine::Ref<engine::SceneObject> coin;
    // Sprites by colour - 1 (Blue, Green, Pink, Red, Yellow), each by length - 1.
    std::array<std::array<engine::SpriteRef, Models::kMaxBlockLength>, Models::kColorCount> blockSpriteFrameColor{};

    bool IsMovedBlockItem = false;
    bool WillBeHangRemove = false;
    int OriHang = 0;
    int LastDownOffsetY = 0;

    BlockItem() = default;
    BlockItem(const BlockItem& other);

    // The template of every block view (inactive, under `parent`): the view with its picture "img" and its
    // coin, its sprites from the block sprite set.
    static engine::Ref<engine::SceneObject> BuildTemplate(engine::RectTransform& parent,
                                                          const BreakBlockConfigData* config);
    static void RestoreMultiTouch();

    // Shows `record` (the model's own record) and takes the three highlight objects of the board.
    void UpdateUi(Models::BlockRef record, engine::Ref<engine::SceneObject> bgLightEff,
                  engine::Ref<engine::SceneObject> bgTip, engine::Ref<engine::SceneObject> lightTip);
    void SetIsBlockCoin(bool isCoin);

    void OnPointerDown();
    void OnBeginDrag(engine::Vector2 point);
    void OnDrag(engine::Vector2 displacement);
    void OnEndDrag();
    void OnPointerUp();
    void ShowBlockBgLightEff();
    void HideBlockBgLightEff();

    const Models::BlockRef& GetData() const { return _data; }
    int GetLength() const { return _data ? _data->Length : 0; }
    int GetColor() const { return _data ? _data->Color : 0; }
    int GetPosIndex() const { return _data ? _data->Pos : 0; }
    bool IsSpecial() const { return _data && _data->Special != 0; }
    int GetSpecial() const { return _data ? _data->Special : 0; }
    const engine::SpriteRef& GetSprite() const { return _tmpSprite; }
    bool IsBlockCoin() const { return isBlockCoin; }
    bool HaveIce() const;
    bool IsIce() const;
    // Whether a drag of this view is running (it owns the slide range).
    bool IsDragging() const { return _tmpEdgePos.has_value(); }
    int DeltaX() const { return _deltaX; }
    engine::Vector2 LocalXY() const;
    engine::Vector2 Size() const;

protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnStart() override;

private:
    bool IsStone() const;
    void SetLocalXY(engine::Vector2 position);
    void SnapTo(float x);

    engine::SpriteRef _tmpSprite;
    engine::Vector2 _originalPos;
    engine::Vector2 _dstPos;
    Models::BlockRef _data;
    std::optional<std::array<int, 2>> _tmpEdgePos;
    int _deltaX = 0;
    bool isBlockCoin = false;
    engine::Ref<engine::SceneObject> _blockBgLightEff;
    engine::Ref<engine::SceneObject> _blockBgTip;
    engine::Ref<engine::SceneObject> _blockLightTip;
};

}  // namespace BreakMode::UI
