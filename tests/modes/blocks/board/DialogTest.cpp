// The dialog registry: one live dialog per name under the dialog root, templates kept for their scene.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "modes/blocks/board/ManagerDialog.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Manager::ManagerDialog;

// Each test starts in a newly loaded, empty scene with a container handed to the registry and two
// templates that no name is registered for yet. The tests register a template under a name, create
// dialogs from it and read the result through Ref handles, which compare equal to null once their
// object is destroyed. Destruction through the registry is checked only after a Step.
class DialogTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        engine::Scenes::Register({"Dialogs", -1, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Dialogs"));
        Step();
        root_ = engine::SceneObject::Create("container");
        ManagerDialog::InitData(root_);
        settings_ = engine::SceneObject::Create("Settings Template");
        // A height other than zero, so a clone put back at the origin would fail the placement
        // check.
        settings_->GetTransform().SetLocalPosition({0, 40, 0});
        // Inactive on purpose: the clone's ActiveSelf check then proves that creating a dialog
        // switches it on.
        settings_->SetActive(false);
        other_ = engine::SceneObject::Create("Other Template");
    }
    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::SceneObject> settings_;
    engine::Ref<engine::SceneObject> other_;
};

TEST_F(DialogTest, CreatingReplacesTheLiveDialogOfItsName) {
    ManagerDialog::AddDialog("SettingsDialog", settings_);
    const engine::Ref<engine::SceneObject> first = ManagerDialog::CreateDialog("SettingsDialog");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), &root_->GetTransform());
    EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().y, 40.0f) << "the template's local placement";
    const engine::Ref<engine::SceneObject> second = ManagerDialog::CreateDialog("SettingsDialog");
    Step();
    // The handle is const and never reassigned; it turns null because its object was destroyed.
    EXPECT_EQ(first, nullptr) << "the first one is gone";
    EXPECT_EQ(ManagerDialog::IsExistDialog("SettingsDialog"), second);
    // Only the second dialog counts, as the templates were not created under the container.
    EXPECT_EQ(root_->GetTransform().ChildCount(), 1);
    ManagerDialog::DestroyDialog("SettingsDialog");
    // Repeated before any Step, so destroying a name twice in one frame must do no harm.
    ManagerDialog::DestroyDialog("SettingsDialog");
    Step();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(ManagerDialog::IsExistDialog("SettingsDialog"), nullptr);
}

TEST_F(DialogTest, TheFirstRegistrationStaysAndAnUnregisteredNameCreatesNothing) {
    ManagerDialog::AddDialog("SettingsDialog", settings_);
    ManagerDialog::AddDialog("SettingsDialog", other_);
    const engine::Ref<engine::SceneObject> dialog = ManagerDialog::CreateDialog("SettingsDialog");
    // A clone carries its template's name, so this tells settings_ from other_.
    EXPECT_EQ(dialog->Name(), "Settings Template(Clone)");
    EXPECT_FALSE(ManagerDialog::IsExistDialogRes("GameOverDialog"));
    EXPECT_EQ(ManagerDialog::CreateDialog("GameOverDialog"), nullptr);
    EXPECT_EQ(ManagerDialog::IsExistDialog("SettingsDialog"), dialog) << "other names' dialogs stay";
}

// The registry lasts for the run, its templates for their scene: a template gone with an earlier visit
// gives way to the next scene's.
TEST_F(DialogTest, ATemplateGoneWithItsSceneGivesWayToTheNextOne) {
    ManagerDialog::AddDialog("SettingsDialog", settings_);
    // Immediate, so the template is already gone at the next line without a Step.
    engine::DestroyImmediate(settings_);
    EXPECT_FALSE(ManagerDialog::IsExistDialogRes("SettingsDialog"));
    EXPECT_EQ(ManagerDialog::CreateDialog("SettingsDialog"), nullptr);
    // With settings_ still alive this second registration would be ignored.
    ManagerDialog::AddDialog("SettingsDialog", other_);
    const engine::Ref<engine::SceneObject> dialog = ManagerDialog::CreateDialog("SettingsDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Name(), "Other Template(Clone)");
}

}  // namespace
}  // namespace BreakMode::test
