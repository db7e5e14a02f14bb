/*
 * Holds the browser's live view, with markup, style and script in one constant that ViewerPageHtml
 * hands out unchanged. The script has two independent inputs: readStream cuts JPEG parts from the
 * endless response and gives them to offer, while listen passes JSON events to showState. offer
 * keeps just the newest frame and starts paint unless it is already running, so two decodes never
 * overlap. paint records its times in paints and viewer, from which showFigures works out the
 * figures every 250 ms. The part headers and JSON fields read here must match what the server
 * sends.
 */
#include "stream-receiver/ViewerPage.h"

namespace tavrel::stream {
namespace {

// The html delimiter is needed because the script itself contains a parenthesis followed by a
// quote, which would end a plain raw string; backslashes reach the browser as written. readStream
// waits for a whole part: with a head ending at byte 120 and Content-Length 5000, the image starts
// at 124 and is cut once 5124 bytes are buffered. The delay shown is the median of the last 30, so
// one late frame hardly moves it. lastPaint starts at 0, so "no stream" shows until the first
// paint and again after two seconds without one. Step index 0 of 3 reads "Step 1 of 3"; index 3
// reads "All 3 steps done".
constexpr std::string_view kPage = R"html(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Tavrel VR - live view</title>
<style>
  html, body { margin: 0; height: 100%; background: #111; color: #eee; font: 15px/1.4 sans-serif; }
  main { display: flex; flex-wrap: wrap; gap: 12px; padding: 12px; box-sizing: border-box; height: 100%; }
  #viewer { flex: 3 1 480px; display: flex; flex-direction: column; min-height: 0; }
  #frame { position: relative; flex: 1; min-height: 0; display: flex; align-items: center; justify-content: center; background: #000; }
  #view { max-width: 100%; max-height: 100%; object-fit: contain; }
  #nostream { position: absolute; font-size: 28px; color: #bbb; }
  #figures { padding: 6px 0; color: #aaa; font-variant-numeric: tabular-nums; }
  #session { flex: 1 1 260px; background: #1c1c1c; border-radius: 8px; padding: 12px 16px; }
  #session h2 { margin: 0 0 8px; font-size: 18px; }
  #instruction { font-size: 18px; margin: 8px 0; }
  #conditions { list-style: none; padding: 0; margin: 8px 0; }
  #conditions li.met { color: #7fd67f; }
  .muted { color: #999; }
</style>
</head>
<body>
<main>
  <section id="viewer">
    <div id="frame"><canvas id="view" width="854" height="480"></canvas><div id="nostream">no stream</div></div>
    <div id="figures"><span id="fps">0 fps</span> &middot; delay <span id="delay">-</span> &middot; <span id="lost">0 lost</span></div>
  </section>
  <aside id="session">
    <h2 id="step">No training step</h2>
    <div id="instruction" class="muted"></div>
    <ul id="conditions"></ul>
    <div id="timeInStep" class="muted"></div>
    <div id="gaze" class="muted"></div>
    <div id="hands" class="muted"></div>
    <div id="scene" class="muted"></div>
  </aside>
</main>
<script>
"use strict";
const $ = (id) => document.getElementById(id);
const canvas = $("view");
const context = canvas.getContext("2d");
// What the page has painted, for whoever watches it (the browser test reads this too).
const viewer = window.tavrelViewer = { frames: 0, width: 0, height: 0, delays: [], lastFrameId: 0, lastPaint: 0 };
const paints = [];
let latest = null, painting = false;

function indexOf(bytes, pattern, from, limit) {
  const end = Math.min(bytes.length, limit) - pattern.length;
  outer: for (let i = from; i <= end; i++) {
    for (let j = 0; j < pattern.length; j++) if (bytes[i + j] !== pattern[j]) continue outer;
    return i;
  }
  return -1;
}
const headEnd = new TextEncoder().encode("\r\n\r\n");

async function paint() {
  painting = true;
  while (latest) {
    const frame = latest;
    latest = null;
    try {
      const bitmap = await createImageBitmap(new Blob([frame.jpeg], { type: "image/jpeg" }));
      if (canvas.width !== bitmap.width || canvas.height !== bitmap.height) {
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
      }
      context.drawImage(bitmap, 0, 0);
      bitmap.close();
      const now = Date.now();
      viewer.frames++;
      viewer.width = canvas.width;
      viewer.height = canvas.height;
      viewer.lastFrameId = frame.id;
      viewer.lastPaint = now;
      paints.push(now);
      if (frame.captureTime > 0) {
        viewer.delays.push(now - frame.captureTime);
        if (viewer.delays.length > 300) viewer.delays.shift();
      }
    } catch (error) {
      // A frame that does not decode is skipped; the next one follows.
    }
  }
  painting = false;
}

function offer(frame) {
  latest = frame; // the newest frame wins when painting falls behind
  if (!painting) paint();
}

async function readStream() {
  for (;;) {
    try {
      const response = await fetch("/stream.mjpg", { cache: "no-store" });
      const reader = response.body.getReader();
      let buffer = new Uint8Array(0);
      for (;;) {
        const { value, done } = await reader.read();
        if (done) break;
        const joined = new Uint8Array(buffer.length + value.length);
        joined.set(buffer);
        joined.set(value, buffer.length);
        buffer = joined;
        for (;;) {
          const end = indexOf(buffer, headEnd, 0, 2048);
          if (end < 0) break;
          const head = new TextDecoder().decode(buffer.subarray(0, end));
          const field = (name) => {
            const match = head.match(new RegExp("^" + name + ":\\s*(\\S+)", "mi"));
            return match ? match[1] : null;
          };
          const length = Number(field("Content-Length"));
          const start = end + headEnd.length;
          if (buffer.length < start + length) break;
          offer({ jpeg: buffer.slice(start, start + length), id: Number(field("X-Frame-Id")),
                  captureTime: Number(field("X-Capture-Time")) || 0 });
          buffer = buffer.slice(start + length);
        }
      }
    } catch (error) {
      // The receiver went away; try again shortly.
    }
    await new Promise((resolve) => setTimeout(resolve, 1000));
  }
}

function median(values) {
  if (!values.length) return null;
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function showFigures() {
  const now = Date.now();
  while (paints.length && paints[0] < now - 1000) paints.shift();
  $("fps").textContent = paints.length + " fps";
  const recent = median(viewer.delays.slice(-30));
  $("delay").textContent = recent === null ? "-" : recent + " ms";
  $("nostream").style.display = now - viewer.lastPaint > 2000 ? "block" : "none";
}

function text(value) { return value === null || value === undefined || value === "" ? "nothing" : String(value); }

function showState(state) {
  const receiver = state.receiver || {};
  $("lost").textContent = (receiver.lost || 0) + " lost";
  const session = state.session || {};
  const step = session.step;
  if (step && step.count > 0) {
    $("step").textContent = step.index < step.count ? "Step " + (step.index + 1) + " of " + step.count
                                                    : "All " + step.count + " steps done";
    $("instruction").textContent = step.instruction || "";
    const list = $("conditions");
    list.replaceChildren(...(step.conditions || []).map((met, i) => {
      const item = document.createElement("li");
      item.className = met ? "met" : "";
      item.textContent = (met ? "\u2713 " : "\u25cb ") + "condition " + (i + 1);
      return item;
    }));
    $("timeInStep").textContent = "in this step for " + Math.round(step.timeInStep || 0) + " s";
  } else {
    $("step").textContent = "No training step";
    $("instruction").textContent = "";
    $("conditions").replaceChildren();
    $("timeInStep").textContent = "";
  }
  $("gaze").textContent = "looking at " + text(session.gaze);
  const hands = session.hands || {};
  $("hands").textContent = "left hand on " + text(hands.left) + ", right hand on " + text(hands.right);
  $("scene").textContent = session.scene ? "scene " + session.scene : "";
}

function listen() {
  const events = new EventSource("/events");
  events.onmessage = (event) => {
    try { showState(JSON.parse(event.data)); } catch (error) {}
  };
}

setInterval(showFigures, 250);
listen();
readStream();
</script>
</body>
</html>
)html";

} // namespace

// The view refers to a constant that lives as long as the program, so callers may keep it without
// copying. Its size is the page's length in bytes, not characters, which is what a Content-Length
// header needs.
std::string_view ViewerPageHtml() {
    return kPage;
}

} // namespace tavrel::stream
