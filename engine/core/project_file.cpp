/*
 * Saves the engine's operation record, dictionary chains and half-finished line to a project file
 * and restores them from it. A file is a fixed header followed by a body holding a mark, a text
 * length, the record image and a text part, in which the chain text and the held line are two
 * zero-terminated strings in a row. Loading checks header and body first, and only then lets
 * ApplyProject replace the record behind op_, refresh the language files and add the chains.
 * Saving builds the whole file in memory and swaps it in at one stroke. Both sides rely on
 * op_->cfg_path as the project's identity, and projectPair_ remembers the direction the project
 * was applied with.
 */
#include "engine/core/project_file.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "common/char_class.h"
#include "common/language.h"
#include "common/little_endian.h"
#include "common/misc.h"
#include "common/sc_file.h"
#include "engine/core/engine.h"
#include "platform/fs.h"

namespace zq {

namespace {

constexpr char kSignature[] = "ZQ Project 2.50 ";
constexpr std::size_t kSignatureLength = 16;
// The array has one byte more than the signature for its terminator, which is neither written to
// the header nor compared.
static_assert(sizeof kSignature == kSignatureLength + 1);
constexpr std::size_t kSummedBytes = 170;
constexpr std::size_t kPathField = 260;

// Clears the whole field first, so no bytes of a longer earlier text stay behind a shorter one. At
// most kProjectDescriptionSize - 1 bytes are copied, which leaves a terminator; a null text gives
// an empty description.
void PutDescription(unsigned char* field, const char* text) {
  std::memset(field, 0, kProjectDescriptionSize);
  if (text == nullptr) return;
  std::size_t n = ::strnlen(text, kProjectDescriptionSize - 1);
  std::memcpy(field, text, n);
}

// The tests run left to right and stop at the first mismatch, so a text shorter than three
// characters is not read past its terminator.
bool StartsChain(const char* p) { return p[0] == '\n' && p[1] == '-' && (p[2] == 'C' || p[2] == 'c'); }

bool IsDirectionLetter(char c) { return c == 'R' || c == 'E' || c == 'D' || c == 'F' || c == 'P'; }

// The directory part of a path: up to and including its last separator.
std::size_t DirectoryLength(const char* path) { return static_cast<std::size_t>(GetFileName(path) - path); }

}  // namespace

// The largest possible sum is 170 * 255 = 43350, so it fits 16 bits and the mask drops nothing.
// Raising kSummedBytes above 257 would make wrapping possible.
std::uint16_t ProjectHeaderSum(const unsigned char* header) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < kSummedBytes; ++i) sum += header[i];
  return static_cast<std::uint16_t>(sum & 0xFFFF);
}

void MakeProjectHeader(unsigned char* header, const char* description1, const char* description2) {
  std::memset(header, 0, kProjectHeaderSize);
  std::memcpy(header, kSignature, kSignatureLength);
  PutDescription(header + kProjectDescription1At, description1);
  PutDescription(header + kProjectDescription2At, description2);
  header[80] = 0x1A;
  PutLittleEndian(header + kProjectVersionAt, kProjectVersion, 2);
  // The sum is taken after the signature, descriptions and version are in place and before its own
  // field is filled. The file length, which SaveProject adds later, is not reflected in it.
  PutLittleEndian(header + kProjectSumAt, ProjectHeaderSum(header), 2);
}

// The signature is tested before the version, so a file of another kind is reported as corrupt,
// and kProjectBadVersion means a real project header with a different version number.
short CheckProjectHeader(const unsigned char* header, std::size_t size) {
  if (header == nullptr || size < kProjectHeaderSize) return kProjectCorrupt;
  if (std::memcmp(header, kSignature, kSignatureLength) != 0) return kProjectCorrupt;
  if (GetLittleEndian(header + kProjectVersionAt, 2) != kProjectVersion) return kProjectBadVersion;
  return 0;
}

// The stored field need not be terminated: at most kProjectDescriptionSize - 1 bytes are taken and
// the terminator is added here. The caller's buffer must hold kProjectDescriptionSize bytes. Any
// `which` other than 2 selects the first description.
void ProjectDescription(const unsigned char* header, int which, char* out) {
  const unsigned char* field = header + (which == 2 ? kProjectDescription2At : kProjectDescription1At);
  std::size_t n = ::strnlen(reinterpret_cast<const char*>(field), kProjectDescriptionSize - 1);
  std::memcpy(out, field, n);
  out[n] = '\0';
}

// Gives out pointers into the body itself, so the parts are valid only as long as the body is. The
// body is also written to, because the text part gets its terminator here. On failure the parts
// are left empty.
short CheckProjectBody(unsigned char* body, std::size_t size, ProjectBodyParts& parts) {
  parts = {};
  if (body == nullptr || size < kProjectBodyFixedSize || size > kProjectBodyMaxSize) return kProjectCorrupt;
  if (GetLittleEndian(body, 2) != kProjectMark) return kProjectCorrupt;
  std::size_t n = GetLittleEndian(body + 2, 2);
  // The text part and the two bytes after it must lie in the body, and the
  // length counts the chain text's terminator at least.
  if (n == 0 || kProjectTextAt + n + 2 > size) return kProjectCorrupt;
  char* text = reinterpret_cast<char*>(body + kProjectTextAt);
  text[n - 1] = '\0';
  parts.record = body + kProjectRecordAt;
  parts.chainText = text;
  std::size_t chain = std::strlen(text);
  // With n = 10 and the text "abcd", zero, "line", zero, chain is 4 and the held line starts at
  // offset 5. With n = 5 there is only the chain text, 5 < 5 fails, and heldLine points at the
  // chain's own terminator, an empty string rather than null.
  parts.heldLine = chain + 1 < n ? text + chain + 1 : text + chain;
  return 0;
}

// The image comes from a file, so the last byte of each text field is forced to zero before the
// fields are read as strings. This changes the caller's image.
void ReadProjectRecord(tag_OperationMessage& record, unsigned char* image) {
  for (const OperationFieldInfo& f : kOperationFields)
    if (f.type == OpFieldType::text) image[f.offset + f.size - 1] = 0;
  ReadOperationImage(record, image, kOperationImageSize);
}

// Splits the text at its "\n-C" marks without copying: the results point into `text`, and the
// first chain is bounded by firstLength, not by a terminator. For "\n-CENRU abc\n-CRUEN def" the
// direction is ENRU, the first chain is "abc" with length 3, and the second is "def". False means
// there is no chain text at all.
bool SplitProjectChains(const char* text, const char* currentDirection, ProjectChains& out) {
  out = {};
  if (text == nullptr || text[0] == '\0') return false;
  const char* p = text;
  if (StartsChain(p)) p += 3;
  // The first chain's letters, when they name a direction.
  std::size_t letters = ::strnlen(p, 4);
  if (letters == 4 && IsDirectionLetter(p[0])) {
    std::memcpy(out.direction, p, 4);
    p += 4;
    if (*p == ' ') ++p;
  } else if (currentDirection != nullptr) {
    std::memcpy(out.direction, currentDirection, ::strnlen(currentDirection, 4));
  }
  out.first = p;
  // The search starts behind the first chain's own mark, so that mark is not found again. The
  // lower-case form is looked for only when there is no upper-case one.
  const char* second = std::strstr(p, "\n-C");
  if (second == nullptr) second = std::strstr(p, "\n-c");
  if (second == nullptr) {
    out.firstLength = std::strlen(p);
    return true;
  }
  out.firstLength = static_cast<std::size_t>(second - p);
  const char* q = second + 3;
  if (::strnlen(q, 2) == 2) {
    // The source language of the reverse chain is the target of the first, so RUEN here puts RU
    // into the last two letters. This completes the direction when the first chain carried no
    // letters of its own.
    out.direction[2] = q[0];
    out.direction[3] = q[1];
  }
  if (::strnlen(q, 4) == 4) {
    q += 4;
    if (*q == ' ') ++q;
  } else {
    // Fewer than four characters after the mark leave an empty second chain, which is still not
    // null, so ApplyProject adds it for the reverse direction.
    q += std::strlen(q);
  }
  out.second = q;
  return true;
}

bool IsProjectPath(const char* path) {
  if (path == nullptr) return false;
  const char* ext = GetExt(path);
  return AsciiEqualNoCase(ext, ".pro");
}

}  // namespace zq

// ---- The engine's project members. ----

short CEngine::OpenProject() { return OpenProjectFile(op_->cfg_path); }

// A path without the project extension is no error: it gives 0 and nothing is loaded. The order
// matters after that, since the dictionary chain and the names in not_file and cha_file are those
// that LoadProject has just brought in.
short CEngine::OpenProjectFile(const char* path) {
  if (!zq::IsProjectPath(path)) return 0;
  short r = LoadProject(path);
  if (r != 0) return r;
  LoadDicChain(0);
  SetChainChanged(1);
  if (ignoreBuffer_ != nullptr) ignoreBuffer_->Load(op_->not_file);
  if (changeBuffer_ != nullptr) changeBuffer_->Load(op_->cha_file);
  return 0;
}

// Returns 0 or a kProject error code. The record, header and descriptions stay as they were on
// each error return, and projectBody_ holds the body only while ApplyProject needs it.
short CEngine::LoadProject(const char* path) {
  zq_misc_free(projectBody_);
  projectBody_ = nullptr;
  projectBodySize_ = 0;
  // A path the record cannot hold would be saved under another name.
  if (path == nullptr || ::strnlen(path, zq::kPathField) >= zq::kPathField) return zq::kProjectCannotOpen;

  SCFile file;
  if (!file.Open(path, SCFile::modeRead | SCFile::shareDenyWrite)) return zq::kProjectCannotOpen;
  unsigned char header[zq::kProjectHeaderSize];
  if (file.Read(header, sizeof header) != sizeof header) return zq::kProjectCorrupt;
  if (short r = zq::CheckProjectHeader(header, sizeof header); r != 0) return r;

  unsigned long length = file.GetLength();
  if (length <= zq::kProjectHeaderSize) return zq::kProjectCorrupt;
  std::size_t bodySize = length - zq::kProjectHeaderSize;
  // The limit is tested before allocating, which also bounds the size that is narrowed to int
  // below.
  if (bodySize > zq::kProjectBodyMaxSize) return zq::kProjectCorrupt;
  auto* body = static_cast<unsigned char*>(zq_misc_calloc(1, static_cast<int>(bodySize + 1)));
  if (body == nullptr) return zq::kProjectNoMemory;
  if (file.Read(body, static_cast<unsigned>(bodySize)) != bodySize) {
    zq_misc_free(body);
    return zq::kProjectCorrupt;
  }
  zq::ProjectBodyParts parts;
  if (zq::CheckProjectBody(body, bodySize, parts) != 0) {
    zq_misc_free(body);
    return zq::kProjectCorrupt;
  }

  // Only a whole, sound file changes the engine.
  std::memcpy(projectHeader_, header, sizeof header);
  zq::ProjectDescription(header, 1, projectDesc_);
  zq::ProjectDescription(header, 2, projectDescRu_);
  projectBody_ = body;
  projectBodySize_ = bodySize;
  // The project is the file it was read from, wherever its record says it
  // was saved: a later save must not write over another project.
  char loadedFrom[zq::kPathField];
  // OpenProject passes op_->cfg_path itself as the path, and ApplyProject overwrites that field
  // with the stored one, so the name is kept in a local copy. It is put in cfg_path before the
  // call, for the comparison with the stored path, and again after it.
  zq::CopyTextField(loadedFrom, sizeof loadedFrom, path);
  zq::CopyTextField(op_->cfg_path, loadedFrom);
  ApplyProject();
  zq::CopyTextField(op_->cfg_path, loadedFrom);
  SetNewWordFileNames(loadedFrom);

  file.Close();
  zq_misc_free(projectBody_);
  projectBody_ = nullptr;
  projectBodySize_ = 0;
  return 0;
}

// Works from projectBody_ and expects op_->cfg_path to name the file just read. Without a sound
// body it leaves the record alone and only sets projectPair_ to the current language.
void CEngine::ApplyProject() {
  zq::ProjectBodyParts parts;
  if (projectBody_ != nullptr && zq::CheckProjectBody(projectBody_, projectBodySize_, parts) == 0) {
    // 1. A project stored under the same file name in another folder has
    // moved with its files.
    char current[zq::kPathField];
    zq::CopyTextField(current, sizeof current, op_->cfg_path);
    char storedPath[zq::kPathField];
    zq::CopyTextField(storedPath, sizeof storedPath,
                      reinterpret_cast<const char*>(parts.record) + zq::FindOperationField("cfg_path")->offset);
    bool moved = false;
    char systemPath[zq::kPathField] = {};
    // Only a project with an unchanged file name can count as moved. For C:\A\x.pro stored and
    // D:\A\x.pro loaded, both directories are 5 characters long but differ, so it has moved. The
    // current sys_path is saved now because the stored record is about to replace it.
    if (zq::AsciiEqualNoCase(GetFileName(current), GetFileName(storedPath))) {
      std::size_t a = zq::DirectoryLength(current), b = zq::DirectoryLength(storedPath);
      moved = a != b || !zq::AsciiEqualNoCase(current, storedPath, a);
      if (moved) zq::CopyTextField(systemPath, op_->sys_path);
    }

    // 2. The stored record replaces the engine's; what the engine owns
    // behind its pointers is released, not forgotten.
    zq_misc_free(op_->StrIn);
    zq_misc_free(op_->StrOut);
    zq_misc_free(op_->Formatting);
    zq_misc_free(op_->FormattingIn);
    op_->StrIn = op_->StrOut = nullptr;
    op_->Formatting = op_->FormattingIn = nullptr;
    // These two must be cleared along with the record's pointers, or they could still refer to the
    // runs just freed.
    formattingOut_ = formattingIn_ = nullptr;
    zq::ReadProjectRecord(*op_, projectBody_ + zq::kProjectRecordAt);
    op_->AppBusy = 0;

    // 3. A moved project finds its dictionaries beside the program.
    if (moved) {
      SetEnginePaths(systemPath);
      zq::CopyTextField(op_->cfg_path, current);
      // Keeps only the file name of each dictionary and puts sys_path before it, so C:\OLD\my.dic
      // becomes D:\ZQ\my.dic when sys_path is D:\ZQ\. No separator is inserted, so sys_path has to
      // end in one. Empty names stay empty.
      for (char* dic : {op_->pro_dic_to_ru, op_->pro_dic_from_ru}) {
        const char* name = GetFileName(dic);
        if (name[0] == '\0') continue;
        std::string rerooted = std::string(op_->sys_path) + name;
        zq::CopyTextField(dic, zq::kPathField, rerooted.c_str());
      }
    }

    // 4-5.
    UpdateLanguageFiles();
    // A buffer address from a file means nothing in this process, so the client's buffer and its
    // length are reset after the record is read.
    op_->Buffer = nullptr;
    op_->BufferLen = 0;
    op_->FormattingSize = 0;

    // 6-7. The chains of the direction and of its reverse.
    zq::ProjectChains chains;
    if (zq::SplitProjectChains(parts.chainText, op_->Language, chains)) {
      lastChainAdd_ = 0;
      // The first chain runs on into the second within the same text, so it is copied out to get a
      // terminator of its own.
      std::string first(chains.first, chains.firstLength);
      AddDictionaryPath(chains.direction, first.c_str());
      if (chains.second != nullptr) {
        char reverse[5];
        // InvertLanguages works in place, hence the copy; all five bytes are taken to include the
        // terminator.
        std::memcpy(reverse, chains.direction, sizeof reverse);
        InvertLanguages(reverse);
        AddDictionaryPath(reverse, chains.second);
      }
    }

    // 9. The line a stopped job had reached.
    if (op_->RunMode != 0 && GetLineBuffer() != nullptr)
      zq::CopyTextField(GetLineBuffer(), zq::kWorkBufferSize, parts.heldLine);
  }
  // 10.
  zq::CopyTextField(projectPair_, op_->Language);
}

// Sets save_pro to 1 so that SaveProjectByMode writes a project even when cfg_path names none yet.
// Kind 1 lets the held line be stored if a job is still running.
short CEngine::CloseProject() {
  UpdateLanguageFiles();
  SetNewWordFileNames(op_->cfg_path);
  op_->save_pro = 1;
  return SaveProjectByMode(1, op_->cfg_path, op_->outpath);
}

// With save_pro 0 nothing is written and the result is 0. A path that is no project path is
// replaced only when save_pro is 1: output A.TXT gives A.PRO, and a missing or placeholder output
// name gives UNTITLED.PRO. The new name is written back through projectPath, which must have room
// for kPathField bytes.
short CEngine::SaveProjectByMode(short kind, char* projectPath, const char* outPath) {
  if (op_->save_pro == 0) return 0;
  if (!zq::IsProjectPath(projectPath)) {
    if (op_->save_pro != 1) return 0;
    const char* base = outPath;
    if (base == nullptr || base[0] == '\0' || std::strcmp(base, "UNTITLED") == 0 || std::strcmp(base, "*.*") == 0)
      base = "UNTITLED.OUT";
    char made[zq::kPathField];
    if (!SetExt(made, sizeof made, base, ".PRO")) return zq::kProjectCannotOpen;
    zq::CopyTextField(projectPath, zq::kPathField, made);
  }
  return SaveProject(kind, projectPath);
}

short CEngine::SaveProject(short kind, const char* path) {
  if (path == nullptr || path[0] == '\0') return zq::kProjectCannotOpen;
  try {
    SCString chainText;
    GetChainText(chainText);
    const char* chain = chainText;
    std::size_t chainLength = std::strlen(chain);
    bool withLine = kind != 0 && op_->RunMode != 0;
    const char* line = withLine && GetLineBuffer() != nullptr ? GetLineBuffer() : "";
    std::size_t lineLength = withLine ? ::strnlen(line, zq::kWorkBufferSize - 1) : 0;
    // Each string counts its terminator: a chain of 4 and a line of 4 give 4 + 1 + 4 + 1 = 10.
    // This is the length that CheckProjectBody uses to find the held line.
    std::size_t n = chainLength + 1 + (withLine ? lineLength + 1 : 0);
    // The text part's length is stored in 16 bits; a longer text could not
    // be read back whole.
    if (n > 0xFFFF) return zq::kProjectCannotOpen;

    // The zero fill matters: it supplies the terminators behind the chain text and the held line,
    // which are copied below without them.
    std::vector<unsigned char> file(zq::kProjectHeaderSize + zq::kProjectBodyFixedSize + n, 0);
    unsigned char* header = file.data();
    zq::MakeProjectHeader(header, projectDesc_, projectDescRu_);
    unsigned char* body = header + zq::kProjectHeaderSize;
    zq::PutLittleEndian(body, zq::kProjectMark, 2);
    zq::PutLittleEndian(body + 2, n, 2);
    zq::WriteOperationImage(*op_, body + zq::kProjectRecordAt, zq::kOperationImageSize);
    // The sentence texts, the client's buffer and the runs live in memory
    // only: their lengths and counts are stored as zero with the addresses.
    for (const char* name : {"BufferLen", "StrInLen", "StrOutLen", "FormattingSize"}) {
      const zq::OperationFieldInfo* f = zq::FindOperationField(name);
      if (f != nullptr) std::memset(body + zq::kProjectRecordAt + f->offset, 0, f->size);
    }
    char* text = reinterpret_cast<char*>(body + zq::kProjectTextAt);
    std::memcpy(text, chain, chainLength);
    if (withLine) std::memcpy(text + chainLength + 1, line, lineLength);
    zq::PutLittleEndian(header + zq::kProjectLengthAt, file.size(), 4);
    std::memcpy(projectHeader_, header, zq::kProjectHeaderSize);

    // The old project stays whole until the new one is written.
    if (!platform::ReplaceFileContents(path, file.data(), file.size())) return zq::kProjectCannotOpen;
  } catch (const std::bad_alloc&) {
    return zq::kProjectNoMemory;
  }
  return 0;
}

// Gives the new-word files the project's name while keeping their extensions: for LETTER.PRO, a
// file ending in .NEW becomes LETTER.NEW. Only the bare name is used, so a folder in the old field
// is dropped. A field without an extension is left alone.
void CEngine::SetNewWordFileNames(const char* projectPath) {
  if (projectPath == nullptr || projectPath[0] == '\0') return;
  // The per-direction pointers first: binding them renames the new-word
  // files after the direction.
  UpdateLanguageFiles();
  const char* name = GetFileName(projectPath);
  for (char* field : {op_->NewWordsFile, op_->NewGramWordsFile}) {
    char ext[zq::kPathField];
    zq::CopyTextField(ext, sizeof ext, GetExt(field));
    if (ext[0] == '\0') continue;
    char made[zq::kPathField];
    if (SetExt(made, sizeof made, name, ext)) zq::CopyTextField(field, zq::kPathField, made);
  }
  // A dictionary that is already named is kept; a name is made up only for an empty one.
  if (proDic_ == nullptr || proDic_[0] != '\0') return;
  // The project's own dictionary: the first four letters of its name and
  // the direction, beside it.
  std::string dic(projectPath, zq::DirectoryLength(projectPath));
  std::string stem(name);
  std::size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  // The extension is cut off first, so a short name such as ab.pro yields just "ab". For
  // C:\Work\Letter.pro and ENRU the result is c:\work\lettenru.dic. A path that would not fit the
  // field leaves the name empty.
  dic += stem.substr(0, 4);
  dic.append(op_->Language, ::strnlen(op_->Language, 4));
  dic += ".dic";
  if (dic.size() >= zq::kPathField) return;
  char lower[zq::kPathField];
  zq::CopyTextField(lower, sizeof lower, dic.c_str());
  stroemlwr(lower);
  zq::CopyTextField(proDic_, zq::kPathField, lower);
}

// Both directions of the project's pair count as its own: with projectPair_ ENRU, the languages
// ENRU and RUEN give 0 and DERU gives 1. The pair is copied because InvertLanguages changes its
// argument.
short CEngine::IsOtherDirection() const {
  if (zq::AsciiEqualNoCase(op_->Language, projectPair_)) return 0;
  char reverse[5];
  zq::CopyTextField(reverse, projectPair_);
  InvertLanguages(reverse);
  return zq::AsciiEqualNoCase(op_->Language, reverse) ? 0 : 1;
}

// This opens the project in full, so the engine's record and chains are replaced as well. When
// cfg_path is no project path, opening gives 0 and the descriptions already held are returned.
// Either buffer may be null; otherwise it needs kProjectDescriptionSize bytes.
short CEngine::GetProDescriptions(char* description1, char* description2) {
  short r = OpenProject();
  if (r != 0) return r;
  if (description1 != nullptr) zq::CopyTextField(description1, zq::kProjectDescriptionSize, projectDesc_);
  if (description2 != nullptr) zq::CopyTextField(description2, zq::kProjectDescriptionSize, projectDescRu_);
  return 0;
}

// A null description leaves the old one in place. Each text goes through the header field and
// back, so the copy in memory is cut to the same length a reload would give. Nothing reaches the
// disk until SaveProject builds its header from these copies.
short CEngine::SetProDescriptions(const char* description1, const char* description2) {
  if (description1 != nullptr) {
    zq::PutDescription(projectHeader_ + zq::kProjectDescription1At, description1);
    zq::ProjectDescription(projectHeader_, 1, projectDesc_);
  }
  if (description2 != nullptr) {
    zq::PutDescription(projectHeader_ + zq::kProjectDescription2At, description2);
    zq::ProjectDescription(projectHeader_, 2, projectDescRu_);
  }
  return 0;
}
