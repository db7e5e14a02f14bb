// Runs a cast end to end on this machine: the stream receiver serving its page, tavrel-vr streaming a
// scene to it, and Debian's Chromium (headless, driven through playwright-core) watching the page.
// Everything stays on 127.0.0.1, on ports the system hands out, and every wait has a deadline.
import { spawn } from "node:child_process";
import dgram from "node:dgram";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";

export const sourceDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");

export class Missing extends Error {}

export function findChromium() {
  const candidates = [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"];
  const found = candidates.find((file) => file && fs.existsSync(file));
  if (!found) throw new Missing("chromium is not installed (package chromium)");
  return found;
}

export async function loadPlaywright() {
  try {
    return await import("playwright-core");
  } catch {
    throw new Missing("playwright-core is not installed: run scripts/setup.sh (npm ci in tests/browser)");
  }
}

// A UDP port that was free a moment ago.
export function freeUdpPort() {
  return new Promise((resolve, reject) => {
    const socket = dgram.createSocket("udp4");
    socket.once("error", reject);
    socket.bind(0, "127.0.0.1", () => {
      const { port } = socket.address();
      socket.close(() => resolve(port));
    });
  });
}

export function temporaryFolder(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), name + "-"));
}

// A child process whose output lines can be awaited; killed by stop().
class Child {
  constructor(command, args, logFile) {
    this.lines = [];
    this.waiters = [];
    this.process = spawn(command, args, { cwd: sourceDir, env: { ...process.env, TAVREL_AUDIO: "off" },
                                          stdio: ["ignore", "pipe", "pipe"] });
    const log = fs.createWriteStream(logFile);
    for (const stream of [this.process.stdout, this.process.stderr]) {
      stream.pipe(log, { end: false });
      readline.createInterface({ input: stream }).on("line", (line) => {
        this.lines.push(line);
        this.waiters = this.waiters.filter((waiter) => !waiter(line));
      });
    }
    this.exited = new Promise((resolve) => this.process.once("exit", (code) => resolve(code)));
  }

  // The first line (already seen or still to come) matching `pattern`, or an error after `ms`.
  waitForLine(pattern, ms) {
    const seen = this.lines.find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error("no line matching " + pattern + " within " + ms + " ms")), ms);
      this.waiters.push((line) => {
        if (!pattern.test(line)) return false;
        clearTimeout(timer);
        resolve(line);
        return true;
      });
    });
  }

  stop() {
    if (this.process.exitCode === null && this.process.signalCode === null) this.process.kill("SIGTERM");
    return Promise.race([this.exited, new Promise((resolve) => setTimeout(resolve, 3000))]).then(() => {
      if (this.process.exitCode === null && this.process.signalCode === null) this.process.kill("SIGKILL");
    });
  }
}

// The receiver with its page on a port of the system's choosing; resolves once it serves.
export async function startReceiver({ receiver, folder, framePort, tickPort, seconds }) {
  const child = new Child(receiver, ["--no-window", "--http", "0", "--port", String(framePort), "--tick-port",
                                     String(tickPort), "--tick-interval", "0.2", "--seconds", String(seconds)],
                          path.join(folder, "receiver.log"));
  const line = await child.waitForLine(/^serving the view on /, 10000);
  child.url = line.replace(/^serving the view on /, "").trim();
  return child;
}

// tavrel-vr running `scene` with its FrameStreamer switched on and aimed at the receiver's ports.
export function startStreaming({ vr, folder, scene, framePort, tickPort, width, height, timeFrame, fps,
                                 duration, steps = [] }) {
  const streamer = "@FrameStreamer#StreamingSendTest";
  const set = (field, value) => ({ at: 0, set: streamer, field, value });
  const scenario = {
    format: "tavrel-scenario/1", fps, duration,
    steps: [set("ReceiverPort", framePort), set("SenderPort", tickPort), set("TimeFrame", timeFrame),
            set("Width", width), set("Height", height), set("SendState", true),
            { at: 0, set: "@FrameStreamer", active: true }, ...steps],
  };
  const file = path.join(folder, "cast.json");
  fs.writeFileSync(file, JSON.stringify(scenario, null, 2));
  return new Child(vr, ["run", path.join(sourceDir, scene), "--scenario", file, "--log", path.join(folder, "vr.log")],
                   path.join(folder, "vr.out"));
}

export async function openBrowser(folder) {
  const executablePath = findChromium();
  const { chromium } = await loadPlaywright();
  const userDataDir = path.join(folder, "chromium-profile");
  // A fresh profile each run; the sandbox stays on unless Chromium runs as root, where it cannot.
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath,
    headless: true,
    chromiumSandbox: process.geteuid() !== 0,
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
    timeout: 30000,
  });
  return context;
}

// What the page showed over `ms`: frames painted, the picture's size, capture-to-paint delays, and
// fingerprints of the canvas taken along the way (they differ when the picture changes).
// A fingerprint of what the page's canvas shows now.
export function print(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("view");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 0;
    for (let i = 0; i < data.length; i += 97) hash = (hash * 31 + data[i]) | 0;
    return hash;
  });
}

export async function watch(page, ms) {
  const start = await page.evaluate(() => window.tavrelViewer.frames);
  const prints = new Set();
  const end = Date.now() + ms;
  while (Date.now() < end) {
    prints.add(await print(page));
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  const viewer = await page.evaluate(() => ({ ...window.tavrelViewer, delays: window.tavrelViewer.delays.slice() }));
  const frames = viewer.frames - start;
  const delays = viewer.delays.slice(-Math.max(frames, 1)).sort((a, b) => a - b);
  const at = (q) => (delays.length ? delays[Math.min(delays.length - 1, Math.floor(q * delays.length))] : null);
  return { frames, fps: frames / (ms / 1000), width: viewer.width, height: viewer.height,
           median: at(0.5), p95: at(0.95), delays, distinctPictures: prints.size };
}

export async function until(condition, ms, what) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}
