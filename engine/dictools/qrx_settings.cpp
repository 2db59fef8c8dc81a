// The setting accessors of the dictionary maintenance engine. Every text
// setter cuts its text to its field.

#include <cstring>

#include "dictionary/dic_password.h"
#include "engine/dictools/qrx.h"

namespace {

// Copies at most size bytes of text into a field of that size, zero-padded,
// without a NUL when the text fills it.
void SetPadded(char* field, std::size_t size, const char* text) {
  std::memset(field, 0, size);
  std::memcpy(field, text, ::strnlen(text, size));
}

}  // namespace

void CQRX::set_dictype(const char* kind) {
  if (kind != nullptr) zq::CopyTextField(dictype, kind);
}

char* CQRX::set_inpath2(const char* path) {
  if (path != nullptr) zq::CopyTextField(inpath2, path);
  return inpath2;
}

char* CQRX::set_dpz(const char* text) {
  if (text != nullptr) zq::CopyTextField(dpz, text);
  return dpz;
}

char* CQRX::set_dpz_to(const char* text) {
  if (text != nullptr) zq::CopyTextField(dpz_to, text);
  return dpz_to;
}

char* CQRX::get_file_info(char* buf) {
  if (buf != nullptr) std::memcpy(buf, file_info, 40);
  return file_header.description;
}

void CQRX::set_file_info(const char* text) {
  if (text != nullptr) SetPadded(file_info, 40, text);
}

char* CQRX::get_dic_s_n(char* buf) {
  if (buf != nullptr) std::memcpy(buf, dic_s_n, 8);
  return dic_s_n;
}

void CQRX::set_dic_s_n(const char* text) {
  if (text != nullptr) SetPadded(dic_s_n, 8, text);
}

void CQRX::SetDicPassword(const char* text) {
  std::memset(password, 0, sizeof password);
  if (text != nullptr) DicPwSet(password, text);
}

char* CQRX::GetDicPassword(char* buf) {
  if (buf == nullptr) return nullptr;
  DicPwGet(password, buf);
  buf[8] = '\0';
  return buf;
}

void CQRX::SetWorkFileName(const char* path) {
  if (path == nullptr) return;
  zq::CopyTextField(work_name, path);
  std::size_t n = std::strlen(work_name);
  if (n >= 3) work_name[n - 2] = 'w';
}
