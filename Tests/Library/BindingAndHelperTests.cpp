/*
 * Exercises four helpers: a view bound to a presentable, random picking and iteration over a
 * vector, destruction of a transform's children, and a repository over registered assets. The
 * tests that touch the scene create an App before their objects and step one frame after a
 * Destroy, because the frame completes the removal. The repository test works on the shared
 * registry of Resources, so it clears that at both ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/Resources.h"
#include "Library/EngineObjectRepository/EngineObjectRepository.h"
#include "Library/UI/UIView.h"
#include "Library/Utility/CollectionHelper.h"
#include "Library/Utility/TransformHelper.h"

using namespace Core;

namespace {

struct Wallet : UI::IPresentable {
    int coins = 0;
};

class WalletView : public UI::UIView<Wallet> {
public:
    int redraws = 0;

protected:
    void UpdateView() override { ++redraws; }
};

struct Note {
    int id;
};

}  // namespace

TEST(UIView, RedrawsOnUpdatesUntilDestroyed) {
    Engine::App app;
    Wallet wallet;
    auto* view = Engine::SceneObject::Create("view")->AddComponent<WalletView>();
    view->Setup(&wallet);
    // Setup itself draws once, so the count is 1 before any event; the first Invoke makes it 2.
    EXPECT_EQ(view->redraws, 1);
    wallet.OnUpdatedEvent.Invoke();
    EXPECT_EQ(view->redraws, 2);
    EXPECT_EQ(view->GetBoundObject(), &wallet);
    Engine::SceneObject::Destroy(&view->GetSceneObject());
    // The object is gone after this step, so view must not be read any more and the last checks go
    // through wallet alone.
    app.StepFrames(1);
    wallet.OnUpdatedEvent.Invoke();
    EXPECT_EQ(wallet.OnUpdatedEvent.ListenerCount(), 0u);
}

TEST(UIView, ANewSetupUnbindsTheOldObjectAndNoListenerOutlivesEitherSide) {
    Engine::App app;
    Wallet first;
    auto* view = Engine::SceneObject::Create("view")->AddComponent<WalletView>();
    {
        // Lives in an inner scope so that it dies while the view is still bound to it; the view
        // must then report null and not a dangling pointer.
        Wallet second;
        view->Setup(&first);
        view->Setup(&second);
        EXPECT_EQ(first.OnUpdatedEvent.ListenerCount(), 0u) << "the old object is unbound";
        first.OnUpdatedEvent.Invoke();
        // Two Setups drew twice, and the event of the unbound object adds nothing; only the event
        // of second brings the count to 3.
        EXPECT_EQ(view->redraws, 2);
        second.OnUpdatedEvent.Invoke();
        EXPECT_EQ(view->redraws, 3);
    }  // the bound object goes before its view
    EXPECT_EQ(view->GetBoundObject(), nullptr);
    Engine::SceneObject::Destroy(&view->GetSceneObject());
    app.StepFrames(1);  // unbinding from a destroyed object touches nothing
    first.OnUpdatedEvent.Invoke();
    EXPECT_EQ(first.OnUpdatedEvent.ListenerCount(), 0u);
}

TEST(CollectionHelper, RandomItemHonoursThePredicateAndSpreadsEvenly) {
    std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::map<int, int> counts;
    for (int i = 0; i < 5000; ++i)
        ++counts[Utility::CollectionHelper::GetRandomItem(&numbers, [](int n) { return n % 2 == 0; })];
    ASSERT_EQ(counts.size(), 5u);
    for (auto [n, count] : counts) {
        EXPECT_EQ(n % 2, 0);
        // With 5000 draws at a chance of 0.2 the standard deviation is about 28, so 800 lies some
        // seven deviations below the mean and an even picker practically cannot fail by chance.
        EXPECT_GT(count, 800);  // 1000 expected each; far from 0 or 5000
    }
    std::vector<int> one{42};
    EXPECT_EQ(Utility::CollectionHelper::GetRandomItem(&one), 42);
    // A predicate that no item passes is an index error, told apart from a null collection, which
    // is a missing argument.
    EXPECT_THROW(Utility::CollectionHelper::GetRandomItem(&numbers, [](int n) { return n > 99; }),
                 IndexOutOfRangeError);
    std::vector<int>* none = nullptr;
    EXPECT_THROW(Utility::CollectionHelper::GetRandomItem(none), ArgumentMissingError);
    int sum = 0;
    Utility::CollectionHelper::ForEach(&numbers, [&](int n) { sum += n; });
    EXPECT_EQ(sum, 55);
    EXPECT_THROW(Utility::CollectionHelper::ForEach(none, [](int) {}), ArgumentMissingError);
}

TEST(TransformHelper, DestroyChildrenRemovesEveryChildByTheEndOfTheFrame) {
    Engine::App app;
    Engine::SceneObject* parent = Engine::SceneObject::Create("parent");
    for (int i = 0; i < 3; ++i) Engine::SceneObject::Create("child", &parent->GetTransform());
    Utility::TransformHelper::DestroyChildren(&parent->GetTransform());
    app.StepFrames(1);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
    EXPECT_THROW(Utility::TransformHelper::DestroyChildren(nullptr), ArgumentMissingError);
}

TEST(EngineObjectRepository, LoadsOnceOnFirstUse) {
    Engine::Resources::ClearRegistered();
    Engine::Resources::Register<Note>("Notes/a", std::make_shared<Note>(Note{1}));
    EngineObjectRepository::EngineObjectRepository<Note> repo("Notes");
    // Construction loads nothing; the first Items call does, and its result is kept, so
    // registering a second note leaves the size at 1.
    EXPECT_FALSE(repo.IsInitialized());
    EXPECT_EQ(repo.Items().size(), 1u);
    Engine::Resources::Register<Note>("Notes/b", std::make_shared<Note>(Note{2}));
    EXPECT_EQ(repo.Items().size(), 1u) << "later assets are not seen";
    EXPECT_THROW(EngineObjectRepository::EngineObjectRepository<Note>(static_cast<const char*>(nullptr)),
                 ArgumentMissingError);
    Engine::Resources::ClearRegistered();
}
