#pragma once

// The engine library's public interface. A client creates one CZARoriza per
// process, opens at most two operations through it (the translation
// operation under handle 0, the dictionary operation under handle 1) and
// then calls its methods with the operation's handle first; each finds the
// engine behind the handle and calls the engine's method of the same name.
// The registry of handles is kept by the flat functions of
// engine/core/engine_registry.h.
//
// Methods that act on an operation (ZqRunOperation ... RunLines and the
// protocol's answers) return -1 for a handle without an engine of the right
// kind; the other forwarders return a zero value (0, null, false) and
// setters do nothing.

#include <type_traits>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/engine_api.h"
#include "engine/core/engine_registry.h"
#include "engine/core/operation_record.h"
#include "engine/dictools/qrx.h"

// Handle of no operation, and the answer of a failed open.
inline constexpr unsigned short kZqNoOperation = 0xFFFF;

// The maker of the dictionary operation's engine: the dictionary
// maintenance engine (CQRX) unless another is installed here (tests do).
// Null restores the default. Returns the maker it replaces.
using ZqDictionaryEngineMaker = CEngine* (*)(const char* name, const char* startString1,
                                               const char* startString2);
ZQENGINE_API ZqDictionaryEngineMaker SetDictionaryEngineMaker(ZqDictionaryEngineMaker maker);

namespace zq::facade_detail {

// What a forwarder answers when the handle has no engine.
// The engine type as a type that depends on the forwarder's arguments, so
// that a name is looked up in the engine or the record only when used.
template <class T, class...>
struct DependentOn {
  using type = T;
};

template <class R>
R NoEngine() {
  if constexpr (!std::is_void_v<R>) return R{};
}

template <class R>
R NoOperation() {
  if constexpr (std::is_void_v<R>)
    return;
  else
    return static_cast<R>(-1);
}

}  // namespace zq::facade_detail

// A forwarder to the engine's method of the name, or, when the engine has
// none, to the operation record's plain accessor of the name.
#define ZQ_FACADE_FORWARD_WITH(name, missing)                                               \
  template <class... A>                                                                     \
  decltype(auto) name(unsigned short handle, A&&... args) {                                 \
    using E = typename ::zq::facade_detail::DependentOn<CEngine, A...>::type;               \
    E* e = ZARorizaOperation(handle);                                                       \
    if constexpr (requires(E* x, A&&... a) { x->name(std::forward<A>(a)...); }) {           \
      using R = decltype(e->name(std::forward<A>(args)...));                                \
      if (e == nullptr) return ::zq::facade_detail::missing<R>();                           \
      return e->name(std::forward<A>(args)...);                                             \
    } else {                                                                                \
      using R = decltype(e->GetOperation()->name(std::forward<A>(args)...));                \
      if (e == nullptr) return ::zq::facade_detail::missing<R>();                           \
      return e->GetOperation()->name(std::forward<A>(args)...);                             \
    }                                                                                       \
  }
#define ZQ_FACADE_FORWARD(name) ZQ_FACADE_FORWARD_WITH(name, NoEngine)
// A forwarder to the dictionary maintenance engine's setting of the name: a
// zero value (0, null) when the handle holds no dictionary operation.
#define ZQ_FACADE_QRX(name)                                                                 \
  template <class... A>                                                                     \
  decltype(auto) name(unsigned short handle, A&&... args) {                                 \
    using E = typename ::zq::facade_detail::DependentOn<CQRX, A...>::type;                  \
    E* e = static_cast<E*>(ZQQRXEngine(handle));                                            \
    using R = decltype(e->name(std::forward<A>(args)...));                                  \
    if (e == nullptr) return ::zq::facade_detail::NoEngine<R>();                            \
    return e->name(std::forward<A>(args)...);                                               \
  }
#define ZQ_FACADE_OPERATION(name) ZQ_FACADE_FORWARD_WITH(name, NoOperation)

class ZQENGINE_API CZARoriza {
 public:
  // The name is kept as given, not copied.
  explicit CZARoriza(const char* name = nullptr);
  CZARoriza(const CZARoriza&) = delete;
  CZARoriza& operator=(const CZARoriza&) = delete;

  // Closes the operations still open through this facade.
  virtual ~CZARoriza();
  virtual short InitApplication();
  // Keeps the two start-up strings (not copied) for the engines opened
  // later: the first is the program's path or folder.
  virtual short InitInstance(const char* startString1, const char* startString2);
  virtual short Run();
  virtual short OnIdle();
  virtual short ExitInstance();

  CEngine* ZARorizaOperation(unsigned short handle) { return ZARoriza(handle); }
  tag_OperationMessage* GetOperation(unsigned short handle);

  // Opens the translation operation (type 2, handle 0) or the dictionary
  // operation (any other type, handle 1); an operation already open answers
  // with its handle and counts one more use. 0xFFFF when it cannot be opened.
  unsigned short ZqOpenOperation(short appCode, short opType, short opCode, short whereFromApp,
                                 unsigned short inLangId, unsigned short outLangId, const char* data,
                                 long dataLen, short inCoding, const char* outFile, short outCoding,
                                 void* hWndParent, short backgroundMode);
  short ZqRunOperation(unsigned short handle, short opCode, short whereFromApp, unsigned short inLangId,
                       unsigned short outLangId, const char* data, long dataLen, short inCoding,
                       const char* outFile, short outCoding, void* hWndParent, short backgroundMode);
  // Counts one use down; the last closes and deletes the engine.
  short ZqCloseOperation(unsigned short handle);
  short ZqStopOperation(unsigned short handle);
  // Continues only a stopped operation (run mode 1); -1 otherwise.
  short ZqContinueOperation(unsigned short handle);
  short ZqDoOperation(unsigned short handle);
  // Gives the operation a text (kept, not copied: it must live until the
  // operation ends), its style and formatting runs, and takes one step.
  short ZqDoTextOperation(unsigned short handle, const char* text, short textStyle, void* formatting,
                          int formattingCount);
  short RunFile(unsigned short handle, short code, char* inPath, char* outPath);
  short RunLines(unsigned short handle, short code, char* inText, char* outText, char* inPath, char* outPath);

  // The direction from two language ids.
  void SetLanguageId(unsigned short handle, unsigned short inLangId, unsigned short outLangId);

  // The non-translatable identifiers and the changes: the list's text (null
  // without the list), replacing it, emptying it, and writing it to or
  // reading it from the direction's file (-1 without the list).
  char* GetIgnoreIDBuffer(unsigned short handle);
  void SetIgnoreIDBuffer(unsigned short handle, const char* text);
  short SaveIgnoreIDBuffer(unsigned short handle);
  short LoadIgnoreIDBuffer(unsigned short handle);
  void ClearIgnoreIDBuffer(unsigned short handle);
  char* GetChangeBuffer(unsigned short handle);
  void SetChangeBuffer(unsigned short handle, const char* text);
  short SaveChangeBuffer(unsigned short handle);
  short LoadChangeBuffer(unsigned short handle);
  void ClearChangeBuffer(unsigned short handle);

  // Use counts of the two operations, for tests and diagnostics.
  long GetUseCount(unsigned short handle) const;

  // ---- Forwarders ----
#include "engine/facade/facade_forwarders.def"

  // The dictionary maintenance engine's settings.
  ZQ_FACADE_QRX(get_inpath2)
  ZQ_FACADE_QRX(set_inpath2)
  ZQ_FACADE_QRX(get_dictype)
  ZQ_FACADE_QRX(set_dictype)
  ZQ_FACADE_QRX(get_dpz)
  ZQ_FACADE_QRX(set_dpz)
  ZQ_FACADE_QRX(get_dpz_to)
  ZQ_FACADE_QRX(set_dpz_to)
  ZQ_FACADE_QRX(get_dpz_mode)
  ZQ_FACADE_QRX(set_dpz_mode)
  ZQ_FACADE_QRX(get_response)
  ZQ_FACADE_QRX(set_response)
  ZQ_FACADE_QRX(get_dic_bak)
  ZQ_FACADE_QRX(set_dic_bak)
  ZQ_FACADE_QRX(get_cat_syn)
  ZQ_FACADE_QRX(set_cat_syn)
  ZQ_FACADE_QRX(get_check_entry)
  ZQ_FACADE_QRX(set_check_entry)
  ZQ_FACADE_QRX(get_convert)
  ZQ_FACADE_QRX(set_convert)
  ZQ_FACADE_QRX(get_sort)
  ZQ_FACADE_QRX(set_sort)
  ZQ_FACADE_QRX(get_word_only)
  ZQ_FACADE_QRX(set_word_only)
  ZQ_FACADE_QRX(get_out_only)
  ZQ_FACADE_QRX(set_out_only)
  ZQ_FACADE_QRX(get_properties_flag)
  ZQ_FACADE_QRX(set_properties_flag)
  ZQ_FACADE_QRX(get_access_mode)
  ZQ_FACADE_QRX(set_access_mode)
  ZQ_FACADE_QRX(get_file_info)
  ZQ_FACADE_QRX(set_file_info)
  ZQ_FACADE_QRX(get_dic_s_n)
  ZQ_FACADE_QRX(set_dic_s_n)
  ZQ_FACADE_QRX(get_file_header)

  // The operation record's plain accessors, one forwarder for each.
#define ZQ_FACADE_RECORD_NONE(name)
#define ZQ_FACADE_RECORD_CAP(name) ZQ_FACADE_FORWARD(Get##name) ZQ_FACADE_FORWARD(Set##name)
#define ZQ_FACADE_RECORD_CAP_GET(name) ZQ_FACADE_FORWARD(Get##name)
#define ZQ_FACADE_RECORD_CAP_SET(name) ZQ_FACADE_FORWARD(Set##name)
#define ZQ_FACADE_RECORD_LOW(name) ZQ_FACADE_FORWARD(get_##name) ZQ_FACADE_FORWARD(set_##name)
#define ZQ_FACADE_RECORD_LOW_GET(name) ZQ_FACADE_FORWARD(get_##name)
#define ZQ_OP_FIELD(off, kind, size, name, access, def, names) ZQ_FACADE_RECORD_##access(name)
#include "engine/core/operation_record.def"
#undef ZQ_OP_FIELD
#undef ZQ_FACADE_RECORD_NONE
#undef ZQ_FACADE_RECORD_CAP
#undef ZQ_FACADE_RECORD_CAP_GET
#undef ZQ_FACADE_RECORD_CAP_SET
#undef ZQ_FACADE_RECORD_LOW
#undef ZQ_FACADE_RECORD_LOW_GET

 private:
  // The engine of an operation-level call: handle 0 holds a translation
  // engine, any other type is looked for as a dictionary engine.
  CEngine* OperationEngine(unsigned short handle) const;
  long* UseCountOf(const CEngine* engine);

  const char* name_;
  const char* startString1_ = nullptr;
  const char* startString2_ = nullptr;
  long translationUses_ = 0;
  long dictionaryUses_ = 0;
};

#undef ZQ_FACADE_FORWARD_WITH
#undef ZQ_FACADE_FORWARD
#undef ZQ_FACADE_OPERATION
#undef ZQ_FACADE_QRX
