// Runs the wasm test executables under node, one process per test suite (as the native tests
// run one process per test, a suite may leave the process changed for the next one), a few at
// a time, and prints the failures with their output.
//   node tests/web/run-wasm-tests.js TEST_FOLDER [JOBS]
"use strict";
const { execFileSync, spawn } = require("child_process");
const fs = require("fs");
const path = require("path");

const folder = path.resolve(process.argv[2] || "build/web-cmake/tests");
const jobs = Number(process.argv[3] || 2);
const root = path.join(__dirname, "..", "..");
const node = [process.execPath, "--no-experimental-fetch"];

function suites(file) {
  const out = execFileSync(node[0], [node[1], file, "--gtest_list_tests"], { cwd: root, encoding: "utf8" });
  const names = [];
  for (const line of out.split("\n")) {
    if (/^\S/.test(line) && line.includes(".")) names.push(line.split(/\s/)[0].replace(/\.$/, ""));
  }
  return names;
}

function run(file, suite) {
  return new Promise((resolve) => {
    const child = spawn(node[0], [node[1], file, `--gtest_filter=${suite}.*`, "--gtest_brief=1"], { cwd: root });
    let output = "";
    child.stdout.on("data", (d) => { output += d; });
    child.stderr.on("data", (d) => { output += d; });
    child.on("close", (code) => {
      const skipped = (output.match(/^\[  SKIPPED \]/gm) || []).length;
      resolve({ file, suite, code, output, skipped });
    });
  });
}

(async () => {
  const files = fs.readdirSync(folder).filter((f) => /^test_.*\.js$/.test(f)).sort()
    .map((f) => path.join(folder, f));
  const queue = [];
  for (const file of files) for (const suite of suites(file)) queue.push([file, suite]);
  const started = Date.now();
  const results = [];
  await Promise.all(Array.from({ length: jobs }, async () => {
    while (queue.length) {
      const [file, suite] = queue.shift();
      results.push(await run(file, suite));
    }
  }));
  const failed = results.filter((r) => r.code !== 0);
  for (const r of failed) {
    console.log(`FAIL ${path.basename(r.file)} ${r.suite} (exit ${r.code})\n${r.output.trim()}\n`);
  }
  const skipped = results.reduce((n, r) => n + r.skipped, 0);
  console.log(`wasm tests: ${results.length - failed.length} of ${results.length} suites passed in ` +
    `${files.length} executables, ${skipped} tests skipped under node ` +
    `(${((Date.now() - started) / 1000).toFixed(1)} s)`);
  process.exit(failed.length ? 1 : 0);
})().catch((error) => { console.error(error); process.exit(1); });
