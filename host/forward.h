// Forward declarations of every host interface, for headers that name one another.
#pragma once

namespace pellumor {
class Unknown;
class HostCallback;
class HostAllocator;
class HostHandles;
class HostAppInfo;
class HostValues;
class HostLists;
class HostColors;
class HostAppWindow;
class HostStageWindow;
class HostPlayer;
class HostMovie;
class HostCast;
class HostMember;
class HostScore;
class HostSprite;
class HostMedia;
class HostFile;
class HostStream;
class HostPathSpec;
class HostCache;
class HostRegistryEntry;
}  // namespace pellumor
