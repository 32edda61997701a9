#pragma once
// MergeBoardData: the designer values of the merge board, read from the data asset "Database/Merge Board"
// (resources/Database/Merge Board.json): the ball of each level (collider radius; the look comes from
// the ball style), the held ball's level weights, the two ball materials, the combo-coin rule, the box
// and danger-line geometry, the camera, the input's first interactable state and the colours of the board. The merge scene's
// builder and the data hub read it; nothing writes it at run time.
//
// The file is checked when it loads: 11 balls with growing positive radii, weights of 0 to 100, a box
// whose walls stand apart, a percent of 0 to 100. A file that fails a check logs its first failure and
// loads as none. Main thread only.
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

class MergeBoardData final : public engine::DataAsset {
public:
    static constexpr std::string_view kResourcePath = "Database/Merge Board";
    static constexpr int kLevelCount = 11;

    struct Material {
        float friction = 0.4f;
        float bounciness = 0.0f;
    };
    struct Box {
        float leftWallX = -4.5f;
        float rightWallX = 4.5f;
        float wallWidth = 1.0f;
        float wallHeight = 24.0f;
        float floorY = -4.4f;  // centre of the floor's collider
        float floorWidth = 10.0f;
        float floorHeight = 1.0f;
    };

    // Colours the board is drawn in (placeholders until the board has its art); all optional.
    struct Look {
        engine::Color background{0.18f, 0.22f, 0.33f, 1.0f};
        engine::Color wall{0.55f, 0.42f, 0.3f, 1.0f};
        engine::Color floor{0.55f, 0.42f, 0.3f, 1.0f};
        engine::Color dangerLine{1.0f, 0.3f, 0.3f, 1.0f};
    };

    // Collider radius (world units) of each level's ball, 0 to 10.
    std::vector<float> ballRadius;
    float ballDensity = 1.0f;
    // Percent chance of each held-ball level, from level 0.
    std::vector<int> spawnPercent;
    Material normal;
    Material noBounce;
    // The longest merge chain that always pays coins, and the percent chance that a longer one pays.
    int comboIndex = 3;
    int percent = 50;
    Box box;
    float dangerLineY = 4.0f;
    float cameraOrthographicSize = 7.11f;
    float cameraY = 0.0f;
    bool inputInteractableAtStart = false;
    Look look;

    // The asset at kResourcePath, or none (its loader logged why). Registers the loader on first use.
    static engine::Ref<MergeBoardData> Load();
    // Reads the asset's JSON text; none with a reason in `error` when it fails a check.
    static engine::Ref<MergeBoardData> FromJson(std::string_view text, std::string* error);
};
