#pragma once
// The remote values of a run: level order and bundles, the loop-start level and the feature
// flags, read once when the manager is created (the first live instance persists across scene
// loads; later copies remove themselves).
//
//   ABManager::Instance->levelsList      // [1, 2, 3, 4, 5, 6] for "1_2_3,4_5,6"
//   ABManager::Instance->groupedLevels   // [[1, 2, 3], [4, 5], [6]]
//
// The field values a scene gives the component are the defaults handed to the remote config.
// A "levels" list that names no playable level falls back to the one the component was given,
// and the loading delay is held to 0 .. MaxLoadingDelay, so no remote value or level file can
// keep a player from starting a level. A level that cannot be played stays in the list (the
// places of the others never move); ScenesManager passes over it.
#include <string>
#include <vector>

#include "Engine/Scene/Component.h"

class ABManager : public Engine::Component {
public:
    // One bundle of levels.
    struct Levels {
        std::vector<int> levels;
    };

    static Engine::Ref<ABManager> Instance;

    // The shipped order (also Assets/remote-config.json): the tutorial, level 1, a bundle of its
    // own, so no relaunch ever brings it back; levels 2 and 3 a short first bundle; then bundles of
    // three, looping back to the one of level 4 once the last is done.
    static constexpr const char* ShippedLevels =
        "1,2_3,4_5_6,7_8_9,10_11_12,13_14_15,16_17_18,19_20_21,22_23_24,"
        "25_26_27,28_29_30,31_32_33,34_35_36,37_38_39,40_41_42,43_44_45,46_47_48,"
        "49_50_51,52_53_54,55_56_57,58_59_60,61_62_63,64_65_66,67_68_69,70_71_72,"
        "73_74_75,76_77_78,79_80_81,82_83_84,85_86_87,88_89_90,91_92_93,94_95_96,"
        "97_98_99,100_101_102,103_104_105,106_107_108,109_110_111,112_113_114,115_116_117,118_119_120,"
        "121_122_123,124_125_126,127_128_129,130_131_132,133_134_135,136_137_138,139_140_141,142_143_144,"
        "145_146_147,148_149_150";
    static constexpr int ShippedLoopStartLevel = 4;

    bool isLevelBundleSystemOn = true;
    std::vector<int> levelsList;
    std::vector<Levels> groupedLevels;
    std::string levelsStr = ShippedLevels;
    int levelLoopStartLevel = ShippedLoopStartLevel;
    bool isShowDebugMenu = false;
    bool isTutorialOn = true;
    bool isRemoveAdsOn = false;
    float loadingSceneDelayTime = 2.0f;

    static constexpr int TargetFrameRate = 60;
    // The loading bar never takes longer than this, whatever the remote value says.
    static constexpr float MaxLoadingDelay = 10.0f;

    void MakeSingleton();
    void RefreshData();
    // Parses a "levels" text into the flat list and the groups (appending, as a run reads it once).
    void ParseLevels(const std::string& text);
    // True when the flat list holds at least one level this run can play.
    bool AnyPlayable() const;

protected:
    void OnCreate() override;
};
