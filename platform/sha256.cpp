/*
 * Computes SHA-256 piece by piece, for memory and for files, and parses recorded sums. Update cuts
 * its input into 64-byte blocks for Block, which folds each into state_; bytes short of a block
 * wait in pending_ for the next call. Finish pads through Update and reads the digest out of
 * state_, so it comes last and once per object. Of and Sha256OfFile each run a fresh object
 * through that sequence.
 */
#include "platform/sha256.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace platform {

namespace {

constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::Block(const std::uint8_t* p) {
  std::uint32_t w[64];
  // The bytes are read as big-endian words whatever the machine's own order: 61 62 63 80 becomes
  // 0x61626380.
  for (int i = 0; i < 16; ++i)
    w[i] = std::uint32_t{p[4 * i]} << 24 | std::uint32_t{p[4 * i + 1]} << 16 | std::uint32_t{p[4 * i + 2]} << 8 |
           std::uint32_t{p[4 * i + 3]};
  for (int i = 16; i < 64; ++i) {
    const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4], f = state_[5],
                g = state_[6], h = state_[7];
  for (int i = 0; i < 64; ++i) {
    // The e, f, g term takes f's bit where e has 1 and g's where it has 0; the a, b, c term in t2
    // is their majority bit.
    const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
    const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
  state_[4] += e;
  state_[5] += f;
  state_[6] += g;
  state_[7] += h;
}

void Sha256::Update(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  total_ += size;
  // Earlier bytes go first: with 60 pending and 10 arriving, 4 complete the block and 6 go on to
  // the code below. While the block stays short, the whole input has been taken.
  if (pending_size_ > 0) {
    const std::size_t take = std::min(size, sizeof pending_ - pending_size_);
    std::memcpy(pending_ + pending_size_, p, take);
    pending_size_ += take;
    p += take;
    size -= take;
    if (pending_size_ < sizeof pending_) return;
    Block(pending_);
    pending_size_ = 0;
  }
  for (; size >= 64; p += 64, size -= 64) Block(p);
  // Fewer than 64 bytes remain here, so pending_ is never left full between calls.
  std::memcpy(pending_, p, size);
  pending_size_ = size;
}

Sha256::Digest Sha256::Finish() {
  // Taken before the padding, because Update adds the padding bytes to total_ as well.
  const std::uint64_t bits = total_ * 8;
  const std::uint8_t one = 0x80, zero = 0;
  // After 3 bytes come 0x80, 52 zeros and the 8 length bytes, all in one block. After 56 there is
  // no room: 7 zeros fill that block and 56 more lead to the length in a second.
  Update(&one, 1);
  while (pending_size_ != 56) Update(&zero, 1);
  std::uint8_t length[8];
  for (int i = 0; i < 8; ++i) length[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  Update(length, 8);
  Digest out;
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 4; ++k) out[4 * i + k] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * k));
  return out;
}

Sha256::Digest Sha256::Of(std::string_view bytes) {
  Sha256 s;
  s.Update(bytes.data(), bytes.size());
  return s.Finish();
}

std::string Sha256::Hex(const Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  for (const std::uint8_t b : digest) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

bool Sha256OfFile(int fd, std::uint64_t size, Sha256::Digest& digest) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  const std::unique_ptr<std::uint8_t[]> piece(new std::uint8_t[kPiece]);
  Sha256 s;
  std::uint64_t at = 0;
  while (at < size) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, size - at));
    // pread takes its own offset, so the descriptor's position is neither used nor moved, and a
    // short read goes on from the new at.
    const ssize_t n = ::pread(fd, piece.get(), want, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before size bytes; digest is left unwritten.
    if (n <= 0) return false;
    s.Update(piece.get(), static_cast<std::size_t>(n));
    at += static_cast<std::uint64_t>(n);
  }
  digest = s.Finish();
  return true;
}

std::string RecordedSha256(std::string_view sumFile, std::string_view name) {
  const std::string_view line = sumFile.substr(0, sumFile.find('\n'));
  // 64 digits and 2 separators precede the name, so this also keeps line[0] to line[65] in range.
  if (line.size() < 66 + name.size()) return {};
  std::string digest;
  for (std::size_t i = 0; i < 64; ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') digest += c;
    else if (c >= 'a' && c <= 'f') digest += c;
    else if (c >= 'A' && c <= 'F') digest += static_cast<char>(c - 'A' + 'a');
    else return {};
  }
  if (line[64] != ' ' || (line[65] != ' ' && line[65] != '*')) return {};
  std::string_view rest = line.substr(66);
  // A CRLF line still has its CR after the cut at the newline.
  if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
  return rest == name ? digest : std::string();
}

}  // namespace platform
