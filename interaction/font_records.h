#pragma once
// The records handed to the font and colour dialogs.
//
// They keep the field order and names of the platform's dialog records. The font record
// str_logfont travels through a global memory block as raw bytes, so its layout is the
// 60-byte LOGFONTA layout exactly: five 32-bit integers, eight single bytes and a 32-byte face
// name. The dialog records themselves are never copied as bytes; their handle and address
// fields are pointer-sized so that an address of this process fits.
//
// Face names are UTF-8 in this build: "宋体" takes 6 of the 32 bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace flow {

struct str_logfont {
  std::int32_t lfheight = 0;
  std::int32_t lfwidth = 0;
  std::int32_t lfescapement = 0;
  std::int32_t lforientation = 0;
  std::int32_t lfweight = 0;
  char lfitalic = 0;
  char lfunderline = 0;
  char lfstrikeout = 0;
  char lfcharset = 0;
  char lfoutprecision = 0;
  char lfclipprecision = 0;
  char lfquality = 0;
  char lfpitchandfamily = 0;
  char lffacename[32] = {};
};

constexpr std::int32_t kLogFontSize = 60;
static_assert(sizeof(str_logfont) == kLogFontSize);
static_assert(std::is_trivially_copyable_v<str_logfont>);
static_assert(std::is_standard_layout_v<str_logfont>);
static_assert(offsetof(str_logfont, lfweight) == 16);
static_assert(offsetof(str_logfont, lfitalic) == 20);
static_assert(offsetof(str_logfont, lffacename) == 28);

// The face name up to its terminating zero (or all 32 bytes when there is none).
std::string facename(const str_logfont& lf);
// Stores `face` as a zero-terminated name; a name longer than 31 bytes is cut at the last
// whole UTF-8 character that fits, so the field never ends in half a character.
void set_facename(str_logfont& lf, std::string_view face);

// Flags of the font dialog record.
constexpr std::int32_t cf_screenfonts = 1;
constexpr std::int32_t cf_inittologfontstruct = 64;
constexpr std::int32_t cf_effects = 256;

struct str_choosefont {
  std::int32_t lstructsize = 0;
  std::uintptr_t hwndowner = 0;
  std::uintptr_t hdc = 0;
  std::uintptr_t lplogfont = 0;  // address of the locked block holding a str_logfont
  std::int32_t ipointsize = 0;   // answered: point size in tenths of a point
  std::int32_t flags = 0;
  std::int32_t rgbcolors = 0;    // answered: text colour
  std::intptr_t lcustdata = 0;
  std::intptr_t lpfnhook = 0;
  std::string lptemplatename;
  std::uintptr_t hinstance = 0;
  std::string lpszstyle;
  std::int16_t nfonttype = 0;
  std::int16_t missingalignment = 0;
  std::uint32_t nsizemin = 0;
  std::uint32_t nsizemax = 0;
};

// Size the font dialog record declares for itself (its 32-bit layout).
constexpr std::int32_t kChooseFontSize = 60;

// Flag of the colour dialog record: open on rgbresult.
constexpr std::int32_t cc_rgbinit = 1;

struct str_choosecolor {
  std::int32_t lstructsize = 0;
  std::uintptr_t hwndowner = 0;
  std::uintptr_t hinstance = 0;
  std::int32_t rgbresult = 0;
  // The 16 custom colours, each a 32-bit colour number in host byte order, one after another.
  std::array<unsigned char, 64> lpcustcolors{};
  std::int32_t flags = 0;
  std::intptr_t lcustdata = 0;
  std::intptr_t lpfnhook = 0;
  std::intptr_t lptemplatename = 0;
};

// Size the colour dialog record declares for itself (its 32-bit layout).
constexpr std::int32_t kChooseColorSize = 36;

// Reads and writes custom colour `index` (0..15) of the 64-byte block.
std::int32_t custom_color(const str_choosecolor& cc, int index);
void set_custom_color(str_choosecolor& cc, int index, std::int32_t color);

}  // namespace flow
