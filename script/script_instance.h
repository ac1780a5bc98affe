// The script object's instance record: the host's header, then seventeen slots.
#pragma once

#include "host/host.h"

namespace pellumor {

// Each slot holds one reference on a host interface, or is null. A slot is emptied
// in the same step in which its reference is released.
struct ScriptInstance {
    InstanceHeader header;
    HostHandles* handles;            // service
    HostAppInfo* appInfo;            // service
    HostFile* file;                  // service: the file object
    HostStream* fileStream;          // within one moaFileWrite
    HostValues* values;              // service
    HostColors* colors;              // service
    HostLists* lists;                // service
    HostStageWindow* stageWindow;    // within one getStageRect
    HostStream* downloadStream;      // the current download, kept between calls
    HostAppWindow* appWindow;        // service
    HostPlayer* player;              // service
    HostMovie* movie;                // within one Call: the active movie
    HostCast* cast;                  // within one method
    HostMember* member;              // within one method
    HostScore* score;                // within one Call: the movie's score, or a filmloop's
    HostSprite* sprite;              // within one method
    HostMedia* media;                // service
};

constexpr int kScriptSlotCount = 17;
static_assert(sizeof(ScriptInstance) == sizeof(InstanceHeader) + kScriptSlotCount * sizeof(void*),
              "ScriptInstance is the header and seventeen pointer slots");
static_assert(!kPointers32 || sizeof(ScriptInstance) == 92, "ScriptInstance on the 32-bit host");
static_assert(offsetof(ScriptInstance, handles) == sizeof(InstanceHeader), "slots follow the header");
static_assert(offsetof(ScriptInstance, media) == sizeof(InstanceHeader) + 16 * sizeof(void*), "last slot");

// The script instance behind a script interface pointer.
ScriptInstance& scriptInstanceOf(void* scriptInterface);

}  // namespace pellumor
