/*
 * Takes the loading screen down once loading is over and no ad is playing. onLoaded() sets ready
 * and adFinished() clears adPlaying; each then calls unload() unless the other condition still
 * holds it back. Progress is only passed on to the loader information.
 */
#include "scripts/TindralPreloader.h"

#include "platform/app/App.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Stage.h"
#include "runtime/ClassBuilder.h"

namespace scripts {

TindralPreloader::TindralPreloader() = default;

std::shared_ptr<TindralPreloader> TindralPreloader::create() {
    auto preloader = std::make_shared<TindralPreloader>();
    if (auto container = root()) container->addChild(preloader);
    return preloader;
}

std::shared_ptr<platform::DisplayObjectContainer> TindralPreloader::root() {
    platform::App* app = platform::App::current();
    return app ? app->stage() : nullptr;
}

void TindralPreloader::onUpdate(rt::Int loaded, rt::Int total) {
    platform::LoaderInfo::current()->progress(loaded, total);
}

void TindralPreloader::onLoaded() {
    platform::LoaderInfo::current()->complete();
    ready = true;
    if (!adPlaying) unload();
}

void TindralPreloader::adFinished() {
    adPlaying = false;
    if (ready) unload();
}

void TindralPreloader::unload() {
    auto container = root();
    // create() adds the sprite to nothing when there is no stage, so membership is tested before
    // removal.
    if (container && container->contains(this)) container->removeChild(this);
    if (platform::App* app = platform::App::current(); app && app->stage()) app->stage()->setFocus(nullptr);
    // Dispatched last, so listeners find the sprite gone and the focus released.
    onComplete.dispatch();
}

}  // namespace scripts

RT_CLASS_BEGIN(scripts::TindralPreloader)
    RT_FIELD(ready);
    RT_FIELD(adPlaying);
    RT_METHOD(onUpdate);
    RT_METHOD(onLoaded);
    RT_METHOD(adFinished);
    RT_METHOD(unload);
RT_CLASS_END()
