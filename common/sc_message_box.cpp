/*
 * Fills a platform message with the caller's texts, tagged as Windows-1251, and passes back
 * ShowMessage's answer unchanged.
 */
#include "common/sc_message_box.h"

#include "platform/message_sink.h"

int SMessageBox(const char* text, const char* caption, unsigned type) {
  platform::Message message;
  message.owner = nullptr;
  message.text = text ? text : "";
  message.caption = caption ? caption : "";
  message.type = type;
  message.codePage = 1251;
  return platform::ShowMessage(message);
}
