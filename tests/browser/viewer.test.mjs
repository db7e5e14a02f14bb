// The receiver's page in Debian's Chromium, headless: the training scene streams at 30 frames a
// second with its state; the page must paint frames of the streamed size that change, show the
// current step and its instruction, tell the capture-to-paint delay, and say "no stream" once the
// application is gone. Usage: node viewer.test.mjs RECEIVER TAVREL_VR
import assert from "node:assert/strict";
import fs from "node:fs";
import * as cast from "./cast-harness.mjs";

const SKIPPED = 77; // what CTest is told means "skipped"
const [receiver, vr] = process.argv.slice(2);

async function main() {
  try {
    cast.findChromium();
    await cast.loadPlaywright();
  } catch (error) {
    if (!(error instanceof cast.Missing)) throw error;
    // CI must have what the test needs; elsewhere say what is missing and skip.
    if (process.env.CI === "true") throw error;
    console.log("skipped: " + error.message);
    return SKIPPED;
  }
  const folder = cast.temporaryFolder("tavrel-browser");
  const framePort = await cast.freeUdpPort();
  const tickPort = await cast.freeUdpPort();
  const served = await cast.startReceiver({ receiver, folder, framePort, tickPort, seconds: 120 });
  const browser = await cast.openBrowser(folder);
  let app = null;
  try {
    const page = await browser.newPage();
    await page.goto(served.url);
    assert.equal(await page.textContent("#nostream"), "no stream");
    // The page is open before the scene starts, so it sees the view fade in.
    app = cast.startStreaming({
      vr, folder, scene: "scenes/training.json", framePort, tickPort, width: 854, height: 480,
      timeFrame: 0.0333, fps: 60, duration: 40,
      steps: [{ at: 2.2, poke: "@Training/Panel/CallButton", note: "step 1 done: call the nurse" }],
    });
    await cast.until(() => page.evaluate(() => window.tavrelViewer.frames >= 1), 40000, "a first frame painted");
    const first = await cast.print(page);
    const seen = await cast.watch(page, 4000);
    assert.equal(seen.width, 854, "the picture's width");
    assert.equal(seen.height, 480, "the picture's height");
    assert.ok(seen.frames >= 4, `frames keep coming (${seen.frames} in 4 s)`);
    assert.ok(seen.median !== null && seen.median >= 0 && seen.median < 10000,
              `a capture-to-paint delay from the frames' capture times (${seen.median} ms)`);
    assert.equal(await page.isVisible("#nostream"), false, "no \"no stream\" while frames come");

    await cast.until(async () => (await page.textContent("#step")) === "Step 2 of 4", 20000,
                     "the second step on the page");
    // On a slow machine the first frame may come when the fade-in is over, so the change to look
    // for is the one the step brings (its words on the board), not one inside the first seconds.
    await cast.until(async () => seen.distinctPictures > 1 || (await cast.print(page)) !== first, 20000,
                     "the picture changing");
    assert.equal(await page.textContent("#instruction"), "Side rail up and brakes on");
    assert.match(await page.textContent("#conditions"), /condition 1.*condition 2/);
    assert.match(await page.textContent("#fps"), /^\d+ fps$/);
    assert.match(await page.textContent("#delay"), /^\d+ ms$/);
    console.log(`viewer: ${seen.frames} frames in 4 s (${seen.fps.toFixed(1)} fps) at ${seen.width}x${seen.height}, ` +
                `capture-to-paint delay median ${seen.median} ms, 95th percentile ${seen.p95} ms`);

    await app.stop();
    await cast.until(() => page.isVisible("#nostream"), 10000, "\"no stream\" once the frames stop");
  } finally {
    await browser.close();
    if (app) await app.stop();
    await served.stop();
  }
  fs.rmSync(folder, { recursive: true, force: true });
  return 0;
}

main().then(
  (code) => {
    if (code === 0) console.log("1 passed, 0 failed");
    process.exit(code);
  },
  (error) => {
    console.error(error.stack || String(error));
    console.log("0 passed, 1 failed");
    process.exit(1);
  });
