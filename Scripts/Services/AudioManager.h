#pragma once
// Short sounds, played once each as overlapping one-shots through one audio source, and
// silent while the player's audio switch (LevelManager::isAudio) is off. The first instance
// persists across scene loads; a later scene's copy removes itself.
//
//   AudioManager::Play(&AudioManager::clickSound);   // one of the manager's own sounds
//   AudioManager::Play(nextButtonCoins);             // a sound the caller holds
// Both do nothing while there is no live instance.
#include <memory>

#include "Engine/Audio/Audio.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"

class AudioManager : public Engine::Component {
public:
    using Clip = std::shared_ptr<Engine::AudioClip>;

    static Engine::Ref<AudioManager> Instance;
    Clip failScreenSound;
    Clip winScreenSound;
    Clip fuseSound;
    Clip bombExplosionSound;
    Clip coinOnCorrect;
    Clip starWink;
    Clip starShine;
    Clip unlockLock;
    Clip lockDisappear;
    Engine::Ref<Engine::AudioSource> audioSource;
    Clip clickSound;
    Clip mergeSound;

    void PlayOneShot(Clip sound);
    static void Play(Clip sound);
    static void Play(Clip AudioManager::*which);
    void StartPlayOneShotAfterTime(Clip sound, float waitTime);

protected:
    void OnCreate() override;

private:
    Engine::Routine PlayOneShot(Clip sound, float waitTime);
};
