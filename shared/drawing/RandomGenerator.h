// TRandomGenerator: the pseudo-random numbers of one deliverable's word
// drawing. Each plug-in makes one when its plug-in object is created (seeded
// from the system's entropy); tests give a seed so a run can be repeated.
#pragma once

#include <cstdint>
#include <random>

class TRandomGenerator {
 public:
  TRandomGenerator() : engine_(std::random_device{}()) {}
  explicit TRandomGenerator(uint32_t seed) : engine_(seed) {}

  // A uniformly distributed integer from 0 to n - 1; n must be at least 1.
  int32_t Below(int32_t n) {
    ++draws_;
    return std::uniform_int_distribution<int32_t>(0, n - 1)(engine_);
  }
  // How many numbers have been drawn; lets tests see that nothing was drawn.
  uint64_t Draws() const { return draws_; }

 private:
  std::mt19937 engine_;
  uint64_t draws_ = 0;
};
