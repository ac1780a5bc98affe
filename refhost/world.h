// One host: the context every object is built on, composed with the host's services, its
// first movie, the files and the desktop. Objects live until the world ends, so a call on a
// released interface is found, not a crash.
#pragma once

#include "refhost/core/allocator.h"
#include "refhost/core/app_info.h"
#include "refhost/core/cache.h"
#include "refhost/core/callback.h"
#include "refhost/core/context.h"
#include "refhost/core/faults.h"
#include "refhost/core/handles.h"
#include "refhost/core/symbols.h"
#include "refhost/core/trace.h"
#include "refhost/core/value_store.h"
#include "refhost/desktop/virtual_desktop.h"
#include "refhost/desktop/windows.h"
#include "refhost/files/file.h"
#include "refhost/files/file_system.h"
#include "refhost/movie/cast.h"
#include "refhost/movie/media.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/player/colors.h"
#include "refhost/player/player.h"
#include "refhost/values/values.h"

namespace refhost {

class World : public Context {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The movie's folder, the address map and the downloads of the file objects.
    FileSystem& files() { return files_; }

    // Services.
    Allocator& allocator() { return allocator_; }
    Callback& callback() { return callback_; }
    AppInfo& appInfo() { return appInfo_; }
    Handles& handles() { return handles_; }
    Values& values() { return values_; }
    Lists& lists() { return lists_; }
    Colors& colors() { return colors_; }
    AppWindow& appWindow() { return appWindow_; }
    Player& player() { return player_; }
    Media& media() { return media_; }
    Cache& cache() { return cache_; }
    // The movie the player starts with.
    Movie& movie() { return movie_; }
#if !defined(_WIN32)
    // The desktop the module's display, cursor, mouse and window calls reach.
    VirtualDesktop& desktop() { return desktop_; }
#endif

    // Releases what the host holds and reports every reference, value, block and handle that
    // is still out. Runs once; the destructor runs it if nobody did.
    void finish();

private:
    // Every movie of this world: the player's built-in handlers behind its own, its stage on
    // the world's desktop.
    Movie& makeMovie(const std::string& name);

#if !defined(_WIN32)
    VirtualDesktop desktop_{&trace()};
#endif
    // Outlives the objects: their streams close before the folder and the downloads go.
    FileSystem files_;
    bool finished_ = false;

    Allocator& allocator_;
    Callback& callback_;
    AppInfo& appInfo_;
    Handles& handles_;
    Values& values_;
    Lists& lists_;
    Colors& colors_;
    AppWindow& appWindow_;
    Player& player_;
    Media& media_;
    Cache& cache_;
    Movie& movie_;
};

}  // namespace refhost
