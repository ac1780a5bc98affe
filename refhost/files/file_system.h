// Where the host's file objects live: the movie's folder on the real file system, the
// address map for URL files, and the downloads they started.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "refhost/files/url_download.h"

namespace refhost {

class FileSystem {
public:
    FileSystem() = default;
    // Removes the folder it made for itself, with what the module wrote there.
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // The folder a bare file name is placed in. Until one is set, a fresh temporary folder
    // of this world's own, made on first use.
    void setMovieFolder(const std::string& folder) { movieFolder_ = folder; }
    const std::string& movieFolder();
    // A bare name goes into the movie's folder; a name with a folder in it is taken as it is.
    std::string place(const std::string& name);

    // A URL file opened for address fetches `to` instead (a test server standing in for it).
    void mapUrl(const std::string& address, const std::string& to) { urlMap_[address] = to; }
    std::string resolveUrl(const std::string& address) const;
    // Loopback only unless a caller widens it: no test waits for, or depends on, another machine.
    void setReach(UrlDownload::Reach reach) { reach_ = reach; }

    // Starts a download; it lives, and its thread is joined, when this file system ends.
    UrlDownload& startDownload(const std::string& address);
    const std::vector<std::unique_ptr<UrlDownload>>& downloads() const { return downloads_; }
    // The last download started, or null.
    UrlDownload* lastDownload() const { return downloads_.empty() ? nullptr : downloads_.back().get(); }

private:
    std::string movieFolder_;
    std::string ownFolder_;
    std::map<std::string, std::string> urlMap_;
    UrlDownload::Reach reach_ = UrlDownload::Reach::LoopbackOnly;
    std::vector<std::unique_ptr<UrlDownload>> downloads_;
};

}  // namespace refhost
