#include "interaction/text_dialog.h"

#include "core/quoting.h"

namespace flow {

namespace {
const std::string kCr = "\r";
const std::string kCrLf = "\r\n";

// The inside of a quoted canvas value for `text`, whose line breaks are CR LF. One pass
// escapes the user's own ~ and quotes and writes each line break (now a lone CR) as "~r".
std::string canvasValue(const std::string& text) {
  return escape_value(w_flow_design_text::wf_replace(text, kCrLf, kCr));
}
}  // namespace

std::optional<str_flow_design_flowtxt> w_flow_design_text::openWithParm(
    const str_flow_design_flowtxt& parm) {
  open(parm);
  if (!ws_.propertyDialog(mle_text, sle_prg)) return std::nullopt;  // cb_cancel
  return cb_ok_clicked();
}

void w_flow_design_text::open(const str_flow_design_flowtxt& parm) {
  mle_text = wf_replace(parm.txt, kCr, kCrLf);
  sle_prg = wf_replace(parm.prg, kCr, kCrLf);
}

str_flow_design_flowtxt w_flow_design_text::cb_ok_clicked() const {
  return {canvasValue(mle_text), canvasValue(sle_prg)};
}

std::string w_flow_design_text::wf_replace(std::string source, const std::string& look_for,
                                           const std::string& replace_with) {
  if (look_for.empty()) return source;
  std::size_t start_pos = source.find(look_for);
  while (start_pos != std::string::npos) {
    source.replace(start_pos, look_for.size(), replace_with);
    start_pos = source.find(look_for, start_pos + replace_with.size());
  }
  return source;
}

}  // namespace flow
