/*
 * Fills the whole buffer with kernel random bytes.
 */
#include "platform/Random.h"

#include <cerrno>
#include <sys/random.h>

namespace platform {

void RandomBytes(uint8_t* out, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = getrandom(out + done, count - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      continue;
    }
    // One call may deliver fewer bytes than asked.
    done += static_cast<size_t>(n);
  }
}

}  // namespace platform
