/*
 * Builds a host's services in one go, publishes them to the module through the callback, and
 * settles the accounts at the end. The constructor makes the services first and the first movie
 * last, then registers interfaces and object factories by id and links the player to its movies.
 * The destructor runs finish, which reports what is still out, and only then ends the objects.
 */
#include "refhost/world.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "host/identifiers.h"
#include "refhost/core/problems.h"

using pellumor::ScriptValue;

namespace refhost {

// Members are initialised in the order the header declares them, not the order here: handles_ must
// come before media_, callback_ before cache_, and handles_ and player_ before movie_, since
// makeMovie uses both.
World::World()
    : allocator_(make<Allocator>()),
      callback_(make<Callback>()),
      appInfo_(make<AppInfo>()),
      handles_(make<Handles>()),
      values_(make<Values>()),
      lists_(make<Lists>()),
      colors_(make<Colors>()),
      appWindow_(make<AppWindow>()),
      player_(make<Player>()),
      media_(make<Media>(handles_)),
      cache_(make<Cache>(callback_)),
      movie_(makeMovie("main")) {
    namespace ids = pellumor::ids;
    callback_.provide(ids::HostHandles, handles_, "HostHandles");
    callback_.provide(ids::HostAppInfo, appInfo_, "HostAppInfo");
    callback_.provide(ids::HostValues, values_, "HostValues");
    callback_.provide(ids::HostColors, colors_, "HostColors");
    callback_.provide(ids::HostLists, lists_, "HostLists");
    callback_.provide(ids::HostAppWindow, appWindow_, "HostAppWindow");
    callback_.provide(ids::HostPlayer, player_, "HostPlayer");
    callback_.provide(ids::HostMedia, media_, "HostMedia");
    callback_.provideClass(ids::FileClass, ids::HostFile, "FileClass", [this]() -> Tracked& {
        return make<File>(files_, "file");
    });
    callback_.provideClass(ids::UrlFileClass, ids::HostFile, "UrlFileClass", [this]() -> Tracked& {
        return make<UrlFile>(files_, "url");
    });
    callback_.provideClass(ids::PathSpecClass, ids::HostPathSpec, "PathSpecClass", [this]() -> Tracked& {
        return make<PathSpec>();
    });
    player_.newMovie = [this](const std::string& name) -> Movie& { return makeMovie(name); };
    player_.firstMovie = &movie_;
    player_.activeMovie = &movie_;
}

Movie& World::makeMovie(const std::string& name) {
    Movie& movie = make<Movie>(name, handles_);
    // A pointer to the player's own table, not a copy.
    movie.builtIns = &player_.builtIns();
#if !defined(_WIN32)
    // Only stored here: the native window is made when stageWindow first runs. Where this stays
    // unset, the stage gets window 0.
    movie.newNativeWindow = [this] { return newStageWindow(desktop_); };
#endif
    return movie;
}

World::~World() {
    // A destructor may not throw: a world ended while memory is out says so and goes.
    try {
        finish();
    } catch (const std::bad_alloc&) {
        std::fputs("reference host: out of memory while the world was finished\n", stderr);
    }
    // Called here because files_ and desktop_ are destroyed right after this body, before the base
    // class.
    endObjects();
}

void World::finish() {
    if (finished_) return;
    // Set before the work, so if a report throws, the destructor's call does not start over.
    finished_ = true;
    finishOperations();
    finishValuesAndReferences();
    if (allocator_.liveBlocks() != 0)
        problem(std::to_string(allocator_.liveBlocks()) + " block(s) from the host's allocator were never freed (" +
                std::to_string(allocator_.liveBytes()) + " bytes)");
    if (handles_.moduleMade() != 0)
        problem(std::to_string(handles_.moduleMade()) + " handle(s) the module made were never handed on or disposed of");
    if (handles_.moduleLent() != 0)
        problem(std::to_string(handles_.moduleLent()) +
                " media data a get operation gave were neither taken by a set operation nor released");
}

}  // namespace refhost
