#pragma once

// Project files: the settings of a translation job kept between sessions.
// A file is a 176-byte header (signature, two descriptions, format version,
// file length and a sum) followed by a body: a mark, the length of the text
// part, the stored operation record and the text part, which holds the
// dictionary chains of the direction and of its reverse and, for a job
// stopped in the middle of a file, the input line it had reached.
//
// The engine's members that open, apply and save projects live in
// project_file.cpp; the helpers below read and build the bytes and are kept
// free of the engine, so that the fuzz target and the tests reach them alone.

#include <cstddef>
#include <cstdint>

#include "engine/core/engine_api.h"
#include "engine/core/operation_record.h"

namespace zq {

inline constexpr std::size_t kProjectHeaderSize = 176;
inline constexpr std::uint16_t kProjectVersion = 592;
inline constexpr std::uint16_t kProjectMark = 0xBABE;
// Bytes of a description field, its terminator included.
inline constexpr std::size_t kProjectDescriptionSize = 30;
// Offsets in the header.
inline constexpr std::size_t kProjectDescription1At = 20;
inline constexpr std::size_t kProjectDescription2At = 50;
inline constexpr std::size_t kProjectVersionAt = 82;
inline constexpr std::size_t kProjectLengthAt = 170;
inline constexpr std::size_t kProjectSumAt = 174;
// The body: mark, text length, four zero bytes, the record, the text part
// and two zero bytes.
inline constexpr std::size_t kProjectRecordAt = 8;
inline constexpr std::size_t kProjectTextAt = kProjectRecordAt + kOperationImageSize;
inline constexpr std::size_t kProjectBodyFixedSize = kProjectTextAt + 2;
// The text length is a 16-bit number, so no sound body is longer than this.
inline constexpr std::size_t kProjectBodyMaxSize = kProjectBodyFixedSize + 0xFFFF;

// Results of loading and saving.
inline constexpr short kProjectCannotOpen = 195;  // cannot open, or a short write
inline constexpr short kProjectNoMemory = 196;
inline constexpr short kProjectCorrupt = 202;     // short or wrong header, short or broken body
inline constexpr short kProjectBadVersion = 205;

// The header sum: bytes 0 to 169 added, modulo 65536.
ZQENGINE_API std::uint16_t ProjectHeaderSum(const unsigned char* header);

// Fills a header with the signature, the two descriptions (each cut to 29
// characters; null is empty), the version and the sum; the file length is 0.
ZQENGINE_API void MakeProjectHeader(unsigned char* header, const char* description1,
                                    const char* description2);

// Checks the header of a file; 0, kProjectCorrupt or kProjectBadVersion.
ZQENGINE_API short CheckProjectHeader(const unsigned char* header, std::size_t size);

// Copies description 1 or 2 of a checked header into out (at least
// kProjectDescriptionSize bytes), cut at its terminator or at 29 characters.
ZQENGINE_API void ProjectDescription(const unsigned char* header, int which, char* out);

// What a sound body holds. The texts point into the checked body.
struct ProjectBodyParts {
  const unsigned char* record = nullptr;  // kOperationImageSize bytes
  const char* chainText = nullptr;        // terminated inside the text part
  const char* heldLine = nullptr;         // the text after it; empty when none
};

// Checks a body: the mark, room for the record and for the whole text part
// that its length claims, and a length that counts at least the chain
// text's terminator. The last byte of the text part is made a terminator
// (the body is the caller's copy), so every text of it ends inside it.
// 0 or kProjectCorrupt.
ZQENGINE_API short CheckProjectBody(unsigned char* body, std::size_t size, ProjectBodyParts& parts);

// Reads a stored record image into the record, forcing a terminator at the
// last byte of every text field first (the image is the caller's copy).
ZQENGINE_API void ReadProjectRecord(tag_OperationMessage& record, unsigned char* image);

// The chains of a project's text part.
struct ProjectChains {
  char direction[5] = {};           // the direction of the first chain
  const char* first = nullptr;      // its dictionaries
  std::size_t firstLength = 0;
  const char* second = nullptr;     // the reverse direction's, or null
};

// Splits a chain text: "\n-C" and four letters, a blank and the first
// chain's dictionaries, then optionally "\n-C" and the second chain. The
// first chain's letters count as a direction when they begin with R, E, D,
// F or P; else the current direction is taken. A second chain's first two
// letters become the target half. False for an empty text.
ZQENGINE_API bool SplitProjectChains(const char* text, const char* currentDirection, ProjectChains& out);

// Whether the path's extension is ".pro" in any case.
ZQENGINE_API bool IsProjectPath(const char* path);

}  // namespace zq
