// End-to-end delay of a cast on this machine: the showroom streams at 30 frames a second to the
// receiver, and headless Chromium paints the receiver's page; for each size the figures are the
// frames painted per second, the capture-to-paint delay (median and 95th percentile, from each
// part's X-Capture-Time) and the receiver's CPU time per second, with the page alone and with three
// more viewers of the stream (plain readers: one browser profile holds only six connections to a
// host, and each page keeps two).
// Usage (after a build): node bench/cast-delay.mjs [build folder] [seconds per measurement]
import fs from "node:fs";
import path from "node:path";
import * as cast from "../tests/browser/cast-harness.mjs";

const build = path.resolve(process.argv[2] || path.join(cast.sourceDir, "build"));
const seconds = Number(process.argv[3] || 10);
const receiver = path.join(build, "tools/stream-receiver/tavrel-stream-receiver");
const vr = path.join(build, "tavrel-vr");

// User plus system CPU seconds the process has used.
function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

// Reads a stream to its end or until aborted, keeping nothing.
async function read(url, signal) {
  try {
    const response = await fetch(url, { signal });
    for await (const chunk of response.body) void chunk;
  } catch {
    // aborted
  }
}

async function measure(width, height, viewers) {
  const controller = new AbortController();
  const folder = cast.temporaryFolder("tavrel-cast-bench");
  const framePort = await cast.freeUdpPort();
  const tickPort = await cast.freeUdpPort();
  const served = await cast.startReceiver({ receiver, folder, framePort, tickPort, seconds: seconds + 120 });
  const app = cast.startStreaming({ vr, folder, scene: "scenes/showroom.json", framePort, tickPort, width, height,
                                    timeFrame: 0.0333, fps: 60, duration: seconds + 60 });
  const browser = await cast.openBrowser(folder);
  try {
    const page = await browser.newPage();
    await page.goto(served.url);
    const readers = [];
    for (let i = 1; i < viewers; i++) readers.push(read(served.url + "stream.mjpg", controller.signal));
    await cast.until(() => page.evaluate(() => window.tavrelViewer.frames >= 30), 60000, "frames painted");
    const cpuBefore = cpuSeconds(served.process.pid);
    const seen = await cast.watch(page, seconds * 1000);
    const cpu = (cpuSeconds(served.process.pid) - cpuBefore) / seconds;
    return { ...seen, cpu };
  } finally {
    controller.abort();
    await browser.close();
    await app.stop();
    await served.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

console.log("| size | viewers | painted fps | delay median | delay 95th percentile | receiver CPU |");
console.log("|---|---|---|---|---|---|");
for (const [width, height] of [[854, 480], [1280, 720]])
  for (const viewers of [1, 4]) {
    const r = await measure(width, height, viewers);
    console.log(`| ${width}x${height} | ${viewers} | ${r.fps.toFixed(1)} | ${r.median} ms | ${r.p95} ms | ` +
                `${(r.cpu * 100).toFixed(1)} % of one core |`);
  }
