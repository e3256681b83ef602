#include "bpmn/bpmn_file.h"

#include <string_view>

#include "bpmn/bpmn_reader.h"
#include "engine/words.h"
#include "xml/byte_source.h"

namespace flow::bpmn {
namespace {

bool has_extension(std::string_view path, std::string_view extension) {
  return path.size() > extension.size() &&
         engine::SameWord(path.substr(path.size() - extension.size()), extension);
}

}  // namespace

bool is_bpmn_file(const std::string& path) {
  if (has_extension(path, ".bpmn")) return true;
  if (!has_extension(path, ".xml")) return false;
  xml::FileSource source(path);
  return source.opened() && has_bpmn_root(source);
}

}  // namespace flow::bpmn
