#pragma once
// The flow check: what in a drawing would make its flow data wrong or surprising. Errors
// make the data wrong (a connector to an object that does not exist, a connector from a
// block to itself, a flow without any start node); warnings make it surprising (a block
// joined to nothing, blocks no start node reaches, a block without a name, two blocks of one
// name, a connector touching a text block, a text block in the middle of a chain, several
// start nodes, blocks lying over each other, a block outside every lane of a drawing that has
// lanes, a lane without blocks).

#include <string>
#include <vector>

#include "core/drawing_source.h"
#include "engine/rowset.h"
#include "flowdata/flow_drawing.h"
#include "flowdata/flow_finding.h"

namespace flow {

// Codes of the findings.
namespace check_code {
inline constexpr const char* kMissingObject = "missing-object";
inline constexpr const char* kSelfLoop = "self-loop";
inline constexpr const char* kNoStart = "no-start";
inline constexpr const char* kUnconnected = "unconnected";
inline constexpr const char* kUnreachable = "unreachable";
inline constexpr const char* kUnnamed = "unnamed";
inline constexpr const char* kDuplicateName = "duplicate-name";
inline constexpr const char* kTextConnector = "text-connector";
inline constexpr const char* kTextInChain = "text-in-chain";
inline constexpr const char* kSeveralStarts = "several-starts";
inline constexpr const char* kFewBranches = "few-branches";
inline constexpr const char* kUnlabelledBranches = "unlabelled-branches";
inline constexpr const char* kSameCondition = "same-condition";
inline constexpr const char* kOverlap = "overlap";
inline constexpr const char* kMissingPicture = "missing-picture";
inline constexpr const char* kOutsideLanes = "outside-lanes";
inline constexpr const char* kEmptyLane = "empty-lane";
}  // namespace check_code

// Overlapping pairs listed at most; past that one more finding says that there are more.
inline constexpr std::size_t kMostOverlapsListed = 1000;

// The findings for a drawing: errors first, then warnings, each kind in drawing order.
std::vector<FlowFinding> check_flow(const FlowDrawing& drawing);
// The same for `drawing`, whose flow-data table (store variant) is `flowdata`.
std::vector<FlowFinding> check_flow(const DrawingSource& drawing, const engine::RowSet& flowdata);

// Warnings for the picture blocks of `canvas` whose image file is found neither beside the
// drawing file `drawing_file` ("" for a drawing never saved) nor from the current folder.
std::vector<FlowFinding> check_pictures(const DrawingSource& drawing, const std::string& drawing_file);

// Whether any finding is an error.
bool has_errors(const std::vector<FlowFinding>& findings);

}  // namespace flow
