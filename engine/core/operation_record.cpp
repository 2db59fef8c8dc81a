/*
 * Copies, clears, compares and fills in the operation record, and converts it to and from a byte
 * image of fixed size. The field list in operation_record.def drives nearly all of it: each
 * function defines ZQ_OP_FIELD as the work for one field and includes the list, and overloads
 * chosen by the member's type do the rest. Offsets in the image come from the list, so padding and
 * pointer size in memory do not affect it. Addresses exist only in memory: copying keeps or
 * rebases them, writing stores zeros, and reading leaves the record's own pointers alone.
 */
#include "engine/core/operation_record.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "common/little_endian.h"

namespace zq {

// The size counts the terminating zero, so a field of 5 bytes given "abcdef" ends up with "abcd".
// A null text leaves the field unchanged, and bytes after the new terminator keep their old
// content.
char* CopyTextBounded(char* field, std::size_t size, const char* text) {
  if (field == nullptr || size == 0 || text == nullptr) return field;
  // The text may be (a part of) the field itself: measure within the bound
  // and move rather than copy.
  std::size_t n = ::strnlen(text, size - 1);
  std::memmove(field, text, n);
  field[n] = '\0';
  return field;
}

// Zeroes the tail as well, because fields are compared and stored over their full length:
// leftovers after the terminator would make two equal texts differ.
char* CopyTextField(char* field, std::size_t size, const char* text) {
  if (field == nullptr || size == 0 || text == nullptr) return field;
  CopyTextBounded(field, size, text);
  // Measured in the field after the copy, since a text lying inside the field may have been
  // altered by the move.
  const std::size_t n = std::strlen(field);
  std::memset(field + n, 0, size - n);
  return field;
}

namespace {

// Per-field operations, chosen by the member's in-memory type. Text and byte
// fields are both char arrays; the two kinds of address slot are both
// pointers, which is all these operations need to know.

template <class T>
concept Number = std::is_arithmetic_v<T>;

// The constraint keeps numbers apart from the pointer and array overloads; is_arithmetic is false
// for both of those.
template <Number T>
void ClearField(T& f) {
  f = 0;
}
template <class T>
void ClearField(T*& f) {
  f = nullptr;
}
template <std::size_t N>
void ClearField(char (&f)[N]) {
  std::memset(f, 0, N);
}

template <Number T>
void CopyField(T& to, const T& from) {
  to = from;
}
// Copies the address only, so both records refer to the same outside data. Addresses inside the
// record are corrected by RebaseField.
template <class T>
void CopyField(T*& to, T* const& from) {
  to = from;
}
template <std::size_t N>
void CopyField(char (&to)[N], const char (&from)[N]) {
  std::memcpy(to, from, N);
}

// A pointer into the record copied from points at the same place in the copy.
template <class T>
void RebaseField(T*& f, const tag_OperationMessage& from, tag_OperationMessage& to) {
  // Compared as integers because ordering pointers to unrelated objects is not defined by the
  // language. A pointer 100 bytes into the old record becomes one 100 bytes into the new; null,
  // outside addresses and the address just past the end stay as they are.
  auto p = reinterpret_cast<std::uintptr_t>(f);
  auto begin = reinterpret_cast<std::uintptr_t>(&from);
  if (f != nullptr && p >= begin && p < begin + sizeof from)
    f = reinterpret_cast<T*>(reinterpret_cast<char*>(&to) + (p - begin));
}
// Chosen for numbers and arrays; for pointers the overload above is the more specialised one.
template <class T>
void RebaseField(T&, const tag_OperationMessage&, tag_OperationMessage&) {}

// A default of another kind leaves the number as it is.
template <Number T>
void ApplyDefault(T& f, const OperationFieldDefault& d) {
  if (d.kind == OperationFieldDefault::Kind::Number) f = static_cast<T>(d.number);
}
// Any numeric default means null here; its value is not used as an address.
template <class T>
void ApplyDefault(T*& f, const OperationFieldDefault& d) {
  if (d.kind == OperationFieldDefault::Kind::Number) f = nullptr;
}
// TextIfEmpty fills the field only when its first character is zero, so a text set earlier
// survives; Text replaces it regardless.
template <std::size_t N>
void ApplyDefault(char (&f)[N], const OperationFieldDefault& d) {
  if (d.kind == OperationFieldDefault::Kind::Text ||
      (d.kind == OperationFieldDefault::Kind::TextIfEmpty && f[0] == '\0'))
    CopyTextField(f, d.text);
}

// Numbers are compared bit for bit, so that the image's bytes decide, NaNs
// and negative zeros included.
template <Number T>
bool SameField(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
  } else {
    return a == b;
  }
}
template <class T>
bool SameField(T* const&, T* const&) {
  return true;  // address slots are not stored
}
template <std::size_t N>
bool SameField(const char (&a)[N], const char (&b)[N]) {
  return std::memcmp(a, b, N) == 0;
}

// Little-endian coding of the image.

template <Number T>
void PutField(unsigned char* p, const T& v) {
  // Integers go through the unsigned type of the same width, so a short of -1 is stored as the
  // bytes FF FF. Floating-point values are stored by their bit pattern.
  if constexpr (std::is_same_v<T, float>)
    PutLittleEndian(p, std::bit_cast<std::uint32_t>(v), 4);
  else if constexpr (std::is_same_v<T, double>)
    PutLittleEndian(p, std::bit_cast<std::uint64_t>(v), 8);
  else
    PutLittleEndian(p, static_cast<std::make_unsigned_t<T>>(v), sizeof(T));
}
// A slot takes four bytes in the image whatever the size of a pointer in memory.
template <class T>
void PutField(unsigned char* p, T* const&) {
  PutLittleEndian(p, 0, 4);
}
template <std::size_t N>
void PutField(unsigned char* p, const char (&f)[N]) {
  std::memcpy(p, f, N);
}

template <Number T>
void GetField(const unsigned char* p, T& v) {
  // Converting through the unsigned type of the same width restores the sign: FF FF read into a
  // short gives -1 again.
  if constexpr (std::is_same_v<T, float>)
    v = std::bit_cast<float>(static_cast<std::uint32_t>(GetLittleEndian(p, 4)));
  else if constexpr (std::is_same_v<T, double>)
    v = std::bit_cast<double>(GetLittleEndian(p, 8));
  else
    v = static_cast<T>(static_cast<std::make_unsigned_t<T>>(GetLittleEndian(p, sizeof(T))));
}
template <class T>
void GetField(const unsigned char*, T*&) {}  // an address from a file means nothing here
template <std::size_t N>
void GetField(const unsigned char* p, char (&f)[N]) {
  std::memcpy(f, p, N);
}

// Only text fields must hold a terminating zero; byte fields are char arrays too but may contain
// anything.
bool IsText(const OperationFieldInfo& f) { return f.type == OpFieldType::text; }

}  // namespace

}  // namespace zq

tag_OperationMessage::tag_OperationMessage(const tag_OperationMessage& other) { *this = other; }

// A plain memberwise copy would leave pointers into the other record. RebaseField works on the
// value just copied, so it has to come after CopyField for each field.
tag_OperationMessage& tag_OperationMessage::operator=(const tag_OperationMessage& other) {
  if (this == &other) return *this;
#define ZQ_OP_FIELD(off, kind, size, name, access, def, names) \
  ::zq::CopyField(name, other.name);                           \
  ::zq::RebaseField(name, other, *this);
#include "engine/core/operation_record.def"
#undef ZQ_OP_FIELD
  return *this;
}

void tag_OperationMessage::Clear() {
#define ZQ_OP_FIELD(off, kind, size, name, access, def, names) ::zq::ClearField(name);
#include "engine/core/operation_record.def"
#undef ZQ_OP_FIELD
}

// Does not clear first: fields to which no default applies keep their values, so a fresh record
// needs Clear before this call.
void tag_OperationMessage::SetFieldDefaults() {
#define ZQ_OP_FIELD(off, kind, size, name, access, def, names) ::zq::ApplyDefault(name, def);
#include "engine/core/operation_record.def"
#undef ZQ_OP_FIELD
}

namespace zq {

// Writes nothing when the destination is null or too small. Bytes that belong to no field are left
// as the caller had them.
OperationImageError WriteOperationImage(const tag_OperationMessage& record, unsigned char* dest,
                                        std::size_t destSize) {
  if (dest == nullptr || destSize < kOperationImageSize) return OperationImageError::TooShort;
#define ZQ_OP_FIELD(off, kind, size, name, access, def, names) PutField(dest + (off), record.name);
#include "engine/core/operation_record.def"
#undef ZQ_OP_FIELD
  // A text that fills its whole field loses its last character in the image, while the record
  // stays unchanged. Without this, ReadOperationImage would refuse the image as unterminated.
  for (const auto& f : kOperationFields)
    if (IsText(f) && std::memchr(dest + f.offset, 0, f.size) == nullptr) dest[f.offset + f.size - 1] = 0;
  return OperationImageError::None;
}

std::array<unsigned char, kOperationImageSize> OperationImage(const tag_OperationMessage& record) {
  // Zeroed at the start so that bytes covered by no field are the same in every image. The size
  // always suffices, so the result of the write needs no check.
  std::array<unsigned char, kOperationImageSize> image{};
  WriteOperationImage(record, image.data(), image.size());
  return image;
}

// On an unterminated text, badField receives that field's index; in the other cases it is -1. It
// may be null if the caller does not need it.
OperationImageError ReadOperationImage(tag_OperationMessage& record, const unsigned char* src,
                                       std::size_t srcSize, int* badField) {
  if (badField != nullptr) *badField = -1;
  if (src == nullptr || srcSize < kOperationImageSize) return OperationImageError::TooShort;
  // Check everything before changing anything, so that a bad image leaves
  // the record as it was.
  for (std::size_t i = 0; i < kOperationFieldCount; ++i) {
    const OperationFieldInfo& f = kOperationFields[i];
    if (IsText(f) && std::memchr(src + f.offset, 0, f.size) == nullptr) {
      if (badField != nullptr) *badField = static_cast<int>(i);
      return OperationImageError::UnterminatedText;
    }
  }
#define ZQ_OP_FIELD(off, kind, size, name, access, def, names) GetField(src + (off), record.name);
#include "engine/core/operation_record.def"
#undef ZQ_OP_FIELD
  return OperationImageError::None;
}

// Returns the position in the field list of the first field that differs, or -1 if none does.
// Address slots count towards the position but never differ.
int FirstStoredFieldDifference(const tag_OperationMessage& a, const tag_OperationMessage& b) {
  int index = 0;
#define ZQ_OP_FIELD(off, kind, size, name, access, def, names) \
  if (!SameField(a.name, b.name)) return index;                \
  ++index;
#include "engine/core/operation_record.def"
#undef ZQ_OP_FIELD
  return -1;
}

}  // namespace zq
