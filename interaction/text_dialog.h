#pragma once
// The object property dialog w_flow_design_text ("设置对象属性"): the name and the description
// of a block. This is the dialog's logic; the window system shows the edits.
//
// Line breaks: the edits show a line break as carriage return + line feed; the canvas stores
// it as a single carriage return. The values come in as the canvas holds them and go out in
// the form a quoted value of a canvas command needs (see cb_ok_clicked).

#include <optional>
#include <string>

#include "platform/window_system.h"

namespace flow {

// The name (the text object's text) and the description (its tag), to and from the dialog.
struct str_flow_design_flowtxt {
  std::string txt;
  std::string prg;
};

class w_flow_design_text {
 public:
  explicit w_flow_design_text(WindowSystem& ws) : ws_(ws) {}

  // Opens the dialog modally on `parm`; answers the structure of OK, nothing for Cancel.
  std::optional<str_flow_design_flowtxt> openWithParm(const str_flow_design_flowtxt& parm);

  // The open event: fills the edits from the structure.
  void open(const str_flow_design_flowtxt& parm);
  // OK: the edits' texts as the inside of single-quoted canvas values. The user's own "~"
  // and quotes are escaped first, then each line break becomes "~r", so that what was typed
  // is stored exactly (a typed "~r" stays the two characters ~ and r).
  str_flow_design_flowtxt cb_ok_clicked() const;

  // `source` with every occurrence of `look_for` replaced by `replace_with`; the search goes
  // on after the inserted text, so a replacement that contains `look_for` does not loop.
  static std::string wf_replace(std::string source, const std::string& look_for,
                                const std::string& replace_with);

  std::string mle_text;  // the single-line edit: the name
  std::string sle_prg;   // the multi-line edit: the description

 private:
  WindowSystem& ws_;
};

}  // namespace flow
