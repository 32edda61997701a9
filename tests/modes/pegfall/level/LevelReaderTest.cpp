// The level file reader: every field of a full fixture file, the defaults of missing members, and each
// logged refusal, one row of a table each.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "modes/pegfall/level/LevelDataParser.h"

namespace Pegfall::test {
namespace {

using engine::LogKind;

// A file that cannot be opened gives an empty text here instead of an error. The parser refuses
// that as invalid JSON, so a wrong name or directory shows up at the caller's ASSERT on the level.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(NIMBO_PEGFALL_LEVELS_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A level whose only piece is `piece` (a piece object's JSON).
std::string OnePiece(const std::string& piece) {
    // The argument is pasted as it stands between the array's brackets, so several piece objects
    // joined with commas work too. BallValuesToLevels uses this to put two pieces in one level.
    return R"({"_levelData": {"_levelLayout": {"_pieces": [)" + piece + "]}}}";
}
// A piece object with one layer 0 of `type` and the extra members `layer` and `object`.
std::string Piece(const std::string& type, const std::string& layer = "", const std::string& object = "") {
    // The two extras treat commas differently. `object` is put in front of
    // "_pieceLayerDefinitions" and must bring its own trailing comma, as in `"_pieceValue": {...},
    // `, while `layer` follows the type and gets its comma here, so it must not start with one.
    return R"({"_position": {"x": 0, "y": 0}, )" + object + R"("_pieceLayerDefinitions": [{"$type": ")" + type +
           "\"" + (layer.empty() ? "" : ", " + layer) + "}]}";
}

// Views a piece as its concrete record. A wrong or null piece fails the test but does not stop it:
// the caller gets a default-made T and its next comparisons still run without touching a null
// pointer. T therefore needs a default constructor, and the reference is valid only while the
// level holds the piece.
template <class T>
const T& As(const std::shared_ptr<const PieceData>& piece) {
    const T* typed = dynamic_cast<const T*>(piece.get());
    EXPECT_NE(typed, nullptr);
    static const T fallback{};
    return typed != nullptr ? *typed : fallback;
}

// The fixture's pieces are addressed by their index in the file, so adding or moving one there
// means renumbering the checks below. The error count is compared first, because one logged line
// often explains the field mismatches after it.
TEST(LevelReader, ReadsEveryFieldOfTheFile) {
    engine::LogCapture log;
    const std::shared_ptr<LevelData> level = LevelDataParser::Parse(Fixture("every-field.json"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();

    EXPECT_EQ(level->TotalMoves, 17);
    EXPECT_EQ(level->ShooterData.BallLevelStart, 3);
    // The two lists are chosen to catch a reader that tidies them: 5, 0, 2 is out of order and
    // contains a 0, and 2, 2, 4 contains a duplicate. Both must arrive as written.
    EXPECT_EQ(level->ShooterData.ListBallLevelPriority, (std::vector<int>{5, 0, 2}));
    EXPECT_EQ(level->ShooterData.ListBallLevelManual, (std::vector<int>{2, 2, 4}));
    EXPECT_EQ(level->BoardId, "LevelBoard_7") << "the first room only, the text after its last slash";

    const auto& pieces = level->ListPieceData;
    // The loop and the checks by index below need all ten pieces, so a wrong count ends the test
    // here.
    ASSERT_EQ(pieces.size(), 10u);
    const std::vector<PieceId> kinds{PieceId::box,  PieceId::ball,     PieceId::barrel,   PieceId::wall,
                                     PieceId::ball_eater, PieceId::goal, PieceId::rock, PieceId::firework,
                                     PieceId::dynamite, PieceId::chain};
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->Id, kinds[i]) << "piece " << i;
        // The ids run from 11 to 20 in file order, which ties each id to an index: piece 0 is 11
        // and piece 3 is 14. The chain's anchors further down name exactly these two, the box and
        // the wall.
        EXPECT_EQ(pieces[i]->NftId, 11 + static_cast<int>(i)) << "piece " << i;
    }

    // The box: raised by 0.5, turned 90 degrees about z only, its size and health, an ice overlay.
    const PieceData& box = *pieces[0];
    // The y of 2.5 already contains the raise, so it stands for 2.0 in the file; x and z are taken
    // unchanged.
    EXPECT_EQ(box.Position, (engine::Vector3{1.0f, 2.5f, 0.0f}));
    // The turn about z is compared with a tolerance to leave room for rounding, while x and y must
    // be exactly 0.
    EXPECT_NEAR(box.EulerAngles.z, 90.0f, 1e-3f);
    EXPECT_EQ(box.EulerAngles.x, 0.0f);
    EXPECT_EQ(box.EulerAngles.y, 0.0f);
    EXPECT_FLOAT_EQ(box.Size, 1.5f);
    EXPECT_EQ(box.Health, 3);
    ASSERT_NE(box.OverlayData, nullptr);
    EXPECT_EQ(box.OverlayData->Id, PieceOverlayId::ice);
    // The id is a plain field that could be set on any overlay record; the cast proves that an
    // object of the ice class was made.
    EXPECT_NE(dynamic_cast<const IcePieceOverlayData*>(box.OverlayData.get()), nullptr);
    EXPECT_FLOAT_EQ(box.OverlayData->Size, 1.25f);
    EXPECT_EQ(box.OverlayData->Health, 2);

    // The ball: an array position, -90 degrees read as 270, its level from the face value, the defaults.
    const PieceData& ball = *pieces[1];
    EXPECT_EQ(ball.Position, (engine::Vector3{-1.5f, 0.75f, 0.0f}));
    EXPECT_NEAR(ball.EulerAngles.z, 270.0f, 1e-3f);
    // A level is the exponent of the face value as a power of two, so level 3 belongs to the value
    // 8. BallValuesToLevels checks the conversion itself.
    EXPECT_EQ(As<BallPieceData>(pieces[1]).Level, 3);
    EXPECT_EQ(ball.Health, 1);
    EXPECT_FLOAT_EQ(ball.Size, 1.0f);
    EXPECT_EQ(ball.OverlayData, nullptr);

    // Zero has to be told apart from an absent health, which reads as 1 as the ball above shows.
    // Testing the value instead of the key would turn this barrel's 0 into 1.
    EXPECT_EQ(pieces[2]->Health, 0) << "a health of 0 is kept: the key exists";
    EXPECT_NE(dynamic_cast<const BarrelPieceData*>(pieces[2].get()), nullptr);
    EXPECT_EQ(pieces[3]->Health, 4);
    EXPECT_FLOAT_EQ(pieces[3]->Size, 0.5f);
    EXPECT_NE(dynamic_cast<const WallPieceData*>(pieces[3].get()), nullptr);
    EXPECT_EQ(As<BallEaterPieceData>(pieces[4]).BallLevelToEat, 5);
    // Level 11 is the face value 2048, since 2 to the power of 11 is 2048.
    EXPECT_EQ(As<GoalPieceData>(pieces[5]).Level, 11);
    EXPECT_FLOAT_EQ(pieces[5]->Size, 1.1f);
    EXPECT_EQ(pieces[6]->Health, 3);
    EXPECT_NE(dynamic_cast<const RockPieceData*>(pieces[6].get()), nullptr);
    EXPECT_EQ(As<FireworkPieceData>(pieces[7]).Level, 4);
    EXPECT_EQ(As<DynamitePieceData>(pieces[8]).Level, 2);
    EXPECT_EQ(pieces[8]->OverlayData, nullptr) << "a null layer 1 is no overlay";

    const ChainPieceData& chain = As<ChainPieceData>(pieces[9]);
    // Piece positions get 0.5 added to y but these points do not, so 5.5 and 4.5 are the file's
    // own numbers. Sharing the piece's position code for anchors would make them 6.0 and 5.0.
    EXPECT_EQ(chain.Anchor1Pos, (engine::Vector3{-2.0f, 5.5f, 0.0f})) << "anchors are not raised";
    EXPECT_EQ(chain.Anchor2Pos, (engine::Vector3{2.0f, 4.5f, 0.0f}));
    EXPECT_EQ(chain.Anchor1NftId, 11);
    EXPECT_EQ(chain.Anchor2NftId, 14);

    ASSERT_EQ(level->ListGoalData.size(), 2u);
    EXPECT_EQ(level->ListGoalData[0].Amount, 3);
    EXPECT_EQ(level->ListGoalData[0].PieceData->Id, PieceId::box);
    EXPECT_EQ(level->ListGoalData[1].Amount, 1);
    // A goal's piece goes through the same conversion from face value to level: 64 gives 6.
    EXPECT_EQ(As<BallPieceData>(level->ListGoalData[1].PieceData).Level, 6);
}

// Two levels are read under one log capture: an empty "_levelData", then one full of members of
// the wrong kind. Neither may log an error, so gaps and odd kinds are accepted silently, unlike
// the refusals in the next test.
TEST(LevelReader, MissingMembersReadAsTheirDefaults) {
    engine::LogCapture log;
    const std::shared_ptr<LevelData> level = LevelDataParser::Parse(R"({"_levelData": {}})");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->TotalMoves, 0);
    EXPECT_EQ(level->ShooterData.BallLevelStart, 0) << "a missing start tier reads as 0, not the record's 1";
    EXPECT_TRUE(level->ShooterData.ListBallLevelManual.empty());
    EXPECT_TRUE(level->ShooterData.ListBallLevelPriority.empty());
    EXPECT_TRUE(level->ListPieceData.empty());
    EXPECT_TRUE(level->ListGoalData.empty());
    EXPECT_EQ(level->BoardId, "");
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u);

    // A missing piece member: position (0, 0.5), angle 0, number 0; members of the wrong kind read as absent.
    const std::shared_ptr<LevelData> odd = LevelDataParser::Parse(
        R"({"_levelData": {"_availableMoves": "nine", "_levelShooterData": {"_customSpawnPieces": 3},
            "_levelLayout": {"_levelRooms": [{"LevelBoardPartPath": "LevelBoard_2"}], "_pieces": [
              {"_position": "here", "_rotation": [0, 0, 0, 0], "_pieceLayerDefinitions": [{"$type": "PieceLayerBoxDef"}]},
              {"_pieceLayerDefinitions": [{"$type": "PieceLayerBoxDef", "_size": 2.5, "_health": 2.9}]}]}}})");
    ASSERT_NE(odd, nullptr);
    // The move count is the text "nine" and the manual ball list is the number 3. Neither is
    // converted: the first falls back to 0 and the second to an empty list.
    EXPECT_EQ(odd->TotalMoves, 0);
    EXPECT_TRUE(odd->ShooterData.ListBallLevelManual.empty());
    EXPECT_EQ(odd->BoardId, "LevelBoard_2") << "a path without a slash is the id itself";
    ASSERT_EQ(odd->ListPieceData.size(), 2u);
    // The position is a text, so x and y both read as 0, and the usual raise then makes y 0.5. The
    // default is therefore not the origin.
    EXPECT_EQ(odd->ListPieceData[0]->Position, (engine::Vector3{0.0f, 0.5f, 0.0f}));
    // Four zeros are no valid rotation, as a quaternion of length 0 has no direction to turn to.
    // The angles must come out as exact zeros and not as NaN, which would fail this comparison.
    EXPECT_EQ(odd->ListPieceData[0]->EulerAngles, engine::Vector3::Zero());
    EXPECT_EQ(odd->ListPieceData[0]->NftId, 0);
    EXPECT_EQ(odd->ListPieceData[1]->Health, 2) << "a decimal health is cut toward zero";
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();
}

// A refusal is a null level plus exactly one error, so a caller can test the pointer and a reader
// of the log sees one cause.
TEST(LevelReader, TextsThatAreNoLevelAreRefusedWithOneLine) {
    struct Row {
        const char* text;
        const char* line;
    };
    // The first two rows fail as JSON: an empty text and one cut off in the middle. The others
    // parse but have no usable "_levelData" object: the root is an array, the key is absent, its
    // value is an array, or the name lacks its leading underscore.
    const Row rows[] = {
        {"", "LevelDataParser: the level file is not valid JSON"},
        {"{\"_levelData\": {\"_availableMoves\": 3,", "LevelDataParser: the level file is not valid JSON"},
        {"[1, 2]", "LevelDataParser: the level file has no \"_levelData\" object"},
        {"{}", "LevelDataParser: the level file has no \"_levelData\" object"},
        {"{\"_levelData\": [1]}", "LevelDataParser: the level file has no \"_levelData\" object"},
        {"{\"levelData\": {\"_availableMoves\": 3}}", "LevelDataParser: the level file has no \"_levelData\" object"},
    };
    for (const Row& row : rows) {
        // Each row gets its own capture, so the count of one below belongs to that row's text
        // alone.
        engine::LogCapture log;
        EXPECT_EQ(LevelDataParser::Parse(row.text), nullptr) << row.text;
        EXPECT_EQ(log.CountKind(LogKind::Error), 1u) << row.text << "\n" << log.Dump();
        EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, row.line)) << row.text << "\n" << log.Dump();
    }
}

// Covers the three outcomes of a layer 0 name: a known kind with a record is kept, an unknown name
// is logged and read as a ball, and a known kind without a record is logged and dropped. One bad
// piece must not cost the level its other pieces.
TEST(LevelReader, LayerNamesAndTheirLogs) {
    // A name read as a ball takes a level from a face value these pieces do not have.
    const std::string kNoValue = "Cannot convert scale to ball level";
    // `errors` is the complete list in order of logging, not a sample. `kind` is compared only for
    // kept rows; for dropped ones it merely tells which kind the name stands for.
    struct Row {
        std::string piece;
        bool kept;
        PieceId kind;
        std::vector<std::string> errors;
    };
    // The name is the text before the first comma, so a qualifier after it changes nothing. It is
    // matched exactly: a leading space or lower case makes it unknown, and the space is still
    // there in the logged line. An empty layer list acts like an unknown empty name. Unknown names
    // give two lines, since the ball they become also finds no face value; dropped kinds give one.
    const std::vector<Row> rows = {
        {Piece("PieceLayerBoxDef, Any.Qualifier=1"), true, PieceId::box, {}},
        {Piece("PieceLayerBoxDef"), true, PieceId::box, {}},
        {Piece(" PieceLayerBoxDef"), true, PieceId::ball, {"Not code for pieceId string:  PieceLayerBoxDef", kNoValue}},
        {Piece("piecelayerboxdef"), true, PieceId::ball, {"Not code for pieceId string: piecelayerboxdef", kNoValue}},
        {Piece("PieceLayerLaserDef, Pegs"), true, PieceId::ball, {"Not code for pieceId string: PieceLayerLaserDef", kNoValue}},
        {R"({"_pieceLayerDefinitions": []})", true, PieceId::ball, {"Not code for pieceId string: ", kNoValue}},
        {Piece("PieceLayerSuperStarDef"), false, PieceId::super_star, {"Not code for pieceId: super_star"}},
        {Piece("PieceLayerCannonDef"), false, PieceId::cannon, {"Not code for pieceId: cannon"}},
        {Piece("PieceLayerGrassDef"), false, PieceId::grass, {"Not code for pieceId: grass"}},
        {Piece("PieceLayerFlowerBoxDef"), false, PieceId::flower_box, {"Not code for pieceId: flower_box"}},
        {Piece("PieceLayerBoxMetalDef"), false, PieceId::box_metal, {"Not code for pieceId: box_metal"}},
        {Piece("PieceLayerBombDef"), false, PieceId::bomb, {"Not code for pieceId: bomb"}},
        {Piece("PieceLayerIceDef"), false, PieceId::ice, {"Not code for pieceId: ice"}},
        {Piece("PieceLayerFanDef"), false, PieceId::fan, {"Not code for pieceId: fan"}},
        {Piece("PieceLayerYarnBallDef"), false, PieceId::yarn, {"Not code for pieceId: yarn"}},
        {Piece("PieceLayerStarDef"), false, PieceId::star, {"Not code for pieceId: star"}},
        {Piece("PieceLayerTrunkDef"), false, PieceId::trunk, {"Not code for pieceId: trunk"}},
        {Piece("PieceLayerPresentBoxDef"), false, PieceId::present_box, {"Not code for pieceId: present_box"}},
    };
    for (const Row& row : rows) {
        engine::LogCapture log;
        // The row's piece between two boxes: the others load whatever happens to it.
        const std::string text = R"({"_levelData": {"_levelLayout": {"_pieces": [)" + Piece("PieceLayerBoxDef") + "," +
                                 row.piece + "," + Piece("PieceLayerBoxDef") + "]}}}";
        const std::shared_ptr<LevelData> level = LevelDataParser::Parse(text);
        ASSERT_NE(level, nullptr) << row.piece;
        // Has to hold before index 1 is read below, since a level short of pieces would be indexed
        // past its end.
        ASSERT_EQ(level->ListPieceData.size(), row.kept ? 3u : 2u) << row.piece;
        if (row.kept) {
            EXPECT_EQ(level->ListPieceData[1]->Id, row.kind) << row.piece;
        }
        // Comparing the whole list also proves that the two boxes around the row's piece log
        // nothing.
        EXPECT_EQ(log.Texts(LogKind::Error), row.errors) << row.piece;
    }
}

// Layer 1 decides the overlay. Every row puts it over a barrel, a kind that loads without errors,
// so each logged line comes from the overlay.
TEST(LevelReader, OverlayLayers) {
    struct Row {
        std::string layer1;
        bool overlay;
        int health;
        float size;
        std::vector<std::string> errors;
    };
    // Members absent from an ice layer read as health 1 and size 1. An unknown name is logged and
    // becomes ice all the same, keeping its own health of 2, while the flower name is known but
    // gives no overlay and one line. A null layer gives none silently. Health and size are not
    // compared in rows without an overlay.
    const std::vector<Row> rows = {
        {R"({"$type": "PieceLayerIceDef, Pegs", "_health": 3, "_size": 0.8})", true, 3, 0.8f, {}},
        {R"({"$type": "PieceLayerIceDef"})", true, 1, 1.0f, {}},
        {R"({"$type": "PieceLayerFlowerBoxLeadDef"})", false, 0, 0.0f, {"Not code for pieceOverlayId: flower"}},
        {R"({"$type": "PieceLayerMossDef", "_health": 2})", true, 2, 1.0f, {"Not code for pieceOverlayId: PieceLayerMossDef"}},
        {"null", false, 0, 0.0f, {}},
    };
    for (const Row& row : rows) {
        engine::LogCapture log;
        // The third layer is a bomb, which as layer 0 would drop the piece and log a line. One
        // loaded piece and an unchanged error list show that it is not read.
        const std::string piece =
            R"({"_pieceLayerDefinitions": [{"$type": "PieceLayerBarrelDef"}, )" + row.layer1 + R"(, {"$type": "PieceLayerBombDef"}]})";
        const std::shared_ptr<LevelData> level = LevelDataParser::Parse(OnePiece(piece));
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->ListPieceData.size(), 1u) << row.layer1 << " (further layers are ignored)";
        const auto& overlay = level->ListPieceData[0]->OverlayData;
        EXPECT_EQ(overlay != nullptr, row.overlay) << row.layer1;
        if (overlay != nullptr) {
            EXPECT_EQ(overlay->Id, PieceOverlayId::ice);
            EXPECT_EQ(overlay->Health, row.health);
            EXPECT_FLOAT_EQ(overlay->Size, row.size);
        }
        EXPECT_EQ(log.Texts(LogKind::Error), row.errors) << row.layer1;
    }

    // A dropped kind under ice goes whole, with the kind's line only.
    engine::LogCapture log;
    const std::shared_ptr<LevelData> level = LevelDataParser::Parse(
        OnePiece(R"({"_pieceLayerDefinitions": [{"$type": "PieceLayerSuperStarDef"}, {"$type": "PieceLayerMossDef"}]})"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->ListPieceData.empty());
    // The moss layer would log a pieceOverlayId line if it were converted, as in the table above.
    // Its absence here shows that a dropped kind ends the reading before its overlay.
    EXPECT_EQ(log.Texts(LogKind::Error), std::vector<std::string>{"Not code for pieceId: super_star"});
}

// The level is the exponent of the value: 2 gives 1, 4 gives 2, 2048 gives 11. Values from 2 up to
// 2 to the power of 19 convert; the rest give level 1 and a log line.
TEST(LevelReader, BallValuesToLevels) {
    struct Row {
        int value;
        int level;
        bool logged;
    };
    // The refused rows sit at the edges: 1 is a power of two but would be level 0, 1 << 20 is one
    // step past the top, 3 and 6 lie between powers, and 0 and -4 are not positive. A refused
    // value gives the same level as a proper 2, so only `logged` tells them apart. The conversion
    // does not stop at level 11: 1 << 19 gives 19.
    const Row rows[] = {{2, 1, false},        {4, 2, false},  {2048, 11, false}, {1 << 19, 19, false},
                        {1 << 20, 1, true},   {1, 1, true},   {6, 1, true},      {0, 1, true},
                        {-4, 1, true},        {3, 1, true}};
    for (const Row& row : rows) {
        engine::LogCapture log;
        EXPECT_EQ(PieceDataParser::GetLevelByScaleValue(row.value), row.level) << row.value;
        EXPECT_EQ(log.Contains(LogKind::Error, "Cannot convert scale to ball level"), row.logged) << row.value;
    }
    // In a file: the ball-like kinds read it from "_pieceValue", the eater from its layer.
    engine::LogCapture log;
    const std::shared_ptr<LevelData> level = LevelDataParser::Parse(OnePiece(
        Piece("PieceLayerGoalDef", "", R"("_pieceValue": {"_pieceValueInScale": 6}, )") + "," +
        Piece("PieceLayerBallEaterDef")));
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->ListPieceData.size(), 2u);
    EXPECT_EQ(As<GoalPieceData>(level->ListPieceData[0]).Level, 1);
    EXPECT_EQ(As<BallEaterPieceData>(level->ListPieceData[1]).BallLevelToEat, 1);
    // One line for the goal's 6, which is no power of two, and one for the eater, whose layer has
    // no value at all. Both pieces still load, at level 1.
    EXPECT_EQ(log.Count(LogKind::Error, "Cannot convert scale to ball level"), 2u);
}

// Three goals are given and only the last can be counted on the board: the first has no piece and
// the second asks for grass, a dropped kind. Leaving out a goal must not disturb those after it.
TEST(LevelReader, GoalsThatNameNothingAreLeftOut) {
    engine::LogCapture log;
    const std::shared_ptr<LevelData> level = LevelDataParser::Parse(R"({"_levelData": {"_levelGoalsData": {"_goals": [
        {"_amount": 2},
        {"_amount": 4, "_pieceDef": {"_pieceLayerDefinitions": [{"$type": "PieceLayerGrassDef"}]}},
        {"_amount": 5, "_pieceDef": {"_pieceLayerDefinitions": [{"$type": "PieceLayerRockDef"}]}}]}}})");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->ListGoalData.size(), 1u);
    EXPECT_EQ(level->ListGoalData[0].Amount, 5);
    EXPECT_EQ(level->ListGoalData[0].PieceData->Id, PieceId::rock);
    // The lines follow the file's order. The first goal gives one; the second gives two, the piece
    // parser's own about grass and then the goal reader's about the null piece it got back.
    EXPECT_EQ(log.Texts(LogKind::Error),
              (std::vector<std::string>{"GoalDataJson không có key _pieceDef", "Not code for pieceId: grass",
                                        "PieceData lấy từ GoalDataJson null"}));

    // A level whose every goal is of a dropped kind has no goals, and still loads.
    const std::shared_ptr<LevelData> none = LevelDataParser::Parse(R"({"_levelData": {"_levelGoalsData": {"_goals": [
        {"_amount": 1, "_pieceDef": {"_pieceLayerDefinitions": [{"$type": "PieceLayerStarDef"}]}}]}}})");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->ListGoalData.empty());
}

// Each value is out of range for its field, and the fields differ in their answer: floats fall
// back to 0, while integers stop at the nearest limit of int.
TEST(LevelReader, NumbersBeyondTheirRangeStayFinite) {
    engine::LogCapture log;
    const std::shared_ptr<LevelData> level = LevelDataParser::Parse(OnePiece(
        R"({"_position": {"x": 1e300, "y": -1e39}, "_id": 99999999999,
            "_pieceLayerDefinitions": [{"$type": "PieceLayerBoxDef", "_size": 1e40, "_health": -3e12}]})"));
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->ListPieceData.size(), 1u);
    const PieceData& box = *level->ListPieceData[0];
    // 1e300 and -1e39 both lie beyond the largest float, about 3.4e38, so both coordinates become
    // 0 and y is then raised to 0.5. An infinite position would spread through the physics.
    EXPECT_EQ(box.Position, (engine::Vector3{0.0f, 0.5f, 0.0f})) << "a coordinate beyond the float range reads as 0";
    EXPECT_EQ(box.Size, 0.0f);
    EXPECT_EQ(box.NftId, 2147483647);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal,
    // so putting a minus in front of it would not give an int.
    EXPECT_EQ(box.Health, -2147483647 - 1);
}

}  // namespace
}  // namespace Pegfall::test
