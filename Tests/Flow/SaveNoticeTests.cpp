// Playing without saving is told on screen, calmly and once a run: a save that cannot be read
// (here a folder stands where it goes) shows the notice over the first level for a few seconds,
// and the next level does not show it again.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scripts/Flow/SaveNotice.h"
#include "Tests/Flow/FlowFixture.h"
#include "Tests/Support/TempFolder.h"

using namespace FlowTests;

TEST(SaveNotice, PlayingWithoutSavingIsToldOnceAndGoesAway) {
    Tests::TempFolder temp;
    std::filesystem::create_directories(temp / "data/prefs.json");
    ServicesContext::Settings settings;
    settings.dataDir = temp / "data";
    ServicesContext services(settings);
    ASSERT_EQ(Store::WhyNotSaving(), Store::NotSaving::SaveUnreadable);
    FlowRun run(Bundles, {}, /*keepStore=*/true);
    run.Play();
    run.RunFor(0.1);
    SceneObject* panel = run.app.ActiveScene().FindObject("SaveNoticePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_EQ(run.Control<Text>("SaveNoticeText")->text, SaveNotice::Message(Store::NotSaving::SaveUnreadable));
    run.RunFor(SaveNotice::ShowSeconds);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    ASSERT_TRUE(run.WinLevel());
    run.PressNext();
    run.RunFor(0.5);
    EXPECT_FALSE(run.app.ActiveScene().FindObject("SaveNoticePanel")->ActiveInHierarchy()) << "once a run";
}

TEST(SaveNotice, ASavingRunShowsNothing) {
    FlowRun run(Bundles);
    run.Play();
    run.RunFor(0.5);
    EXPECT_FALSE(run.app.ActiveScene().FindObject("SaveNoticePanel")->ActiveInHierarchy());
}
