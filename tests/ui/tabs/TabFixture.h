#pragma once
// Tab view fixture: a UI test (1000 x 2000 screen, overlay canvas) with helpers that build a tab view of
// named tabs whose button and page carry recording modules, all set up before the view's creation
// hooks run; and a test driver that exposes the driver's guarded calls.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"
#include "ui/tabs/TabButton.h"
#include "ui/tabs/TabContent.h"
#include "ui/tabs/TabInteractive.h"
#include "ui/tabs/TabMotor.h"
#include "ui/tabs/TabView.h"

namespace Nimbo::TabSystem::test {

using engine::Ref;
using engine::SceneObject;

inline std::vector<std::string>& TabJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// Journals "<name>:<hook>" for the view's pushes and index changes; throws from the hook named in
// `throwOn` (after journalling it).
template <class Base>
class Recording : public Base {
public:
    explicit Recording(std::string name, std::string throwOn = {}) : name_(std::move(name)), throwOn_(std::move(throwOn)) {}
    void ExecuteInit() override { Note("init"); }
    void OnTabViewChanged() override { Note("view"); }
    void OnTabViewTransition() override { Note("transition"); }
    void OnTabViewSwitchTab() override { Note("switch"); }
    void OnTabIndexChanged() override { Note("index " + std::to_string(this->OldTabIndex) + "->" + std::to_string(this->TabIndex)); }

private:
    void Note(const std::string& hook) {
        TabJournal().push_back(name_ + ":" + hook);
        if (!throwOn_.empty() && hook.rfind(throwOn_, 0) == 0) throw std::runtime_error(name_ + " broke");
    }
    std::string name_;
    std::string throwOn_;
};
using RecordingButton = Recording<TabButton>;
using RecordingContent = Recording<TabContent>;

class RecordingMotor final : public TabMotor {
public:
    explicit RecordingMotor(std::string name) : name_(std::move(name)) {}
    void ExecuteInit() override { Note("init"); }
    void OnTabViewTransition() override { Note("transition"); }
    void OnTabViewSwitchTab() override { Note("switch"); }
    void OnTabViewAddTab(const TabDataPtr& tab, int index) override { Note("add " + tab->id + " " + std::to_string(index)); }
    void OnTabViewRemoveTab(const TabDataPtr& tab, int index) override {
        Note("remove " + tab->id + " " + std::to_string(index));
    }

private:
    void Note(const std::string& hook) { TabJournal().push_back(name_ + ":" + hook); }
    std::string name_;
};

// A driver whose guarded calls tests make.
class TestDriver final : public TabInteractive {
public:
    using TabInteractive::NotifyTabViewTransition;
    using TabInteractive::SetCurrentSmoothTabIndex;
    using TabInteractive::SetCurrentTabIndex;
};

struct TabSpec {
    std::string id;
    bool withButton = true;
    std::string throwOn;  // hook prefix the page's module throws from
};

class TabTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        TabJournal().clear();
    }

    // A tab view under `parent` (the canvas when null) with one tab per spec: button "<id>.button" with a
    // RecordingButton on a UI button, page "<id>.page" with a RecordingContent. `configure` runs before the
    // view is activated; the view is left inactive when `activate` is false.
    Ref<TabView> MakeView(const std::string& name, const std::vector<TabSpec>& tabs,
                          const std::function<void(TabView&, SceneObject&)>& configure = {},
                          engine::RectTransform* parent = nullptr, bool activate = true) {
        Ref<engine::RectTransform> root = engine::UiBuilder::CreateRect(name, parent != nullptr ? *parent : Root());
        root->Owner().SetActive(false);
        Ref<TabView> view = root->Owner().AddComponent<TabView>();
        for (const TabSpec& spec : tabs) {
            Ref<SceneObject> buttonObject;
            if (spec.withButton) {
                Ref<engine::Button> b = engine::UiBuilder::CreateButton(spec.id + ".button", *root);
                Ref<RecordingButton> module = b->Owner().AddComponent<RecordingButton>(spec.id + ".button");
                module->Reset();
                buttonObject = &b->Owner();
            }
            Ref<engine::RectTransform> page = engine::UiBuilder::CreateRect(spec.id + ".page", *root);
            Ref<RecordingContent> content =
                page->Owner().AddComponent<RecordingContent>(spec.id + ".page", spec.throwOn);
            content->Reset();
            view->listTabData.push_back(std::make_shared<TabData>(spec.id, buttonObject, Ref<SceneObject>(&page->Owner())));
        }
        if (configure) configure(*view, root->Owner());
        if (activate) root->Owner().SetActive(true);
        return view;
    }

    static std::vector<TabSpec> Tabs(std::initializer_list<const char*> ids) {
        std::vector<TabSpec> out;
        for (const char* id : ids) out.push_back({id, true, {}});
        return out;
    }

    // Journal entries of one kind of hook ("transition", "switch", ...), without the module names.
    static std::vector<std::string> Entries(const std::string& hook) {
        std::vector<std::string> out;
        for (const std::string& e : TabJournal()) {
            const size_t colon = e.find(':');
            if (e.compare(colon + 1, std::string::npos, hook) == 0) out.push_back(e.substr(0, colon));
        }
        return out;
    }
};

// Records onSwitchTab payloads as "prev(prevId)->current(currentId)".
inline std::function<void(const OnSwitchTabData&)> SwitchRecorder(std::vector<std::string>& out) {
    return [&out](const OnSwitchTabData& d) {
        out.push_back(std::to_string(d.prevTabIndex) + "(" + d.prevTabId.value_or("none") + ")->" +
                      std::to_string(d.currentTabIndex) + "(" + d.currentTabId + ")");
    };
}

}  // namespace Nimbo::TabSystem::test
