#include "interaction/common_dialogs.h"

#include <cstring>

namespace flow {

namespace {

FontChoice choiceFromRecords(const str_choosefont& cf, const str_logfont& lf) {
  FontChoice choice;
  choice.face = facename(lf);
  choice.weight = lf.lfweight;
  choice.point_size_tenths = cf.ipointsize;
  choice.italic = lf.lfitalic != 0;
  choice.underline = lf.lfunderline != 0;
  choice.strikeout = lf.lfstrikeout != 0;
  choice.color = cf.rgbcolors;
  choice.charset = static_cast<unsigned char>(lf.lfcharset);
  return choice;
}

void choiceIntoRecords(const FontChoice& choice, str_choosefont& cf, str_logfont& lf) {
  set_facename(lf, choice.face);
  lf.lfweight = choice.weight;
  lf.lfitalic = choice.italic ? 1 : 0;
  lf.lfunderline = choice.underline ? 1 : 0;
  lf.lfstrikeout = choice.strikeout ? 1 : 0;
  lf.lfcharset = static_cast<char>(choice.charset);
  cf.ipointsize = choice.point_size_tenths;
  cf.rgbcolors = static_cast<std::int32_t>(choice.color);
}

}  // namespace

bool choosefonta(WindowSystem& ws, str_choosefont& cf) {
  if (cf.lplogfont == 0) return false;
  // The record sits in the caller's block: read and write it as bytes, never in place,
  // because the block carries no alignment promise.
  void* block = reinterpret_cast<void*>(cf.lplogfont);
  str_logfont lf;
  std::memcpy(&lf, block, sizeof lf);
  FontChoice choice = (cf.flags & cf_inittologfontstruct) ? choiceFromRecords(cf, lf)
                                                          : FontChoice{};
  if (!ws.chooseFont(choice)) return false;
  choiceIntoRecords(choice, cf, lf);
  std::memcpy(block, &lf, sizeof lf);
  return true;
}

bool choosecolora(WindowSystem& ws, str_choosecolor& cc) {
  std::int64_t color = (cc.flags & cc_rgbinit) ? cc.rgbresult : 0;
  std::array<std::int64_t, 16> custom{};
  for (int i = 0; i < 16; ++i) custom[i] = custom_color(cc, i);
  bool confirmed = ws.chooseColor(color, custom);
  for (int i = 0; i < 16; ++i) set_custom_color(cc, i, static_cast<std::int32_t>(custom[i]));
  if (confirmed) cc.rgbresult = static_cast<std::int32_t>(color);
  return confirmed;
}

}  // namespace flow
