/*
 * Checks the layout of an automaton file and lists the keys below a unit. Attach must succeed
 * before a walk can find anything; the units and guide stay in the caller's bytes, which must
 * outlive the view. A completer keeps its path in stack_ and key_, which Push extends and Next
 * shortens.
 */
#include "kernel/dawg.h"

namespace zq::kern {

namespace {

std::uint32_t ReadU32(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

bool Dawg::Attach(const unsigned char* data, std::size_t size, std::string& error) {
  *this = Dawg();
  if (size < 8) {
    error = "too short for an automaton";
    return false;
  }
  std::uint64_t units = ReadU32(data);
  // The sums are done in 64 bits, so a huge count cannot wrap. Two units need 4 + 8 + 4 = 16 bytes
  // up to the guide count.
  if (units == 0 || 4 + units * 4 + 4 > size) {
    error = "unit count runs past the end of the file";
    return false;
  }
  std::uint64_t guide = ReadU32(data + 4 + units * 4);
  if (8 + units * 4 + guide * 2 > size) {
    error = "guide runs past the end of the file";
    return false;
  }
  units_ = data + 4;
  unit_count_ = static_cast<std::uint32_t>(units);
  guide_ = data + 8 + units * 4;
  guide_count_ = static_cast<std::uint32_t>(guide);
  return true;
}

DawgCompleter::DawgCompleter(const Dawg& dawg, std::uint32_t start) : dawg_(dawg) {
  if (start != Dawg::kMissing) {
    stack_[0] = start;
    depth_ = 1;
  }
}

bool DawgCompleter::Push(unsigned char label, std::uint32_t index) {
  // Setting depth_ to 0 ends the walk for good: later calls of Next return false at once.
  if (index == Dawg::kMissing || depth_ > Dawg::kMaxKey) {
    depth_ = 0;
    return false;
  }
  key_[depth_ - 1] = label;
  stack_[depth_++] = index;
  return true;
}

bool DawgCompleter::FindTerminal(std::uint32_t index) {
  while (!dawg_.HasValue(index)) {
    unsigned char label = dawg_.Child(index);
    if (!Push(label, dawg_.Follow(label, index))) return false;
    index = stack_[depth_ - 1];
  }
  return true;
}

bool DawgCompleter::Next() {
  if (depth_ == 0) return false;
  std::uint32_t index = stack_[depth_ - 1];
  // The first call does not move, so a start unit with a value gives an empty completion.
  if (started_) {
    unsigned char child = dawg_.Child(index);
    if (child != 0) {
      if (!Push(child, dawg_.Follow(child, index))) return false;
      index = stack_[depth_ - 1];
    } else {
      // Climbs until some unit on the path has a next sibling, which then replaces it under the
      // same parent.
      for (;;) {
        unsigned char sibling = dawg_.Sibling(index);
        --depth_;
        if (depth_ == 0) return false;
        index = stack_[depth_ - 1];
        if (sibling != 0) {
          if (!Push(sibling, dawg_.Follow(sibling, index))) return false;
          index = stack_[depth_ - 1];
          break;
        }
      }
    }
  }
  started_ = true;
  return FindTerminal(index);
}

}  // namespace zq::kern
