// Reads a BPMN 2.0 file with the BPMN model reader and checks it the way a modeler would need
// it: no warning of the reader (unknown elements or attributes, references to nothing), one
// process, a diagram shape for every flow node and annotation, an edge with at least two
// waypoints for every flow and association, both ends on every flow, and incoming/outgoing
// lists that agree with the flows. Prints what the file holds (label bounds too), one item a
// line, for the C++ test to compare with the drawing's flow data; texts as UTF-8 in
// hexadecimal.
//
//   node check_bpmn.mjs NODE_MODULES_DIR FILE.bpmn
// Exit status 0 when the file passes, 1 with a "problem ..." line for each fault, 2 when the
// reader itself cannot be loaded.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [modulesDir, file] = process.argv.slice(2);
if (!modulesDir || !file) {
  console.error('usage: node check_bpmn.mjs NODE_MODULES_DIR FILE.bpmn');
  process.exit(2);
}

let BpmnModdle;
try {
  const entry = join(modulesDir, 'bpmn-moddle', 'dist', 'index.js');
  ({ BpmnModdle } = await import(pathToFileURL(entry).href));
} catch (error) {
  console.error(`cannot load bpmn-moddle from ${modulesDir}: ${error.message}`);
  process.exit(2);
}

const hex = (text) => Buffer.from(text ?? '', 'utf8').toString('hex') || '-';
const lines = [];
const problems = [];
const problem = (text) => problems.push(`problem ${text}`);

const xml = readFileSync(file, 'utf8');
const moddle = new BpmnModdle();
let parsed;
try {
  parsed = await moddle.fromXML(xml, 'bpmn:Definitions');
} catch (error) {
  console.log(`problem not readable: ${error.message}`);
  process.exit(1);
}
for (const warning of parsed.warnings) problem(`reader warning: ${warning.message}`);

const definitions = parsed.rootElement;
const processes = (definitions.rootElements || []).filter((e) => e.$type === 'bpmn:Process');
if (processes.length !== 1) problem(`${processes.length} processes instead of one`);
const process_ = processes[0] || { flowElements: [], artifacts: [] };
lines.push(`process ${hex(process_.name)} executable=${process_.isExecutable}`);

const diagrams = definitions.diagrams || [];
if (diagrams.length !== 1) problem(`${diagrams.length} diagrams instead of one`);
const plane = diagrams[0]?.plane;
// The diagram shows the process, or the collaboration whose one participant (the pool) it is.
let pool = null;
if (plane && plane.bpmnElement?.$type === 'bpmn:Collaboration') {
  const participants = (plane.bpmnElement.participants || []).filter((p) => p.processRef === process_);
  if (participants.length !== 1) problem('the collaboration shown has no one participant for the process');
  pool = participants[0] || null;
} else if (plane && plane.bpmnElement !== process_) {
  problem('the diagram does not show the process');
}
const shapes = new Map();
const edges = new Map();
for (const di of plane?.planeElement || []) {
  const element = di.bpmnElement;
  if (!element) {
    problem(`${di.id} shows nothing`);
    continue;
  }
  const map = di.$type === 'bpmndi:BPMNShape' ? shapes : edges;
  if (map.has(element.id)) problem(`${element.id} is shown twice`);
  map.set(element.id, di);
  const label = di.label?.bounds;
  if (label) lines.push(`label ${element.id} ${label.x} ${label.y} ${label.width} ${label.height}`);
}

// The pool and the lanes: each with its shape, drawn horizontally, every lane's nodes flow
// nodes of the process.
const bounds = (di) => `${di.bounds.x} ${di.bounds.y} ${di.bounds.width} ${di.bounds.height}`;
if (pool) {
  const shape = shapes.get(pool.id);
  if (!shape || !shape.bounds) problem(`the pool ${pool.id} has no shape`);
  else if (!shape.isHorizontal) problem(`the pool ${pool.id} is not drawn horizontally`);
  lines.push(`participant ${pool.id} ${hex(pool.name)}`);
}
const flowNodes = new Set(process_.flowElements || []);
for (const laneSet of process_.laneSets || []) {
  for (const lane of laneSet.lanes || []) {
    const refs = lane.flowNodeRef || [];
    for (const ref of refs) if (!flowNodes.has(ref)) problem(`${lane.id} lists ${ref?.id}, no flow node of the process`);
    lines.push(`lane ${lane.id} ${hex(lane.name)} ${refs.map((r) => r.id).join(',') || '-'}`);
    const shape = shapes.get(lane.id);
    if (!shape || !shape.bounds) problem(`the lane ${lane.id} has no shape`);
    else if (!shape.isHorizontal) problem(`the lane ${lane.id} is not drawn horizontally`);
    else lines.push(`shape ${lane.id} ${bounds(shape)}`);
  }
}

const isFlowLike = (e) => e.$type === 'bpmn:SequenceFlow' || e.$type === 'bpmn:Association';
const everything = [...(process_.flowElements || []), ...(process_.artifacts || [])];
for (const element of everything) {
  const name = element.$type === 'bpmn:TextAnnotation' ? element.text : element.name;
  lines.push(`element ${element.$type} ${element.id} ${hex(name)}`);
  for (const doc of element.documentation || []) lines.push(`documentation ${element.id} ${hex(doc.text)}`);
  if (isFlowLike(element)) {
    const kind = element.$type === 'bpmn:SequenceFlow' ? 'flow' : 'association';
    if (!element.sourceRef || !element.targetRef) {
      problem(`${element.id} lacks an end`);
      continue;
    }
    const direction = kind === 'association' ? ` ${element.associationDirection || 'None'}` : '';
    lines.push(`${kind} ${element.id} ${element.sourceRef.id} ${element.targetRef.id}${direction}`);
    const edge = edges.get(element.id);
    if (!edge) {
      problem(`${element.id} has no edge in the diagram`);
    } else if ((edge.waypoint || []).length < 2) {
      problem(`${element.id} has fewer than two waypoints`);
    } else {
      lines.push(`edge ${element.id} ${edge.waypoint.map((p) => `${p.x},${p.y}`).join(' ')}`);
    }
    if (kind === 'flow') {
      if (!(element.sourceRef.outgoing || []).includes(element)) problem(`${element.id} is not outgoing of its source`);
      if (!(element.targetRef.incoming || []).includes(element)) problem(`${element.id} is not incoming of its target`);
    }
  } else {
    const shape = shapes.get(element.id);
    if (!shape || !shape.bounds) {
      problem(`${element.id} has no shape in the diagram`);
    } else {
      const b = shape.bounds;
      const collapsed = shape.isExpanded === false ? ' collapsed' : '';
      lines.push(`shape ${element.id} ${b.x} ${b.y} ${b.width} ${b.height}${collapsed}`);
    }
    for (const flow of element.incoming || []) {
      if (flow.targetRef !== element) problem(`${element.id} lists ${flow.id} as incoming`);
      lines.push(`incoming ${element.id} ${flow.id}`);
    }
    for (const flow of element.outgoing || []) {
      if (flow.sourceRef !== element) problem(`${element.id} lists ${flow.id} as outgoing`);
      lines.push(`outgoing ${element.id} ${flow.id}`);
    }
  }
}

for (const line of [...lines, ...problems]) console.log(line);
process.exit(problems.length ? 1 : 0);
