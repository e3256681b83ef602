// The part of the flow check that looks at files: a picture block whose image cannot be found
// shows as a grey box and leaves its picture out of every export.
#include "core/object_kinds.h"
#include "flowdata/flow_check.h"
#include "core/picture_file.h"

namespace flow {

std::vector<FlowFinding> check_pictures(const DrawingSource& drawing, const std::string& drawing_file) {
  std::vector<FlowFinding> findings;
  drawing.for_each_object([&](const DrawnObject& object) {
    if (object.type != engine::ObjectType::Bitmap || !object.painted) return true;
    const std::string filename(object.filename);
    if (!picture_file_of(filename, drawing_file).empty()) return true;
    const std::string name(object.name);
    DrawnObject caption;
    const bool named = drawing.find_object(kinds::caption_of(name), caption) &&
                       !caption.text.empty() && caption.text != "none";
    const std::string label = named ? "“" + std::string(caption.text) + "”（" + name + "）" : name;
    findings.push_back({Severity::Warning, check_code::kMissingPicture, {name},
                        "图片" + label + "的文件 " + filename + " 找不到"});
    return true;
  });
  return findings;
}

}  // namespace flow
