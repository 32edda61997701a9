// Sample: the block-puzzle model raising generated rows, drawn with the mode's block sprites over the
// scene's background and decorations, for some seconds of frames. With a file name it also writes the
// last frame as a PNG (drawn offscreen):  blocks_sample_board [picture.png]
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/BreakBlockConfigData.h"
#include "modes/blocks/scene/BreakDecorations.h"
#include "modes/blocks/scene/Tools.h"

using namespace BreakMode;
namespace samples = engine::samples;

namespace {

// The board's blocks as images in a group centred on the screen (cells of BlockWidth x BlockHeight).
void DrawBoard(engine::RectTransform& screen, const BreakBlockConfigData& config) {
    const Models::BreakModeValues& k = Models::BreakModeConstant::Get();
    engine::RectDef groupDef;
    groupDef.position = {0.0f, -120.0f};
    groupDef.size = {static_cast<float>(k.BlockWidth * Models::kLie),
                     static_cast<float>(k.BlockHeight * Models::kHang)};
    engine::Ref<engine::Image> frame = engine::UiBuilder::CreateImage(
        "BoardFrame", screen, groupDef, engine::Color{0.05f, 0.08f, 0.2f, 0.75f});
    for (int p = 0; p < Models::kCells; ++p) {
        const Models::BlockRef block = Models::Blocks::GetBlockDataByIndex(p);
        if (!block) continue;
        // Color and Length count from 1 and the icon indexes from 0: Color 2 with Length 3 asks
        // for GetBlockIcon(1, 2).
        const engine::SpriteRef sprite = config.GetBlockIcon(block->Color - 1, block->Length - 1);
        const engine::Vector3 corner = Models::Blocks::GetLocalPosByPosIndex(p);
        engine::RectDef def;
        def.size = {static_cast<float>(k.BlockWidth * block->Length) - 6.0f,
                    static_cast<float>(k.BlockHeight) - 6.0f};
        // The image is placed by its centre, so half the full, untrimmed size is added to the
        // corner. With a BlockWidth of 116 and Length 3 the span is 348, the centre lies 174 from
        // the corner, and the 342-wide image leaves a gap of 3 on each side.
        def.position = {corner.x + static_cast<float>(k.BlockWidth * block->Length) / 2.0f,
                        corner.y + static_cast<float>(k.BlockHeight) / 2.0f};
        engine::Ref<engine::Image> image = engine::UiBuilder::CreateImage(
            "Block", *frame->GetRectTransform(), def, engine::Color::White(), sprite);
        if (block->Ice > 1) image->SetColor(engine::Color{0.75f, 0.9f, 1.0f, 1.0f});
        // Set after the ice tint, so a block with both Ice above 1 and a Special shows this
        // colour.
        if (block->Special != 0) image->SetColor(engine::Color{1.0f, 0.85f, 0.35f, 1.0f});
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Engine::Reset();
    engine::Screen::SetSize(1080, 1920);
    const std::string picture = argc > 1 ? argv[1] : "";
    // Only a run that writes a picture starts the presenter; if that fails, the sample ends with 1
    // before any check.
    if (!picture.empty() && !engine::Presenter::StartOffscreen()) return 1;
    // Created before the scene loads, so that errors logged during loading and set-up count in the
    // check at the end.
    engine::LogCapture log;
    engine::Scenes::Register({"Blocks Sample", -1, [](engine::Scene) {}});
    (void)engine::Scenes::Load("Blocks Sample");
    engine::Engine::Instance().Step(0.02);

    // A fixed seed repeats the same sequence of Tools' random numbers on each run.
    Other::Tools::SeedRandom(2024);
    Models::BreakModeConstant::UpdateBlockSize(116, 0);
    Models::BreakModeConstant::UpdateEmptyBlockRate(6, 3, 2);
    Models::Blocks::InitData();
    Models::Blocks::UpdateLengthRate(30);
    // Step 4 with the end mark describes a finished tutorial, the scripted steps being 0 to 3.
    // Assigning the field directly skips the storing that Player's own tutorial methods do.
    Models::Player::Get()._guideData = Manager::GuideData{4, true};
    Models::BreakModeConstant::Get().GameStatusData.TotalBlockCount = 95;
    // The order within a round matters: the stack rises first to free the bottom row, the new row
    // goes in there, and then blocks may fall. The result of DownBlocks is dropped because a round
    // in which nothing falls is fine.
    for (int row = 0; row < 6; ++row) {
        samples::Check(Models::Blocks::UpBlocks(), "the stack rises");
        samples::Check(Models::Blocks::AddBlocks(Models::Blocks::GetNextBlocksData()),
                       "a new row fits the bottom");
        (void)Models::Blocks::DownBlocks();
    }
    samples::Check(Models::Blocks::GetHangNum() == 6, "six rows stand");

    engine::CanvasDef def;
    def.scaleWithScreen = true;
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas(def);
    engine::RectTransform& screen = canvas->GetRectTransform();
    // Built before DrawBoard adds to the same screen, so the board is drawn over the decorations.
    const BreakDecorations decorations = BreakDecorations::Build(screen);
    const engine::Ref<BreakBlockConfigData> config = BreakBlockConfigData::Load();
    samples::Check(config != nullptr, "the block sprites load");
    // The check only records a failed load, so the null case still has to be kept from the
    // dereference.
    if (config) DrawBoard(screen, *config);
    decorations.topMask->StartShow();

    // 600 frames of 1/60 second make the ten seconds named in the check below.
    engine::Engine::Instance().StepFrames(600, 1.0 / 60.0);
    samples::Check(
        log.CountKind(engine::LogKind::Error) == 0 && log.CountKind(engine::LogKind::Exception) == 0,
        "ten seconds of frames without an error");
    // Must come after the frames, to show the last one, and before Shutdown.
    if (!picture.empty()) samples::Check(engine::Presenter::SavePng(picture), "the picture is written");
    if (samples::ExitCode() != 0) std::printf("%s", log.Dump().c_str());
    engine::Engine::Shutdown();
    return samples::ExitCode();
}
