// Writes the BPMN files the reading tests open, made as a modeler makes them: each model is
// built with the BPMN model library (bpmn-moddle), given its diagram by bpmn-auto-layout
// (annotations, which it does not place, get shapes here), and written as XML. Beside each
// NAME.bpmn goes NAME.read: what the model library reads back from that file, one item a line,
// texts as UTF-8 in hexadecimal, for the C++ test to compare with its own reading.
//
//   node make_bpmn.mjs NODE_MODULES_DIR OUT_DIR
// Exit status 0 when every file was written, 2 when the libraries cannot be loaded.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [modulesDir, outDir] = process.argv.slice(2);
if (!modulesDir || !outDir) {
  console.error('usage: node make_bpmn.mjs NODE_MODULES_DIR OUT_DIR');
  process.exit(2);
}
let BpmnModdle, layoutProcess;
try {
  ({ BpmnModdle } = await import(pathToFileURL(join(modulesDir, 'bpmn-moddle', 'dist', 'index.js')).href));
  ({ layoutProcess } = await import(pathToFileURL(join(modulesDir, 'bpmn-auto-layout', 'dist', 'index.js')).href));
} catch (error) {
  console.error(`cannot load the BPMN libraries from ${modulesDir}: ${error.message}`);
  process.exit(2);
}

const CAMUNDA = 'http://camunda.org/schema/1.0/bpmn';
const FLOWABLE = 'http://flowable.org/bpmn';
const moddle = new BpmnModdle();

// ---- building models -------------------------------------------------------------------

class Model {
  constructor(name) {
    this.process = moddle.create('bpmn:Process', { id: 'Process_1', name, isExecutable: false, flowElements: [], artifacts: [] });
    this.definitions = moddle.create('bpmn:Definitions', {
      id: 'Definitions_1', targetNamespace: 'urn:test', rootElements: [this.process],
    });
  }
  node(type, id, name, extra = {}) {
    const element = moddle.create(`bpmn:${type}`, { id, ...(name === undefined ? {} : { name }), ...extra });
    this.process.flowElements.push(element);
    return element;
  }
  flow(id, source, target, { name, condition } = {}) {
    const flow = moddle.create('bpmn:SequenceFlow', { id, sourceRef: source, targetRef: target, ...(name ? { name } : {}) });
    if (condition) flow.conditionExpression = moddle.create('bpmn:FormalExpression', { body: condition });
    (source.outgoing ||= []).push(flow);
    (target.incoming ||= []).push(flow);
    this.process.flowElements.push(flow);
    return flow;
  }
  chain(...nodes) {
    for (let i = 0; i + 1 < nodes.length; ++i) this.flow(`Flow_${nodes[i].id}_${nodes[i + 1].id}`, nodes[i], nodes[i + 1]);
  }
  event(type, id, name, definition) {
    const extra = definition ? { eventDefinitions: [moddle.create(`bpmn:${definition}EventDefinition`, { id: `${id}_def` })] } : {};
    return this.node(type, id, name, extra);
  }
  documentation(element, text) {
    element.documentation = [moddle.create('bpmn:Documentation', { text })];
  }
}

const layoutOf = async (model) => layoutProcess((await moddle.toXML(model.definitions, { format: true })).xml);

// What bpmn-auto-layout leaves out, added to its diagram: shapes at `places` (annotations)
// with edges for their associations, a sub-process's isExpanded, and label bounds of shapes
// and edges, each by the id of the element shown.
async function withDiagramDetails(xml, { places = {}, expanded = {}, labels = {} }) {
  const { rootElement: definitions } = await moddle.fromXML(xml, 'bpmn:Definitions');
  const plane = definitions.diagrams[0].plane;
  const byId = new Map();
  for (const root of definitions.rootElements)
    for (const e of [...(root.flowElements || []), ...(root.artifacts || [])]) byId.set(e.id, e);
  const shapeOf = new Map(plane.planeElement.map((di) => [di.bpmnElement?.id, di]));
  const bounds = ([x, y, width, height]) => moddle.create('dc:Bounds', { x, y, width, height });
  for (const [id, place] of Object.entries(places)) {
    const shape = moddle.create('bpmndi:BPMNShape', { id: `${id}_di`, bpmnElement: byId.get(id), bounds: bounds(place) });
    plane.planeElement.push(shape);
    shapeOf.set(id, shape);
  }
  for (const root of definitions.rootElements) {
    for (const a of root.artifacts || []) {
      if (a.$type !== 'bpmn:Association') continue;
      const from = shapeOf.get(a.sourceRef.id).bounds, to = shapeOf.get(a.targetRef.id).bounds;
      const waypoint = [moddle.create('dc:Point', { x: from.x + from.width / 2, y: from.y }),
                        moddle.create('dc:Point', { x: to.x + to.width / 2, y: to.y + to.height })];
      plane.planeElement.push(moddle.create('bpmndi:BPMNEdge', { id: `${a.id}_di`, bpmnElement: a, waypoint }));
    }
  }
  for (const [id, isExpanded] of Object.entries(expanded)) shapeOf.get(id).isExpanded = isExpanded;
  for (const [id, place] of Object.entries(labels))
    shapeOf.get(id).label = moddle.create('bpmndi:BPMNLabel', { bounds: bounds(place) });
  return (await moddle.toXML(definitions, { format: true })).xml;
}

// ---- the cases -------------------------------------------------------------------------

const cases = {};

cases.chain = async () => {
  const m = new Model('链');
  m.chain(m.event('StartEvent', 'Start', '开始'), m.node('Task', 'A', '申请'),
          m.node('UserTask', 'B', '审批'), m.node('ManualTask', 'C', '归档'), m.event('EndEvent', 'End', '结束'));
  return layoutOf(m);
};

cases.exclusive = async () => {
  const m = new Model('审批');
  const start = m.event('StartEvent', 'Start');
  const submit = m.node('UserTask', 'Submit', '提交申请');
  const decide = m.node('ExclusiveGateway', 'Decide', '是否同意');
  const file = m.node('Task', 'File', '归档');
  const reject = m.node('Task', 'Reject', '驳回');
  const end = m.event('EndEvent', 'End');
  m.chain(start, submit, decide);
  m.flow('Yes', decide, file, { name: '同意', condition: '${approved}' });
  m.flow('Unnamed', decide, file, { condition: '${urgent == true}' });
  decide.default = m.flow('No', decide, reject, { name: '不同意' });
  m.chain(file, end);
  m.flow('RejectEnd', reject, end);
  return layoutOf(m);
};

cases.parallel = async () => {
  const m = new Model('会签');
  const fork = m.node('ParallelGateway', 'Fork');
  const join = m.node('ParallelGateway', 'Join');
  const a = m.node('UserTask', 'A', '财务审核'), b = m.node('UserTask', 'B', '法务审核');
  m.chain(m.event('StartEvent', 'Start'), fork);
  m.chain(fork, a, join);
  m.chain(fork, b, join);
  m.chain(join, m.node('Task', 'C', '盖章'), m.event('EndEvent', 'End'));
  return layoutOf(m);
};

cases.loop = async () => {
  const m = new Model('返工');
  const fill = m.node('UserTask', 'Fill', '填写');
  const check = m.node('UserTask', 'Check', '审核');
  const ok = m.node('ExclusiveGateway', 'Ok', '通过?');
  const end = m.event('EndEvent', 'End');
  m.chain(m.event('StartEvent', 'Start'), fill, check, ok);
  m.flow('Again', ok, fill, { name: '否', condition: '${!passed}' });
  m.flow('Done', ok, end, { name: '是', condition: '${passed}' });
  return layoutOf(m);
};

cases.events = async () => {
  const m = new Model('事件');
  m.chain(m.event('StartEvent', 'Start', '每月一日', 'Timer'),
          m.event('IntermediateCatchEvent', 'Wait', '等待回复', 'Message'),
          m.event('IntermediateThrowEvent', 'Tell', '通知', 'Signal'),
          m.event('IntermediateThrowEvent', 'Plain', undefined),
          m.event('EndEvent', 'End', '终止', 'Terminate'));
  return layoutOf(m);
};

cases.annotation = async () => {
  const m = new Model('备注');
  const a = m.node('Task', 'A', '申请'), b = m.node('Task', 'B', '审批');
  m.chain(m.event('StartEvent', 'Start'), a, b, m.event('EndEvent', 'End'));
  m.process.artifacts.push(moddle.create('bpmn:TextAnnotation', { id: 'Note', text: '三个工作日内\n办结' }));
  m.process.artifacts.push(moddle.create('bpmn:Association', {
    id: 'Link', sourceRef: b, targetRef: m.process.artifacts[0], associationDirection: 'None' }));
  return withDiagramDetails(await layoutOf(m), {
    places: { Note: [300, -60, 120, 40] },
    labels: { Start: [50.5, 95, 50, 14], Flow_A_B: [280, 50, 40.25, 14] },
  });
};

cases.lanes = async () => {
  const m = new Model('泳道');
  const ask = m.node('UserTask', 'Ask', '申请'), check = m.node('UserTask', 'Check', '初审');
  const approve = m.node('UserTask', 'Approve', '复审'), start = m.event('StartEvent', 'Start');
  const end = m.event('EndEvent', 'End');
  m.chain(start, ask, check, approve, end);
  const lane = (id, name, refs, children) => moddle.create('bpmn:Lane', {
    id, name, flowNodeRef: refs,
    ...(children ? { childLaneSet: moddle.create('bpmn:LaneSet', { id: `${id}_set`, lanes: children }) } : {}),
  });
  m.process.laneSets = [moddle.create('bpmn:LaneSet', { id: 'Lanes', lanes: [
    lane('Applicant', '申请人', [start, ask]),
    lane('Office', '审批部门', [check, approve, end], [lane('Clerk', '科员', [check]), lane('Chief', '科长', [approve])]),
  ] })];
  return layoutOf(m);
};

cases.two_pools = async () => {
  const m = new Model('客户流程');
  const order = m.node('SendTask', 'Order', '下订单');
  m.chain(m.event('StartEvent', 'Start'), order, m.event('EndEvent', 'End'));
  const other = moddle.create('bpmn:Process', { id: 'Process_2', name: '供应商流程', isExecutable: false, flowElements: [] });
  const receive = moddle.create('bpmn:ReceiveTask', { id: 'Receive', name: '接单' });
  other.flowElements.push(receive);
  const third = moddle.create('bpmn:Process', { id: 'Process_3', isExecutable: false });
  const collaboration = moddle.create('bpmn:Collaboration', { id: 'Collaboration_1', participants: [
    moddle.create('bpmn:Participant', { id: 'Customer', name: '客户', processRef: m.process }),
    moddle.create('bpmn:Participant', { id: 'Supplier', name: '供应商', processRef: other }),
    moddle.create('bpmn:Participant', { id: 'Bank', processRef: third }),
  ] });
  collaboration.messageFlows = [
    moddle.create('bpmn:MessageFlow', { id: 'Message_1', sourceRef: order, targetRef: receive }),
    moddle.create('bpmn:MessageFlow', { id: 'Message_2', sourceRef: receive, targetRef: order }),
  ];
  m.definitions.rootElements = [collaboration, m.process, other, third];
  return layoutOf(m);
};

cases.no_diagram = async () => {
  const m = new Model('无图');
  m.chain(m.event('StartEvent', 'Start'), m.node('Task', 'A', '甲'), m.node('Task', 'B', '乙'), m.event('EndEvent', 'End'));
  return (await moddle.toXML(m.definitions, { format: true })).xml;
};

// A workflow engine's file: its own attributes and extension elements beside the model's.
function engineCase(prefix, uri, attributes, extension) {
  return async () => {
    const m = new Model(`${prefix} 流程`);
    m.definitions.$attrs[`xmlns:${prefix}`] = uri;
    m.process.isExecutable = true;
    m.process.$attrs[`${prefix}:versionTag`] = '3';
    const task = m.node('UserTask', 'Approve', '经理审批');
    for (const [name, value] of Object.entries(attributes)) task.$attrs[`${prefix}:${name}`] = value;
    task.extensionElements = moddle.create('bpmn:ExtensionElements', {
      values: [moddle.createAny(`${prefix}:${extension}`, uri, { event: 'create', class: 'org.example.Listener' })],
    });
    const service = m.node('ServiceTask', 'Notify', '发通知');
    service.$attrs[`${prefix}:class`] = 'org.example.Notify';
    const decide = m.node('ExclusiveGateway', 'Decide');
    m.chain(m.event('StartEvent', 'Start'), task, decide);
    m.flow('Ok', decide, service, { condition: '${approved}' });
    decide.default = m.flow('Else', decide, m.event('EndEvent', 'Stop'));
    m.chain(service, m.event('EndEvent', 'End'));
    return layoutOf(m);
  };
}
cases.camunda = engineCase('camunda', CAMUNDA, { assignee: 'demo', formKey: 'embedded:app:forms/a.html' }, 'taskListener');
cases.flowable = engineCase('flowable', FLOWABLE, { assignee: '${initiator}', candidateGroups: 'managers' }, 'taskListener');

cases.chinese_text = async () => {
  const m = new Model('引号"与\'<&>');
  const a = m.node('Task', 'A', '“审批”\n"甲" & \'乙\' <丙>');
  m.documentation(a, '说明：<b>&amp;</b> "全部" \'所有\'');
  const b = m.node('UserTask', 'B', 'a]]>b &#10; 末尾 ');
  m.chain(m.event('StartEvent', 'Start', '开 始'), a);
  m.flow('F', a, b, { name: '条件 <是> & "否"', condition: 'x < 3 && y > "2"' });
  m.chain(b, m.event('EndEvent', 'End'));
  return layoutOf(m);
};

cases.every_kind = async () => {
  const m = new Model('各种元素');
  const nodes = [m.event('StartEvent', 'Start')];
  for (const type of ['Task', 'UserTask', 'ManualTask', 'ServiceTask', 'ScriptTask', 'BusinessRuleTask', 'SendTask', 'ReceiveTask'])
    nodes.push(m.node(type, type, `${type} 任务`));
  const collapsed = m.node('SubProcess', 'Collapsed', '折叠的子流程');
  const expanded = m.node('SubProcess', 'Expanded', '展开的子流程', { flowElements: [] });
  const innerStart = moddle.create('bpmn:StartEvent', { id: 'InnerStart' });
  const innerTask = moddle.create('bpmn:Task', { id: 'InnerTask', name: '内部任务' });
  const nested = moddle.create('bpmn:SubProcess', { id: 'Nested', name: '再内一层', flowElements: [
    moddle.create('bpmn:UserTask', { id: 'Deepest', name: '最里面' })] });
  const innerFlow = moddle.create('bpmn:SequenceFlow', { id: 'InnerFlow', sourceRef: innerStart, targetRef: innerTask });
  expanded.flowElements.push(innerStart, innerTask, nested, innerFlow);
  nodes.push(collapsed, expanded, m.node('CallActivity', 'Call', '调用子流程', { calledElement: 'Other' }),
             m.node('Transaction', 'Tx', '事务'));
  for (const type of ['InclusiveGateway', 'EventBasedGateway', 'ComplexGateway']) nodes.push(m.node(type, type, `${type} 网关`));
  nodes.push(m.event('EndEvent', 'End'));
  m.chain(...nodes);
  return withDiagramDetails(await layoutOf(m), { expanded: { Collapsed: false, Expanded: true } });
};

cases.left_out = async () => {
  const m = new Model('未显示');
  const task = m.node('UserTask', 'Work', '处理');
  const escalate = m.node('Task', 'Escalate', '上报');
  const end = m.event('EndEvent', 'End');
  m.chain(m.event('StartEvent', 'Start'), task, end);
  const boundary = m.node('BoundaryEvent', 'Late', '超时', {
    attachedToRef: task, eventDefinitions: [moddle.create('bpmn:TimerEventDefinition', { id: 'LateTimer' })] });
  m.chain(boundary, escalate, end);
  const data = moddle.create('bpmn:DataObject', { id: 'Data' });
  const reference = m.node('DataObjectReference', 'DataRef', '申请表', { dataObjectRef: data });
  m.process.flowElements.push(data);
  task.dataInputAssociations = [moddle.create('bpmn:DataInputAssociation', { id: 'Input', sourceRef: [reference] })];
  task.loopCharacteristics = moddle.create('bpmn:MultiInstanceLoopCharacteristics', { id: 'Many' });
  m.process.artifacts.push(moddle.create('bpmn:Group', { id: 'Group_1' }));
  return layoutOf(m);
};

// ---- what the model library reads back -------------------------------------------------

const hex = (text) => Buffer.from(text ?? '', 'utf8').toString('hex') || '-';
const localName = (type) => type.slice(type.indexOf(':') + 1, type.indexOf(':') + 2).toLowerCase() + type.slice(type.indexOf(':') + 2);
const number = (n) => String(Number(n));

async function readBack(xml) {
  const { rootElement: definitions, warnings } = await moddle.fromXML(xml, 'bpmn:Definitions');
  const lines = warnings.map((w) => `warning ${hex(w.message)}`);
  const processes = definitions.rootElements.filter((e) => e.$type === 'bpmn:Process');
  const collaboration = definitions.rootElements.find((e) => e.$type === 'bpmn:Collaboration');
  const participants = collaboration?.participants || [];
  const shown = participants.find((p) => p.processRef)?.processRef || processes[0];
  lines.push(`process ${shown.id} ${hex(shown.name)}`);
  for (const p of participants) if (p.processRef === shown) lines.push(`pool ${hex(p.name)}`);
  for (const p of participants)
    if (p.processRef !== shown) lines.push(`other ${hex(p.name || p.processRef?.name || p.id)}`);

  const laneOf = new Map();
  const lanes = (set, parent) => {
    for (const lane of set?.lanes || []) {
      for (const node of lane.flowNodeRef || []) laneOf.set(node.id, lane.id);
      lines.push(`lane ${lane.id} ${hex(lane.name)} ${parent || '-'} ${(lane.flowNodeRef || []).map((n) => n.id).join(',') || '-'}`);
      lanes(lane.childLaneSet, lane.id);
    }
  };
  for (const set of shown.laneSets || []) lanes(set, '');

  const di = new Map();
  for (const diagram of definitions.diagrams || [])
    for (const e of diagram.plane?.planeElement || []) if (e.bpmnElement) di.set(e.bpmnElement.id, e);
  const shape = (id) => {
    const s = di.get(id);
    if (!s?.bounds) return;
    const b = s.bounds;
    lines.push(`shape ${id} ${number(b.x)} ${number(b.y)} ${number(b.width)} ${number(b.height)}${s.isExpanded === undefined ? '' : ` expanded=${s.isExpanded}`}`);
    if (s.label?.bounds) {
      const l = s.label.bounds;
      lines.push(`label ${id} ${number(l.x)} ${number(l.y)} ${number(l.width)} ${number(l.height)}`);
    }
  };
  const edge = (id) => {
    const e = di.get(id);
    if (e?.waypoint) lines.push(`edge ${id} ${e.waypoint.map((p) => `${number(p.x)},${number(p.y)}`).join(' ')}`);
    if (e?.label?.bounds) {
      const l = e.label.bounds;
      lines.push(`label ${id} ${number(l.x)} ${number(l.y)} ${number(l.width)} ${number(l.height)}`);
    }
  };
  const inner = (container, level) => {
    for (const e of container.flowElements || []) {
      if (e.$type === 'bpmn:SequenceFlow' || !e.$type.match(/Task|Event$|Gateway|Process|Activity|Transaction/)) continue;
      lines.push(`inner ${e.$type.replace('bpmn:', '')} ${e.id} ${hex(e.name)} ${level}`);
      inner(e, level + 1);
    }
  };
  const flowNode = /(Task|StartEvent|EndEvent|IntermediateCatchEvent|IntermediateThrowEvent|Gateway|SubProcess|CallActivity|Transaction)$/;
  for (const e of shown.flowElements || []) {
    if (e.$type === 'bpmn:SequenceFlow') {
      lines.push(`flow ${e.id} ${e.sourceRef.id} ${e.targetRef.id} ${hex(e.name)} ${hex(e.conditionExpression?.body)}`);
      edge(e.id);
    } else if (flowNode.test(e.$type)) {
      const definitions_ = e.eventDefinitions || [];
      const trigger = definitions_.length > 1 ? 'multiple' : definitions_.length ? localName(definitions_[0].$type).replace('EventDefinition', '') : '-';
      const doc = (e.documentation || []).map((d) => d.text).join('\n');
      lines.push(`node ${localName(e.$type)} ${e.id} ${hex(e.name)} ${hex(doc)} ${laneOf.get(e.id) || '-'} ${e.default?.id || '-'} ${trigger}`);
      shape(e.id);
      if (e.flowElements?.length) { lines.push(`inner-of ${e.id}`); inner(e, 1); }
    }
  }
  for (const a of shown.artifacts || []) {
    if (a.$type === 'bpmn:TextAnnotation') {
      lines.push(`annotation ${a.id} ${hex(a.text)}`);
      shape(a.id);
    } else if (a.$type === 'bpmn:Association') {
      lines.push(`association ${a.id} ${a.sourceRef.id} ${a.targetRef.id}`);
      edge(a.id);
    }
  }
  return lines.join('\n') + '\n';
}

for (const [name, make] of Object.entries(cases)) {
  const xml = await make();
  writeFileSync(join(outDir, `${name}.bpmn`), xml);
  writeFileSync(join(outDir, `${name}.read`), await readBack(xml));
}
