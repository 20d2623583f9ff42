/*
 * Lends out the thread's spare string and takes it back: Acquire moves it out of the cache, and
 * GetStringAndRelease swaps it in again.
 */
#include "core/string_builder_cache.h"

namespace lantern {
namespace {

thread_local std::string cache;

}  // namespace

std::string StringBuilderCache::Acquire(size_t capacity) {
  std::string builder;
  if (cache.capacity() >= capacity) builder.swap(cache);
  builder.clear();
  builder.reserve(capacity);
  return builder;
}

std::string StringBuilderCache::GetStringAndRelease(std::string& builder) {
  if (builder.capacity() > MAX_BUILDER_SIZE) return std::move(builder);
  cache.swap(builder);
  // A copy, since the buffer itself has to stay in the cache for the next Acquire.
  return cache;
}

std::string StringBuilderCache::BuildString(std::span<const std::string> strings) {
  std::string builder = Acquire();
  for (const std::string& text : strings) builder += text;
  return GetStringAndRelease(builder);
}

}  // namespace lantern
