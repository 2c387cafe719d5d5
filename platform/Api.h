// What the platform library exports. Everything in librivo_platform.so is
// compiled with hidden visibility; the names every deliverable shares are
// marked RIVO_API so there is exactly one of each in a process.
#pragma once

#define RIVO_API __attribute__((visibility("default")))
