// Runs a decoder in a child process with time and memory limits, so a damaged file cannot take the program down.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "model/result.h"
#include "writer/engine/rgb_image.h"

struct ChildLimits {
  std::chrono::milliseconds wallTime{10000};       // the child is killed after this long
  std::size_t memoryBytes = std::size_t{1} << 30;  // address space the child may add to what it inherits
};

// Forks, runs decode in the child and returns its pixels or its reason. A child
// that crashes, runs out of memory or time is a failure with that reason; no
// child outlives the call.
Result<RgbImage> DecodeInChild(const std::function<Result<RgbImage>()>& decode, const ChildLimits& limits = {});
