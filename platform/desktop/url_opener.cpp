/*
 * Checks a URL against UrlPolicy, starts xdg-open for an accepted one and leaves a detached thread
 * to collect the child's exit status. Open does not wait for that status, so true means that
 * xdg-open was started, not that a page appeared.
 */
#include "platform/desktop/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/log.h"
#include "platform/desktop/portable/url_policy.h"

extern char** environ;

namespace engine {

bool UrlOpener::Open(const std::string& url) {
  if (!UrlPolicy::Allowed(url)) {
    std::string scheme = UrlPolicy::Scheme(url);
    Log::Warning("desktop: refused to open a URL with " +
                 (scheme.empty() ? std::string("no scheme")
                                 : "the scheme \"" + Log::Escape(scheme.substr(0, 32)) + "\"") +
                 "; only http, https and mailto are opened");
    return false;
  }
  // argv takes writable char pointers, so the URL is copied out of its const string.
  std::string arg = url;
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
  if (rc != 0) {
    Log::Error(std::string("desktop: cannot start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // Reap the opener when it ends so that it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  Log::Info("desktop: opened a " + UrlPolicy::Scheme(url) + " URL with xdg-open");
  return true;
}

}  // namespace engine
