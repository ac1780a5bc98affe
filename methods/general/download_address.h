// The one web address that downloadFile fetches.
#pragma once

namespace pellumor::methods {

// Under a reserved name: on a host that does not map it, the download fails at once
// instead of reaching an unknown machine.
constexpr char kDefaultDownloadAddress[] = "http://download.pellumor.example/other-file.txt";

}  // namespace pellumor::methods
