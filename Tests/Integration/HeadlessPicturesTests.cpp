// A level built without a window makes no picture that only a window shows: the ground's
// quilt (a megapixel made pixel by pixel) stays unpainted until a renderer uploads it.
#include <gtest/gtest.h>

#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Texture.h"
#include "Tests/Support/LevelRun.h"

namespace {

TEST(HeadlessPictures, ALevelSceneLeavesItsMeshTexturesUnpainted) {
    TestLevels::LevelRun run(TestLevels::TextLevel({"_1_", "111"}, 5, {1}));
    run.RunFor(0.5);
    int textured = 0;
    for (Engine::Component* c : run.App().AllComponents()) {
        const auto* renderer = dynamic_cast<const Engine::MeshRenderer*>(c);
        if (!renderer) continue;
        for (const Engine::MaterialPtr& material : renderer->SharedMaterials()) {
            if (!material || !material->texture) continue;
            ++textured;
            EXPECT_TRUE(material->texture->rgba.empty()) << material->texture->name << " was painted without a window";
        }
    }
    EXPECT_GT(textured, 0) << "the ground carries its quilt";
}

}  // namespace
