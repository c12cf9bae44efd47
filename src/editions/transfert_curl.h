#pragma once
// A libcurl transfer run to its end on the calling thread and stopped soon after the abort flag is
// set, whatever it waits for: the progress callback sees the flag and cuts the transfer's sockets,
// so that closing the connection asks nothing more of a server that no longer answers.
#include <curl/curl.h>

#include <atomic>
#include <functional>

namespace talvo::editions {

// progres: bytes sent and total, at each progress report (may be empty).
CURLcode ExecuterInterruptible(CURL* h, const std::atomic<bool>& abandon,
                               const std::function<void(curl_off_t, curl_off_t)>& progres = {});

}  // namespace talvo::editions
