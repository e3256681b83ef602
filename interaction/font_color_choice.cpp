// wf_choosefont and wf_choosecolor: the font and colour dialogs of the context menus.
// They change nothing on the canvas; the caller applies the choice.

#include "interaction/font_color_choice.h"

#include "interaction/common_dialogs.h"
#include "interaction/font_records.h"
#include "interaction/global_memory.h"

namespace flow {

namespace {
constexpr std::int32_t kFontBlockBytes = 240;
constexpr std::int32_t kChooseFontFlags = cf_inittologfontstruct + cf_screenfonts + cf_effects;
constexpr const char* kInitialFace = "宋体";
constexpr std::int32_t kInitialWeight = 700;
constexpr const char* kMemoryTitle = "内存错误";
}  // namespace

bool choose_font(WindowSystem& ws, const void* owner, str_choosefont& cf, str_logfont& lf) {
  hglobal block = globalalloc(gmem_moveable, kFontBlockBytes);
  if (block == 0) {
    ws.messageBox(kMemoryTitle, "无法分配内存", Icon::Information, Buttons::Ok);
    return false;
  }
  std::uintptr_t address = globallock(block);
  if (address == 0) {
    ws.messageBox(kMemoryTitle, "无法锁定内存", Icon::Information, Buttons::Ok);
    // The block was allocated but never locked: give it back, nothing to unlock.
    globalfree(block);
    return false;
  }

  set_facename(lf, kInitialFace);
  lf.lfweight = kInitialWeight;
  copymemory(address, lf, kLogFontSize);

  cf.lplogfont = address;
  cf.lstructsize = kChooseFontSize;
  // The canvas control stands for its window: its address is the owner's identity here.
  cf.hwndowner = reinterpret_cast<std::uintptr_t>(owner);
  cf.flags = kChooseFontFlags;

  bool confirmed = choosefonta(ws, cf);
  if (confirmed) copymemory(lf, cf.lplogfont, kLogFontSize);
  globalunlock(block);
  globalfree(block);
  return confirmed;
}

bool choose_color(WindowSystem& ws, std::int64_t& color) {
  str_choosecolor cc;
  for (int i = 0; i < 16; ++i) set_custom_color(cc, i, 0);
  cc.lstructsize = kChooseColorSize;
  cc.hwndowner = 0;
  cc.flags = cc_rgbinit;
  cc.rgbresult = 0;

  bool confirmed = choosecolora(ws, cc);
  // Whatever the dialog left in the record is the caller's colour, confirmed or not.
  color = cc.rgbresult;
  return confirmed;
}

}  // namespace flow
