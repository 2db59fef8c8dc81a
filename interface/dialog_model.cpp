/*
 * Carries a user event from a renderer to a dialog model and the model's state back as JSON.
 * ApplyUtf8 converts the value and calls Apply, which handles OK and Cancel itself and sends other
 * events through Acceptable to the model's OnEvent. State and error text live in the base class,
 * so ControlsToJson and RunModal work on any model through its virtual methods. Once the state
 * leaves kOpen, Apply refuses everything until Reopen.
 */
#include "interface/dialog_model.h"

#include <algorithm>
#include <cstdio>

#include "platform/host_loop.h"
#include "platform/text_coding.h"

namespace zqwin {

DialogModel::~DialogModel() = default;

// The result points into the vector passed in, so it is valid only as long as that vector lives
// and is unchanged.
const DialogControl* FindControl(const std::vector<DialogControl>& controls, int id) {
  for (const DialogControl& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

bool Acceptable(const std::vector<DialogControl>& controls, const DialogEvent& event) {
  const DialogControl* c = FindControl(controls, event.id);
  if (c == nullptr || !c->enabled || !c->visible) return false;
  switch (event.kind) {
    case EventKind::kClick:
      return c->kind == ControlKind::kButton || c->kind == ControlKind::kCheck || c->kind == ControlKind::kTab;
    case EventKind::kChange:
      if (c->kind == ControlKind::kCheck) return event.value == "0" || event.value == "1";
      // A list takes a change from its in-place editor.
      if (c->kind != ControlKind::kEdit && c->kind != ControlKind::kMultiLineEdit && c->kind != ControlKind::kCombo &&
          c->kind != ControlKind::kList)
        return false;
      // The limit counts bytes, which equals characters in Windows-1251.
      return c->maxLength == 0 || event.value.size() <= static_cast<std::size_t>(c->maxLength);
    case EventKind::kSelect:
    case EventKind::kDoubleClick:
      if (c->kind != ControlKind::kList && c->kind != ControlKind::kCombo) return false;
      // The value must equal a listed line exactly, so an empty list accepts no selection.
      return std::find(c->items.begin(), c->items.end(), event.value) != c->items.end();
    case EventKind::kFocus:
      return true;
  }
  return false;
}

bool DialogModel::Apply(const DialogEvent& event) {
  if (state_ != DialogState::kOpen) return false;
  if (event.id == kIdOk || event.id == kIdCancel) {
    // A model that lists its OK or Cancel button may disable it.
    auto controls = Controls();
    // A model that does not list these buttons gives null here and the event goes on. The control
    // list stays in a local because `c` points into it.
    if (const DialogControl* c = FindControl(controls, event.id); c != nullptr && (!c->enabled || !c->visible))
      return false;
  }
  if (event.id == kIdOk && event.kind == EventKind::kClick) {
    error_ = Validate();
    if (!error_.empty()) return false;
    OnOk();
    // Validate left error_ empty, so a text here can only come from OnOk calling Fail; the dialog
    // then stays open.
    if (!error_.empty()) return false;
    state_ = DialogState::kConfirmed;
    return true;
  }
  if (event.id == kIdCancel && event.kind == EventKind::kClick) {
    // Cancel counts as handled even when OnCancel keeps the dialog open.
    if (OnCancel()) state_ = DialogState::kCancelled;
    return true;
  }
  if (!Acceptable(Controls(), event)) return false;
  return OnEvent(event);
}

bool DialogModel::ApplyUtf8(DialogEvent event) {
  if (Utf8Texts()) return Apply(event);
  platform::Utf8ToCodePageInPlace(event.value.data(), 1251);
  // Conversion shortens the text but not the string: eight Cyrillic letters go from 16 bytes to 8,
  // and without the cut the old size would fail a maxLength of 8.
  event.value.resize(std::char_traits<char>::length(event.value.c_str()));
  return Apply(event);
}

namespace {

void AppendJsonString(std::string& out, const std::string& text, bool isUtf8) {
  std::string utf8;
  if (isUtf8)
    utf8 = text;
  else
    platform::AppendAsUtf8(utf8, text, 1251);
  out.push_back('"');
  for (char ch : utf8) {
    // Unsigned, so that bytes from 0x80 up do not turn negative and pass for control characters
    // below 0x20.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
}

// These names are part of the JSON that renderers read; changing one changes that format.
const char* KindName(ControlKind k) {
  switch (k) {
    case ControlKind::kLabel: return "label";
    case ControlKind::kEdit: return "edit";
    case ControlKind::kMultiLineEdit: return "multiline";
    case ControlKind::kCheck: return "check";
    case ControlKind::kCombo: return "combo";
    case ControlKind::kList: return "list";
    case ControlKind::kButton: return "button";
    case ControlKind::kTab: return "tab";
  }
  return "label";
}

}  // namespace

std::string ControlsToJson(const DialogModel& model) {
  const bool utf8 = model.Utf8Texts();
  // Hides the function of the same name to fix the encoding once for the whole document.
  auto AppendJsonString = [utf8](std::string& out, const std::string& text) {
    zqwin::AppendJsonString(out, text, utf8);
  };
  std::string out = "{\"template\":" + std::to_string(model.TemplateId()) + ",\"caption\":";
  AppendJsonString(out, model.Caption());
  out += ",\"error\":";
  AppendJsonString(out, model.error());
  out += ",\"state\":";
  out += model.state() == DialogState::kOpen ? "\"open\"" : model.state() == DialogState::kConfirmed ? "\"ok\"" : "\"cancel\"";
  out += ",\"controls\":[";
  bool first = true;
  for (const DialogControl& c : model.Controls()) {
    if (!first) out.push_back(',');
    first = false;
    out += "{\"id\":" + std::to_string(c.id) + ",\"kind\":\"" + KindName(c.kind) + "\",\"caption\":";
    AppendJsonString(out, c.caption);
    out += ",\"value\":";
    // The value of a secret control is replaced before it is written, so the typed text never
    // enters the output.
    AppendJsonString(out, c.secret ? std::string() : c.value);
    out += std::string(",\"enabled\":") + (c.enabled ? "true" : "false") + ",\"visible\":" + (c.visible ? "true" : "false");
    if (c.maxLength > 0) out += ",\"maxLength\":" + std::to_string(c.maxLength);
    if (c.secret) out += ",\"secret\":true";
    if (c.font != FontRole::kDialog) out += c.font == FontRole::kLatin ? ",\"font\":\"latin\"" : ",\"font\":\"cyrillic\"";
    if (!c.items.empty()) {
      out += ",\"items\":[";
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        if (i > 0) out.push_back(',');
        AppendJsonString(out, c.items[i]);
      }
      out.push_back(']');
    }
    out.push_back('}');
  }
  out += "]}";
  return out;
}

DialogState RunModal(platform::HostLoop& loop, DialogModel& model) {
  // The state is tested again because the dialog may already have closed when the loop gives up.
  // Cancelling through Apply lets the model's OnCancel run as it does for a user's click.
  if (!loop.RunUntil([&model] { return model.state() != DialogState::kOpen; }))
    if (model.state() == DialogState::kOpen) model.Apply({kIdCancel, EventKind::kClick, {}});
  return model.state();
}

}  // namespace zqwin
