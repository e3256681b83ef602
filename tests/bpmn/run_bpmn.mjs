// Lints exported BPMN files with bpmnlint's recommended rules and runs them with bpmn-engine,
// all the runs of a test program in one start of Node.js.
//
//   node run_bpmn.mjs NODE_MODULES_DIR PLAN.json
//
// The plan: {"lint": [FILE, ...], "explore": [{"name", "file"}, ...]}. Each file to explore is
// run once for every branch of every exclusive gateway that forks (once when it has none):
// that branch is chosen on the gateway's first visit, and on every other visit, and at every
// other gateway, the first branch that does not lead back to the gateway (a loop is left).
// The choice is made by rewriting the conditions of the gateway's outgoing flows into
// expressions the engine evaluates (the default flow stays the default, taken when no
// condition holds).
//
// Prints one line an item:
//   lint FILE RULE CATEGORY ELEMENT MESSAGE_HEX
//   node NAME ELEMENT TYPE NAME_HEX | flow NAME FLOW SOURCE TARGET NAME_HEX   (what the file holds)
//   choice RUN GATEWAY FIRST THEN            (RUN is NAME#<n>; the flows chosen first and after)
//   step RUN end ELEMENT | step RUN take FLOW      (in the order the engine did them)
//   run RUN completed | run RUN hung | run RUN runaway | run RUN error MESSAGE_HEX
// A run that has not completed within a few seconds is "hung"; one that does more than a few
// thousand steps is stopped as "runaway" (a loop that is never left).
// Exit status 0 when everything ran (whatever the lint findings or the runs' ends), 2 when a
// tool cannot be loaded or the plan cannot be read.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { EventEmitter } from 'node:events';
import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';

if (!isMainThread) {
  await runInWorker(workerData).catch((error) => parentPort.postMessage({ status: `error ${Buffer.from(error.message).toString('hex')}` }));
  process.exit(0);
}

const [modulesDir, planFile] = process.argv.slice(2);
if (!modulesDir || !planFile) {
  console.error('usage: node run_bpmn.mjs NODE_MODULES_DIR PLAN.json');
  process.exit(2);
}

const hex = (text) => Buffer.from(String(text ?? ''), 'utf8').toString('hex') || '-';
const kMostSteps = 2000;
// The time a run has is counted from the moment its worker has loaded the engine: on a loaded
// machine the loading alone can take seconds, and a run cut short there would read as hung.
const kMostMilliseconds = 5000;
const kMostLoadingMilliseconds = 60000;

let BpmnModdle, Engine, Linter, NodeResolver;
try {
  ({ BpmnModdle } = await import(pathToFileURL(join(modulesDir, 'bpmn-moddle', 'dist', 'index.js')).href));
  ({ Engine } = await import(pathToFileURL(join(modulesDir, 'bpmn-engine', 'src', 'index.js')).href));
  const require = createRequire(join(modulesDir, '..', 'package.json'));
  ({ Linter } = require(join(modulesDir, 'bpmnlint')));
  NodeResolver = require(join(modulesDir, 'bpmnlint', 'lib', 'resolver', 'node-resolver.js'));
  var resolver = new NodeResolver({ require });
} catch (error) {
  console.error(`cannot load the BPMN tools from ${modulesDir}: ${error.stack}`);
  process.exit(2);
}

let plan;
try {
  plan = JSON.parse(readFileSync(planFile, 'utf8'));
} catch (error) {
  console.error(`cannot read the plan ${planFile}: ${error.message}`);
  process.exit(2);
}

const out = [];

async function lint(file) {
  const moddle = new BpmnModdle();
  const { rootElement } = await moddle.fromXML(readFileSync(file, 'utf8'), 'bpmn:Definitions');
  const linter = new Linter({ config: { extends: 'bpmnlint:recommended' }, resolver });
  const results = await linter.lint(rootElement);
  for (const [rule, reports] of Object.entries(results)) {
    for (const report of reports) {
      out.push(`lint ${file} ${rule} ${report.category} ${report.id || '-'} ${hex(report.message)}`);
    }
  }
}

// The file with the chosen gateways' conditions made expressions of the run's choice.
async function withChoices(file, choices) {
  const moddle = new BpmnModdle();
  const { rootElement } = await moddle.fromXML(readFileSync(file, 'utf8'), 'bpmn:Definitions');
  for (const element of rootElement.rootElements || []) {
    for (const node of element.flowElements || []) {
      if (!choices[node.id]) continue;
      for (const flow of node.outgoing || []) {
        if (node.default === flow) continue;
        flow.conditionExpression = moddle.create('bpmn:FormalExpression', {
          body: `\${environment.services.chosen('${node.id}','${flow.id}')}`,
        });
      }
    }
  }
  const { xml } = await moddle.toXML(rootElement);
  return xml;
}

// One run, in a worker of its own: a process that never stops may keep the engine busy
// without a pause (or use up its memory), and a worker can be ended whatever it does.
function run({ name, file, choices = {} }) {
  return withChoices(file, choices).then((source) => new Promise((resolve) => {
    const worker = new Worker(new URL(import.meta.url), {
      workerData: { modulesDir, name, source, choices },
      resourceLimits: { maxOldGenerationSizeMb: 256 },
    });
    let steps = 0;
    let done = false;
    let timer = setTimeout(() => finish('error ' + hex('the engine did not load')), kMostLoadingMilliseconds);
    const finish = (status) => {
      if (done) return;
      done = true;
      clearTimeout(timer);
      worker.terminate();
      out.push(`run ${name} ${status}`);
      resolve();
    };
    worker.on('message', (message) => {
      if (done) return;
      if (message.loaded) {
        clearTimeout(timer);
        timer = setTimeout(() => finish('hung'), kMostMilliseconds);
        return;
      }
      if (message.status) return finish(message.status);
      out.push(`step ${name} ${message.kind} ${message.id}`);
      if (++steps > kMostSteps) finish('runaway');
    });
    worker.on('error', (error) => finish(`error ${hex(error.message)}`));
    worker.on('exit', () => finish('error ' + hex('the run ended without a word')));
  }));
}

// The worker's part: runs the engine on the rewritten file and reports each step.
async function runInWorker({ name, source, choices }) {
  const { Engine } = await import(pathToFileURL(join(workerData.modulesDir, 'bpmn-engine', 'src', 'index.js')).href);
  parentPort.postMessage({ loaded: true });
  const visits = {};
  const chosen = (gateway, flow) => {
    const choice = choices[gateway];
    const visit = visits[gateway] ?? 0;
    const wanted = visit < (choice.first || []).length ? choice.first[visit] : choice.then;
    return wanted === flow;
  };
  const listener = new EventEmitter();
  // A gateway's conditions are evaluated when it starts; its visit counts once it has ended.
  listener.on('activity.end', (api) => {
    parentPort.postMessage({ kind: 'end', id: api.id });
    if (choices[api.id]) visits[api.id] = (visits[api.id] ?? 0) + 1;
  });
  listener.on('flow.take', (flow) => parentPort.postMessage({ kind: 'take', id: flow.id }));
  // A person's task, and a call of a process that is not in the file, wait for someone: here
  // they are done at once.
  listener.on('wait', (api) => api.signal());
  listener.on('activity.call', (api) => api.signal());
  const engine = new Engine({ name, source, services: { chosen } });
  const execution = await engine.execute({ listener });
  if (execution.state !== 'idle' && !execution.stopped) await execution.waitFor('end');
  parentPort.postMessage({ status: 'completed' });
}

// The exclusive gateways that fork, with the branch each takes to go on: the first whose
// target does not lead back to the gateway.
function forks(process_) {
  const result = [];
  const reaches = (from, to) => {
    const seen = new Set();
    const stack = [from];
    while (stack.length) {
      const node = stack.pop();
      if (node === to) return true;
      if (seen.has(node)) continue;
      seen.add(node);
      for (const flow of node.outgoing || []) stack.push(flow.targetRef);
    }
    return false;
  };
  for (const node of process_.flowElements || []) {
    if (node.$type !== 'bpmn:ExclusiveGateway' || (node.outgoing || []).length < 2) continue;
    const onward = node.outgoing.find((flow) => !reaches(flow.targetRef, node)) || node.outgoing[0];
    result.push({ id: node.id, branches: node.outgoing.map((flow) => flow.id), onward: onward.id });
  }
  return result;
}

async function explore({ name, file }) {
  const moddle = new BpmnModdle();
  const { rootElement } = await moddle.fromXML(readFileSync(file, 'utf8'), 'bpmn:Definitions');
  const process_ = (rootElement.rootElements || []).find((e) => e.$type === 'bpmn:Process') || {};
  for (const element of process_.flowElements || []) {
    if (element.$type === 'bpmn:SequenceFlow') {
      out.push(`flow ${name} ${element.id} ${element.sourceRef.id} ${element.targetRef.id} ${hex(element.name)}`);
    } else {
      out.push(`node ${name} ${element.id} ${element.$type} ${hex(element.name)}`);
    }
  }
  const gateways = forks(process_);
  const onward = {};
  for (const gateway of gateways) onward[gateway.id] = { first: [], then: gateway.onward };
  const runs = [];
  for (const gateway of gateways) {
    for (const branch of gateway.branches) {
      runs.push({ ...onward, [gateway.id]: { first: [branch], then: gateway.onward } });
    }
  }
  if (!runs.length) runs.push({});
  for (const [n, choices] of runs.entries()) {
    const runName = `${name}#${n}`;
    for (const [gateway, choice] of Object.entries(choices)) {
      out.push(`choice ${runName} ${gateway} ${choice.first[0] || choice.then} ${choice.then}`);
    }
    await run({ name: runName, file, choices });
  }
}

for (const file of plan.lint || []) {
  try {
    await lint(file);
  } catch (error) {
    out.push(`lint ${file} unreadable error - ${hex(error.message)}`);
  }
}
for (const entry of plan.explore || []) {
  try {
    await explore(entry);
  } catch (error) {
    out.push(`run ${entry.name} error ${hex(error.message)}`);
  }
}
console.log(out.join('\n'));
process.exit(0);
