#pragma once

// The operation and settings record of an engine: protocol codes and modes,
// the current sentence's positions, the client's buffer and file names, the
// paths and per-direction file names, translation switches, option values,
// label sets and statistics. Project files store it whole as a packed,
// little-endian image of kOperationImageSize bytes, so its field list in
// operation_record.def is a file format.
//
// In memory the record holds native types and pointers; the image is made and
// read field by field from the same list. Its seven address slots are written
// as zero and ignored on reading: an address is meaningful only in the
// process that took it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/core/engine_api.h"

namespace zq {

// The form of a field, in memory and in the stored image.
enum class OpFieldType : unsigned char {
  i16,    // signed 16-bit integer (short)
  u16,    // unsigned 16-bit integer
  i32,    // signed 32-bit integer
  u32,    // unsigned 32-bit integer
  f32,    // IEEE single precision
  f64,    // IEEE double precision
  chr,    // one byte, usually a mode letter
  text,   // NUL-terminated text in a fixed field of `size` bytes
  bytes,  // fixed field that holds no single text (a set of label entries)
  ptext,  // address slot: a pointer to text in memory, zero in the image
  pdata,  // address slot: a pointer to other data in memory, zero in the image
};

// Which plain accessors the record itself offers for a field. The names
// follow the field: GetX/SetX for a capitalised one, get_x/set_x otherwise.
enum class OpAccess : unsigned char {
  NONE,     // none: the field's accessors do more than store and read it
  CAP,      // GetX and SetX
  CAP_GET,  // GetX only; SetX does more and belongs to the engine
  CAP_SET,  // SetX only; GetX does more and belongs to the engine
  LOW,      // get_x and set_x
  LOW_GET,  // get_x only; set_x does more and belongs to the engine
};

// What SetFieldDefaults stores in a field.
struct OperationFieldDefault {
  // How the default applies.
  enum class Kind : unsigned char {
    None,         // the field keeps its value
    Number,       // a number (or a character, or a null pointer)
    Text,         // a text, the rest of the field cleared
    TextIfEmpty,  // a text, only when the field holds an empty text
  };
  Kind kind = Kind::None;
  double number = 0;
  const char* text = nullptr;

  template <class T>
  static constexpr OperationFieldDefault Of(T value) {
    OperationFieldDefault d;
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
      d.kind = Kind::Number;
    } else if constexpr (std::is_arithmetic_v<T>) {
      d.kind = Kind::Number;
      d.number = static_cast<double>(value);
    } else {
      d.kind = Kind::Text;
      d.text = value;
    }
    return d;
  }
  static constexpr OperationFieldDefault IfEmpty(const char* value) {
    OperationFieldDefault d;
    d.kind = Kind::TextIfEmpty;
    d.text = value;
    return d;
  }
};

}  // namespace zq

// The default column of operation_record.def.
#define ZQ_OP_NODEF (::zq::OperationFieldDefault{})
#define ZQ_OP_DEF(value) (::zq::OperationFieldDefault::Of(value))
#define ZQ_OP_DEF_IF_EMPTY(text) (::zq::OperationFieldDefault::IfEmpty(text))

namespace zq {

// One row of the field table.
struct OperationFieldInfo {
  const char* name;
  unsigned short offset;  // in the stored image
  OpFieldType type;
  unsigned short size;    // in the stored image
  OperationFieldDefault def;
  OpAccess access;
  const char* accessors;  // every accessor of the field, blank-separated
};

// Bytes of the stored image of a record.
inline constexpr std::size_t kOperationImageSize = 5491;

// The field table, in record order.
inline constexpr OperationFieldInfo kOperationFields[] = {
#define ZQ_OP_FIELD(off, kind, size, name, access, def, names) \
  {#name, off, OpFieldType::kind, size, def, OpAccess::access, names},
#include "engine/core/operation_record.def"
#undef ZQ_OP_FIELD
};

inline constexpr std::size_t kOperationFieldCount = std::size(kOperationFields);

// The row of the field of that name, or null.
constexpr const OperationFieldInfo* FindOperationField(std::string_view name) {
  for (const auto& f : kOperationFields)
    if (name == f.name) return &f;
  return nullptr;
}

namespace op_detail {

constexpr std::size_t ImageWidth(OpFieldType t) {
  switch (t) {
    case OpFieldType::i16:
    case OpFieldType::u16:
      return 2;
    case OpFieldType::i32:
    case OpFieldType::u32:
    case OpFieldType::f32:
    case OpFieldType::ptext:
    case OpFieldType::pdata:
      return 4;
    case OpFieldType::f64:
      return 8;
    case OpFieldType::chr:
      return 1;
    case OpFieldType::text:
    case OpFieldType::bytes:
      return 0;  // as the table says
  }
  return 0;
}

constexpr std::size_t Length(const char* s) {
  std::size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

// The table describes a gapless image of exactly kOperationImageSize bytes,
// every field has the width of its kind, and every default fits its field.
consteval bool TableIsSound() {
  std::size_t end = 0;
  for (const auto& f : kOperationFields) {
    if (f.offset != end) return false;
    std::size_t width = ImageWidth(f.type);
    if (width != 0 ? f.size != width : f.size == 0) return false;
    bool textual = f.type == OpFieldType::text || f.type == OpFieldType::bytes;
    switch (f.def.kind) {
      case OperationFieldDefault::Kind::None:
        break;
      case OperationFieldDefault::Kind::Number:
        if (textual) return false;
        break;
      case OperationFieldDefault::Kind::Text:
      case OperationFieldDefault::Kind::TextIfEmpty:
        if (!textual || Length(f.def.text) >= f.size) return false;
        break;
    }
    end += f.size;
  }
  return end == kOperationImageSize;
}
static_assert(TableIsSound(), "the operation record's field table is not a gapless 5491-byte image");

}  // namespace op_detail

// The in-memory type of a field of kind T that takes N bytes in the image.
template <OpFieldType T, std::size_t N>
struct OpNative;
template <std::size_t N>
struct OpNative<OpFieldType::i16, N> {
  using type = std::int16_t;
};
template <std::size_t N>
struct OpNative<OpFieldType::u16, N> {
  using type = std::uint16_t;
};
template <std::size_t N>
struct OpNative<OpFieldType::i32, N> {
  using type = std::int32_t;
};
template <std::size_t N>
struct OpNative<OpFieldType::u32, N> {
  using type = std::uint32_t;
};
template <std::size_t N>
struct OpNative<OpFieldType::f32, N> {
  static_assert(sizeof(float) == 4);
  using type = float;
};
template <std::size_t N>
struct OpNative<OpFieldType::f64, N> {
  static_assert(sizeof(double) == 8);
  using type = double;
};
template <std::size_t N>
struct OpNative<OpFieldType::chr, N> {
  using type = char;
};
template <std::size_t N>
struct OpNative<OpFieldType::text, N> {
  using type = char[N];
};
template <std::size_t N>
struct OpNative<OpFieldType::bytes, N> {
  using type = char[N];
};
template <std::size_t N>
struct OpNative<OpFieldType::ptext, N> {
  using type = char*;
};
template <std::size_t N>
struct OpNative<OpFieldType::pdata, N> {
  using type = void*;
};
template <OpFieldType T, std::size_t N>
using OpMember = typename OpNative<T, N>::type;

// Copies text into a fixed field of `size` bytes: at most size - 1
// characters, then a terminator, the rest of the field cleared so that a
// stored image carries nothing of an older, longer text. The text may lie
// in the field itself. A null text changes nothing. Returns the field.
ZQENGINE_API char* CopyTextField(char* field, std::size_t size, const char* text);
// The same for a work buffer that no image stores: only the terminator
// follows the text, the rest of the buffer is left as it is.
ZQENGINE_API char* CopyTextBounded(char* field, std::size_t size, const char* text);

template <std::size_t N>
char* CopyTextField(char (&field)[N], const char* text) {
  return CopyTextField(field, N, text);
}

}  // namespace zq

// The operation and settings record. Every field of operation_record.def is
// a public member of the same name; construction clears every field to zero
// (null pointers, empty texts). The pointers are the engine's business: the
// record neither owns nor frees what they point at. A copy carries them
// over, except that a pointer into the copied record itself (InFileName,
// OutFileName at inpath, outpath) points into the copy.
struct ZQENGINE_API tag_OperationMessage {
#define ZQ_OP_FIELD(off, kind, size, name, access, def, names) \
  ::zq::OpMember<::zq::OpFieldType::kind, size> name{};
#include "engine/core/operation_record.def"
#undef ZQ_OP_FIELD

  tag_OperationMessage() = default;
  tag_OperationMessage(const tag_OperationMessage& other);
  tag_OperationMessage& operator=(const tag_OperationMessage& other);

  // Every field zero, every pointer null, every text empty.
  void Clear();

  // Stores the default of every field that the table gives one. Defaults
  // that depend on the direction, the clock or other fields (language ids,
  // per-direction file names, the file-name pointers, the spelling language,
  // the start times) are the engine's to set.
  void SetFieldDefaults();

  // Plain accessors, made from the table: numbers are read and stored as
  // they are; a text getter returns the field's address, a text setter cuts
  // the text to the field, terminates it and returns the field's address.
#define ZQ_OP_GET_NUM(T, fn, field) \
  T fn() const { return field; }
#define ZQ_OP_SET_NUM(T, fn, field) \
  void fn(T value) { field = value; }
#define ZQ_OP_GET_i16(fn, field) ZQ_OP_GET_NUM(std::int16_t, fn, field)
#define ZQ_OP_SET_i16(fn, field) ZQ_OP_SET_NUM(std::int16_t, fn, field)
#define ZQ_OP_GET_u16(fn, field) ZQ_OP_GET_NUM(std::uint16_t, fn, field)
#define ZQ_OP_SET_u16(fn, field) ZQ_OP_SET_NUM(std::uint16_t, fn, field)
#define ZQ_OP_GET_i32(fn, field) ZQ_OP_GET_NUM(std::int32_t, fn, field)
#define ZQ_OP_SET_i32(fn, field) ZQ_OP_SET_NUM(std::int32_t, fn, field)
#define ZQ_OP_GET_u32(fn, field) ZQ_OP_GET_NUM(std::uint32_t, fn, field)
#define ZQ_OP_SET_u32(fn, field) ZQ_OP_SET_NUM(std::uint32_t, fn, field)
#define ZQ_OP_GET_f32(fn, field) ZQ_OP_GET_NUM(float, fn, field)
#define ZQ_OP_SET_f32(fn, field) ZQ_OP_SET_NUM(float, fn, field)
#define ZQ_OP_GET_f64(fn, field) ZQ_OP_GET_NUM(double, fn, field)
#define ZQ_OP_SET_f64(fn, field) ZQ_OP_SET_NUM(double, fn, field)
#define ZQ_OP_GET_chr(fn, field) ZQ_OP_GET_NUM(char, fn, field)
#define ZQ_OP_SET_chr(fn, field) ZQ_OP_SET_NUM(char, fn, field)
#define ZQ_OP_GET_text(fn, field)           \
  char* fn() { return field; }              \
  const char* fn() const { return field; }
#define ZQ_OP_SET_text(fn, field) \
  char* fn(const char* text) { return ::zq::CopyTextField(field, text); }
#define ZQ_OP_GET_ptext(fn, field) \
  char* fn() const { return field; }

#define ZQ_OP_ACCESS_NONE(kind, name)
#define ZQ_OP_ACCESS_CAP(kind, name) ZQ_OP_GET_##kind(Get##name, name) ZQ_OP_SET_##kind(Set##name, name)
#define ZQ_OP_ACCESS_CAP_GET(kind, name) ZQ_OP_GET_##kind(Get##name, name)
#define ZQ_OP_ACCESS_CAP_SET(kind, name) ZQ_OP_SET_##kind(Set##name, name)
#define ZQ_OP_ACCESS_LOW(kind, name) ZQ_OP_GET_##kind(get_##name, name) ZQ_OP_SET_##kind(set_##name, name)
#define ZQ_OP_ACCESS_LOW_GET(kind, name) ZQ_OP_GET_##kind(get_##name, name)
#define ZQ_OP_FIELD(off, kind, size, name, access, def, names) ZQ_OP_ACCESS_##access(kind, name)
#include "engine/core/operation_record.def"
#undef ZQ_OP_FIELD
#undef ZQ_OP_ACCESS_NONE
#undef ZQ_OP_ACCESS_CAP
#undef ZQ_OP_ACCESS_CAP_GET
#undef ZQ_OP_ACCESS_CAP_SET
#undef ZQ_OP_ACCESS_LOW
#undef ZQ_OP_ACCESS_LOW_GET
#undef ZQ_OP_GET_NUM
#undef ZQ_OP_SET_NUM
#undef ZQ_OP_GET_i16
#undef ZQ_OP_SET_i16
#undef ZQ_OP_GET_u16
#undef ZQ_OP_SET_u16
#undef ZQ_OP_GET_i32
#undef ZQ_OP_SET_i32
#undef ZQ_OP_GET_u32
#undef ZQ_OP_SET_u32
#undef ZQ_OP_GET_f32
#undef ZQ_OP_SET_f32
#undef ZQ_OP_GET_f64
#undef ZQ_OP_SET_f64
#undef ZQ_OP_GET_chr
#undef ZQ_OP_SET_chr
#undef ZQ_OP_GET_text
#undef ZQ_OP_SET_text
#undef ZQ_OP_GET_ptext
};

namespace zq {

// Why an image could not be written or read.
enum class OperationImageError : short {
  None = 0,              // the whole image was written or read
  TooShort = 1,          // the buffer holds fewer than kOperationImageSize bytes (or is null)
  UnterminatedText = 2,  // a text field of the image has no terminator inside its field
};

// Writes the record's image into dest. Address slots are written as zero, and
// a text field whose in-memory copy has lost its terminator is written with
// one at its last byte, so that every image written reads back.
ZQENGINE_API OperationImageError WriteOperationImage(const tag_OperationMessage& record,
                                                     unsigned char* dest, std::size_t destSize);

// The record's image.
ZQENGINE_API std::array<unsigned char, kOperationImageSize> OperationImage(
    const tag_OperationMessage& record);

// Reads the image at the start of src (bytes after it are not read) into the
// record. The address slots of the image are ignored: the record's pointers
// keep their values. On an error the record is left exactly as it was and,
// when badField is given, it receives the index in kOperationFields of the
// offending field (-1 for a short image, and on success). An index, not a
// row: every library that includes this header holds its own copy of the
// table, so a row of one copy means nothing to a caller that reads another.
ZQENGINE_API OperationImageError ReadOperationImage(tag_OperationMessage& record,
                                                    const unsigned char* src, std::size_t srcSize,
                                                    int* badField = nullptr);

// The index in kOperationFields of the first field, other than the address
// slots, in which the two records differ, or -1 when they would be stored
// alike. Texts are compared over their whole fields, numbers bit for bit.
ZQENGINE_API int FirstStoredFieldDifference(const tag_OperationMessage& a,
                                            const tag_OperationMessage& b);

}  // namespace zq
