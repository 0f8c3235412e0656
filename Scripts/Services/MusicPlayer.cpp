#include "Scripts/Services/MusicPlayer.h"

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Store/Store.h"
#include "Engine/Time/Time.h"

Engine::Ref<MusicPlayer> MusicPlayer::Instance;

// A later copy rides on a later AudioManager's object, which that manager removes: it only idles.
void MusicPlayer::OnCreate() {
    if (!Core::Patterns::ClaimInstance(Instance, *this, Core::Patterns::Keep::AcrossScenes, Core::Patterns::Remove::Nothing))
        return;
    auto* source = GetSceneObject().AddComponent<Engine::AudioSource>();
    source->loop = true;
    source->volume = Volume;
    source_ = source;
}

bool MusicPlayer::MusicOn() { return Engine::Store::GetInt(MusicKey, 1) != 0; }

bool MusicPlayer::Audible() const {
    return MusicOn() && (playInHeadlessRuns || !Engine::App::Current().Options().headless);
}

bool MusicPlayer::Playing() const { return source_ && source_->IsPlaying(); }

std::shared_ptr<Engine::AudioClip> MusicPlayer::Clip() const { return source_ ? source_->clip : nullptr; }

void MusicPlayer::PlayTheme(const std::string& theme) {
    if (theme == theme_) return;
    theme_ = theme;
    making_.reset();  // a piece half made for another theme is dropped
    Refresh();
}

void MusicPlayer::Refresh() {
    Engine::AudioSource* source = source_.Get();
    if (!source) return;
    if (!Audible()) {
        if (source->IsPlaying()) source->Stop();
        return;
    }
    if (hasPiece_ && playingTheme_ == theme_) {
        if (!source->IsPlaying()) source->Play();
    } else if (!making_) {
        making_.emplace(MusicPiece::ForTheme(theme_));  // made in OnUpdate, a slice a frame
    }
}

void MusicPlayer::OnUpdate() {
    // The game's first frame (the splash) waits for no music.
    if (Engine::Time::FrameCount() < 2) return;
    if (!making_) {
        if (Instance.Get() == this && !hasPiece_) Refresh();  // the first piece, once the game runs
        return;
    }
    if (!Audible()) return;  // made on when the switch comes on again
    if (!making_->Step(PieceRenderer::FrameBudget)) return;
    Engine::AudioSource* source = source_.Get();
    if (!source) return;
    source->clip = making_->Clip();  // the piece before is let go with its voice
    making_.reset();
    hasPiece_ = true;
    playingTheme_ = theme_;
    source->Play();
}
