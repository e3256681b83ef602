// The part of the flow check that looks at files: a picture block whose image cannot be found
// shows as a grey box and leaves its picture out of every export.
#include "core/object_kinds.h"
#include "flowdata/flow_check.h"
#include "core/picture_file.h"

namespace flow {

std::vector<FlowFinding> check_pictures(const engine::Canvas& canvas, const std::string& drawing_file) {
  std::vector<FlowFinding> findings;
  for (const engine::Object* object : canvas.CreationOrder()) {
    if (object->type != engine::ObjectType::Bitmap || !canvas.IsPainted(*object)) continue;
    if (!picture_file_of(object->filename, drawing_file).empty()) continue;
    const engine::Object* caption = canvas.Find(kinds::caption_of(object->name));
    const std::string label = caption && !caption->text.empty() && caption->text != "none"
                                  ? "“" + caption->text + "”（" + object->name + "）"
                                  : object->name;
    findings.push_back({Severity::Warning, check_code::kMissingPicture, {object->name},
                        "图片" + label + "的文件 " + object->filename + " 找不到"});
  }
  return findings;
}

}  // namespace flow
