// The frame walks only the components whose class has the phase's step, in the order they were
// added; the destroy step takes many objects apart in one go.
#include <gtest/gtest.h>

#include "Engine/Scene/App.h"
#include "Engine/Scene/FrameSteps.h"
#include "Engine/Scene/SceneObject.h"
#include "Tests/Engine/Recorder.h"

using namespace Engine;
using EngineTests::Recorder;
using EngineTests::Steps;

namespace {

// Null makes Note drop the step, so a test can run frames unrecorded and switch recording on only
// for the frames it checks. It points at a local of the running test and is shared by the whole
// file, so each test that sets it puts it back to null before that local goes away.
Steps* journal = nullptr;  // where the step classes below write

void Note(const Component& c, const char* step) {
    if (journal) journal->push_back(c.Name() + ":" + step);
}

class Quiet : public Component {};
class StartOnly : public Component {
protected:
    void OnStart() override { Note(*this, "start"); }
};
class UpdateOnly : public Component {
protected:
    void OnUpdate() override { Note(*this, "update"); }
};
class InheritsUpdate : public UpdateOnly {};
class LateOnly : public Component {
protected:
    void OnLateUpdate() override { Note(*this, "late"); }
};
// The override is private here, where LateOnly's is protected, so not even a derived class can
// name it.
class PrivateLate : public Component {
    void OnLateUpdate() override {}
};
class Sealed final : public Component {};

template <class T>
T* Make(const std::string& name, Transform* parent = nullptr) {
    // The object exists before the component is added. A null parent leaves it a root of the
    // scene, which the tests on root order rely on.
    return SceneObject::Create(name, parent)->AddComponent<T>();
}

// Adds a component to a new object during its own update, once.
class Spawner : public Component {
public:
    bool spawned = false;

protected:
    void OnUpdate() override {
        Note(*this, "update");
        // This adds to the update phase while that phase is being walked. The flag keeps it to one
        // spawn; without it each frame would add another object and the expected list would grow.
        if (!spawned) Make<UpdateOnly>("spawned");
        spawned = true;
    }
};

}  // namespace

TEST(FrameLists, StepsFollowTheOverridesOfTheClass) {
    EXPECT_EQ(FrameStepsOf<Quiet>(), FrameSteps::None);
    EXPECT_EQ(FrameStepsOf<StartOnly>(), FrameSteps::Start);
    EXPECT_EQ(FrameStepsOf<UpdateOnly>(), FrameSteps::Update);
    EXPECT_EQ(FrameStepsOf<InheritsUpdate>(), FrameSteps::Update);
    EXPECT_EQ(FrameStepsOf<LateOnly>(), FrameSteps::LateUpdate);
    EXPECT_EQ(FrameStepsOf<Recorder>(), FrameSteps::All);
    // What cannot be looked into counts as there: a private step, every step of a final class.
    EXPECT_EQ(FrameStepsOf<PrivateLate>(), FrameSteps::LateUpdate);
    EXPECT_EQ(FrameStepsOf<Sealed>(), FrameSteps::All);
}

TEST(FrameLists, ComponentsWithSomeStepsRunThemInTheOrderTheyWereAdded) {
    Steps steps;
    journal = &steps;
    {
        // The inner block ends the app while the journal still points at a live log. None of these
        // classes overrides a teardown step, so the app's end adds no entries.
        App app;
        Make<LateOnly>("late1");
        Make<Quiet>("quiet");
        Make<UpdateOnly>("update1");
        Make<StartOnly>("start1");
        Make<InheritsUpdate>("update2");
        Make<LateOnly>("late2");
        app.StepFrames(2);
    }
    journal = nullptr;
    // Start goes over the components before any update, so start1 comes first although it was
    // added fourth. Frame 1 gives five entries and frame 2 gives four, as start runs once. The
    // quiet object shows up nowhere.
    EXPECT_EQ(steps, (Steps{"start1:start", "update1:update", "update2:update", "late1:late", "late2:late",
                            "update1:update", "update2:update", "late1:late", "late2:late"}));
}

TEST(FrameLists, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    Steps steps;
    journal = &steps;
    {
        App app;
        Make<Spawner>("spawner");
        Make<UpdateOnly>("after");
        app.StepFrames(2);
    }
    journal = nullptr;
    // The object spawned in frame 1 gets no update in that frame. In frame 2 it comes last, behind
    // "after", because it was added last.
    EXPECT_EQ(steps, (Steps{"spawner:update", "after:update", "spawner:update", "after:update", "spawned:update"}));
}

TEST(FrameLists, DestroyingAChildBeforeItsParentInOneFrameDeletesBoth) {
    Steps steps;
    App app;
    UpdateOnly* parent = Make<UpdateOnly>("parent");
    UpdateOnly* child = Make<UpdateOnly>("child", &parent->GetTransform());
    UpdateOnly* grandchild = Make<UpdateOnly>("grandchild", &child->GetTransform());
    Make<UpdateOnly>("sibling", &parent->GetTransform());
    Make<UpdateOnly>("bystander");
    // The raw pointers dangle once the objects are deleted, so the test asks these handles
    // afterwards instead.
    Ref<SceneObject> handles[] = {&parent->GetSceneObject(), &child->GetSceneObject(), &grandchild->GetSceneObject()};
    app.StepFrames(1);

    // The child is doomed twice, by its own request and then as part of its parent's subtree, and
    // the grandchild lies below both. Each must still be deleted just once. The sibling got no
    // request of its own and goes with the parent.
    SceneObject::Destroy(&child->GetSceneObject());
    SceneObject::Destroy(&parent->GetSceneObject());
    app.StepFrames(1);
    for (const auto& handle : handles) EXPECT_FALSE(handle);
    EXPECT_EQ(SceneObject::Find("sibling"), nullptr);
    EXPECT_EQ(app.ActiveScene().ObjectCount(), 1u);
    ASSERT_EQ(app.ActiveScene().Roots().size(), 1u);
    EXPECT_EQ(app.ActiveScene().Roots()[0]->Name(), "bystander");

    // Recording starts only now, after the deletion, so the log shows one plain frame. An entry
    // from a deleted component would mean the update walk still held it.
    journal = &steps;
    app.StepFrames(1);
    journal = nullptr;
    EXPECT_EQ(steps, (Steps{"bystander:update"}));
}

TEST(FrameLists, DestroyingManyObjectsKeepsTheOrderOfTheRest) {
    Steps steps;
    App app;
    Transform* board = &SceneObject::Create("board")->GetTransform();
    std::vector<SceneObject*> cells, roots;
    for (int i = 0; i < 8; ++i) cells.push_back(&Make<UpdateOnly>("cell" + std::to_string(i), board)->GetSceneObject());
    for (int i = 0; i < 4; ++i) roots.push_back(&Make<LateOnly>("root" + std::to_string(i))->GetSceneObject());
    app.StepFrames(1);

    // The requests come out of order and from the middle of both lists, so removal can't rely on
    // sorted requests or on swapping the last element into a gap. Cells 1, 2, 4, 6, 7 and roots 1,
    // 3 must close up in their old order.
    for (int i : {5, 0, 3}) SceneObject::Destroy(cells[i]);
    for (int i : {2, 0}) SceneObject::Destroy(roots[i]);
    // The first recorded frame is the one that ends with the deletion and the second runs without
    // the doomed objects, so both must log the same seven entries.
    journal = &steps;
    app.StepFrames(2);
    journal = nullptr;

    std::vector<std::string> children, rootNames;
    for (Transform* t : board->Children()) children.push_back(t->GetSceneObject().Name());
    for (SceneObject* o : app.ActiveScene().Roots()) rootNames.push_back(o->Name());
    EXPECT_EQ(children, (std::vector<std::string>{"cell1", "cell2", "cell4", "cell6", "cell7"}));
    EXPECT_EQ(rootNames, (std::vector<std::string>{"board", "root1", "root3"}));
    // There were 13 objects: the board, 8 cells and 4 roots. Five were destroyed, which leaves 8.
    EXPECT_EQ(app.ActiveScene().ObjectCount(), 8u);
    // Looking up a surviving child by name must still lead to the same transform after its
    // neighbours were removed.
    EXPECT_EQ(board->GetSceneObject().GetTransform().Find("cell4"), &cells[4]->GetTransform());
    // Doomed objects are skipped in the frame they go at the end of, and gone from the next.
    const Steps left{"cell1:update", "cell2:update", "cell4:update", "cell6:update", "cell7:update",
                     "root1:late", "root3:late"};
    Steps expected = left;
    expected.insert(expected.end(), left.begin(), left.end());
    EXPECT_EQ(steps, expected);
}
