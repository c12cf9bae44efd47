/*
 * Runs a libcurl transfer with two callbacks that share one state held on the caller's stack: one
 * collects the sockets as they are opened, the other reports the upload and watches the abort
 * flag. The callbacks are set just before the transfer and removed just after it, because the
 * state dies with the call.
 */
#include "editions/transfert_curl.h"

#include <sys/socket.h>

#include <vector>

namespace talvo::editions {

namespace {

struct Etat {
  const std::atomic<bool>* abandon;
  const std::function<void(curl_off_t, curl_off_t)>* progres;
  std::vector<curl_socket_t> sockets;  // control and data connections
};

int NoterSocket(void* u, curl_socket_t s, curlsocktype) {
  static_cast<Etat*>(u)->sockets.push_back(s);
  return CURL_SOCKOPT_OK;
}

int Progres(void* u, curl_off_t, curl_off_t, curl_off_t total, curl_off_t envoye) {
  auto& e = *static_cast<Etat*>(u);
  if (*e.abandon) {
    // Shut down but not closed, as libcurl still owns the descriptors and closes them itself.
    for (const curl_socket_t s : e.sockets) ::shutdown(s, SHUT_RDWR);
    return 1;
  }
  if (*e.progres) (*e.progres)(envoye, total);
  return 0;
}

}  // namespace

CURLcode ExecuterInterruptible(CURL* h, const std::atomic<bool>& abandon,
                               const std::function<void(curl_off_t, curl_off_t)>& progres) {
  Etat e{&abandon, &progres, {}};
  curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &NoterSocket);
  curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, &e);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progres);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &e);
  const CURLcode r = curl_easy_perform(h);
  // the state above ends here: the handle no longer points to it
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 1L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, nullptr);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, nullptr);
  curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, nullptr);
  curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, nullptr);
  // A flag raised after the last progress report still counts as an abort, even if the transfer
  // had finished.
  return abandon ? CURLE_ABORTED_BY_CALLBACK : r;
}

}  // namespace talvo::editions
